/*
 * Checks what reading a .fig file yields: defaults, rows of pins and modes, limits on counts,
 * internal lines and the cause given on failure. A test changes sections of a TestChip, builds a
 * CommandLineReading and calls readFig, or read or reconcile where block files or board data
 * matter. The platform, the switches and in places the chip's name decide what is read, so several
 * tests set them first.
 */
#include "tests/core/input/CommandLineReading.h"

namespace vorpin::test {
namespace {

using namespace testing;

TEST(FigFile, AFileWithoutKeysGivesTheDefaultsButAnEmptyOrMissingOneFails) {
    TestChip chip;
    chip.fig() = {};
    // Naming the section creates it empty, so the file holds a section but no key, which is enough
    // for defaults such as 4 modes and 8 lines.
    chip.fig()["EINT"];
    CommandLineReading run(chip);
    ASSERT_TRUE(run.readFig());
    EXPECT_TRUE(isFeaturePhone());
    EXPECT_EQ(gModeNum, 4);
    EXPECT_THAT(run.fig.m_eint_pin_str, AllOf(SizeIs(8), Contains("EINT7")));
    EXPECT_THAT(run.fig.m_adc_ch_str, AllOf(SizeIs(8), Contains("ADC7")));
    EXPECT_EQ(std::pair(run.fig.m_key_row, run.fig.m_key_col), std::pair(6, 7));

    for (const char* text : {"", "\r\n; GPIO0 = MODE0(A)\n"}) {
        writeFile(run.folder / "KX0000.fig", text);
        EXPECT_FALSE(run.readFig());
        EXPECT_FALSE(run.fig.m_bset);
        EXPECT_THAT(run.messages.cause(),
                    EndsWith("KX0000.fig: the file is empty or holds no section"));
    }
    run.board.setChip("KX9999");
    EXPECT_FALSE(run.readFig());
    EXPECT_THAT(run.messages.cause(), EndsWith("KX9999.fig: No such file or directory"));
}

TEST(FigFile, SomeSwitchesNeedExactlyOneAndAndroidWins) {
    TestChip chip;
    // The value 2 separates the switches: PMIC_GPIO_Config takes it as off and leaves m_gpiopmic
    // empty, while SpecialKey_Config and Reset_Key_Config take it as on.
    for (const char* key : {"PMIC_GPIO_Config", "SpecialKey_Config", "Reset_Key_Config"})
        chip.fig().set("Chip Type", key, 2);
    chip.turnOn({"SmartPhone", "Extend_Key_Config", "EINT_MD1_Config", "POWER_Config"});
    CommandLineReading run(chip);
    ASSERT_TRUE(run.readFig());
    EXPECT_TRUE(isSmartPhone && currentPlatform() == Platform::AndroidPhone);
    EXPECT_THAT(run.fig.m_gpiopmic, IsEmpty());
    EXPECT_TRUE(run.fig.m_speclKey_config && run.board.m_ResetKey_Config);
    EXPECT_EQ(run.fig.m_extended_key_config, 0) << "not read for Android";
    EXPECT_THAT(run.fig.m_eint_md1_pin_str, ElementsAre("MD1_EINT0", "MD1_EINT1"));
    EXPECT_THAT(run.fig.m_eint_md1_srcpin, ElementsAre("PAD_A", "PAD_B"));
    EXPECT_THAT(run.fig.m_eint_md2_pin_str, IsEmpty());
    ASSERT_THAT(run.fig.m_power_var, SizeIs(2));
    for (const int domain : {0, 1})
        EXPECT_THAT(run.fig.powerChoices(domain), ElementsAre(" ", "VIO18", "VIO28"));
}

TEST(FigFile, RowsEndAtTheFirstGapOrAtTheLimit) {
    TestChip chip("KX0000", Platform::FeaturePhone, 2, 2);
    // Tabs and runs of spaces part the words alike, and an empty name is kept as "1:" rather than
    // dropped.
    chip.fig().set("GPIO", "GPIO1", "MODE0(A)\tMODE1()  PD");
    // Row 3 follows a missing row 2, so reading ends after GPIO1 and this PU does not show up in
    // m_gpio_pull.
    chip.setRowEnd(3, "PU");
    CommandLineReading run(chip);
    ASSERT_TRUE(run.readFig());
    ASSERT_THAT(run.fig.m_gpio_pull, ElementsAre("PU/PD", "PD"));
    EXPECT_THAT(run.fig.m_gpio[1].str_arr, ElementsAre("0:A", "1:", "NC"));
    EXPECT_THAT(run.fig.m_gpo[1].str_arr,
                ElementsAre("0:GPO1", "1:GPO1_1", "2:GPO1_2", "3:GPO1_3", "NC"));

    // A chip with 301 rows is not an error; the rows past 300 are left out.
    CommandLineReading large(TestChip("KX0000", Platform::FeaturePhone, 301, 2));
    ASSERT_TRUE(large.readFig());
    EXPECT_THAT(large.fig.m_gpio, SizeIs(300));
}

// The last mode is NC unless the chip takes a name from the words after the pull word: KX5G63
// takes ESIG itself, KX5G62 the name inside MODE_ana(). SMT_GROUP(12) gives a group on KX5H41 and
// nothing on KX5G73, so the same row can read differently by chip.
TEST(FigFile, TheWordsAfterThePullWordGoByChip) {
    const struct {
        const char* chip;
        const char* words;
        const char* lastMode;
        const char* smtGroup;
    } cases[] = {{"KX5G63", "PU ESIG", "ESIG", ""},
                 {"KX5G63", "PU", "NC", ""},
                 {"KX3L48", "PU ESIG SMT_GROUP(7)", "NC", "7"},
                 {"KX5G62", "PU - MODE_ana(CSI)", "CSI", ""},
                 {"KX5G62", "PU - MODE_ana()", "NC", ""},
                 {"KX5H41", "PU SMT_GROUP(12)", "NC", "12"},
                 {"KX5H46", "PU SMT_GROUP", "NC", ""},
                 {"KX5G73", "PU SMT_GROUP(12)", "NC", ""}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.chip) + ' ' + row.words);
        TestChip chip(row.chip);
        chip.setRowEnd(0, row.words);
        CommandLineReading run(chip);
        ASSERT_TRUE(run.readFig());
        EXPECT_EQ(run.fig.m_gpio[0].str_arr.back(), row.lastMode);
        EXPECT_EQ(run.fig.m_gpio[0].m_strSMTGroup, row.smtGroup);
    }
}

TEST(FigFile, PinsAfterAMarkedRowKeepTheirOwnSleepValues) {
    TestChip chip("KX5G84", Platform::AndroidPhone, 3, 2);
    // Marked rows yield a single entry, but the sleep columns still need a "-" for each of them.
    // Without it the values of pin 2 would slide to index 0 and be taken for GPIO0's.
    chip.fig().set("GPIO", "GPIO0", "MODEGPIO(KCOL) MODE1() PU");
    chip.fig().set("GPIO", "GPIO1", "NONGPIO(VBAT) MODE1() PU");
    chip.setRowEnd(2, "PU SMT_GROUP(1) 2 0 1 L 0 IN");
    CommandLineReading run(chip);
    ASSERT_TRUE(run.readFig());
    EXPECT_THAT(run.fig.m_gpio[0].str_arr, ElementsAre("KCOL"));
    EXPECT_THAT(run.fig.m_gpio[1].str_arr, ElementsAre("VBAT"));
    EXPECT_EQ(run.fig.m_gpio[1].gpio_type, "NONGPIO");
    EXPECT_THAT(run.fig.m_gpio_ao_aux, ElementsAre("-", "-", "2"));
    EXPECT_THAT(run.fig.m_gpio_ao_iso_o, ElementsAre("-", "-", "1"));
    EXPECT_THAT(run.fig.m_gpio_ao_iso_pu, ElementsAre("-", "-", "L"));
    EXPECT_THAT(run.fig.m_gpio_nc_default, ElementsAre("-", "-", "IN"));
}

// Covers malformed words, a missing pull word, incomplete or unfit sleep values, a mode too many
// and counts out of range. 99999999999 does not fit an int and must fail rather than wrap.
TEST(FigFile, AFailureNamesTheFileAndTheRowOrKey) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {{"GPIO", "GPIO1", "MODE0(A) MODE1( PU"},
                 {"GPIO", "GPIO1", "MODE0(A) MODE1(B)"},
                 {"GPIO", "GPIO1", ""},
                 {"GPIO", "GPIO1", "MODE0(A) MODE1(B) PU - - 0 1 2 0"},
                 {"GPIO", "GPIO1", "MODE0(A) MODE1(B) PU - - 0 1"},
                 {"GPIOEXT", "GPIOEXT0", "MODE0(A) MODE1(B) PU more"},
                 {"GPO", "GPO1", "MODE0(A) MODE1(B) MODE2(C)"},
                 {"Chip Type", "GPIO_ModeNum", "0"},
                 {"Chip Type", "GPIO_ModeNum", "21"},
                 {"Chip Type", "POWER_COUNT", "3"},
                 {"Chip Type", "PMIC_APP_COUNT", "-1"},
                 {"EINT", "EINT_COUNT", "4097"},
                 {"EINT_MD2", "EINT_MD2_COUNT", "-1"},
                 {"KEYPAD", "KEY_ROW", "99999999999"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.key) + " = " + row.value);
        TestChip chip("KX5G84", Platform::AndroidPhone, 2, 2);
        // With the switches on, optional sections such as EINT_MD2 are read, so a bad count in
        // them can come to light.
        chip.turnAllOn().fig().set(row.section, row.key, row.value);
        CommandLineReading run(chip);
        EXPECT_FALSE(run.readFig());
        EXPECT_THAT(run.messages.cause(), AllOf(HasSubstr("KX5G84.fig"), HasSubstr(row.key)));
    }
}

// Counts that would make tables and outputs of gigabytes, each beyond what a chip can have.
TEST(FigFile, ACountBeyondItsLimitIsRefusedWithTheKeyAndTheLimit) {
    const struct {
        const char* section;
        const char* key;
        int limit;
    } cases[] = {
        {"KEYPAD_EXTEND_TYPE", "KEY_ROW", 12},
        {"KEYPAD_EXTEND_TYPE", "KEY_COLUMN", 12},
        {"EINT", "EINT_COUNT", 4096},
    };
    for (const auto& [section, key, limit] : cases) {
        SCOPED_TRACE(key);
        // The extended keypad is not read for Android, so the chip is a feature phone. The limit
        // itself passes and limit + 1 does not; 4096 * 4096 is far beyond it but still fits an
        // int.
        TestChip chip("KX4J16", Platform::FeaturePhone, 2, 2);
        for (const int value : {limit + 1, 4096 * 4096}) {
            chip.turnOn({"Extend_Key_Config"}).fig().set(section, key, value);
            CommandLineReading run(chip);
            EXPECT_FALSE(run.readFig());
            EXPECT_THAT(run.messages.cause(),
                        EndsWith(formatText("KX4J16.fig: [%s] %s = %d is outside 0 to %d", section,
                                            key, value, limit)));
        }
        chip.fig().set(section, key, limit);
        EXPECT_TRUE(CommandLineReading(chip).readFig());
    }
}

// The message names the first word that breaks the form and the mode it stood for, so MODE(B) is
// blamed before the later "MODE2(". NONGPIO(VBAT) passes as the word for mode 0, which leaves x to
// blame for mode 1. When the words run out, the message has no word to quote.
TEST(FigFile, ARowWithoutItsModeWordsBlamesTheFirstWordOutOfForm) {
    constexpr char kForm[] = ", which is not of the form MODE0(name)";
    const std::pair<const char*, std::string> cases[] = {
        {"garbage", std::string("has \"garbage\" for mode 0") + kForm},
        {"MODE0(A) MODE1( PU", std::string("has \"MODE1(\" for mode 1") + kForm},
        {"MODE0(A) MODE(B) MODE2( PU", std::string("has \"MODE(B)\" for mode 1") + kForm},
        {"NONGPIO(VBAT) x PU", std::string("has \"x\" for mode 1") + kForm},
        {"MODE0(A)", "has no word of the form MODE0(name) for mode 1"},
    };
    for (const auto& [value, fault] : cases) {
        SCOPED_TRACE(value);
        TestChip chip("KX0000", Platform::AndroidPhone, 2, 3);
        chip.fig().set("GPIO", "GPIO1", value);
        CommandLineReading run(chip);
        EXPECT_FALSE(run.readFig());
        EXPECT_THAT(run.messages.cause(), EndsWith("KX0000.fig: [GPIO] GPIO1 " + fault));
    }
}

TEST(FigFile, ADefaultPartCannotLeadToAnotherFolder) {
    // The ID becomes part of a file name, as in PMIC_PMU200.cmp, so one with ../ would lead out of
    // the chip's folder. readFig itself refuses it.
    for (const auto& [section, key] :
         {std::pair("PMIC", "DEFAULT_PMIC_ID"), std::pair("GPIO_EXT", "DEFAULT_GPIO_EXT_ID")}) {
        TestChip chip;
        chip.fig().set(section, key, "x/../../PMU1");
        EXPECT_FALSE(CommandLineReading(chip).readFig()) << key;
    }
}

TEST(FigFile, InternalLinesAndChannelsAreReadOnlyAfterAMatchingList) {
    TestChip chip;
    chip.fig()["EINT_INT_PIN"] = {"20|21 = EINT_A"};
    chip.fig()["EINT_INT_TIME_DELAY"] = {"20=5"};
    chip.fig()["ADC_EX_PIN"] = {"A", "B"};
    chip.fig()["ADC_INT_CH"] = {"7=ADC_A"};
    CommandLineReading without(chip);
    ASSERT_TRUE(without.readFig());
    EXPECT_THAT(without.fig.m_eint_inter_var, IsEmpty());
    EXPECT_THAT(without.fig.m_adc_var_inter, IsEmpty());
    EXPECT_THAT(without.fig.m_adc_ch_str, ElementsAre("ADCA", "ADCB"));

    // Two pins against a count of four still name the lines EINT5 and EINT6, whereas one channel
    // against two falls back to ADC0 and ADC1. Both give notes, and the internal EINT lines stay
    // unread.
    chip.fig()["EINT_EX_PIN"] = {"5", "6"};
    chip.fig()["ADC_EX_CH"] = {"3"};
    CommandLineReading mismatched(chip);
    ASSERT_TRUE(mismatched.readFig());
    EXPECT_THAT(mismatched.fig.m_eint_pin_str, ElementsAre("EINT5", "EINT6"));
    EXPECT_THAT(mismatched.fig.m_adc_ch_str, ElementsAre("ADC0", "ADC1"));
    EXPECT_THAT(mismatched.fig.m_eint_inter_var, IsEmpty());
    EXPECT_THAT(mismatched.notes(),
                ElementsAre("EINT_EX_PIN number is not match with EINT_COUNT in .fig file\n\n",
                            "pin_count=2, pin_num=4\n",
                            "ADC_EX_CH number is not match with ADC_COUNT in fig file!\n\n",
                            "ch_count=1, ch_num=2\n"));

    // Now the lengths match the counts. EINT_A goes to the internal entry 20|21 and leaves
    // m_eint_var, but m_eint_ext_var keeps it. These names come from the block files, so read is
    // called instead of readFig.
    chip.fig()["EINT_EX_PIN"] = {"5", "6", "7", "8"};
    chip.fig()["ADC_EX_CH"] = {"3", "4"};
    CommandLineReading matching(chip);
    ASSERT_TRUE(matching.read());
    EXPECT_THAT(matching.fig.m_eint_inter_pin_str, ElementsAre("20|21"));
    EXPECT_THAT(matching.fig.m_eint_inter_delayTime_str, ElementsAre("5"));
    EXPECT_THAT(matching.fig.m_eint_var, ElementsAre("EINT_B", "NC"));
    EXPECT_THAT(matching.fig.m_eint_ext_var, ElementsAre("EINT_A", "EINT_B", "NC"));
    EXPECT_THAT(matching.fig.m_adc_ch_str_inter, ElementsAre("7"));
    EXPECT_THAT(matching.fig.m_adc_var, ElementsAre("ADC_B", "NC"));
}

TEST(FigFile, TheAnalogDieIsReadUpToItsFirstMissingSection) {
    TestChip chip("KX4J16", Platform::FeaturePhone);
    // The third entry has a section but stands after a name without one, so it is not reached;
    // skipping over the gap would give two pins.
    chip.fig()["A_DIE_GPIO"] = {"AGPIO0", "MISSING", "AGPIO0"};
    CommandLineReading run(chip);
    ASSERT_TRUE(run.reconcile());
    EXPECT_THAT(run.fig.m_gpio_ADie_var,
                ElementsAre(CGPIO_ADie{"AGPIO0", {"AGPIO0", "ANALOG", "NC"}}));
    EXPECT_THAT(run.board.m_ADieGpio_vec, SizeIs(1));
    EXPECT_THAT(run.board.i_SpecGpioNum_vec, ElementsAre(1));
}

// One platform would not reach all the readers: a feature phone reads uem.cmp, an Android phone
// ADC_Vexa.cmp and EINT_Vexa.cmp.
TEST(DamagedChipFiles, AndroidPhone) {
    expectDamageIsSurvived<CommandLineReaders>(TestChip("KX5G84", Platform::AndroidPhone, 2, 2));
}

TEST(DamagedChipFiles, FeaturePhone) {
    expectDamageIsSurvived<CommandLineReaders>(TestChip("KX4J16", Platform::FeaturePhone, 2, 2));
}

}  // namespace
}  // namespace vorpin::test
