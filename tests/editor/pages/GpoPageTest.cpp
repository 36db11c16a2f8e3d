/*
 * Tests the GPO page, whose records use no direction, input or inversion, by setting up a board,
 * editing it through the page and comparing the stored record and the shown cells as strings.
 * Variable names are checked against those of the GPIOs as well as the GPOs, while two GPOs may
 * share a function. The board must be complete before the page opens, since opening normalises its
 * records and extends the name lists.
 */
#include <gtest/gtest.h>

#include "editor/pages/GpoPage.h"
#include "tests/editor/pages/PinBoard.h"

namespace vorpin::test {
namespace {

void nameFully(PinBoard& board) {
    board.drv.m_gpo_vec[1] = {
        .def_mode = 0, .name1 = "A", .name2 = "B", .name3 = "C", .uem = "NET"};
}

// clang-format off

TEST(GpoPage, StoresEdits) {
    // Mode 8 is past the end of this pin's list and opens as 4, NC. PRESET sets just the name here
    // and leaves pull alone. Picking A in the cell that already holds it is refused as well, so
    // the pin's own record counts as a user of the name.
    runPinCases<CProPage_GPO>(&DrvData::m_gpo_vec, {
        {"a new record of a chip with eight GPIO modes", "KX0000", 1, [](auto& b) { b.drv.m_gpo_vec[1].def_mode = 8; },
         {}, {}, "mode=4 use=---- pull=0- dir=- io=-- inv=- high=0", "[NC] - - - - o - - - -"},
        {"an output, without presets", "KX0000", 1, {},
         {{"Def.Mode", "0:GPO1"}, {"M0"}, {"M2"}, {"OutHigh"}, {"VarName2", "PRESET"}}, {},
         "mode=0 use=101- pull=0- dir=- io=-- inv=- high=1 ,PRESET,", "[0:GPO1] x o x - x [] [PRESET] [] <>"},
        {"no GPO mode left", "KX0000", 1, nameFully, {{"Def.Mode", "1:A1"}, {"M0"}}, {},
         "mode=1 use=010- pull=0- dir=- io=-- inv=- high=0 ,,C", "[1:A1] o x o - o - - - -"},
        {"NC", "KX0000", 1, nameFully, {{"Def.Mode", "NC"}}, {},
         "mode=4 use=---- pull=0- dir=- io=-- inv=- high=0 ,,C uem=NET", "[NC] - - - - o - - - NET"},
        {"names in use", "KX0000", 1, [](auto& b) { nameFully(b); b.gpio(7).name2 = "BETA"; },
         {{"VarName1", "BETA"}, {"VarName1", "A"}, {"VarName3", " "}},
         {{"The var name is used in some GPIO!"}, {"The var name is used in some GPO!"}},
         "mode=0 use=100- pull=0- dir=- io=-- inv=- high=0 A,B, uem=NET", "[0:GPO1] x o o - o [A] [B] [] <NET>"},
        {"two pins can share a function", "KX0000", 1,
         [](auto& b) { b.drv.m_gpo_vec[0].def_mode = 1; b.fig.m_gpo[1].str_arr[1] = "1:A0"; },
         {{"Def.Mode", "1:A0"}}, {},
         "mode=1 use=010- pull=0- dir=- io=-- inv=- high=0", "[1:A0] o x o - o - - - -"},
    });
}

TEST(GpoPage, KeepsEveryUemNameItTakes) {
    const auto inMode = [](int mode) { return [=](PinBoard& b) { b.drv.m_gpo_vec[1].def_mode = mode; }; };
    // A new pin and a GPO put at NC both give false: the UEM cell can be typed in just while the
    // GPO mode is allowed.
    runUemCases<CProPage_GPO>(&DrvData::m_gpo_vec, "UEM GPO String", {
        {"a GPO", "KX0000", 1, inMode(0), {}, true},
        {"a pin that may not use its GPO mode", "KX0000", 1, inMode(1), {}, false},
        {"a new pin at NC", "KX0000", 1, {}, {}, false},
        {"a GPO put at NC", "KX0000", 1, inMode(0), {{"Def.Mode", "NC"}}, false},
    });
}

// clang-format on

TEST(GpoPage, ExtendsTheChipsListsAndTakesAUemName) {
    PinBoard board("KX0000", 8);
    nameFully(board);
    ShownPage<CProPage_GPO> shown(board);
    // C was missing from the chip's list for name 3, and opening the page appended it there.
    EXPECT_EQ(board.fig.m_gpio_name3_var.back(), "C");
    EXPECT_EQ(shown.ui.cell({1, "UEM GPO String"}).toolTip, "GPO1: UEM GPO String");
    shown.ui.type({1, "UEM GPO String"}, "LAMP");
    EXPECT_EQ(board.drv.m_gpo_vec[1].uem, "LAMP");
    EXPECT_EQ(shown.ui.layoutFaults(), Texts{});
}

}  // namespace
}  // namespace vorpin::test
