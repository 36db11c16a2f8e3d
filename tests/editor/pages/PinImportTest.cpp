#include <gtest/gtest.h>

#include "editor/pages/PinImport.h"
#include "tests/editor/pages/PinBoard.h"

namespace vorpin::test {
namespace {

TEST(PinImport, ReadsPastColumnZ) {
    PinBoard board("KX0000", kMaxModeCount);
    Worksheet sheet;
    sheet.set(1, 21, 1.0);
    sheet.set(1, 28, -1.9);
    sheet.set(1, 31, " LAST ");
    ASSERT_TRUE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec));
    const GPIO_Data& pin = board.drv.m_gpio_vec[0];
    EXPECT_EQ(pin.UseMode_Arr[19], 1);
    EXPECT_EQ(pin.out_high, -1);
    EXPECT_EQ(pin.name3, " LAST ");
}

TEST(PinImport, OneBadCellOfTheLastPinLeavesAllPins) {
    const std::pair<int, Worksheet::Value> cases[] = {{1, 5.0},
                                                      {1, -1.0},
                                                      {2, "yes"},
                                                      {6, "1x"},
                                                      {6, "nan"},
                                                      {8, 3e9},
                                                      {9, Worksheet::Error{}},
                                                      {15, Worksheet::Error{}}};
    for (const auto& [column, value] : cases) {
        PinBoard board("KX0000");
        const std::vector<GPIO_Data> before = board.drv.m_gpio_vec;
        Worksheet sheet;
        sheet.set(200, column, value);
        EXPECT_FALSE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec)) << column;
        EXPECT_TRUE(board.drv.m_gpio_vec == before) << column;
    }
}

TEST(PinImport, ASingleModePinTakesAnyDefaultMode) {
    for (const char* type : {kModeGpioRow, kNonGpioRow}) {
        PinBoard board("KX0000");
        board.fig.m_gpio[7] = {{"PAD"}, type};
        Worksheet sheet;
        sheet.set(8, 1, 9.0);
        ASSERT_TRUE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec)) << type;
        EXPECT_EQ(board.drv.m_gpio_vec[7].def_mode, 9) << type;
    }
}

TEST(PinImport, ReadsTheColumnsUpToTheLastName) {
    PinBoard board("KX0000", 8);
    const SheetArea area = pinSheetArea(board.fig, 200);
    EXPECT_EQ(area.rows, 201);
    EXPECT_EQ(area.columns, 20);  // Up to "T", the Part's last column for eight modes.
}

}  // namespace
}  // namespace vorpin::test
