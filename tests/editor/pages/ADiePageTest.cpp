/*
 * Opens the A-die settings page on a test board, edits it through the shown cells and compares
 * both the displayed row and the stored pin settings. The page works on the board's own data, so
 * opening it can already change what is stored. The first test covers that correction, the second
 * a chain of edits with the refusals of names already in use.
 */
#include <gtest/gtest.h>

#include "editor/pages/ADiePage.h"
#include "tests/editor/pages/PinBoard.h"

namespace vorpin::test {
namespace {

using Shown = ShownPage<PropPage_ADie_Setting>;

TEST(ADiePage, ANewOrUnknownModeIsTheLastOne) {
    PinBoard board("KX4J16");
    // A reference, so that the comparison below sees what the page made of the pins.
    std::vector<A_Die_GPIOSetting>& pins = board.drv.m_ADieGpio_vec;
    // No edit follows; opening the page does the correcting. Pin 0 ends in mode 3 without its
    // name, while pin 1 goes from mode 2 to mode 1 and keeps "KEPT".
    pins = {{.name1 = "STALE"}, {.gpio_defmode = 2, .name1 = "KEPT"}};
    Shown shown(board);
    EXPECT_TRUE((pins == std::vector<A_Die_GPIOSetting>{{.gpio_defmode = 3},
                                                        {.gpio_defmode = 1, .name1 = "KEPT"}}));
    EXPECT_EQ(describeRow(shown.ui, 1),
              "AGPIO1 [NC] o o o o o o o o o o o o o o o o o o [KEPT] [] []");
    // The name came from the board alone and is added to the chip's list of names.
    EXPECT_EQ(board.fig.m_gpio_name1_var.back(), "KEPT");
    EXPECT_EQ(shown.ui.cell({1, "VarName2"}).toolTip, "AGPIO1: Var Name2");
    EXPECT_EQ(shown.ui.layoutFaults(), Texts{});
}

TEST(ADiePage, StoresEdits) {
    // Each step goes on from the one before it.
    const struct {
        Edit edit;
        Texts messages;
        // The default mode, 18 marks and three names. The marks begin with M0 to M15, "x" meaning
        // set, and the last is GPIO_Dout. Picking AUDIO sets M2, and clicking M2 clears it again.
        // PRESET is refused for VarName2 while VarName1 holds it, and accepted for VarName3 once
        // VarName1 is blank.
        const char* cells;
    } steps[] = {
        // clang-format off
        {{"def.Mode", "AUDIO"}, {}, "[AUDIO] o o x o o o o o o o o o o o o o o o [] [] []"},
        {{"M2"}, {},                "[AUDIO] o o o o o o o o o o o o o o o o o o [] [] []"},
        {{"def.Mode", "N/A"}, {},   "[AGPIO] x o o o o o o o o o o o o o o o o o [] [] []"},
        {{"M15"}, {},               "[AGPIO] x o o o o o o o o o o o o o o x o o [] [] []"},
        {{"GPIO_Dout"}, {},         "[AGPIO] x o o o o o o o o o o o o o o x o x [] [] []"},
        {{"VarName1", "PRESET"}, {}, "[AGPIO] x o o o o o o o o o o o o o o x o x [PRESET] [] []"},
        {{"VarName2", "PRESET"}, {"The var name is used in some A Die GPIO!"},
                                    "[AGPIO] x o o o o o o o o o o o o o o x o x [PRESET] [] []"},
        {{"VarName1", " "}, {},     "[AGPIO] x o o o o o o o o o o o o o o x o x [] [] []"},
        {{"VarName3", "ALPHA"}, {"The var name is used in some GPIO!"},
                                    "[AGPIO] x o o o o o o o o o o o o o o x o x [] [] []"},
        {{"VarName3", "BETA"}, {"The var name is used in some GPO!"},
                                    "[AGPIO] x o o o o o o o o o o o o o o x o x [] [] []"},
        {{"VarName3", "PRESET"}, {}, "[AGPIO] x o o o o o o o o o o o o o o x o x [] [] [PRESET]"},
        // clang-format on
    };
    PinBoard board("KX4J16");
    // These two names are held by a GPIO and a GPO, so each refusal names a different kind of pin.
    board.gpio(0).name1 = "ALPHA";
    board.drv.m_gpo_vec[0].name1 = "BETA";
    Shown shown(board);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.edit.column + " " + step.edit.option);
        step.edit.make(shown.ui, 0);
        EXPECT_EQ(shown.ui.messages(), step.messages);
        EXPECT_EQ(describeRow(shown.ui, 0), std::string("AGPIO0 ") + step.cells);
    }
    // What must remain after the last step: M0 and M15 set, the output mark set, and PRESET only
    // as the third name.
    A_Die_GPIOSetting expected{.gpio_dout = 1, .gpio_defmode = 0, .name3 = "PRESET"};
    expected.UseMode_Arr[0] = expected.UseMode_Arr[15] = 1;
    EXPECT_TRUE(board.drv.m_ADieGpio_vec[0] == expected);
}

}  // namespace
}  // namespace vorpin::test
