#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/platform/XListCtrl.h"

namespace vorpin {

inline constexpr Colour kOddRowColour = 0xD9EED0;
inline constexpr Colour kConflictColour = 0xFF6464;
inline constexpr Colour kDifferenceColour = 0xFF0000;

inline constexpr Width kHidden = 0;

// For a last column that takes what the others leave.
inline constexpr Width kRest = Width::pixels(1);

// One column of a table: how its cell is made from the model, and how an edit goes back into it.
struct Column {
    std::string header;
    Width width;
    std::string toolTip;  // Follows the row's name. Empty: none.

    // Called whenever the cell is drawn, so it must be quick and change nothing. Colours and a tool
    // tip that it sets hold over the table's. Without it the column is empty.
    std::function<Cell(int row)> cell;

    // The handler for each kind of cell that the column has. To refuse an edit, store nothing.
    std::function<void(int row, const Option& option)> OnComboSelection;
    std::function<void(int row, bool checked)> OnCheckboxClicked;
    std::function<AfterEdit(int row, const std::string& text)> OnKillfocusEdit;
};

struct Rows {
    // Asked before every drawing, so it can follow a list that grows or shrinks.
    std::function<int()> count;

    // What the row's tool tips begin with, and the text of a name column. Optional.
    std::function<std::string(int row)> name;

    // Non-zero for each row that differs from the compared workspace. Optional, and may be short.
    const std::vector<int>* differences = nullptr;
};

// A list whose columns are data, with striped rows, tool tips, and a red first cell in each row
// that differs. All of it is redrawn from the model after every edit.
class Table : public CXListCtrl {
public:
    using CXListCtrl::CXListCtrl;

    void SetRows(Rows rows);

    // Replaces the columns. Unless the last one is kRest, an empty one fills the remaining width.
    void SetColumns(std::vector<Column> columns);

    // A column that shows each row's name.
    Column nameColumn(Width width, std::string header = {}) const;

    int GetItemCount() const override;
    Cell GetCell(int row, int column) const override;

private:
    void OnComboSelection(int row, int column, const Option& option) override;
    void OnCheckboxClicked(int row, int column, bool checked) override;
    AfterEdit OnKillfocusEdit(int row, int column, const std::string& text) override;

    std::string rowName(int row) const;
    bool differs(int row) const;

    Rows m_rows;
    std::vector<Column> m_definitions;
};

// The position of the first option that equals the text, or -1.
int findOption(const std::vector<std::string>& options, const std::string& text);

// The same, but a text that is neither an option nor empty becomes the last option. Not for a
// column's cell function: call it for the stored values when the page starts.
int findOrAddOption(std::vector<std::string>& options, const std::string& text);

}  // namespace vorpin
