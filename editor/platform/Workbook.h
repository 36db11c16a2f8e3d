#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace vorpin {

// The values of one sheet of a workbook. Rows and columns count from 0, and texts are UTF-8.
class Worksheet {
public:
    // Such as #DIV/0!, or a formula whose result the file does not have.
    struct Error {};
    using Value = std::variant<double, std::string, Error>;

    void set(int row, int column, Value value) { m_cells[{row, column}] = std::move(value); }
    bool has(int row, int column) const { return m_cells.contains({row, column}); }

    // 0 for an empty cell; nothing for an error, or for a text that is no number.
    std::optional<double> number(int row, int column) const;

    // A number is given in digits; nothing for an error.
    std::optional<std::string> text(int row, int column) const;

private:
    std::map<std::pair<int, int>, Value> m_cells;
};

// The first worksheet of an .xls or .xlsx file, which are told apart by their content. A formula
// gives the result that was saved with it. Nothing when the file cannot be read or is damaged.
std::optional<Worksheet> readFirstWorksheet(const std::string& path);

}  // namespace vorpin
