#include <tuple>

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

// The cause names the cell and says what is wrong with it.
TEST(PinImport, OneBadCellOfTheLastPinLeavesAllPins) {
    using Kind = Worksheet::Error::Kind;
    const std::string unsaved =
        " holds a formula whose result was not saved in the file, and the import cannot work it "
        "out.";
    const std::string why = " holds a formula that the import cannot work out: it calls NOW.";
    const std::tuple<int, Worksheet::Value, std::string> cases[] = {
        {1, 5.0, "B201 holds the default mode 5, which GPIO199 does not have."},
        {1, -1.0, "B201 holds the default mode -1, which GPIO199 does not have."},
        {2, "yes", "C201 holds \"yes\", which is no number."},
        {3, Worksheet::Error{Kind::Unsaved, ""}, "D201" + unsaved},
        {4, Worksheet::Error{Kind::Unreadable, ""}, "E201 holds a text that cannot be read."},
        {6, "1x", "G201 holds \"1x\", which is no number."},
        {6, "nan", "G201 holds \"nan\", which is no number."},
        {7, std::string(50, 'x'),
         "H201 holds \"" + std::string(40, 'x') + "...\", which is no number."},
        {8, 3e9, "I201 holds 3000000000, which is out of range."},
        {9, Worksheet::Error{}, "J201 holds an error."},
        {13, Worksheet::Boolean{true, true},
         "N201 holds TRUE, which spreadsheet programs show in an .xls file either so or as 1."},
        {14, Worksheet::Error{Kind::Shown, "#DIV/0!"}, "O201 holds the error #DIV/0!."},
        {15, Worksheet::Error{Kind::Unsaved, "", why}, "P201" + why}};
    for (const auto& [column, value, cause] : cases) {
        PinBoard board("KX0000");
        const std::vector<GPIO_Data> before = board.drv.m_gpio_vec;
        Worksheet sheet;
        sheet.set(200, column, value);
        std::string given;
        EXPECT_FALSE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec, &given)) << column;
        EXPECT_EQ(given, cause);
        EXPECT_TRUE(board.drv.m_gpio_vec == before) << column;
    }
}

// A long text is cut between two characters.
TEST(PinImport, ShowsTheStartOfALongText) {
    PinBoard board("KX0000");
    Worksheet sheet;
    std::string umlauts;
    for (int count = 0; count < 30; ++count)
        umlauts += "ä";
    sheet.set(1, 2, "x" + umlauts);
    std::string cause;
    EXPECT_FALSE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec, &cause));
    EXPECT_EQ(cause, "C2 holds \"x" + umlauts.substr(0, 38) + "...\", which is no number.");
}

// As both programs show a boolean of an .xlsx file.
TEST(PinImport, ABooleanIsTrueOrFalseInANameAndOneOrZeroInAFlag) {
    PinBoard board("KX0000");
    Worksheet sheet;
    sheet.set(1, 2, Worksheet::Boolean{true});
    sheet.set(1, 3, Worksheet::Boolean{true, true});
    sheet.set(1, 13, Worksheet::Boolean{true});
    sheet.set(1, 14, Worksheet::Boolean{false});
    ASSERT_TRUE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec));
    const GPIO_Data& pin = board.drv.m_gpio_vec[0];
    EXPECT_EQ(pin.UseMode_Arr[0], 1);
    EXPECT_EQ(pin.UseMode_Arr[1], 1);
    EXPECT_EQ(pin.name1, "TRUE");
    EXPECT_EQ(pin.name2, "FALSE");
}

// A name takes a number only in the digits that every program shows for it: not a date, a
// percentage or a number shown as TRUE, nor one that the programs each write their own way. A flag
// takes the number however it is shown.
TEST(PinImport, ANameTakesANumberOnlyAsEveryProgramShowsIt) {
    const std::string formatted =
        " holds a number in a format of its own, such as a date, which a name does not take as the "
        "sheet shows it. Give the name as a text.";
    const std::string digits =
        " holds a number of more than 15 digits or with an exponent, which spreadsheet programs "
        "show in different ways. Give the name as a text.";
    const std::tuple<double, bool, std::string> cases[] = {
        {42, false, ""},
        {-0.5, false, ""},
        {123456789012345, false, ""},
        {45000, true, "O2" + formatted},
        {1, true, "O2" + formatted},
        {1e20, false, "O2" + digits},
        {1e15, false, "O2" + digits},
        {1e-5, false, "O2" + digits},
        {0.1 + 0.2, false, "O2" + digits},
    };
    for (const auto& [number, isFormatted, cause] : cases) {
        PinBoard board("KX0000");
        Worksheet sheet;
        sheet.set(1, 2, 45000.0);
        sheet.setFormatted(1, 2);
        sheet.set(1, 14, number);
        if (isFormatted)
            sheet.setFormatted(1, 14);
        std::string given;
        EXPECT_EQ(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec, &given), cause.empty())
            << number;
        EXPECT_EQ(given, cause) << number;
        if (cause.empty()) {
            EXPECT_EQ(board.drv.m_gpio_vec[0].name2, numberText(number));
            EXPECT_EQ(board.drv.m_gpio_vec[0].UseMode_Arr[0], 45000);
        }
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
    EXPECT_EQ(area.columns, 20);  // Up to "T", the last name column for eight modes.
}

}  // namespace
}  // namespace vorpin::test
