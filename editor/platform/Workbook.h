#pragma once

#include <climits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>

namespace vorpin {

// The rows and columns, from the first, of the part of a sheet that is kept.
struct SheetArea {
    int rows = INT_MAX;
    int columns = INT_MAX;

    bool covers(int row, int column) const {
        return row >= 0 && row < rows && column >= 0 && column < columns;
    }
};

// The values of one sheet of a workbook, as far as its area goes. Rows and columns count from 0,
// and texts are UTF-8.
class Worksheet {
public:
    // Such as #DIV/0!, or a formula whose result the file does not have.
    struct Error {};
    using Value = std::variant<double, std::string, Error>;

    explicit Worksheet(SheetArea area = {}) : m_area(area) {}

    const SheetArea& area() const { return m_area; }

    // A cell outside the area is left out.
    void set(int row, int column, Value value);
    bool has(int row, int column) const { return m_cells.contains({row, column}); }

    // Nothing when the cell is empty or outside the area.
    const Value* find(int row, int column) const;

    // 0 for an empty cell; nothing for an error, or for a text that is no number.
    std::optional<double> number(int row, int column) const;

    // A number is given in digits; nothing for an error.
    std::optional<std::string> text(int row, int column) const;

    // A formula's saved number that may stand for a text that it gave: a number, but no text.
    void setNumberOnly(int row, int column) { m_numberOnly.insert({row, column}); }
    bool isNumberOnly(int row, int column) const { return m_numberOnly.contains({row, column}); }

private:
    SheetArea m_area;
    std::map<std::pair<int, int>, Value> m_cells;
    std::set<std::pair<int, int>> m_numberOnly;
};

// The text of a number as a sheet shows it in its general format.
std::string numberText(double number);

// The first worksheet of an .xls or .xlsx file, which are told apart by their content, as far as
// the area goes. A formula gives the result that was saved with it. Nothing when the file cannot
// be read or is damaged, also outside the area.
std::optional<Worksheet> readFirstWorksheet(const std::string& path, SheetArea area = {});

}  // namespace vorpin
