/*
 * Writes chip files from an edited TestChip, reads them through CommandLineReading and checks the
 * data and messages that come out. Later edits of the chip are read through a new reading. The
 * first tests cover lists of names and presets, the later ones regulators and extenders, where the
 * result also depends on whether the board names a part of its own.
 */
#include <climits>

#include "core/input/ChipValues.h"
#include "tests/core/input/CommandLineReading.h"

namespace vorpin::test {
namespace {

using namespace testing;

TEST(BlockFiles, EachPlatformReadsItsOwnFilesInOrder) {
    const std::string gpio =
        "Parse GPIO_Vexa.Cmp File success(no GPIO_variables_mapping section)!\n\n";
    const std::string pmic = "parse PMIC.cmp file success \n\n";
    const std::string uem = "parse uem.cmp file success \n\n";
    const struct {
        Platform platform;
        Strings notes;
        Strings keys;
    } cases[] = {
        {Platform::FeaturePhone, {gpio, pmic, uem}, {"NONE", "POWER", "UP"}},
        {Platform::SmartPhone, {gpio, uem}, {}},
        {Platform::AndroidPhone,
         {"parse ADC_Vexa.cmp file success \n\n", gpio, "parse EINT_Vexa.cmp file success \n\n",
          pmic, "parse key_Vexa.cmp file success \n\n"},
         {"NONE", "HOME", "POWER", "VOLUMEUP"}}};
    for (const auto& row : cases) {
        CommandLineReading run(TestChip("KX0000", row.platform));
        ASSERT_TRUE(run.read());
        EXPECT_EQ(run.notes(), row.notes);
        EXPECT_EQ(run.fig.m_keypad_str, row.keys);
        // A second readBlocks on filled data must change nothing. A reader that appended to its
        // lists instead of starting afresh would fail the comparison.
        const FigData first = run.fig;
        ASSERT_TRUE(run.readBlocks());
        EXPECT_TRUE(run.fig == first);
    }
}

// One leading mark is taken off and decides the lists: @@A becomes @A in name1 and name3, *B
// becomes B in name1, and the unmarked C D loses its space and appears in all three.
TEST(BlockFiles, MarksDecideWhichColumnsOfferAName) {
    TestChip chip;
    chip.turnOn({"PMIC_GPIO_Config"}).block("GPIO")["GPIO_variables"] = {"@@A", "*B", "C D"};
    CommandLineReading run(chip);
    ASSERT_TRUE(run.read());
    EXPECT_THAT(run.fig.m_gpio_name1_var, ElementsAre(" ", "@A", "B", "CD"));
    EXPECT_THAT(run.fig.m_gpio_name1_default,
                ElementsAre(kPlainName, kAtName, kStarName, kPlainName));
    EXPECT_THAT(run.fig.m_gpio_name3_var, ElementsAre(" ", "@A", "CD"));
    EXPECT_THAT(run.fig.m_gpiopmic_name1_var, ElementsAre(" ", "CD"));
}

// The cause names file and section in each case, but the error list stays empty for the last
// three, so no errors does not mean success. The keypad file may even be absent.
TEST(BlockFiles, AMissingListFailsTheRunExceptTheKeypads) {
    const struct {
        const char* file;
        const char* section;
        Strings errors;
    } cases[] = {{"ADC_Vexa.cmp", "ADC_variables", {"Fail to parse ADC_Vexa.cmp file"}},
                 {"GPIO_Vexa.cmp", "GPIO_variables", {"Fail to parse GPIO_Vexa.cmp file"}},
                 {"EINT_Vexa.cmp", "MD2_EINT_variables", {"Fail to parse EINT_Vexa.cmp file"}},
                 {"PMIC_PMU100.cmp", "LDO_MODE_SEL2", {}},
                 {"Application.cmp", "APPLICATION", {}},
                 {"GPIO_EXT_EXT100.cmp", "GPIO_EXT__SEL1", {}}};
    for (const auto& row : cases) {
        TestChip chip;
        chip.turnAllOn().file(row.file).erase(row.section);
        CommandLineReading run(chip);
        EXPECT_FALSE(run.read()) << row.section;
        EXPECT_EQ(run.errors(), row.errors);
        EXPECT_THAT(run.messages.cause(), AllOf(HasSubstr(row.file), HasSubstr(row.section)));
    }
    TestChip chip;
    chip.files().erase("Keypad_Vexa.cmp");
    EXPECT_TRUE(CommandLineReading(chip).read());
}

TEST(BlockFiles, AnInternalNameMustBeAmongTheVariables) {
    TestChip chip;
    chip.fig()["ADC_EX_CH"] = {"0", "1"};
    chip.fig()["ADC_INT_CH"] = {"7=ADC_OTHER"};
    CommandLineReading run(chip);
    EXPECT_FALSE(run.read());
    EXPECT_THAT(run.messages.cause(), HasSubstr("ADC_OTHER"));
    EXPECT_THAT(run.notes(), ElementsAre(EndsWith("revision [[ADC_INT_CH]] in .fig!\n")));
}

// Internal names use up list entries in line order. From A B A C A, 16 takes the first A, 17 takes
// C and 18 the next A, leaving B A and the closing NC. m_eint_ext_var keeps the whole list.
TEST(BlockFiles, EachInternalNameTakesTheFirstChoiceOfItsNameThatIsLeft) {
    TestChip chip;
    chip.fig()["EINT_EX_PIN"] = {"0", "1", "2", "3"};
    chip.fig()["EINT_INT_PIN"] = {"16=EINT_A", "17=EINT_C", "18=EINT_A"};
    chip.fig()["EINT_INT_TIME_DELAY"] = {"16=0", "17=0", "18=0"};
    chip.block("EINT")["EINT_variables"] = {"EINT_A", "EINT_B", "EINT_A", "EINT_C", "EINT_A"};
    CommandLineReading run(chip);
    ASSERT_TRUE(run.read());
    EXPECT_THAT(run.fig.m_eint_var, ElementsAre("EINT_B", "EINT_A", "NC"));
    EXPECT_THAT(run.fig.m_eint_ext_var,
                ElementsAre("EINT_A", "EINT_B", "EINT_A", "EINT_C", "EINT_A", "NC"));

    // 17 has used up the single EINT_C, so a second request fails although the name is in the
    // file.
    chip.fig()["EINT_INT_PIN"].push_back("19=EINT_C");
    chip.fig()["EINT_INT_TIME_DELAY"].push_back("19=0");
    CommandLineReading twice(chip);
    EXPECT_FALSE(twice.read());
    EXPECT_THAT(
        twice.messages.cause(),
        EndsWith("EINT_Vexa.cmp: [EINT_variables] lacks the chip's internal name \"EINT_C\""));
}

// A preset is a name and seven numbers; the eighth in PROTECT_0 is dropped silently. The empty
// PROTECT_1 is reported and ends the list, so the well-formed PROTECT_2 is not read, yet the run
// succeeds.
TEST(BlockFiles, PresetsEndAtAShortOne) {
    TestChip chip;
    chip.file("GPIO_protect.cmp")["PROTECT"] = {"PROTECT_0 = A 1 2 3 4 5 6 7 8",
                                                "PROTECT_1 =", "PROTECT_2 = B 1 1 1 1 1 1 1"};
    CommandLineReading run(chip);
    ASSERT_TRUE(run.read());
    EXPECT_THAT(run.fig.m_gpio_setting, ElementsAre(GPIO_PinSetting{"A", 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_THAT(run.messages.of(Messages::Kind::Report),
                ElementsAre("PROTECT_1 's parameter number is not correct.\n"));
}

// Digits past the scale are cut towards zero, so -1.29 gives -12 tenths. Reading stops at the
// first character that does not fit: 1,8 counts as 1 and off as 0. A result beyond int, as 3300 in
// microvolts, is held at INT_MAX.
TEST(PartFiles, VoltagesAreConvertedExactly) {
    const struct {
        const char* text;
        int tenths;
        int microvolts;
    } cases[] = {{"2.05", 20, 2050000},      {"1.15", 11, 1150000},
                 {"3", 30, 3000000},         {".9V", 9, 900000},
                 {"\r-1.29", -12, -1290000}, {"18e-1", 18, 1800000},
                 {"1,8", 10, 1000000},       {"off", 0, 0},
                 {"3300", 33000, INT_MAX}};
    for (const auto& row : cases) {
        EXPECT_EQ(scaledDecimal(row.text, 1), row.tenths) << row.text;
        EXPECT_EQ(scaledDecimal(row.text, 6), row.microvolts) << row.text;
    }
}

TEST(PartFiles, InternalRegulatorsTakeTheirApplicationsOutOfTheList) {
    constexpr int kApplications = 14;
    TestChip chip;
    chip.fig().set("Chip Type", "PMIC_APP_COUNT", kApplications);
    chip.fig().set("Chip Type", "PMIC_APP_Ver", 2);
    Strings& applications = chip.file("Application.cmp")["APPLICATION_V2"];
    // APP_CORE stands twice: one entry goes to the internal regulator and one stays on offer, so a
    // use removes a single entry.
    applications = {"Z", "APP_CORE", "A", "APP_CORE"};
    // Slots 3 to 14 take APP3 to APP14 off the list. Slot 2 stays unset but keeps its place, hence
    // 14 entries with N/A at index 1.
    for (int slot = 3; slot <= kApplications; ++slot) {
        applications.push_back(formatText("APP%d", slot));
        chip.pmic().set(formatText("INTERNAL_APPLICATION3_%d", slot),
                        formatText("INT_APPLICATION%d", slot), applications.back());
    }
    CommandLineReading run(chip);
    ASSERT_TRUE(run.read());
    EXPECT_THAT(run.fig.m_app_var, ElementsAre("N/A", "Z", "A", "APP_CORE"));
    ASSERT_THAT(run.fig.m_pmic_ldo_var, SizeIs(2));
    EXPECT_EQ(run.fig.m_pmic_ldo_var[1],
              (CLDO_data{"VSIM", {"by_enable", "by_SRCLKEN"}, {18, 28}, {"1.8V", "2.8V"}}));
    ASSERT_THAT(run.board.m_pmic_ldo_interData, SizeIs(1));
    const CLDO_save_data_internal& core = run.board.m_pmic_ldo_interData[0];
    EXPECT_EQ(core.m_ldo_vol_sel, 18);
    EXPECT_TRUE(core.m_enable && core.m_ldo_mode == kByEnable);
    ASSERT_THAT(core.m_vecPMICApp, SizeIs(kApplications));
    EXPECT_EQ(core.m_vecPMICApp[1].first, "N/A");
}

// While the board names no part, PMIC_Volt_Format applies and 1.8 V is stored as 1800000. Once it
// names one, the same voltage is 18, so the unit depends on how the part was chosen.
TEST(PartFiles, TheVoltageFormatCountsOnlyForTheDefaultPart) {
    TestChip chip;
    chip.fig().set("Chip Type", "PMIC_Volt_Format", kMicrovolts);
    CommandLineReading run(chip);
    ASSERT_TRUE(run.read());
    EXPECT_THAT(run.fig.m_pmic_ldo_var.at(0).m_ldo_vol, IsEmpty());
    EXPECT_EQ(run.board.m_pmic_ldo_interData.at(0).m_ldo_vol_sel, 1800000);
    run.board.m_pmic_id = TestChip::kPmic;
    ASSERT_TRUE(run.reconcile());
    EXPECT_THAT(run.fig.m_pmic_ldo_var.at(0).m_ldo_vol, ElementsAre(18, 28));
    EXPECT_EQ(run.board.m_pmic_ldo_interData.at(0).m_ldo_vol_sel, 18);
}

TEST(PartFiles, AFeaturePhonesOwnPartHasOnlyExternalRegulators) {
    TestChip chip("KX0000", Platform::FeaturePhone);
    chip.addPmic("PMU200", {"V1", "V2"}, "V3");
    // Losing this list does not fail the run, and V1 is absent from the result. Voltages are in
    // microvolts here, 1.8V as 1800000.
    chip.pmic("PMU200").erase("LDO_VOLTAGE_SEL1");
    CommandLineReading run(chip);
    run.board.m_pmic_id = "PMU200";
    ASSERT_TRUE(run.reconcile());
    EXPECT_THAT(run.fig.m_pmic_ldo_var,
                ElementsAre(CLDO_data{"V2", {}, {1800000, 2800000}, {"1.8V", "2.8V"}, true, true},
                            Field(&CLDO_data::m_ldo_name, "V3")));
}

// Eleven pins bring in two-digit names; sorted as text, index 10 would hold P9 instead of P10 or
// P11.
TEST(PartFiles, ExtenderPinsCountFromZeroOrFromOne) {
    for (const int first : {0, 1}) {
        TestChip chip;
        chip.addExtender("E", 11, first);
        chip.turnOn({"GPIO_Extend_Config"}).fig().set("GPIO_EXT", "DEFAULT_GPIO_EXT_ID", "E");
        CommandLineReading run(chip);
        // The second reconciliation reads the part that the first gave the board.
        ASSERT_TRUE(run.reconcile() && run.reconcile());
        ASSERT_THAT(run.fig.m_gpio_ext_var, SizeIs(11));
        EXPECT_EQ(run.fig.m_gpio_ext_var[10].m_gpioExt_name, formatText("P%d", first + 10));
        EXPECT_EQ(run.board.m_gpio_ext_data.at(0).m_gpioExt_name, formatText("P%d", first));
        EXPECT_THAT(run.fig.m_gpioExt_varname, ElementsAre(" ", "EXT_A", "EXT_B"));
    }
}

TEST(PartFiles, OnlyAKxExtenderNeedsVariableNamesWhateverTheFolderIsCalled) {
    for (const std::string part : {"KX10", "AB10"}) {
        TestChip chip;
        chip.addExtender(part, 1);
        chip.extender(part).erase("GPIO_EXT_VARNAME");
        chip.turnOn({"GPIO_Extend_Config"}).fig().set("GPIO_EXT", "DEFAULT_GPIO_EXT_ID", part);
        TestRun run;
        // The folder's name holds KX too, so a search through the whole path would also demand
        // GPIO_EXT_VARNAME of AB10.
        chip.writeTo(run.folder / "KX");
        PrefixChipFiles files(run.folder / "KX/");
        const RunContext context{Face::CommandLine, files, run.messages};
        ASSERT_TRUE(ParseFigFile(context, run.board, run.fig));
        EXPECT_EQ(ParseCmpFile(context, run.board, run.fig), part == "AB10");
    }
}

// The limit on NUM_LDO holds for a part the board names, not just for the chip's default.
TEST(PartFiles, AnImpossibleCountFailsForTheBoardsOwnPartToo) {
    TestChip chip;
    chip.pmic("PMU200").set("PMIC_TABLE", "NUM_LDO", 5000);
    CommandLineReading run(chip);
    run.board.m_pmic_id = "PMU200";
    EXPECT_FALSE(run.read());
    EXPECT_THAT(run.messages.cause(), HasSubstr("PMIC_PMU200.cmp: [PMIC_TABLE] NUM_LDO = 5000"));
}

}  // namespace
}  // namespace vorpin::test
