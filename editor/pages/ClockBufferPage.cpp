/*
 * Shows a status choice for the chip's clock buffers and, on some chips, a second choice for the
 * driving current. Both columns come from choiceColumn, which reads and writes a list of option
 * texts in m_drv by row.
 */
#include "editor/pages/ClockBufferPage.h"

#include "core/model/Chips.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr int kFirstPmicBuffer = 4;
constexpr int kDropHeight = 4;

// A stored value that is no option shows as the first, the blank, and stays until another is
// picked.
Column choiceColumn(std::string header, Width width, const Strings& options, Strings& values) {
    // The callbacks hold options and values by reference, so both must outlive the column. The
    // callers pass members of m_fig and m_drv for this reason, not local lists.
    return {.header = std::move(header),
            .width = width,
            .toolTip = ": Clock Buffer Status",
            .cell =
                [&](int row) {
                    const int selection = indexOf(options, values[row]).value_or(0);
                    return Cell::choice(options, selection, kDropHeight);
                },
            .OnComboSelection = [&](int row, const Option& option) { values[row] = option.text; }};
}

}  // namespace

CProPage_CLOCKBUF::CProPage_CLOCKBUF(FigData& fig, DrvData& drv)
    : ListPage(fig, drv, {"ClockBuffer", {547, 307}, 1096, {7, 7, 533, 293}}) {}

void CProPage_CLOCKBUF::OnInitDialog() {
    m_list.SetRows({.count = [this] { return m_fig.m_clk_buf_num; },
                    .name = [this](int row) { return bufferName(row); },
                    .differences = &m_fig.m_clk_buf_diff});

    std::vector<Column> columns = {
        m_list.nameColumn(16),
        choiceColumn("Status", 16, m_fig.m_clk_buf_status_str, m_drv.m_clk_buf_status_vec)};
    // Other chips get no such column at all, so m_clk_buf_value_vec is not touched here for them.
    if (hasDrivingCurrent()) {
        columns.push_back(choiceColumn("Driving Current", 26, m_fig.m_clk_buf_current_str,
                                       m_drv.m_clk_buf_value_vec));
    }
    m_list.SetColumns(std::move(columns));
}

bool CProPage_CLOCKBUF::hasDrivingCurrent() const {
    return kHasDrivingCurrent.matches(m_drv.m_chip_str);
}

// On chips with a driving current the numbering starts again at kFirstPmicBuffer: row 3 is "Clock
// Buffer 3 Status" and row 5 is "Clock Buffer 1 Status PMIC". Elsewhere row 5 keeps the number 5.
std::string CProPage_CLOCKBUF::bufferName(int row) const {
    if (hasDrivingCurrent() && row >= kFirstPmicBuffer)
        return formatText("Clock Buffer %d Status PMIC", row - kFirstPmicBuffer);
    return formatText("Clock Buffer %d Status", row);
}

}  // namespace vorpin
