/*
 * Drives the PMIC GPIO page through its shown controls and checks both the stored records and the
 * text of the rows. Boards are prepared before the page is shown, since showing it already
 * normalises the records. The cases cover edits, reserved rows, UEM names, the lists of names, and
 * the lock that resets the pins and disables the list.
 */
#include <gtest/gtest.h>

#include "editor/pages/PmicGpioPage.h"
#include "tests/editor/pages/PinBoard.h"

namespace vorpin::test {
namespace {

using Shown = ShownPage<CProPage_GPIO_PMIC>;

constexpr int kList = 1080;
constexpr int kHint = 1099;
// The record and the row of a pin at NC. Tests compare with both, because an edit must reach the
// stored data as well as the screen.
constexpr char kUnused[] = "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-";
constexpr char kUnusedCells[] = "[NC] - - - - - - - - - - - - - - <>";

// Puts the pin in mode 0 and returns the stored record itself, so callers can go on to set names
// or replace it whole.
GPIO_Data& use(PinBoard& board, int pin) {
    board.drv.m_gpiopmic_vec[pin].def_mode = 0;
    return board.drv.m_gpiopmic_vec[pin];
}

// clang-format off

TEST(PmicGpioPage, StoresEditsExceptInItsReservedRows) {
    // In "names in use", ALPHA is taken by another PMIC pin and by a GPIO, and the GPIO_EXT
    // message is the one shown; BETA is taken by a GPIO alone. Both edits are refused and OWN
    // stays. Reserved rows depend on the chip: on KX7P41 pin 5 is reserved and pin 9 is not, while
    // pin 7 is reserved on KX5G77 with a different pull than on KX0000.
    runPinCases<CProPage_GPIO_PMIC>(&DrvData::m_gpiopmic_vec, {
        {"a preset", "KX5G77", 5, {}, {{"Def.Mode", "0:GPIO5"}, {"VarName1", "PRESET"}, {"INV"}}, {},
         "mode=0 use=100- pull=10 dir=0 io=11 inv=1 high=1 PRESET,,",
         "[0:GPIO5] x o o - x o [IN] x x x x [PRESET] [] [] <>"},
        {"back to NC", "KX5G77", 2, [](auto& b) { use(b, 2).name2 = "BETA"; },
         {{"Def.Mode", "NC"}}, {}, kUnused, kUnusedCells},
        {"names in use", "KX5G77", 2,
         [](auto& b) { use(b, 2).name1 = "OWN"; use(b, 3).name3 = b.gpio(0).name1 = "ALPHA"; b.gpio(1).name1 = "BETA"; },
         {{"VarName1", "ALPHA"}, {"VarName1", "BETA"}},
         {{"The var name is used in some GPIO_EXT!"}, {"The var name is used in some GPIO!"}},
         "mode=0 use=100- pull=00 dir=1 io=01 inv=0 high=0 OWN,,",
         "[0:GPIO2] x o o - o o [OUT] o x o o [OWN] [] [] <>"},
        {"a reserved pin's function", "KX5G77", 2, [](auto& b) { b.fig.m_gpiopmic[2].str_arr[2] = "2:A6"; },
         {{"Def.Mode", "2:A6"}}, {kConflictQuestion}, kUnused, kUnusedCells},
        {"a reserved pin", "KX0000", 7, [](auto& b) { use(b, 7).name1 = "BETA"; }, {}, {},
         "mode=1 use=---- pull=10 dir=- io=-- inv=- high=-", "1:A7 - - - - - - - - - - - - - - -"},
        {"the pulled-up one", "KX5G77", 7, {}, {}, {},
         "mode=1 use=---- pull=11 dir=- io=-- inv=- high=-", "1:A7 - - - - - - - - - - - - - - -"},
        {"the lower range's first", "KX7P41", 5, {}, {}, {},
         "mode=1 use=---- pull=10 dir=- io=-- inv=- high=-", "1:A5 - - - - - - - - - - - - - - -"},
        {"past the lower range", "KX7P41", 9, {}, {}, {}, kUnused, kUnusedCells},
    });
}

TEST(PmicGpioPage, KeepsEveryUemNameItTakes) {
    // The last value tells whether the name is kept. A pin moved to NC keeps it, but one in mode 1
    // without its GPIO mode does not.
    runUemCases<CProPage_GPIO_PMIC>(&DrvData::m_gpiopmic_vec, "UEM GPIO String", {
        {"a GPIO", "KX0000", 2, [](auto& b) { use(b, 2); }, {}, true},
        {"a pin that may not use its GPIO mode", "KX0000", 2, [](auto& b) { use(b, 2).def_mode = 1; }, {}, false},
        {"a new pin at NC", "KX0000", 2, {}, {}, true},
        {"a GPIO put at NC", "KX0000", 2, [](auto& b) { use(b, 2); }, {{"Def.Mode", "NC"}}, true},
        {"a reserved pin", "KX0000", 7, {}, {}, false},
    });
}

// clang-format on

TEST(PmicGpioPage, OffersAndExtendsItsOwnListsOfNames) {
    PinBoard board("KX5G77");
    board.fig.m_gpiopmic_name2_var = {kBlank, "EXT"};
    use(board, 0).name2 = "ADDED";
    use(board, 1);
    Shown shown(board);
    // Row 1 offers the configured names first and then ADDED, which comes from row 0's record.
    EXPECT_EQ(shown.ui.cell({1, "VarName2"}).choices, (Texts{" ", "EXT", "ADDED"}));
}

// Both the chip and the PMIC part must match: the second and third cases change one of them each,
// and the page stays open.
TEST(PmicGpioPage, StartsLockedOnlyWithThePartThatHasNoGpios) {
    const struct {
        const char* chip;
        const char* part;
        bool locked;
    } cases[] = {
        {"KX7R19", "KX4K39", true}, {"KX7R19", "KX4K41", false}, {"KX7P41", "KX4K39", false}};
    for (const auto& start : cases) {
        SCOPED_TRACE(std::string(start.chip) + start.part);
        PinBoard board(start.chip);
        // Set before the page is shown, because the lock is already in force when it opens.
        board.drv.m_pmic_id = start.part;
        use(board, 0).name1 = "BETA";
        Shown shown(board);
        // A locked start also clears the stored record, so BETA is gone from the data and not
        // merely hidden.
        EXPECT_EQ(board.drv.m_gpiopmic_vec[0].hasName(), !start.locked);
        EXPECT_EQ(shown.ui.cell({0, "Def.Mode"}).text, start.locked ? "NC" : "0:GPIO0");
        EXPECT_EQ(shown.ui.control(kList).enabled, !start.locked);
        EXPECT_EQ(shown.ui.control(kHint).visible, start.locked);
        EXPECT_EQ(shown.ui.cell({0, "In"}).toolTip, "GPIOEXT0: Direction In is allowed to use.");
        EXPECT_EQ(shown.ui.cell({6, "In"}).toolTip, "");
        EXPECT_EQ(shown.ui.layoutFaults(), Texts{});
    }
}

TEST(PmicGpioPage, LockingResetsTheRecordsWhetherOrNotThePageWasShown) {
    PinBoard seen("KX7P58");
    use(seen, 0) = {.def_mode = 0, .pull = 1, .name1 = "BETA", .uem = "NET"};
    // Copied before either page runs, so both boards start with the same records and can be
    // compared at the end.
    PinBoard unseen = seen;
    // No window exists for this page, so the reset must work on the records without touching
    // controls.
    CProPage_GPIO_PMIC(unseen.fig, unseen.drv).OnLockMessage(true);
    EXPECT_EQ(describe(unseen.drv.m_gpiopmic_vec[0]), kUnused);

    Shown shown(seen);
    shown.page.OnLockMessage(true);
    EXPECT_TRUE(seen.drv.m_gpiopmic_vec == unseen.drv.m_gpiopmic_vec);
    EXPECT_EQ(shown.ui.layoutFaults(), Texts{});

    shown.page.OnLockMessage(false);
    EXPECT_FALSE(shown.ui.control(kHint).visible);
    // Unlocking does not bring BETA back; the row stays at NC until it is edited again.
    EXPECT_EQ(describeRow(shown.ui, 0), kUnusedCells);
    shown.ui.pick({0, "Def.Mode"}, "1:A0");
    EXPECT_EQ(seen.drv.m_gpiopmic_vec[0].def_mode, 1);
}

}  // namespace
}  // namespace vorpin::test
