/*
 * Checks how a board's saved ticks are fitted to its ticked modules, and how those ticks then pick
 * GPIO and EINT names. matchChoices rebuilds m_ModData_vec, tickChoice changes one row of it, and
 * collectNames compares that row with the module's types to fill the wizard's two name lists, so
 * rows must be matched before ticking.
 */
#include <gmock/gmock.h>

#include "editor/wizard/ModuleChoices.h"

namespace vorpin::test {
namespace {

using testing::ElementsAre;

Module_data moduleNamed(const std::string& name, const Strings& choices = {"x", "y"}) {
    return {name, {{"Item", choices}}};
}

Drv_Mod_DATA row(const std::string& name, int x, int y) {
    return {name, {{{.first = "x", .second = x}, {.first = "y", .second = y}}}};
}

// X loses its row with its tick. A is found by name and keeps its y, while B and C start at zero,
// all in the order of m_hwMod_vec.
TEST(ModuleChoices, ANewModuleTakesThePlaceOfAnUntickedOne) {
    DrvData board;
    board.m_hwMod_vec = {{"B", 1}, {"A", 1}, {"X", 0}, {"C", 1}};
    board.m_ModData_vec = {row("X", 1, 0), row("A", 0, 1)};
    matchChoices(board, {moduleNamed("B"), moduleNamed("A"), moduleNamed("C")});
    EXPECT_THAT(board.m_ModData_vec, ElementsAre(row("B", 0, 0), row("A", 0, 1), row("C", 0, 0)));
}

// A ticked module that is not among those passed in keeps its row untouched. Changed is refitted
// by choice name: y keeps its 1, x comes in at 0 and the surplus second item goes.
TEST(ModuleChoices, SurviveUntickingAnotherModuleAndAChangedOrUnreadableFile) {
    DrvData board;
    board.m_hwMod_vec = {{"A", 0}, {"Unreadable", 1}, {"Changed", 1}};
    board.m_ModData_vec = {
        row("A", 1, 0), row("Unreadable", 1, 0), {"Changed", {{{.first = "y", .second = 1}}, {}}}};
    matchChoices(board, {moduleNamed("Changed")});
    EXPECT_THAT(board.m_ModData_vec, ElementsAre(row("Unreadable", 1, 0), row("Changed", 0, 1)));
}

// With several chips allowed, names follow the order of the choices, not of the ticks, and B's two
// types both add theirs, so b26 comes twice even though 32K is ticked. An item without a tick
// leaves the old names standing; a failed match empties both lists.
TEST(ModuleChoices, CallForTheNamesOfTheMatchingTypes) {
    enum { kChip, kClock };
    enum { kA, kB, kC };
    enum { k26M, k32K };
    const struct {
        bool severalChips;
        std::vector<std::pair<int, int>> ticks;
        std::string message;
        Strings gpios, eints;
    } cases[] = {
        {false, {{kChip, kA}, {kClock, k26M}}, "", {"a26"}, {"A26"}},
        {false, {{kChip, kB}, {kChip, kA}, {kClock, k26M}}, "", {"a26"}, {"A26"}},
        {false, {{kChip, kB}, {kClock, k26M}}, "", {"b26", "later"}, {}},
        {false, {{kChip, kA}}, "No type selected!", {"old"}, {"OLD"}},
        {false,
         {{kChip, kA}, {kClock, k32K}},
         "The select type has no match item in module cmp file !"},
        {true,
         {{kChip, kB}, {kChip, kA}, {kClock, k32K}},
         "",
         {"a26", "b26", "b26", "later"},
         {"A26"}},
        {true, {{kChip, kC}, {kClock, k26M}}, ""},
        {true, {{kChip, kA}}, "No type selected!", {"old"}, {"OLD"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        const Module_data module{
            .m_module_name = "BT",
            .info = {{"Chip", {"A", "B", "C"}, c.severalChips}, {"Clock", {"26M", "32K"}}},
            .m_gpioeint_vec = {{{"B", "26M"}, {"b26"}},
                               {{"A", "26M"}, {"a26"}, {"A26"}},
                               {{"B", "26M"}, {"b26", "later"}}}};
        WizardData wizard{.m_module_data = {module},
                          .m_slec_GpioName_vec = {"old"},
                          .m_slec_EintName_vec = {"OLD"}};
        DrvData board;
        board.m_hwMod_vec = {{"BT", 1}};
        matchChoices(board, wizard.m_module_data);
        for (const auto& [item, choice] : c.ticks)
            tickChoice(board.m_ModData_vec[0], module, item, choice, true);
        EXPECT_EQ(collectNames(wizard, 0, board.m_ModData_vec[0]), c.message);
        EXPECT_EQ(wizard.m_slec_GpioName_vec, c.gpios);
        EXPECT_EQ(wizard.m_slec_EintName_vec, c.eints);
    }
}

}  // namespace
}  // namespace vorpin::test
