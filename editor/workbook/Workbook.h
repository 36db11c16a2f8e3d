#pragma once

#include <climits>
#include <map>
#include <memory>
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

// A text of a workbook's cells, UTF-8. Copies share one string, so that a text that many cells
// hold, or a formula passes on, is stored once.
class Text {
public:
    Text() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a text is given as it stands.
    Text(std::string text) : m_text(std::make_shared<const std::string>(std::move(text))) {}
    // NOLINTNEXTLINE(google-explicit-constructor)
    Text(const char* text) : Text(std::string(text)) {}

    const std::string& str() const { return m_text ? *m_text : kEmpty; }
    // NOLINTNEXTLINE(google-explicit-constructor)
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }
    size_t size() const { return str().size(); }

    friend bool operator==(const Text& a, const Text& b) { return a.str() == b.str(); }

private:
    static inline const std::string kEmpty;
    std::shared_ptr<const std::string> m_text;
};

// The values of one sheet of a workbook, as far as its area goes. Rows and columns count from 0,
// and texts are UTF-8.
class Worksheet {
public:
    // What a cell holds in place of a value.
    struct Error {
        enum class Kind {
            Shown,    // An error value that the cell shows, such as #DIV/0!.
            Unsaved,  // A formula whose result the file does not have and that is not worked out.
            Unreadable,  // A text in a form or code page that is not known here.
            // A date or time of an .xlsx file that the programs count as different numbers, or
            // read in different ways; `shown` has it as the file writes it.
            Date,
        };
        Kind kind = Kind::Shown;
        std::string shown;  // Such as "#DIV/0!"; empty when the file does not say.
        // What is wrong, in a sentence after the cell's name; empty where the kind says enough,
        // such as for an error value.
        std::string cause;
    };
    // TRUE or FALSE, which counts as 1 or 0.
    struct Boolean {
        bool value = false;
        // Whether programs differ in how they show it: in an .xls file some show 1 or 0.
        bool shownAsNumberToo = false;
    };
    using Value = std::variant<double, Text, Error, Boolean>;

    explicit Worksheet(SheetArea area = {}) : m_area(area) {}

    const SheetArea& area() const { return m_area; }

    // The sheet's name in its workbook; empty when it is not known.
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // The cells of this sheet that lie in a smaller area, with their formats and the sheet's name.
    Worksheet within(SheetArea area) const;

    // A cell outside the area is left out.
    void set(int row, int column, Value value);
    bool has(int row, int column) const { return m_cells.contains({row, column}); }

    // The cells that hold a value, by row and column.
    const std::map<std::pair<int, int>, Value>& cells() const { return m_cells; }

    // Nothing when the cell is empty or outside the area.
    const Value* find(int row, int column) const;

    // Whether no cell of the part of `area` from this row and column on shows anything: each is
    // empty or an empty text.
    bool isBlank(SheetArea area, int firstRow, int firstColumn) const;

    // 0 for an empty cell; nothing for an error, or for a text that is no number.
    std::optional<double> number(int row, int column) const;

    // A number is given in digits, a boolean as TRUE or FALSE; nothing for an error, for a
    // boolean that programs show in different ways, or for a number only (see setNumberOnly).
    std::optional<std::string> text(int row, int column) const;

    // The programs show the cell's value alike only as a number, such as the empty cell that a
    // lookup finds, which one shows as 0 and another as empty. `cause` says why a name does not
    // take it, in a sentence after the cell's name.
    void setNumberOnly(int row, int column, std::string cause);
    // Nothing for a cell that is not marked so.
    const std::string* numberOnlyCause(int row, int column) const;

    // A number of the cell is shown in a format of its own, such as a date, a percentage or TRUE,
    // not in the digits of the general format.
    void setFormatted(int row, int column);
    bool isFormatted(int row, int column) const { return m_formatted.contains({row, column}); }
    const std::set<std::pair<int, int>>& formattedCells() const { return m_formatted; }

private:
    SheetArea m_area;
    std::string m_name;
    std::map<std::pair<int, int>, Value> m_cells;
    std::set<std::pair<int, int>> m_formatted;
    std::map<std::pair<int, int>, std::string> m_numberOnly;
};

// The name of a cell, such as "B2" or "AA10".
std::string cellName(int row, int column);

// The text of a number as a sheet shows it in its general format.
std::string numberText(double number);

// The number that a sheet shows in its general format, at 15 significant digits: 0.9999999999999998
// is 1.
double shownNumber(double number);

// The same where the spreadsheet programs agree on it: at most 15 digits and no exponent. They
// differ on others, and on them in a cell of their general format.
std::optional<std::string> agreedNumberText(double number);

// The first worksheet of an .xls or .xlsx file, which are told apart by their content, as far as
// the area goes. A formula gives the result that was saved with it. Nothing when the file cannot
// be read or is damaged, also outside the area; then `cause`, if given, says why in a sentence.
std::optional<Worksheet> readFirstWorksheet(const std::string& path, SheetArea area = {},
                                            std::string* cause = nullptr);

}  // namespace vorpin
