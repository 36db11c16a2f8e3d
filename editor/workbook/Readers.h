#pragma once

// What readFirstWorksheet is made of.

#include <cstdint>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "editor/workbook/Formula.h"
#include "editor/workbook/Workbook.h"

namespace vorpin {

// No workbook of pin settings comes near this, packed or unpacked.
inline constexpr size_t kMaxWorkbookSize = 64 << 20;

// What is wrong with a file that gives no worksheet.
inline constexpr char kDamagedFile[] = "The file is damaged.";
inline constexpr char kNoWorkbook[] = "The file is no .xls or .xlsx workbook.";
inline constexpr char kProtectedWorkbook[] =
    "The workbook is protected by a password that the import does not know.";
inline constexpr char kUnknownEncryption[] =
    "The workbook is encrypted in a way that the import does not know.";
inline constexpr char kNoWorksheet[] = "The workbook has no worksheet.";

// Each sets `cause` when it gives nothing.
std::optional<Worksheet> readXlsx(std::string_view file, SheetArea area, std::string& cause);
std::optional<Worksheet> readXls(std::string_view file, SheetArea area, std::string& cause);

// The significant digits of a number that the programs show and compare.
inline constexpr int kShownDigits = 15;

// The number that the whole text is, blanks around it aside.
std::optional<double> parseNumber(std::string_view text);

// How a cell's number format shows a number, by the format's code.
enum class GeneralForm : uint8_t {
    Always,  // In the digits of the general format: "General" and the text format "@".
    // So only when it is whole: a General or "@" with the tag of a locale that writes a decimal
    // comma, such as "[$-407]General". LibreOffice shows a fraction with the locale's comma, and
    // Excel with the system's separator.
    WhenWhole,
    Never,  // Such as a date, a time or a percentage.
};
GeneralForm generalForm(std::string_view formatCode);

// Whether a cell of that format shows the number in the digits of the general format; for a number
// that is not known, whether it does so for any number.
bool showsAsGeneral(GeneralForm form, std::optional<double> number);

// Marks each formula cell of an .xlsx workbook whose number LibreOffice shows in a format that it
// takes from the formula, where Excel shows it in the cell's own general format: a percentage, or
// the format of a cell that it passes on, such as the date of C1 in "=C1+1". (In an .xls file
// LibreOffice keeps the cell's own format.) Of these, it marks each formula whose number
// LibreOffice may show as TRUE or FALSE. Before the formulas are resolved.
void markTakenFormats(formula::Workbook& book);

namespace xls {

using Bytes = std::string_view;

// As much of the part as the bytes have.
inline Bytes slice(Bytes bytes, size_t offset, size_t size = Bytes::npos) {
    return bytes.substr(std::min(offset, bytes.size()), size);
}

// A little-endian number; bytes past the end count as 0.
template <class Number>
Number get(Bytes bytes, size_t offset) {
    uint64_t value = 0;
    const Bytes field = slice(bytes, offset, sizeof(Number));
    for (size_t at = 0; at < field.size(); ++at)
        value |= uint64_t{static_cast<uint8_t>(field[at])} << 8 * at;
    return static_cast<Number>(value);
}

// The workbook's own stream of a compound file: "Workbook" since 1997, "Book" before, in the root
// storage. Nothing, with the cause, when there is none or the file is damaged.
std::optional<std::string> readWorkbookStream(Bytes file, std::string& cause);

// Where the records of a workbook's stream are encrypted, decrypts them in place with the password
// that spreadsheet programs give a workbook without one of its own, as they do when they open it.
// False, with the cause, when the workbook has a password of its own or another encryption.
bool decryptRecords(std::string& stream, std::string& cause);

// Texts before 1997 are in the code page that the workbook names. Nothing for one that this
// system does not know, or bytes that are no text in it.
std::optional<std::string> fromCodePage(Bytes bytes, int codePage);

// The tokens of a formula, as the format of its workbook writes them, and the cell that holds it.
struct Formula {
    Bytes tokens;
    bool since1997 = true;
    int codePage = 0;
    int row = 0;
    int column = 0;
    int sheet = 0;
    // The tokens are those that a block of cells shares, where references to other sheets are
    // relative as others are.
    bool shared = false;
};

// What the tokens of formulas refer to in the rest of the workbook.
struct Links {
    // By the index of a reference to another sheet since 1997: the first and last sheet of this
    // workbook, or nothing for those of another workbook; and its supporting book, whose names
    // calls of functions by name use.
    struct Sheets {
        std::optional<std::pair<int, int>> ownSheets;
        size_t book = SIZE_MAX;
    };
    std::vector<Sheets> sheets;
    std::vector<std::vector<std::string>> externalNames;  // Of each supporting book.
    std::vector<std::string> names;                       // The workbook's names, in order.
};

// The formula as an expression; nothing for tokens that are not known or run past the end.
std::optional<formula::Expression> translate(const Formula& formula, const Links& links);

}  // namespace xls

namespace xlsx {

// Where a formula of an .xlsx file stands.
struct FormulaContext {
    std::span<const std::string> sheetNames;  // Of the workbook, in its order.
    int sheet = 0;                            // That holds the formula.
    // How far the cell lies from the first of a shared formula, whose text it shares: the parts of
    // references without "$" move by that.
    int rowShift = 0;
    int columnShift = 0;
};

// The text of a formula, without its "=", as an expression: a reference without a sheet is to
// the formula's own, one of another names it. What is not worked out here, such as a name or a
// newer function, is an Unknown. Nothing for a text that is no formula.
std::optional<formula::Expression> parseFormula(std::string_view text,
                                                const FormulaContext& context);

}  // namespace xlsx
}  // namespace vorpin
