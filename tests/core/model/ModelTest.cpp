/*
 * Checks small model helpers: reading and formatting text, sorting lists, merging a wizard's
 * modules into a board, and warning of pin groups partly in mode 1. Each test builds its own
 * input, so they can run in any order. The cases sit at the edges, such as a number out of range
 * or an empty pin list.
 */
#include <climits>

#include <gmock/gmock.h>

#include "core/model/ChipPins.h"
#include "core/model/DrvData.h"
#include "core/model/Lists.h"
#include "core/model/WizardData.h"

namespace vorpin {
namespace {

TEST(Text, LeadingIntStopsAtTheFirstOtherCharacterAndNeverOverflows) {
    // Reading is decimal, so "0x10" stops at the x and gives 0. A number out of range is clamped
    // to the nearer limit.
    const std::pair<const char*, int> cases[] = {{"12ab", 12},
                                                 {" \t-7", -7},
                                                 {"+3", 3},
                                                 {"0x10", 0},
                                                 {"", 0},
                                                 {"-", 0},
                                                 {"a1", 0},
                                                 {"2147483648", INT_MAX},
                                                 {"-99999999999999999999999", INT_MIN}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingInt(text), number) << text;
}

TEST(Text, FormatsAsPrintfDoesAtAnyLength) {
    const std::string name(5000, 'x');
    EXPECT_EQ(formatText("<%s=%d%d>", name.c_str(), std::numeric_limits<int>::min(), 0),
              '<' + name + "=-21474836480>");
    EXPECT_EQ(formatText("%s %d %02d%% %x", name.c_str(), 1, 2, 255), name + " 1 02% ff");
}

TEST(Lists, SortingAndRemovingRepeatsLeaveTheOtherEntriesInPlace) {
    Strings list{"z", "b", "A", "a", "b", "0"};
    // The end is exclusive: entries 1 to 4 are sorted, while "z" and "0" stay.
    SortStringArray(list, 1, 5);
    EXPECT_EQ(list, (Strings{"z", "A", "a", "b", "b", "0"}));

    list = {"b", "b", "C", "b", "a"};
    // An end past the list is allowed. Sorting gives b, a, b, b, C, and entry 0 survives the next
    // step because comparing starts at 1.
    SortStringArray(list, 1, 32, LetterCase::Ignored);
    UniqueStringArray(list, 1);
    EXPECT_EQ(list, (Strings{"b", "a", "b", "C"}));
}

TEST(DrvData, TakesTheWizardsModulesButKeepsThoseItHasNamed) {
    DrvData board;
    // Entry 0 keeps its name and value, the unnamed entry 1 takes WIFI with 0, and entry 2 goes
    // because the wizard lists two modules.
    board.m_hwMod_vec = {{"GPS", 1}, {"", 1}, {"FM", 1}};
    board.initFromWizard({.HW_Module = {"BT", "WIFI"}});
    EXPECT_EQ(board.m_hwMod_vec, (std::vector<HW_MODULE_DATA>{{"GPS", 1}, {"WIFI", 0}}));
}

TEST(ChipPins, TheMode1WarningNamesGroupsThatAreOnlyPartlySwitched) {
    std::vector<GPIO_Data> pins(200);
    for (const int pin : {32, 115, 116, 117, 178, 197})
        pins[pin].def_mode = 1;
    const std::string ending = " group member did not select mode1 at the same time!";
    EXPECT_EQ(mode1Warning(pins, kMode1Groups5H26.pins),
              "GPIO32 ~ GPIO41/GPIO190 ~ GPIO197" + ending);
    EXPECT_EQ(mode1Warning(pins, kMode1Groups5H43.pins, kMode1GroupNames5H43),
              "DSI(GPIO169 ~ GPIO178)" + ending);
    EXPECT_EQ(mode1Warning({}, kMode1Groups5H46.pins), "");
}

}  // namespace
}  // namespace vorpin
