/*
 * Builds table columns that edit one field of an interrupt line. The shared part is codes(), which
 * turns a row into a line through lineOf, shows the field as a choice and stores the picked
 * position. The other methods supply the options and, where trigger rules apply, a setter that
 * stores the value itself.
 */
#include "editor/pages/EintColumns.h"

#include "core/model/Lists.h"
#include "editor/pages/ListPage.h"

namespace vorpin {
namespace {

constexpr int kTenthsDropHeight = 21;

const Strings kTenthsOptions = numberedNames("", 256);

}  // namespace

// Takes the storing half from codes() and replaces just the cell. Lines from m_eint_debounce_count
// on have no debounce time and show an empty cell.
Column EintColumns::tenthsTime(std::string toolTip) const {
    Column column = codes({"Debounce Time (10ms)", 12, std::move(toolTip)}, kTenthsOptions,
                          &STR_INT_PAIR::second);
    column.cell = [*this](int row) {
        const auto line = lineOf(row);
        if (line && *line < fig.m_eint_debounce_count)
            return Cell::choice(kTenthsOptions, lines[*line].second, kTenthsDropHeight);
        return Cell{.toolTip = ""};
    };
    return column;
}

Column EintColumns::polarity(Width width, std::string toolTip) const {
    return codes({"Polarity", width, std::move(toolTip)}, fig.m_eint_polarity,
                 &STR_INT_PAIR::polarity);
}

Column EintColumns::sensitivity(Width width, const TriggerRules& rules, std::string toolTip) const {
    // The rules are copied into the setter, so the caller's object need not outlive the column.
    return codes(
        {"Sensitive_Level", width, std::move(toolTip)}, fig.m_eint_level, &STR_INT_PAIR::level,
        [rules](STR_INT_PAIR& line, int code) { return setSensitivity(line, code, rules); });
}

Column EintColumns::debounceEnable(Width width, const TriggerRules& rules,
                                   std::string toolTip) const {
    return codes(
        {"Debounce En", width, std::move(toolTip)}, fig.m_eint_enable, &STR_INT_PAIR::enable,
        [rules](STR_INT_PAIR& line, int code) { return setDebounceEnable(line, code, rules); });
}

Column EintColumns::codes(Column column, const Strings& options, int STR_INT_PAIR::*field,
                          Setter setter) const {
    // The copy of *this lets the column outlive the EintColumns that made it. The options, fig and
    // lines are still held by reference and must stay alive.
    column.cell = [*this, &options, field](int row) {
        const auto line = lineOf(row);
        return line ? Cell::choice(options, lines[*line].*field, countOf(options)) : Cell();
    };
    column.OnComboSelection = [*this, field, set = std::move(setter)](int row,
                                                                      const Option& option) {
        // value() throws for a row without a line. Such a row has an empty cell, which offers
        // nothing to pick.
        STR_INT_PAIR& line = lines[lineOf(row).value()];
        if (set)
            showMessage(set(line, option.index));
        else
            line.*field = option.index;
    };
    return column;
}

}  // namespace vorpin
