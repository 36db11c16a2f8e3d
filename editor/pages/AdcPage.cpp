/*
 * Lists the ADC channels of the chip and lets the user give them a variable and a UEM string. The
 * channel names and options come from m_fig, while the choices are stored by row in m_adc_vec and
 * m_adcuem_vec of m_drv. The column callbacks pass an edit to OnComboSelection or OnKillfocusEdit,
 * which check it before they store it.
 */
#include "editor/pages/AdcPage.h"

#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

constexpr int kDropHeight = 8;

// The touch panel's channels go by their rows, whatever the chip calls them.
constexpr int kFirstTouchRow = 6;
// Indexed by row minus kFirstTouchRow: row 6 gives the ADC12 text and row 9 the ADC15 text. Other
// rows get no warning.
constexpr const char* kTouchWarnings[] = {
    "ADC12 is only for AUX_XM function in Brindle!",
    "ADC13 is only for AUX_XP function in Brindle!",
    "ADC14 is only for AUX_YP function in Brindle!",
    "ADC15 is only for AUX_YM function in Brindle!",
};

void warnOfTouchChannel(int row) {
    if (const int index = row - kFirstTouchRow; hasIndex(kTouchWarnings, index))
        MessageBox(kTouchWarnings[index], "Warning!", BoxButtons::Ok, BoxIcon::Exclamation);
}

}  // namespace

CProPage_ADC::CProPage_ADC(FigData& fig, DrvData& drv)
    : ListPage(fig, drv, {"ADC", {547, 308}, 1012, {7, 7, 533, 294}}) {}

void CProPage_ADC::OnInitDialog() {
    // Names that the board holds but the chip does not list become options before the columns are
    // made.
    for (const std::string& name : m_drv.m_adc_vec)
        findOrAddOption(m_fig.m_adc_var, name);
    m_list.SetRows({.count = [this] { return m_fig.m_adc_count; },
                    .name = [this](int row) { return channelName(row); },
                    .differences = &m_fig.m_adc_diff});
    m_list.SetColumns({m_list.nameColumn(4), variableColumn(), uemColumn()});
}

void CProPage_ADC::OnComboSelection(int row, const std::string& name) {
    // Any number of channels may be left unconnected, so kNotConnected skips both the warning and
    // the test for duplicates.
    if (name != kNotConnected) {
        warnOfTouchChannel(row);
        if (hasEntry(m_drv.m_adc_vec, name)) {
            MessageBox("The var name is used in some ADC!");
            return;
        }
    }
    m_drv.m_adc_vec[row] = name;
}

AfterEdit CProPage_ADC::OnKillfocusEdit(int row, const std::string& text) {
    // A text that fails the check is not stored, and the field stays open for the user to correct
    // it.
    if (!checkTextLength(text))
        return AfterEdit::KeepOpen;
    m_drv.m_adcuem_vec[row] = text;
    return AfterEdit::Close;
}

std::string CProPage_ADC::channelName(int row) const {
    // A channel without a name from the chip is named by its row, so row 3 becomes "ADC3".
    return hasIndex(m_fig.m_adc_ch_str, row) ? m_fig.m_adc_ch_str[row] : formatText("ADC%d", row);
}

Column CProPage_ADC::variableColumn() {
    const auto cell = [this](int row) {
        return Cell::choiceShowing(m_fig.m_adc_var, m_drv.m_adc_vec[row], kDropHeight);
    };
    const auto pick = [this](int row, const Option& option) { OnComboSelection(row, option.text); };
    return {.header = "ADC Var",
            .width = 10,
            .toolTip = ": ADC Var Name",
            .cell = cell,
            .OnComboSelection = pick};
}

Column CProPage_ADC::uemColumn() {
    const auto cell = [this](int row) {
        const std::string& text = m_drv.m_adcuem_vec[row];
        // An unconnected channel still shows its string, but as a label that cannot be edited.
        return m_drv.m_adc_vec[row] == kNotConnected ? Cell::label(text) : Cell::edit(text);
    };
    const auto commit = [this](int row, const std::string& text) {
        return OnKillfocusEdit(row, text);
    };
    return {.header = "UEM ADC String",
            .width = isFeaturePhone() ? 15 : kHidden,
            .toolTip = ": UEM ADC String",
            .cell = cell,
            .OnKillfocusEdit = commit};
}

}  // namespace vorpin
