#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "editor/pages/PinImport.h"
#include "tests/editor/pages/PinBoard.h"
#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

// The cells of each line of a CSV file that LibreOffice wrote.
std::vector<std::vector<std::string>> readCsv(const std::string& text) {
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' && quoted && at + 1 < text.size() && text[at + 1] == '"')
            lines.back().back() += text[++at];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            lines.back().emplace_back();
        else if (c == '\n' && !quoted)
            lines.emplace_back(1);
        else
            lines.back().back() += c;
    }
    if (lines.back() == std::vector<std::string>(1))
        lines.pop_back();
    return lines;
}

// A pin's fields from B on, each followed by "|".
std::string fieldsOf(const GPIO_Data& pin) {
    std::string text = std::to_string(pin.def_mode) + "|";
    for (int mode = 0; mode < 4; ++mode)
        text += std::to_string(pin.UseMode_Arr[mode]) + "|";
    for (const int flag : {pin.pull, pin.pull_sel_high, pin.def_dir, pin.use_din, pin.use_dout,
                           pin.inv, pin.out_high})
        text += std::to_string(flag) + "|";
    return text + pin.name1 + "|" + pin.name2 + "|" + pin.name3 + "|";
}

// The same fields as the CSV shows them in columns B to P: the whole part of a number, a name's
// text. `shownBeside` gives a column whose number is shown in another, such as a date's.
std::string shownFields(std::vector<std::string> cells, const std::map<int, int>& shownBeside) {
    constexpr int kNumbers = 12, kColumns = 15;
    cells.resize(std::max<size_t>(cells.size(), kColumns + 1));
    for (const auto& [column, beside] : shownBeside)
        cells[column] = cells.at(beside);
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
        const std::string& cell = cells[column];
        text += (column > kNumbers || cell.empty()
                     ? cell.empty() && column <= kNumbers ? "0" : cell
                     : std::to_string(static_cast<int>(std::trunc(std::stod(cell))))) +
                "|";
    }
    return text;
}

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
        {15, Worksheet::Error{Kind::Unsaved, "", why}, "P201" + why},
        {3, Worksheet::Error{Kind::Date, "1900-01-15"},
         "D201 holds the date 1900-01-15, which spreadsheet programs do not count as the same "
         "number."}};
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

// The sheet shows a number at 15 digits, and the import cuts the fraction of what it shows. A
// text is its number as it stands.
TEST(PinImport, CutsTheFractionOfTheNumberThatTheSheetShows) {
    const std::pair<Worksheet::Value, int> cases[] = {
        {0.9999999999999998, 1},
        {1.9999999999999998, 2},
        {-0.9999999999999998, -1},
        {2.999999999999999, 3},
        {0.99999999999999, 0},
        {2147483647.4, 2147483647},
        {-1.5, -1},
        {"0.9999999999999998", 0},
        {"1.5", 1},
    };
    for (const auto& [value, expected] : cases) {
        PinBoard board("KX0000");
        Worksheet sheet;
        sheet.set(1, 6, value);
        ASSERT_TRUE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec))
            << testing::PrintToString(value);
        EXPECT_EQ(board.drv.m_gpio_vec[0].pull, expected) << testing::PrintToString(value);
    }
}

// Headings in row 1 and column A, cells right of the last name and empty texts are no pin rows.
TEST(PinImport, RefusesASheetThatHoldsNoPinRows) {
    PinBoard board("KX0000");
    const std::vector<GPIO_Data> before = board.drv.m_gpio_vec;
    Worksheet sheet;
    sheet.setName("Cover");
    sheet.set(0, 1, "Mode");
    sheet.set(5, 0, "GPIO4");
    sheet.set(1, 16, 1.0);
    sheet.set(201, 1, 1.0);
    sheet.set(7, 3, "");
    std::string cause;
    EXPECT_FALSE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec, &cause));
    EXPECT_EQ(cause,
              "The first sheet \"Cover\" holds no pin rows: its cells B2 to P201 are empty.");
    EXPECT_TRUE(board.drv.m_gpio_vec == before);

    sheet.set(200, 15, 0.0);
    EXPECT_TRUE(importPinSettings(sheet, board.fig, board.drv.m_gpio_vec));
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

// A number of a CSV cell, such as "2.5" or Gnumeric's 0.33333333333333333334.
std::optional<double> csvNumber(const std::string& text) {
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return number;
}

bool isShownError(const std::string& text) {
    return text.starts_with("Err:") ||
           (text.starts_with('#') &&
            (text.ends_with('!') || text.ends_with('?') || text == "#N/A"));
}

// What a numeric or a name column takes of a cell that a program shows as this text; nothing where
// it takes nothing, as for an error. A number that Gnumeric gives with all its digits counts as the
// sheet shows it, at 15.
std::optional<std::string> shownTake(const std::string& text, bool numeric) {
    if (isShownError(text))
        return std::nullopt;
    std::string digits = text;
    const bool percent = digits.ends_with('%');
    if (percent)
        digits.pop_back();
    auto number = csvNumber(digits);
    if (number && percent)
        *number /= 100;
    if (!numeric)
        return number && !percent ? agreedNumberText(shownNumber(*number)) : text;
    if (text.empty() || text == "FALSE" || text == "TRUE")
        return text == "TRUE" ? "1" : "0";
    if (!number || std::abs(std::trunc(shownNumber(*number))) > 2147483647)
        return std::nullopt;
    return std::to_string(static_cast<int>(std::trunc(shownNumber(*number))));
}

TEST(PinImport, ReadsTheColumnsUpToTheLastName) {
    PinBoard board("KX0000", 8);
    const SheetArea area = pinSheetArea(board.fig, 200);
    EXPECT_EQ(area.rows, 201);
    EXPECT_EQ(area.columns, 20);  // Up to "T", the last name column for eight modes.
}

// Workbooks that the spreadsheet programs wrote, beside the CSV of what LibreOffice shows: the
// import gives each pin as the CSV shows its row, or refuses with the cause.
TEST(PinImport, TakesTheValuesAsLibreOfficeShowsThem) {
    const std::string formatted =
        " holds a number in a format of its own, such as a date, which a name does not take as the "
        "sheet shows it. Give the name as a text.";
    const std::string emptyFirst =
        "The first sheet \"Title\" holds no pin rows: its cells B2 to P201 are empty.";
    const std::tuple<std::string, std::map<int, int>, std::string> cases[] = {
        // Numbers just below a whole one, which both programs show as that.
        {"near-whole.xls", {}, ""},
        {"near-whole.xlsx", {}, ""},
        // A General with a locale's tag and the text format "@" in names.
        {"general-tagged.xls", {}, ""},
        {"general-tagged.xlsx", {}, ""},
        // LibreOffice shows "2,5" where Excel shows 2.5.
        {"general-comma.xls", {}, "O2" + formatted},
        {"general-comma.xlsx", {}, "O2" + formatted},
        // A date of openpyxl in a flag gives its number, which R2 shows.
        {"date-flag.xlsx", {{7, 17}}, ""},
        {"date-flag-1904.xlsx", {{7, 17}}, ""},
        {"date-early.xlsx",
         {},
         "H2 holds the date 1900-01-15, which spreadsheet programs do not count as the same "
         "number."},
        {"date-name.xlsx", {}, "O2" + formatted},
        // A formula that passes on the date of R2, which LibreOffice shows as that date.
        {"date-taken.xlsx", {}, "O2" + formatted},
        // XlsxWriter saves 0 for every result and asks for the formulas to be worked out on load.
        {"zero-results.xlsx", {}, ""},
        {"empty-first.xls", {}, emptyFirst},
        {"empty-first.xlsx", {}, emptyFirst},
        // Lookups that land on an empty cell, which LibreOffice shows as empty and Gnumeric and
        // Excel as 0: alike in a flag, not in a name.
        {"recalc-lookup-empty.xls", {}, ""},
        {"recalc-lookup-empty-gnumeric.xls", {}, ""},
        {"recalc-lookup-empty-name.xls",
         {},
         "N3 holds a formula whose lookup finds an empty cell, which LibreOffice shows as empty "
         "and Excel as 0. Filling the cell that it finds, or giving the name as a text, settles "
         "it."},
        // A boolean under a minus, which LibreOffice shows as TRUE.
        {"boolean-taken.xlsx", {}, "O2" + formatted},
        // Under one minus, -1, which LibreOffice shows as TRUE and Excel as -1.
        {"boolean-minus.xlsx",
         {},
         "C2 holds a formula whose number -1 LibreOffice may show as TRUE, taking the format of "
         "TRUE or FALSE under a sign, where Excel shows -1. Giving the cell a number format such "
         "as 0 settles it."},
        // LibreOffice saves -0 of a formula that it shows as FALSE as a boolean of -0.
        {"boolean-zero-calc.xlsx",
         {},
         "G2 holds TRUE or FALSE saved as -0, which spreadsheet programs read in different "
         "ways."},
        // LibreOffice saves a formula's "LED_K1 " as it stands and reads it back as "LED_K1".
        {"blank-text-calc.xlsx",
         {},
         "N2 holds a formula whose saved text begins or ends with a blank, which LibreOffice "
         "reads without it and other programs with it. Giving the name without the blank settles "
         "it."},
        // 200 pins numbered by their rows, by ROW, COLUMN, MIN, MAX and IFERROR.
        {"row-numbered.xls", {}, ""},
        {"row-numbered.xlsx", {}, ""},
        {"row-numbered-gnumeric.xls", {}, ""},
        // A chain of 10,000 formulas, whose saved zeros betray nothing.
        {"chain-zeros.xls", {}, ""},
        // Gnumeric's long text result, in a STRING record continued without a width byte.
        {"long-text-gnumeric.xls", {}, ""},
    };
    for (const auto& [name, shownBeside, refusal] : cases) {
        PinBoard board("KX0000");
        const std::vector<GPIO_Data> before = board.drv.m_gpio_vec;
        const std::string path = sourcePath("tests/editor/workbooks/" + name);
        std::string cause;
        const auto sheet = readFirstWorksheet(path, pinSheetArea(board.fig, 200), &cause);
        ASSERT_TRUE(sheet) << name << ": " << cause;
        const bool imported = importPinSettings(*sheet, board.fig, board.drv.m_gpio_vec, &cause);
        EXPECT_EQ(imported, refusal.empty()) << name;
        if (!imported) {
            EXPECT_EQ(cause, refusal) << name;
            EXPECT_TRUE(board.drv.m_gpio_vec == before) << name;
            continue;
        }
        // Also as Gnumeric shows the file, where it shows it otherwise than LibreOffice.
        for (const std::string& shown : {path + ".csv", path + ".gnumeric.csv"}) {
            if (!std::filesystem::exists(shown))
                continue;
            const auto csv = readCsv(readFile(shown));
            for (size_t row = 1; row < csv.size(); ++row)
                EXPECT_EQ(fieldsOf(board.drv.m_gpio_vec.at(row - 1)),
                          shownFields(csv[row], shownBeside))
                    << shown << " row " << row + 1;
            if (csv.size() <= board.drv.m_gpio_vec.size()) {
                EXPECT_EQ(fieldsOf(board.drv.m_gpio_vec.at(csv.size() - 1)),
                          "0|0|0|0|0|0|0|0|0|0|0|0||||")
                    << shown;
            }
        }
    }
}

// Formulas that the comparison with the spreadsheet programs (tests/editor/workbooks/compare) found
// taken otherwise than a program shows them, in an .xlsx file of openpyxl and in LibreOffice's and
// Gnumeric's .xls of it, each beside the CSV of what LibreOffice shows and of Gnumeric's values.
// Each formula gives in a numeric and in a name column what both programs show, or nothing; where
// they differ, nothing, unless Gnumeric departs from Excel there and LibreOffice's value holds.
TEST(PinImport, TakesOfAFormulaOnlyWhatBothProgramsShow) {
    // Each book, the formulas that it keeps, and its cells where Gnumeric departs from Excel, so
    // that LibreOffice's value holds.
    const std::tuple<std::string, int, std::set<std::string>> cases[] = {
        {"compare-kept.xlsx", 50, {}},
        {"compare-kept-calc.xls", 50, {}},
        {"compare-kept-gnumeric.xls", 50, {}},
        // Gnumeric leaves out the TRUE of a comparison given to SUM (J27), works out 3/0.1 of
        // FLOOR and -1E+15*0.2 in more than double precision (H18, M20), and compares
        // 0.1+0.2<=0.3 exactly (C28).
        {"compare-kept-2.xlsx", 10, {"J27"}},
        {"compare-kept-2-calc.xls", 10, {"J27", "H18", "M20", "C28"}},
        {"compare-kept-2-gnumeric.xls", 10, {"J27", "H18", "M20", "C28"}},
        // Also in LibreOffice's .xlsx, which it shows as saved and Excel works out again. Gnumeric
        // works out in more than double precision (C8, G18, H23, M28, K8) and groups ^ from the
        // right (D27).
        {"compare-kept-3.xlsx", 13, {"C8", "G18", "H23", "M28", "K8", "D27"}},
        {"compare-kept-3-calc.xls", 13, {"C8", "G18", "H23", "M28", "K8", "D27"}},
        {"compare-kept-3-gnumeric.xls", 13, {"C8", "G18", "H23", "M28", "K8", "D27"}},
        {"compare-kept-3-calc.xlsx", 13, {"C8", "G18", "H23", "M28", "K8", "D27"}},
    };
    constexpr int kColumns = 16;
    for (const auto& [name, kept, departures] : cases) {
        const std::string path = sourcePath("tests/editor/workbooks/" + name);
        const auto calc = readCsv(readFile(path + ".csv"));
        const auto gnumeric = readCsv(readFile(path + ".gnumeric.csv"));
        ASSERT_EQ(calc.size(), gnumeric.size()) << name;
        const int rows = static_cast<int>(calc.size());
        std::string cause;
        const auto sheet = readFirstWorksheet(path, {rows, kColumns}, &cause);
        ASSERT_TRUE(sheet) << name << ": " << cause;
        int formulas = 0;
        for (const auto& [place, value] : sheet->cells()) {
            const auto [row, column] = place;
            if (row == 0 || column == 0)
                continue;
            ++formulas;
            const std::string cell = cellName(row, column);
            const auto shown = [&](const auto& csv) {
                return column < std::ssize(csv[row]) ? csv[row][column] : std::string();
            };
            for (const bool numeric : {true, false}) {
                const auto byCalc = shownTake(shown(calc), numeric);
                const auto byGnumeric = shownTake(shown(gnumeric), numeric);
                const auto both =
                    byCalc == byGnumeric || departures.contains(cell) ? byCalc : std::nullopt;
                const auto number = takenNumber(*sheet, row, column);
                const auto taken =
                    numeric ? (number ? std::optional(std::to_string(*number)) : std::nullopt)
                            : takenName(*sheet, row, column);
                if (taken) {
                    EXPECT_EQ(taken, both) << name << " " << cell << (numeric ? " number" : " name")
                                           << ": LibreOffice shows \"" << shown(calc)
                                           << "\", Gnumeric \"" << shown(gnumeric) << '"';
                }
            }
        }
        EXPECT_EQ(formulas, kept) << name;
    }
}

}  // namespace
}  // namespace vorpin::test
