/*
 * Fills a table with one row for each EINT name that the wizard collected and edits the driver
 * data's EINT lines through it. A row is not tied to a line by position: lineOf searches for its
 * name each time, so the cells follow what m_eint_vec holds. A typed number goes through
 * typeNumber to assign, which frees the lines that had the name before the new line takes it. Time
 * and UEM cells stay empty until the row has a line.
 */
#include "editor/wizard/EintAssignment.h"

#include <algorithm>

#include "core/input/Reconciliation.h"
#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {

// The table keeps references to fig, drv and the wizard's names, so these must outlive it.
EintAssignment::EintAssignment(CDialog& parent, int id, Rect rect, const FigData& fig, DrvData& drv,
                               const WizardData& wizard)
    : Table(parent, id, rect), m_fig(fig), m_drv(drv), m_names(wizard.m_slec_EintName_vec) {
    SetRows({.count = [this] { return countOf(m_names); },
             .name = [this](int row) { return m_names[row]; }});
    SetColumns(columns());
}

// Columns -----------------------------------------------------------------------------------------

std::vector<Column> EintAssignment::columns() {
    const EintColumns common{m_fig, m_drv.m_eint_vec, [this](int row) { return lineOf(row); }};
    const Column name = nameColumn(18, kEintNameHeader);
    if (isFeaturePhone())
        return {numberColumn("EINT Num"), name, common.tenthsTime(), uemColumn()};
    return {numberColumn("Num"),         name,
            {kEintUemHeader, kHidden},   timeColumn(),
            common.polarity(5),          common.sensitivity(9, {}),
            common.debounceEnable(8, {})};
}

Column EintAssignment::numberColumn(std::string header) {
    const auto cell = [this](int row) {
        const auto line = lineOf(row);
        // A row without a line still gets an editable cell, since this is where it is given one.
        return Cell::edit(line ? std::to_string(m_numbers[*line]) : "");
    };
    const auto store = [this](int row, const std::string& text) {
        typeNumber(row, text);
        // Closes after a refused number too; the cell then shows the stored one again.
        return AfterEdit::Close;
    };
    return {.header = std::move(header), .width = 5, .cell = cell, .OnKillfocusEdit = store};
}

Column EintAssignment::timeColumn() {
    const auto cell = [this](int row) {
        const auto line = lineOf(row);
        return line ? Cell::edit(std::to_string(m_drv.m_eint_vec[*line].second)) : Cell();
    };
    const auto store = [this](int row, const std::string& text) {
        const bool takesLong = kWizardTakesLongDebounce.matches(m_fig.m_chip_str);
        const DebounceRange range{.most = takesLong ? kLongDebounceLimit : kShortDebounceLimit};
        // Relies on an editor being opened just for rows that have a line: value() throws for
        // others.
        STR_INT_PAIR& line = m_drv.m_eint_vec[lineOf(row).value()];
        for (const std::string& message : setTypedDebounce(line, text, range))
            MessageBox(message);
        return AfterEdit::Close;
    };
    return {.header = kEintTimeHeader, .width = 12, .cell = cell, .OnKillfocusEdit = store};
}

Column EintAssignment::uemColumn() {
    const auto cell = [this](int row) {
        const auto line = lineOf(row);
        return line ? Cell::edit(textAt(m_drv.m_eintuem_vec, *line)) : Cell();
    };
    const auto store = [this](int row, const std::string& text) {
        // The UEM names run parallel to m_eint_vec and share its line index.
        m_drv.m_eintuem_vec.at(lineOf(row).value()) = text;
        return AfterEdit::Close;
    };
    return {.header = kEintUemHeader, .width = 12, .cell = cell, .OnKillfocusEdit = store};
}

// Edits -------------------------------------------------------------------------------------------

std::optional<int> EintAssignment::lineOf(int row) const {
    for (int line = 0; line < countOf(m_drv.m_eint_vec); ++line) {
        if (m_drv.m_eint_vec[line].first == m_names[row])
            return line;
    }
    return std::nullopt;
}

// Initialises m_numbers, so m_fig and m_drv must be declared before that member. A chip name
// "EINT12" at position 3 gives 12; a line that the chip does not name gives its position.
std::vector<int> EintAssignment::lineNumbers() const {
    constexpr std::string_view kPrefix = "EINT";
    const Strings& names = m_fig.m_eint_pin_str;
    std::vector<int> numbers(m_drv.m_eint_vec.size());
    for (int line = 0; line < countOf(numbers); ++line)
        numbers[line] = hasIndex(names, line) ? leadingInt(cut(names[line], kPrefix.size())) : line;
    return numbers;
}

void EintAssignment::typeNumber(int row, const std::string& text) {
    if (text.empty())
        return;
    const auto line = isDecimal(text) ? indexOf(m_numbers, leadingInt(text)) : std::nullopt;
    if (!line)
        MessageBox(rangeMessage(0, m_numbers.empty() ? 0 : std::ranges::max(m_numbers)));
    else if (m_drv.m_eint_vec[*line].first != m_names[row])
        assign(row, *line);
}

void EintAssignment::assign(int row, int line) {
    // A line of the chip's own is still "NC" on a board whose EINT page has never been opened.
    if (m_drv.m_eint_vec[line].first != kNotConnected || fixedEintName(m_fig.m_chip_str, line)) {
        MessageBox("This Eint number has been configed!");
        return;
    }
    // Runs after the refusal above, so a refused row keeps its line. Every line with the name is
    // released, which leaves the name on one line.
    for (int other = 0; other < countOf(m_drv.m_eint_vec); ++other) {
        if (m_drv.m_eint_vec[other].first == m_names[row])
            release(other);
    }
    m_drv.m_eint_vec[line].first = m_names[row];
}

// The line gets what Edit gives an unused one.
void EintAssignment::release(int line) {
    m_drv.m_eint_vec[line] = {.first = kNotConnected};
    settleUnusedEint(Face::Editor, EintController::Main, line, m_drv.m_eint_vec[line]);
    // Feature phones are the ones whose table shows UEM names, and a name left here would pass to
    // the line's next user.
    if (isFeaturePhone())
        m_drv.m_eintuem_vec.at(line).clear();
}

}  // namespace vorpin
