/*
 * Checks what reconcile() does to a board when it is fitted to its chip. A TestChip describes the
 * chip and its parts, CommandLineReading is built from it, and a test then fills run.board before
 * it calls reconcile(). The call changes the board in place, and the checks look at the board, at
 * the keys gathered in run.fig and at the messages in run.notes(). The chip has to be set up
 * before the reading is built from it.
 */
#include "tests/core/input/CommandLineReading.h"

namespace vorpin::test {
namespace {

using namespace testing;

TEST(Reconciliation, ANewBoardGetsTheChipsShapeAndDefaultParts) {
    TestChip chip("KX5H46");
    // The two applications set here do not shorten the lists: each regulator checked below still
    // gets three "N/A" entries.
    chip.turnAllOn().fig().set("Chip Type", "PMIC_APP_COUNT", 2);
    // With its switch at 0 the MD2 header keeps its name but has 0 columns, while MD1, still
    // switched on, has 2.
    chip.fig().set("Chip Type", "EINT_MD2_Config", 0);
    CommandLineReading run(chip);
    ASSERT_TRUE(run.reconcile());
    const DrvData& board = run.board;
    EXPECT_THAT(board.m_gpio_vec, AllOf(SizeIs(12), Each(Field(&GPIO_Data::def_mode, 8))));
    EXPECT_THAT(board.m_gpiopmic_vec, SizeIs(2));
    EXPECT_THAT(board.m_adc_vec, ElementsAre("NC", "NC"));
    EXPECT_EQ(board.m_powerhd, (Header_H{"POWER", 2}));
    EXPECT_EQ(board.m_einthd_md1, (Header_H{"MD1_EINT", 2}));
    EXPECT_EQ(board.m_einthd_md2, (Header_H{"MD2_EINT", 0}));
    EXPECT_EQ(board.m_power_key, "POWER");
    EXPECT_EQ(board.m_pmic_id, "PMU100");
    EXPECT_EQ(board.m_pmic_ldo_num, 3);
    ASSERT_THAT(board.m_pmic_ldo_data, SizeIs(2));
    EXPECT_THAT(board.m_pmic_ldo_data[1].m_vecPMICApp, AllOf(SizeIs(3), Each(Pair("N/A", 0))));
    EXPECT_THAT(board.m_pmic_ldo_interData, IsEmpty());
    EXPECT_THAT(board.m_gpio_ext_data,
                ElementsAre(CGPIO_EXT_save_data{"P0"}, CGPIO_EXT_save_data{"P1"}));
}

TEST(Reconciliation, PinsKeepTheirPlacesAndOnlyGroupedOnesHaveASchmittTrigger) {
    TestChip chip("KX5H46", Platform::AndroidPhone, 3);
    // Pins 1 and 2 enter with the same group 1. Only row 2 is changed here, and only pin 2 comes
    // out with kUnset.
    chip.setRowEnd(2, "PU");
    CommandLineReading run(chip);
    // Four pins for a chip that ends up with three: the surplus one is dropped from the end, so
    // the name "A" stays at pin 0.
    run.board.m_gpio_vec = {{.name1 = "A"}, {.nSMTGroup = 1}, {.nSMTGroup = 1}, {}};
    run.board.m_i2c_vec.resize(5);
    ASSERT_TRUE(run.reconcile());
    const auto trigger = [](int value) { return Field(&GPIO_Data::nSMTGroup, value); };
    EXPECT_THAT(run.board.m_gpio_vec, ElementsAre(trigger(0), trigger(1), trigger(kUnset)));
    EXPECT_EQ(run.board.m_gpio_vec[0].name1, "A");
    EXPECT_THAT(run.board.m_i2c_vec, SizeIs(5)) << "the command line leaves the buses alone";
}

TEST(Reconciliation, UnusedInterruptsAreResetExceptMainOnesNamedNC) {
    CommandLineReading run(TestChip().turnAllOn());
    const STR_INT_PAIR unused{.first = "NC", .second = 5, .polarity = 2, .srcpin = "PAD_A"};
    const STR_INT_PAIR unnamed{.second = 5, .level = 1, .enable = 2};
    // The three lists start out equal, so the differences checked below come from the kind of list
    // alone.
    run.board.m_eint_vec = run.board.m_eint_ext_vec = run.board.m_eint_md1_vec = {unused, unnamed};
    ASSERT_TRUE(run.reconcile());
    const STR_INT_PAIR neutral{.first = "NC"};
    // The main list keeps an entry named NC untouched, with its 5 and its polarity of 2. The
    // unnamed entry is reset, and neutral ones fill the list up to four.
    EXPECT_THAT(run.board.m_eint_vec, ElementsAre(unused, neutral, neutral, neutral));
    // Here even the entry named NC is reset. Its source pin survives, its polarity does not, and
    // second goes from 5 to 3.
    EXPECT_THAT(run.board.m_eint_ext_vec,
                ElementsAre(STR_INT_PAIR{.first = "NC", .second = 3, .srcpin = "PAD_A"},
                            STR_INT_PAIR{.first = "NC", .second = 3}));
    EXPECT_THAT(run.board.m_eint_md1_vec,
                ElementsAre(STR_INT_PAIR{.first = "NC", .srcpin = "PAD_A"}, neutral));
}

TEST(Reconciliation, TheKeypadFollowsTheExtendedKeySwitch) {
    const struct {
        int config;
        size_t columns;
        size_t extendedColumns;
        Strings keys;
    } cases[] = {{0, 12, 1, {"NONE", "UP", "BACK", "UP", "HOME"}},
                 {1, 12, 5, {"NONE", "UP", "BACK", "UP", "HOME"}},
                 {2, 4, 1, {"NONE", "HOME"}}};
    for (const auto& row : cases) {
        TestChip chip("KX0000", Platform::FeaturePhone);
        // One more than the 12 columns allowed, so the message about the maximum appears in all
        // three cases.
        chip.fig().set("KEYPAD", "KEY_COLUMN", 13);
        chip.fig().set("Chip Type", "Extend_Key_Config", row.config);
        CommandLineReading run(chip);
        run.board.m_keypad_vec = {{"UP", "", "BACK", "UP"}};
        run.board.m_extendKeypad_vec = {{"MENU"}};
        run.board.m_KeyType = kExtendedKeypad;
        run.board.m_reset_key = "HOME";
        ASSERT_TRUE(run.reconcile());
        EXPECT_THAT(run.notes(), Contains("Acceptable maximum Col size is 12 .\n\n"));
        EXPECT_THAT(run.board.m_keypad_vec, ElementsAre(SizeIs(row.columns), _));
        // Widening to 12 columns turns the empty key into NONE. With a switch of 2 the row stays
        // at its four columns, and the empty key stays empty.
        EXPECT_EQ(run.board.m_keypad_vec[0][1], row.config == 2 ? "" : "NONE");
        EXPECT_THAT(run.board.m_extendKeypad_vec[0], SizeIs(row.extendedColumns));
        EXPECT_EQ(run.fig.m_keysepec_vec, row.keys);
    }
}

TEST(Reconciliation, SpecialKeysGetTheirMacrosAndKeepTheirKeys) {
    // Braces are needed: with parentheses around TestChip() this line would declare a function.
    CommandLineReading run{TestChip()};
    // Macros go by position, so "OLD" is replaced, an empty entry gets the key NONE, and the
    // entries after the third are cut off.
    run.board.m_dl_vec = {{"OLD", "HOME"}, {}, {"OLD", "BACK"}, {}, {}};
    ASSERT_TRUE(run.reconcile());
    EXPECT_THAT(run.board.m_dl_vec, ElementsAre(STR_INT_PAIR{"KPD_DL_KEY1", "HOME"},
                                                STR_INT_PAIR{"KPD_DL_KEY2", "NONE"},
                                                STR_INT_PAIR{"KPD_DL_KEY3", "BACK"}));
    EXPECT_THAT(run.board.m_factory_vec, SizeIs(9));
    EXPECT_THAT(run.board.m_recovery_vec, SizeIs(7));
}

TEST(Reconciliation, ABoardKeepsItsSettingsWhenItsPartsHaveChanged) {
    TestChip chip;
    chip.addPmic("PMU200", {"V1"}, "V2");
    CommandLineReading run(chip);
    run.board.m_pmic_id = "PMU200";
    run.board.m_pmic_ldo_num = 1;
    // Neither MINE nor its value comes from the chip's parts, so an overwritten record would show
    // up in the comparison with before.
    run.board.m_pmic_ldo_data = {{"MINE", 28}};
    run.board.m_gpioExt_id = TestChip::kExtender;
    run.board.m_gpio_ext_data = {{"MINE", 1}};
    const DrvData before = run.board;
    ASSERT_TRUE(run.reconcile());
    EXPECT_EQ(run.board.m_pmic_ldo_data, before.m_pmic_ldo_data);
    EXPECT_EQ(run.board.m_gpio_ext_data, before.m_gpio_ext_data);
    // The board had no internal regulators, so this one is filled in from the part although the
    // board's own records are kept.
    EXPECT_EQ(run.board.m_pmic_ldo_interData.at(0).m_ldo_name, "V2");
    // Compares only the last three messages, whose order is part of the check. Earlier ones may
    // differ.
    EXPECT_THAT(Strings(run.notes().end() - 3, run.notes().end()),
                ElementsAre("[DrvData::init] .vws and PMIC.cmp is not the same!\n\n",
                            "Reparse ReParseGpioExtCmpFile success \n\n",
                            "[DrvData::init] .vws and gpio extend.cmp is not the same!\n\n"));
}

}  // namespace
}  // namespace vorpin::test
