/*
 * Runs the table page that the interrupt controllers share. The constructor takes a controller's
 * figures and texts from its EintTable, OnInitDialog fills the list, and the column callbacks
 * write each accepted edit straight into the board's lines. A picked name passes through
 * pickVarName to disconnect or reconnect, which move a line's settings into and out of a store
 * that outlives the page. Times are judged by the functions of EintRules. The edit callbacks are
 * wrapped so that settleUnusedEint runs after them.
 */
#include "editor/pages/EintPage.h"

#include <algorithm>
#include <utility>

#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

constexpr Size kPageSize{547, 307};
constexpr Rect kWholeList{7, 7, 533, 293};
// Ends at 7 + 277 = 284, four units above the hint at 288. The hint ends at 300, just where the
// whole list would.
constexpr Rect kListAboveHint{7, 7, 533, 277};
constexpr Rect kHintRect{7, 288, 533, 12};

constexpr char kHintStart[] =
    "Please remember to check\\revise the related pin-mux config @GPIO Setting when you modify ";

std::string toolTip(const char* controller, const char* meaning) {
    return formatText(": %s %s", controller, meaning);
}

}  // namespace

EintPage::EintPage(FigData& fig, DrvData& drv, SetAsideEints& setAside, const EintTable& table)
    : ListPage(
          fig, drv,
          {table.caption, kPageSize, table.listId, table.hintId ? kListAboveHint : kWholeList}),
      m_table(table),
      m_setAside(setAside) {
    if (table.hintId) {
        m_hint.emplace(*this, table.hintId, std::string(kHintStart) + table.caption, kHintRect);
        // Stays hidden until pickVarName finds names that differ from those at opening.
        m_hint->ShowWindow(false);
        m_resizer.Add(*m_hint, kAnchorLeft | kAnchorRight | kAnchorBottom);
    }
}

void EintPage::OnInitDialog() {
    // The smaller number wins, so that no callback indexes past the board's lines: a table of 20
    // rows over 16 lines shows 16.
    const int count = std::min(m_table.count, countOf(m_table.lines));
    for (int row = 0; row < count; ++row) {
        // A name that the board brings must be among the options for its choice cell to show it.
        // Fixed rows show a label and need no option.
        if (!isFixed(row))
            findOrAddOption(m_table.varNames, m_table.lines[row].first);
    }
    m_initialNames = currentNames();
    m_list.SetRows({.count = [count] { return count; },
                    .name = [this](int row) { return rowName(row); },
                    .differences = &m_table.differences});
    // columns() is virtual, so the columns that a derived page adds or replaces get wrapped too.
    m_list.SetColumns(settlingLines(columns()));
}

// A line that nothing uses gets at once what the next reconciliation would give it, so that the
// board keeps what the table shows.
std::vector<Column> EintPage::settlingLines(std::vector<Column> list) {
    const auto settle = [this](int row) {
        settleUnusedEint(Face::Editor, m_table.controller, row, m_table.lines[row]);
    };
    for (Column& column : list) {
        // Columns without a callback are passed over; wrapping an empty one would turn it into a
        // call of nothing.
        if (auto pick = std::move(column.OnComboSelection)) {
            column.OnComboSelection = [settle, pick](int row, const Option& option) {
                // The edit comes first, so that settling sees the line as the edit left it.
                pick(row, option);
                settle(row);
            };
        }
        if (auto type = std::move(column.OnKillfocusEdit)) {
            column.OnKillfocusEdit = [settle, type](int row, const std::string& text) {
                // The answer is handed on unchanged, because KeepOpen must still reach the list.
                const AfterEdit after = type(row, text);
                settle(row);
                return after;
            };
        }
    }
    return list;
}

std::string EintPage::rowName(int row) const {
    return m_table.caption + std::to_string(m_table.firstNumber + row);
}

std::vector<Column> EintPage::columns() {
    const EintColumns settings = settingColumns();
    const TriggerRules rules = triggerRules(m_table.controller, m_fig.m_chip_str);
    return {
        m_list.nameColumn(m_table.rowNameWidth),
        varNameColumn(),
        {kEintUemHeader, kHidden},
        timeColumn(),
        settings.polarity(m_table.polarityWidth, toolTip(m_table.caption, "Polarity")),
        settings.sensitivity(9, rules, toolTip(m_table.caption, "Sensitive level")),
        settings.debounceEnable(8, rules, toolTip(m_table.debounceTipName, "Desbounce enable"))};
}

// The function maps a row to the line that its settings belong to. No value locks them, which here
// happens to fixed rows only.
EintColumns EintPage::commonColumns() const {
    return {m_fig, m_table.lines,
            [this](int row) { return isFixed(row) ? std::nullopt : std::optional(row); }};
}

// isReset is asked at each call, so a row locks when its name becomes "NC" and opens again with
// the next name.
EintColumns EintPage::settingColumns() const {
    return {m_fig, m_table.lines, [this](int row) {
                return isFixed(row) || isReset(row) ? std::nullopt : std::optional(row);
            }};
}

bool EintPage::isConnected(int row) const {
    return m_table.lines[row].first != kNotConnected;
}

bool EintPage::isReset(int row) const {
    return !isConnected(row) && resetsUnusedEint(Face::Editor, m_table.controller, row);
}

Column EintPage::varNameColumn() {
    const auto cell = [this](int row) {
        const std::string& name = m_table.lines[row].first;
        return isFixed(row)
                   ? Cell::label(name)
                   : Cell::choiceShowing(m_table.varNames, name, m_table.varNameDropHeight);
    };
    return {.header = kEintNameHeader,
            .width = m_table.varNameWidth,
            .toolTip = toolTip(m_table.caption, "Var Name=="),
            .cell = cell,
            .OnComboSelection = [this](int row, const Option& option) {
                pickVarName(row, option.text);
            }};
}

void EintPage::pickVarName(int row, const std::string& name) {
    // The refusal is asked for before anything changes, so a refused name leaves the line and the
    // store as they were.
    if (showMessage(eintNameRefusal(m_drv, m_table.controller, row, name)))
        return;
    if (name == kNotConnected)
        disconnect(row);
    else
        reconnect(row, name);
    // All names are compared, not just this row's, so the hint goes away again once every name is
    // back to what it was at opening.
    if (m_hint)
        m_hint->ShowWindow(currentNames() != m_initialNames);
}

// The line gets the settings that the save needs, and the board keeps what it had.
void EintPage::disconnect(int row) {
    STR_INT_PAIR& line = m_table.lines[row];
    // Must be read before the name is overwritten below.
    const bool wasConnected = isConnected(row);
    SetAsideEint kept{.used = line};
    if (std::string* uem = uemName(row))
        kept.uemName = std::exchange(*uem, {});
    line.first = kNotConnected;
    settleUnusedEint(Face::Editor, m_table.controller, row, line);
    // Taken after settling: reconnect compares the line with this copy to tell which settings were
    // changed while it was at "NC".
    kept.unused = line;
    // Picking "NC" on a line already there must not replace the stored settings with those of an
    // unused line.
    if (wasConnected)
        m_setAside[{m_table.controller, row}] = std::move(kept);
}

// A line that a page has set to "NC" gets back what it had there, as far as it has not been changed
// since, in this opening of the sheet or an earlier one. A line that was named meanwhile, as the
// wizard does, has nothing to get back.
void EintPage::reconnect(int row, const std::string& name) {
    STR_INT_PAIR& line = m_table.lines[row];
    const bool wasConnected = isConnected(row);
    line.first = name;
    if (const auto kept = m_setAside.find({m_table.controller, row}); kept != m_setAside.end()) {
        // The stored settings are given back only to a line still at "NC", but the entry is erased
        // either way, as it is out of date once the line has a name.
        if (!wasConnected) {
            giveBackSettings(line, kept->second.used, kept->second.unused);
            // A name entered since the line was set to "NC" is kept.
            if (std::string* uem = uemName(row); uem && uem->empty())
                *uem = kept->second.uemName;
        }
        m_setAside.erase(kept);
    }
    onNamed(row);
}

// Null if the controller has no such names or its list is shorter than the table, so callers must
// test it.
std::string* EintPage::uemName(int row) const {
    return m_table.uemNames && hasIndex(*m_table.uemNames, row) ? &(*m_table.uemNames)[row]
                                                                : nullptr;
}

Strings EintPage::currentNames() const {
    Strings names;
    for (const STR_INT_PAIR& line : m_table.lines)
        names.push_back(line.first);
    return names;
}

Column EintPage::timeColumn() {
    return {.header = kEintTimeHeader,
            .width = 12,
            .toolTip = toolTip(m_table.debounceTipName, "Debounce Time"),
            .cell = [this](int row) { return timeCell(row); },
            .OnComboSelection =
                [this](int row, const Option& step) {
                    // A refused step shows its message and leaves the old time in the line.
                    showMessage(setSteppedDebounce(m_table.lines[row], leadingInt(step.text),
                                                   m_fig.m_chip_str));
                },
            .OnKillfocusEdit = [this](int row,
                                      const std::string& text) { return typeTime(row, text); }};
}

Cell EintPage::timeCell(int row) const {
    const std::string time = std::to_string(m_table.lines[row].second);
    return isConnected(row) && !isFixed(row) ? Cell::edit(time) : Cell::label(time);
}

AfterEdit EintPage::typeTime(int row, std::string text) {
    const DebounceRange range = debounceRange(m_table.controller, m_fig.m_chip_str);
    // With a raisedTo of 3, a typed "1" brings up the message and goes on as "3". The message
    // starts at raisedTo because least may be lower, as on the main controller.
    if (range.raisedTo != 0 && leadingInt(text) < range.raisedTo) {
        MessageBox(rangeMessage(range.raisedTo, range.most));
        text = std::to_string(range.raisedTo);
    }
    if (!checkTextLength(text))
        return AfterEdit::KeepOpen;
    // A refusal here still closes the edit, and the line keeps its former time. Only a text of the
    // wrong length holds the edit open.
    for (const std::string& message : setTypedDebounce(m_table.lines[row], text, range))
        MessageBox(message);
    return AfterEdit::Close;
}

}  // namespace vorpin
