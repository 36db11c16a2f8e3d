/*
 * Turns the columns and rows that a page describes into cells, and passes edits back to the page's
 * handlers. GetItemCount and GetCell call the page's functions afresh each time, so no cell
 * content is kept here. Two helpers look up options by their text for pages that store names.
 */
#include "editor/pages/Table.h"

#include <algorithm>

#include "core/model/Lists.h"

namespace vorpin {

void Table::SetRows(Rows rows) {
    m_rows = std::move(rows);
    refresh();
}

void Table::SetColumns(std::vector<Column> columns) {
    if (columns.empty() || columns.back().width != kRest)
        columns.push_back({.width = kRest});
    // The definitions are stored before the base class gets the layout, since GetCell looks
    // columns up in them without a range check.
    m_definitions = std::move(columns);
    std::vector<ListColumn> layout;
    for (const Column& column : m_definitions)
        layout.push_back({column.header, column.width});
    CXListCtrl::SetColumns(std::move(layout));
}

Column Table::nameColumn(Width width, std::string header) const {
    // The function captures this table and asks for the name when the cell is made, so the rows
    // may be set later.
    return {.header = std::move(header), .width = width, .cell = [this](int row) {
                return Cell::label(rowName(row));
            }};
}

int Table::GetItemCount() const {
    // Before SetRows there are no rows, and a negative count is taken as 0.
    return m_rows.count ? std::max(m_rows.count(), 0) : 0;
}

Cell Table::GetCell(int row, int column) const {
    const Column& definition = m_definitions[column];
    Cell cell = definition.cell ? definition.cell(row) : Cell();
    // The mark replaces colours that the cell function chose. The stripe below fills only a
    // background that is still unset.
    if (column == 0 && differs(row)) {
        cell.textColour = kWhite;
        cell.background = kDifferenceColour;
    }
    if (!cell.background)
        cell.background = row % 2 == 1 ? kOddRowColour : kWhite;
    // A column's tip follows the row's name: a row VIO with the tip ": POWER" shows "VIO: POWER".
    if (!cell.toolTip && !definition.toolTip.empty())
        cell.toolTip = rowName(row) + definition.toolTip;
    return cell;
}

// Each handler is called through a copy, because it may replace the columns.

void Table::OnComboSelection(int row, int column, const Option& option) {
    if (const auto handler = m_definitions[column].OnComboSelection)
        handler(row, option);
}

void Table::OnCheckboxClicked(int row, int column, bool checked) {
    if (const auto handler = m_definitions[column].OnCheckboxClicked)
        handler(row, checked);
}

AfterEdit Table::OnKillfocusEdit(int row, int column, const std::string& text) {
    const auto handler = m_definitions[column].OnKillfocusEdit;
    // Without a handler the edit closes and its text is dropped.
    return handler ? handler(row, text) : AfterEdit::Close;
}

std::string Table::rowName(int row) const {
    return m_rows.name ? m_rows.name(row) : "";
}

bool Table::differs(int row) const {
    const std::vector<int>* flags = m_rows.differences;
    return flags && hasIndex(*flags, row) && (*flags)[row] != 0;
}

int findOption(const std::vector<std::string>& options, const std::string& text) {
    return indexOf(options, text).value_or(-1);
}

int findOrAddOption(std::vector<std::string>& options, const std::string& text) {
    if (text.empty())
        return -1;
    // Adding the same text twice gives the same position both times.
    if (!hasEntry(options, text))
        options.push_back(text);
    return findOption(options, text);
}

}  // namespace vorpin
