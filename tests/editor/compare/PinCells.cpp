// Usage: pin_cells WORKBOOK ROWS COLUMNS
// Prints, for each cell of the first worksheet from A1 up to the row and column counts, what the
// pin import takes of it in a numeric column and in a name column, and the value that the reader
// gives it, one line a cell, apart by tabs:
//   B2  =2  =2  n:2
// A take is "=" and the value, or "!" and the cause of the refusal. A value is "n:" and a number,
// "s:" and a text, "b:TRUE" or "b:FALSE" ("B:" where programs show it as 1 or 0 too), "e:" and the
// error's kind and shown text, or "-" for an empty cell; "+f" follows a number in a format of its
// own. Tabs, line ends and backslashes in a text are written as \t, \n and \\. A workbook that
// cannot be read gives one line "!" and the cause, and the status 1. tests/editor/workbooks/compare
// runs it.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>

#include "editor/pages/PinImport.h"

namespace vorpin {
namespace {

// The text with tabs, line ends and backslashes escaped.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// A number with all its digits, so that the script can show it at 15 itself.
std::string exactNumber(double number) {
    char digits[32];
    const auto result = std::to_chars(digits, std::end(digits), number);
    return std::string(digits, result.ptr);
}

std::string errorKind(Worksheet::Error::Kind kind) {
    using Kind = Worksheet::Error::Kind;
    switch (kind) {
    case Kind::Unsaved:
        return "unsaved";
    case Kind::Unreadable:
        return "unreadable";
    case Kind::Date:
        return "date";
    default:
        return "shown";
    }
}

std::string valueText(const Worksheet& sheet, int row, int column) {
    const Worksheet::Value* cell = sheet.find(row, column);
    if (!cell)
        return "-";
    if (const auto* number = std::get_if<double>(cell))
        return "n:" + exactNumber(*number) + (sheet.isFormatted(row, column) ? "+f" : "");
    if (const auto* text = std::get_if<Text>(cell))
        return "s:" + escaped(*text);
    if (const auto* boolean = std::get_if<Worksheet::Boolean>(cell))
        return std::string(boolean->shownAsNumberToo ? "B:" : "b:") +
               (boolean->value ? "TRUE" : "FALSE");
    const auto& error = std::get<Worksheet::Error>(*cell);
    return "e:" + errorKind(error.kind) + ":" + escaped(error.shown);
}

template <typename T>
std::string take(const std::optional<T>& taken, const std::string& cause) {
    if (!taken)
        return "!" + escaped(cause);
    if constexpr (std::is_same_v<T, int>)
        return "=" + std::to_string(*taken);
    else
        return "=" + escaped(*taken);
}

// A count of the command line, or nothing when it is none.
std::optional<int> count(const char* text) {
    int value = 0;
    const std::string_view view(text);
    const auto result = std::from_chars(view.data(), view.data() + view.size(), value);
    if (result.ec != std::errc() || result.ptr != view.data() + view.size() || value <= 0)
        return std::nullopt;
    return value;
}

int run(int argc, char** argv) {
    const auto rows = argc == 4 ? count(argv[2]) : std::nullopt;
    const auto columns = argc == 4 ? count(argv[3]) : std::nullopt;
    if (!rows || !columns) {
        std::cerr << "Usage: pin_cells WORKBOOK ROWS COLUMNS\n";
        return 2;
    }
    std::string cause;
    const auto sheet = readFirstWorksheet(argv[1], {*rows, *columns}, &cause);
    if (!sheet) {
        std::cout << "!" << escaped(cause) << "\n";
        return 1;
    }
    for (int row = 0; row < *rows; ++row) {
        for (int column = 0; column < *columns; ++column) {
            std::string numberCause, nameCause;
            const auto number = takenNumber(*sheet, row, column, &numberCause);
            const auto name = takenName(*sheet, row, column, &nameCause);
            std::cout << cellName(row, column) << '\t' << take(number, numberCause) << '\t'
                      << take(name, nameCause) << '\t' << valueText(*sheet, row, column) << '\n';
        }
    }
    return 0;
}

}  // namespace
}  // namespace vorpin

int main(int argc, char** argv) {
    return vorpin::run(argc, argv);
}
