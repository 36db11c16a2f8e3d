/*
 * Shows one row for each power domain and stores the picked supply by its text. The table finds
 * its selection by that text, so OnInitDialog adds stored supplies that the choices lack before it
 * sets the rows and columns. Rows run up to m_power_count, so the labels and the stored supplies
 * must have at least that many entries.
 */
#include "editor/pages/PowerPage.h"

#include "core/model/Lists.h"

namespace vorpin {

CProPage_POWER::CProPage_POWER(FigData& fig, DrvData& drv)
    : ListPage(fig, drv, {"POWER", {538, 269}, 1081, {7, 7, 524, 255}}) {}

void CProPage_POWER::OnInitDialog() {
    // A supply that the chip does not offer stays a choice of its own domain.
    for (int row = 0; row < m_fig.m_power_count; ++row) {
        const std::string& supply = m_drv.m_power_vec[row];
        if (!supply.empty() && !hasEntry(m_fig.powerChoices(row), supply))
            findOrAddOption(m_fig.ownPowerChoices(row), supply);
    }
    m_list.SetRows({.count = [this] { return m_fig.m_power_count; },
                    .name = [this](int row) { return m_fig.m_power_label[row]; }});
    m_list.SetColumns({m_list.nameColumn(10), supplyColumn()});
}

Column CProPage_POWER::supplyColumn() {
    const auto cell = [this](int row) {
        const Strings& supplies = m_fig.powerChoices(row);
        // A text that is not found, such as an empty one, selects the first supply. The record
        // changes only on a pick.
        const int selection = indexOf(supplies, m_drv.m_power_vec[row]).value_or(0);
        return Cell::choice(supplies, selection, countOf(supplies));
    };
    const auto pick = [this](int row, const Option& option) {
        m_drv.m_power_vec[row] = option.text;
    };
    return {.header = "POWER",
            .width = 16,
            .toolTip = ": POWER",
            .cell = cell,
            .OnComboSelection = pick};
}

}  // namespace vorpin
