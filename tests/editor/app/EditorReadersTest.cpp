/*
 * Runs the editor's readers over the files of a TestChip and compares the resulting FigData, the
 * board and the recorded messages with what the pages need. The tests go from the .fig file to the
 * block files, then to the reconciliation of a board with its chip, the change of a part, and
 * damaged files. Most tests adjust a chip, make an EditorReading from it and call readFig, read or
 * reconcile. A chip changed later in a test gets a new reading.
 */
#include "core/input/PartFiles.h"
#include "editor/app/EditorReaders.h"
#include "editor/app/ProfileChipFiles.h"
#include "tests/core/support/ChipReading.h"

namespace vorpin::test {
namespace {

using namespace testing;

// Bundles the editor's chip files, face and two parse functions in one type, so that the
// ChipReading and expectDamageIsSurvived templates can be run with them.
struct EditorReaders {
    using Files = ProfileChipFiles;
    static constexpr Face kFace = Face::Editor;
    static constexpr auto readFig = ParseEditorFigFile;
    static constexpr auto readBlocks = ParseEditorCmpFile;
};

using EditorReading = ChipReading<EditorReaders>;

TEST(EditorFigFile, ReadsMoreWordsOfMoreChipsRows) {
    // Four pins with two modes each, so the rows below are GPIO0 to GPIO3.
    TestChip chip("KX5H88", Platform::AndroidPhone, 4, 2);
    chip.fig().set("GPIO", "GPIO0", "NONGPIO(VBAT) MODE1() PU - - - - - - - open-drain");
    chip.setRowEnd(1, "PU - 2 0 1 L - IN open-drain");
    chip.setRowEnd(2, "PU - x 0 1 L - IN Open-drain");
    chip.fig().set("GPIO", "GPIO3", "");
    EditorReading run(chip);
    ASSERT_TRUE(run.readFig());
    // Three entries for four rows: the empty row of GPIO3 adds none. GPIO0 stays 0 although its
    // row ends in open-drain, and the capital letter in the row of GPIO2 keeps the word from
    // counting.
    EXPECT_THAT(run.fig.m_gpio_open_drain, ElementsAre(0, 1, 0));
    // The second word after the pull word, kept as text, so that even "x" gets through.
    EXPECT_THAT(run.fig.m_gpio_ao_aux, ElementsAre("-", "2", "x"));

    chip.setRowEnd(1, "PU - 3 0 1 L - IN");
    EXPECT_FALSE(EditorReading(chip).readFig()) << "the chip has no mode 3";

    // Here open-drain follows the SMT group directly, without the seven columns in between. Row 0
    // keeps the chip's usual words and so gives 0.
    TestChip second("KX7P62", Platform::AndroidPhone, 2);
    second.setRowEnd(1, "PU SMT_GROUP(1) open-drain");
    EditorReading openDrain(second);
    ASSERT_TRUE(openDrain.readFig());
    EXPECT_THAT(openDrain.fig.m_gpio_open_drain, ElementsAre(0, 1));

    EditorReading esig(TestChip("KX3L48"));
    ASSERT_TRUE(esig.readFig());
    // TestChip puts ESIG last in the rows of this chip's family, after the pull word.
    EXPECT_EQ(esig.fig.m_gpio[0].str_arr.back(), "ESIG");
}

TEST(EditorFigFile, ReadsInternalLinesUnlessTheExternalListMismatches) {
    TestChip chip;
    chip.fig()["EINT_INT_PIN"] = {"20 = EINT_A"};
    chip.fig()["ADC_INT_CH"] = {"7 = ADC_A"};
    EditorReading without(chip);
    ASSERT_TRUE(without.readFig());
    EXPECT_THAT(without.fig.m_eint_inter_var, ElementsAre("EINT_A"));
    EXPECT_THAT(without.fig.m_adc_var_inter, ElementsAre("ADC_A"));
    // The missing delay section is reported, but neither fails the reading nor costs the internal
    // line.
    EXPECT_THAT(without.errors(),
                ElementsAre("EINT_INT_PIN have not EINT_INT_TIME_DELAY in .fig file!"));

    // One line against an EINT_COUNT of 4. The reading still succeeds: the pin names are made from
    // the count, the internal line is dropped, and the message about the missing delay does not
    // appear.
    chip.fig()["EINT_EX_PIN"] = {"8"};
    EditorReading mismatched(chip);
    ASSERT_TRUE(mismatched.readFig());
    EXPECT_THAT(mismatched.fig.m_eint_pin_str, ElementsAre("EINT0", "EINT1", "EINT2", "EINT3"));
    EXPECT_THAT(mismatched.fig.m_eint_inter_var, IsEmpty());
    EXPECT_THAT(mismatched.errors(),
                ElementsAre("EINT_EX_PIN number is not match with EINT_COUNT in .fig file\n",
                            "pin_count=1, pin_num=4\n"));
}

TEST(EditorFigFile, ReadsWhatOnlyThePagesNeed) {
    TestChip chip;
    chip.turnOn({"MD1_EINT_SRC_PIN_CFG", "Extend_Key_Config"});
    chip.fig().set("KEYPAD_EXTEND_TYPE", "KEY_DESIGN_NOTICES", "Two keys a cell");
    chip.fig()["Signal_NeedToSet_VariableName"] = {"S A", "S B", "LONELY", "T C"};
    chip.fig()["Signal_MapTo_VariableName"] = {"SIG1_2 Z", "SIG1_1 Y", "SIG1_2\tX", "NC W"};
    EditorReading run(chip);
    ASSERT_TRUE(run.readFig());
    // The page's list starts with a blank choice that the index list lacks, so a pad's position
    // here is one higher than that of its index.
    EXPECT_THAT(run.fig.m_eint_md1_srcpin, ElementsAre(" ", "PAD_A", "PAD_B"));
    EXPECT_THAT(run.fig.m_eint_md1_srcpin_index, ElementsAre("0", "1"));
    EXPECT_EQ(run.fig.m_key_design_notices, "Two keys a cell");
    // The first line for S wins over the second. LONELY has no second word and is reported, and T
    // C, which stands after it, is not in the map either.
    EXPECT_THAT(run.fig.m_signal_needtoset_map, ElementsAre(Pair("S", "A")));
    EXPECT_THAT(run.errors(),
                ElementsAre("Signal_NeedToSet_VariableName:LONELY is not correct.\n"));
    // Pin 1 collects the variables of its signals in the order of its modes: Y for SIG1_1, then Z
    // and X for SIG1_2 in file order. A tab separates the words as well as a space does.
    EXPECT_THAT(run.fig.m_gpio[1].m_mapto_var_vec, ElementsAre("Y", "Z", "X"));
    EXPECT_THAT(run.fig.m_i2c_channel_str, ElementsAre(" ", "I2C_CHANNEL_0", "I2C_CHANNEL_1"));

    // A negative count fails the whole reading, and m_bset stays false.
    chip.fig().set("I2C", "I2C_COUNT", -1);
    EditorReading broken(chip);
    EXPECT_FALSE(broken.readFig());
    EXPECT_FALSE(broken.fig.m_bset);
}

// As on the command line, also on the platform whose command line does not read it.
TEST(EditorFigFile, RefusesAnExtendedKeypadOfMoreThanTwelveColumns) {
    TestChip chip;
    // Replaces the column count of 2 that TestChip writes, and leaves KEY_ROW in place.
    chip.turnOn({"Extend_Key_Config"}).fig().set("KEYPAD_EXTEND_TYPE", "KEY_COLUMN", 4096);
    EditorReading run(chip);
    EXPECT_FALSE(run.readFig());
    EXPECT_THAT(run.messages.cause(),
                EndsWith("KX0000.fig: [KEYPAD_EXTEND_TYPE] KEY_COLUMN = 4096 is outside 0 to 12"));
}

TEST(EditorBlockFiles, NamesLoseAllTheirMarksAndAreSortedForThePages) {
    TestChip chip;
    chip.turnOn({"PMIC_GPIO_Config"}).block("GPIO")["GPIO_variables"] = {"@@A", "**B", "C D"};
    chip.block("EINT")["EINT_variables"] = chip.block("ADC")["ADC_variables"] = {"b", "Z", "A"};
    chip.file("Application.cmp")["APPLICATION"] = {"b", "Z", "APP_CORE", "C", "A"};
    chip.file("GPIO_protect.cmp")["PROTECT"] = {"PROTECT_0 = A 1 1 1 1 1 1 1", "PROTECT_1 ="};
    EditorReading run(chip);
    ASSERT_TRUE(run.read());
    // The first list has the three names without their marks; the second leaves out B, the one
    // marked with asterisks. A space within a name is kept.
    EXPECT_THAT(run.fig.m_gpiopmic_name1_var, ElementsAre(" ", "A", "B", "C D"));
    EXPECT_THAT(run.fig.m_gpiopmic_name2_var, ElementsAre(" ", "A", "C D"));
    // The order is that of the character codes, so Z comes before b, and NC is added after the
    // sorted names.
    EXPECT_THAT(run.fig.m_eint_var, ElementsAre("A", "Z", "b", "NC"));
    EXPECT_THAT(run.fig.m_adc_var, ElementsAre("A", "Z", "b", "NC"));
    // N/A comes first and APP_CORE is missing. Of the others, the file's last name, A, keeps its
    // place at the end, while C, Z and b before it are sorted.
    EXPECT_THAT(run.fig.m_app_var, ElementsAre("N/A", "C", "Z", "b", "A"));
    // PROTECT_1 has nothing after its equals sign and brings no setting.
    EXPECT_THAT(run.fig.m_gpiopmic_setting, SizeIs(1));
    EXPECT_THAT(run.messages.of(Messages::Kind::Report), IsEmpty());
    EXPECT_EQ(run.fig.m_name_len, 16);
}

TEST(EditorBlockFiles, TheSecondToThirtySecondKeyNamesAreSorted) {
    TestChip chip;
    Strings& keys = chip.block("Keypad")["Key_definition"] = {"KEY_NONE"};
    // Writes KEY_50 down to KEY_18, 33 names, which with KEY_NONE makes 34.
    for (int key = 50; key > 17; --key)
        keys.push_back(formatText("KEY_%d", key));
    chip.block("Keypad")["Key_code"] = {"7"};
    EditorReading run(chip);
    ASSERT_TRUE(run.read());
    const Strings& names = run.fig.m_keypad_str;
    ASSERT_THAT(names, SizeIs(34));
    // Positions 1 to 31 held 50 down to 20 and now run from 20 to 50. Positions 32 and 33 lie
    // beyond the sorted range, so 19 and 18 stay in file order. The KEY_ prefix is gone from the
    // names.
    EXPECT_EQ((Strings{names[0], names[1], names[31], names[32], names[33]}),
              (Strings{"NONE", "20", "50", "19", "18"}));
    EXPECT_THAT(run.fig.m_keypad_code, ElementsAre(7));
}

TEST(EditorBlockFiles, InterruptChoicesGoByChip) {
    const std::string sim = "MD1_SIM1_HOT_PLUG_EINT";
    const struct {
        const char* chip;
        Strings modem1;
        Strings modem2;
        std::array<size_t, 3> debounceDedicatedAndSocketChoices;
    } cases[] = {{"KX0000", {sim, "MD1_B", "NC"}, {"MD2_A", "MD2_B", "NC"}, {0, 0, 0}},
                 {"KX5G71", {sim}, {"MD2_A", "MD2_B", "NC"}, {8, 0, 0}},
                 {"KX5H43", {sim, "MD1_B", "NC"}, {"MD2_B", "NC"}, {8, 3, 0}},
                 {"KX5H26M", {sim, "MD1_B", "NC"}, {"MD2_B", "NC"}, {8, 3, 4}}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.chip);
        EditorReading run(TestChip(row.chip).turnAllOn());
        // The block files are read twice, and the lists below still hold each name once, so a
        // second reading must replace the first and not add to it.
        ASSERT_TRUE(run.read() && run.readBlocks());
        const FigData& fig = run.fig;
        EXPECT_EQ(fig.m_eint_md1_var, row.modem1);
        EXPECT_EQ(fig.m_eint_md2_var, row.modem2);
        // Sizes in the order debounce, dedicated, socket type; 0 means that the chip offers no
        // such choice.
        EXPECT_THAT(row.debounceDedicatedAndSocketChoices,
                    ElementsAre(fig.m_eint_debounce_str.size(), fig.m_eint_md1_dedicated_str.size(),
                                fig.m_eint_md1_sockettype_str.size()));
    }
}

TEST(EditorBlockFiles, NeedTheKeypadAndI2cFilesButNoPartsFile) {
    const std::pair<const char*, bool> cases[] = {{"Keypad_Vexa.cmp", false},
                                                  {"I2C_Vexa.cmp", false},
                                                  {"Application.cmp", true},
                                                  {"GPIO_EXT_EXT100.cmp", true}};
    for (const auto& [file, succeeds] : cases) {
        TestChip chip;
        // The switches are on, so the files are called for; erasing the entry means that the file
        // is not written.
        chip.turnAllOn().files().erase(file);
        EditorReading run(chip);
        EXPECT_EQ(run.read(), succeeds) << file;
        EXPECT_THAT(run.errors(), IsEmpty());
    }
    TestChip chip;
    // A PMIC file may be absent, but one that is there with a negative count fails the reading.
    chip.pmic().set("PMIC_TABLE", "NUM_LDO", -1);
    EXPECT_FALSE(EditorReading(chip).read());
}

TEST(EditorBlockFiles, AModuleNameThatLeadsToAnotherFolderIsLeftOut) {
    // The braces matter: with parentheses the line would declare a function instead of an object.
    EditorReading run{TestChip()};
    WizardData wizard;
    ASSERT_TRUE(Parse_HWModuleCmp_File(run.freshRun(), wizard));
    EXPECT_THAT(wizard.HW_Module, ElementsAre("BT", "WIFI"));
    // Overwrites the chip's file in the run's folder. The parse that follows uses the same
    // WizardData, so BT from the first parse must be gone from the list.
    writeFile(run.folder / "Wizard/HW_Module.cmp", "[Module_Name]\n..\\BT\nWIFI\nA/B\n");
    ASSERT_TRUE(Parse_HWModuleCmp_File(run.freshRun(), wizard));
    EXPECT_THAT(wizard.HW_Module, ElementsAre("WIFI"));
    EXPECT_THAT(run.messages.of(Messages::Kind::Log),
                ElementsAre(EndsWith("HW_Module.cmp: [Module_Name] \"..\\BT\" holds a path "
                                     "separator or \"..\", so the wizard leaves it out\n"),
                            HasSubstr("\"A/B\" holds")));
    // When no name is left, the parse fails and the list is empty, without the WIFI of the parse
    // before.
    writeFile(run.folder / "Wizard/HW_Module.cmp", "[Module_Name]\n..\n");
    EXPECT_FALSE(Parse_HWModuleCmp_File(run.freshRun(), wizard));
    EXPECT_THAT(wizard.HW_Module, IsEmpty());
}

TEST(EditorReconciliation, SettlesAfterTheSecondRunWithoutAMessage) {
    for (const Platform platform :
         {Platform::FeaturePhone, Platform::SmartPhone, Platform::AndroidPhone}) {
        TestChip chip("KX0000", platform);
        // A smart phone does not read its default PMIC, so a new board would not match it.
        if (platform == Platform::SmartPhone)
            chip.fig().erase("PMIC");
        EditorReading run(chip.turnAllOn());
        // UP stands twice on the board but is offered once. The key list joins the keypad's keys
        // with the reset key and puts NONE ahead of the sorted names.
        run.board.m_keypad_vec = {{"UP", "BACK", "UP"}};
        run.board.m_reset_key = "HOME";
        ASSERT_TRUE(run.reconcile() && run.readBlocks());
        run.board.init(run.freshRun(), run.fig);
        // The first reconciliation and init may change the board. This copy is taken after them,
        // so the comparison shows whether a second reconciliation changes anything more.
        const DrvData board = run.board;
        EXPECT_THAT(run.fig.m_keysepec_vec, ElementsAre("NONE", "BACK", "HOME", "UP"));
        ASSERT_TRUE(run.reconcile());
        EXPECT_TRUE(run.board == board);
        EXPECT_THAT(run.errors(), IsEmpty());
    }
}

TEST(EditorReconciliation, OffersTheKeysOfTheBoardsKeypadType) {
    // The index is the board's keypad type: 0 takes the keys of the ordinary keypad, 1 those of
    // the extended one, and 2 neither.
    const Strings keys[] = {{"NONE", "UP"}, {"NONE", "MENU"}, {"NONE"}};
    for (int type = 0; type < countOf(keys); ++type) {
        EditorReading run(TestChip().turnOn({"Extend_Key_Config"}));
        run.board.m_keypad_vec = {{"UP"}};
        run.board.m_extendKeypad_vec = {{"MENU"}};
        run.board.m_KeyType = type;
        ASSERT_TRUE(run.reconcile());
        EXPECT_EQ(run.fig.m_keysepec_vec, keys[type]);
    }
}

TEST(EditorReconciliation, FitsSplitInterruptsAndBuses) {
    TestChip chip("KX5G77");
    // Seventeen interrupts are one more than sixteen, so index 16 falls on the other side of the
    // split that the checks below look at.
    chip.fig().set("EINT", "EINT_COUNT", 17);
    EditorReading run(chip);
    g_bChip5G77 = true;
    run.board.m_eint_vec.assign(17, {.first = "NC", .second = 5});
    // Three entries for an I2C_COUNT of 2: the third is cut off. The first has no device, so its
    // channel and address are reset to blank and 0x, while TOUCH keeps its entry.
    run.board.m_i2c_vec = {{"", "I2C_CHANNEL_1", "0x10"}, {"TOUCH", "", ""}, {}};
    run.board.m_clk_buf_value_vec = {"0.4MA"};
    ASSERT_TRUE(run.reconcile());
    EXPECT_EQ(run.board.m_eint_vec[15].second, 5);
    // All entries started at 5; index 15 keeps it, whereas index 16 is brought down to 3.
    EXPECT_EQ(run.board.m_eint_vec[16].second, 3);
    EXPECT_THAT(run.board.m_eint_ext_uem_vec, SizeIs(17));
    EXPECT_THAT(run.board.m_i2c_vec, ElementsAre(I2C_DATA{" ", " ", "0x"}, I2C_DATA{"TOUCH"}));
    EXPECT_THAT(run.board.m_clk_buf_status_vec, ElementsAre(" ", " ", " ", " "));
    // The stored value stays and the list is filled up with 1.4MA to the four clock buffers of
    // this chip.
    EXPECT_THAT(run.board.m_clk_buf_value_vec, ElementsAre("0.4MA", "1.4MA", "1.4MA", "1.4MA"));
}

TEST(EditorReconciliation, ReadsRegulatorsByPlatformAndChipAndReportsAMismatch) {
    // The same two voltages in two units: 1.8V is 18 in tenths of a volt and 1800000 in
    // microvolts. Chip and platform together decide which one is read, as the cases show with each
    // chip on two platforms.
    const CLDO_data tenths{"VCAM", {"by_enable", "by_SRCLKEN"}, {18, 28}, {"1.8V", "2.8V"}};
    const CLDO_data microvolts{"VCAM", {}, {1800000, 2800000}, {"1.8V", "2.8V"}, true, true};
    const std::tuple<const char*, Platform, CLDO_data> cases[] = {
        {"KX5H46", Platform::AndroidPhone, microvolts},
        {"KX5H46", Platform::SmartPhone, tenths},
        {"KX0000", Platform::AndroidPhone, tenths},
        {"KX0000", Platform::FeaturePhone, microvolts}};
    for (const auto& [name, platform, description] : cases) {
        TestChip chip(name, platform);
        chip.pmic().erase("LDO_VOLTAGE_SEL2");
        EditorReading run(chip);
        // The board names both parts but holds no settings for them, which gives the two mismatch
        // messages below without failing the reconciliation.
        run.board.m_pmic_id = TestChip::kPmic;
        run.board.m_gpioExt_id = TestChip::kExtender;
        ASSERT_TRUE(run.reconcile());
        // The second regulator, whose voltage list was erased, must be there, but its contents are
        // not compared.
        EXPECT_THAT(run.fig.m_pmic_ldo_var, ElementsAre(description, _));
        EXPECT_THAT(
            run.errors(),
            ElementsAre(
                "[DrvData::init] .vws and PMIC.cmp is not the same!\n",
                "[DrvData::init] gpio_ext_count in .vws and gpio_extend.cmp is not the same!"));
        EXPECT_THAT(run.messages.of(Messages::Kind::Trace),
                    ElementsAre("figdata.m_gpio_ext_num = 2 in GpioExt.Cmp File  !\n\n"));
    }
}

TEST(PickedPart, APmicBringsNewSettingsAndTheOrderOfApplicationsThatItKeeps) {
    TestChip chip("KX5H46");
    chip.turnAllOn().fig().set("Chip Type", "PMIC_APP_COUNT", 2);
    // V1 is an ordinary regulator and V2 the internal one. Both count in m_pmic_ldo_num, but just
    // V1 appears in m_pmic_ldo_data and in the description list.
    chip.addPmic("PMU200", {"V1"}, "V2");
    chip.file("Application.cmp")["APPLICATION"] = {"b", "Z", "APP_CORE", "A"};
    EditorReading run(chip);
    // The default PMIC comes first, so the change to PMU200 has earlier settings to replace.
    ASSERT_TRUE(run.reconcile());
    ASSERT_TRUE(changePmicPart(run.freshRun(), "PMU200", run.board, run.fig));
    EXPECT_EQ(run.board.m_pmic_id, "PMU200");
    EXPECT_EQ(run.board.m_pmic_ldo_num, 2);
    EXPECT_THAT(run.board.m_pmic_ldo_data,
                ElementsAre(CLDO_save_data{"V1", 15, 0, {{"N/A", 0}, {"N/A", 0}}}));
    // The internal regulator has as many applications as the board, as after the next Edit.
    const std::vector<CLDO_save_data_internal> internal = run.board.m_pmic_ldo_interData;
    EXPECT_THAT(internal.at(0).m_vecPMICApp, SizeIs(3));
    EXPECT_THAT(run.fig.m_pmic_ldo_var,
                ElementsAre(CLDO_data{
                    "V1", {"by_enable", "by_SRCLKEN"}, {18, 28}, {"1.8V", "2.8V"}, true}));
    // Positions in this list are stored, so the next reconciliation must give the same one.
    EXPECT_THAT(run.fig.m_app_var, ElementsAre("N/A", "Z", "b", "A"));
    ASSERT_TRUE(run.reconcile());
    EXPECT_THAT(run.fig.m_app_var, ElementsAre("N/A", "Z", "b", "A"));
    EXPECT_EQ(run.board.m_pmic_ldo_interData, internal);
}

TEST(PickedPart, AnIncompleteExtenderBringsThePinsThatItDescribes) {
    TestChip chip;
    // Pins P1, P2 and P3, numbered from 1.
    chip.addExtender("E", 3, 1);
    chip.extender("E").erase("GPIO_EXT__SEL2");
    EditorReading run(chip);
    ASSERT_TRUE(run.reconcile());
    // The change reports failure but still takes effect in part: the board gets the new id and the
    // pins before the gap. P2 has lost its choices, and P3 is missing too although its own
    // sections are complete.
    EXPECT_FALSE(changeExtenderPart(run.freshRun(), "E", run.board, run.fig));
    EXPECT_EQ(run.board.m_gpioExt_id, "E");
    EXPECT_THAT(run.board.m_gpio_ext_data, ElementsAre(CGPIO_EXT_save_data{"P1"}));
    EXPECT_THAT(run.fig.m_gpioExt_varname, ElementsAre(" ", "EXT_A", "EXT_B"));
}

// Two pins with modes 0 and 1 keep the files small, yet still contain SIG1_1, which TestChip names
// for chips with an analog die.
TEST(EditorDamagedChipFiles, AndroidPhone) {
    expectDamageIsSurvived<EditorReaders>(TestChip("KX5H88", Platform::AndroidPhone, 2, 2));
}

TEST(EditorDamagedChipFiles, SmartPhone) {
    expectDamageIsSurvived<EditorReaders>(TestChip("KX5H26", Platform::SmartPhone, 2, 2));
}

}  // namespace
}  // namespace vorpin::test
