/*
 * Fits the common interrupt page to the main, extended and two modem controllers. The constructors
 * hand EintPage the lines, options and widths of their controller, and the overrides change what a
 * chip needs to differ. CProPage_EINT swaps columns on a feature phone and decides how a debounce
 * time is entered, while CProPage_EINT_MD1 appends columns on chips with a source pin. Both
 * prepare their data in OnInitDialog before they call the base class.
 */
#include "editor/pages/EintControllerPages.h"

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

// Positions in EintPage::columns().
enum { kUemColumn = 2, kTimeColumn = 3, kPolarityColumn = 4 };

constexpr int kStepsDropHeight = 7;
constexpr int kAllStepsDropHeight = 8;
constexpr int kSourcePinDropHeight = 5;

}  // namespace

// The main controller -----------------------------------------------------------------------------

CProPage_EINT::CProPage_EINT(FigData& fig, DrvData& drv, SetAsideEints& setAside)
    : EintPage(fig, drv, setAside,
               {.controller = EintController::Main,
                .caption = "EINT",
                .listId = 1013,
                .hintId = 1090,
                .lines = drv.m_eint_vec,
                .count = fig.m_eint_count,
                .varNames = fig.m_eint_var,
                .differences = fig.m_eint_diff,
                .uemNames = &drv.m_eintuem_vec,
                .rowNameWidth = 4,
                .varNameWidth = 18,
                .polarityWidth = 5,
                .varNameDropHeight = 14}) {}

void CProPage_EINT::OnInitDialog() {
    // The chip's fixed lines are written into the board first, so that the page is set up with
    // them already in place.
    applyFixedEints(m_fig.m_chip_str, m_drv.m_eint_vec);
    EintPage::OnInitDialog();
}

std::string CProPage_EINT::rowName(int row) const {
    // The chip's own pin name wins; a row beyond that list falls back to the base class's name.
    return hasIndex(m_fig.m_eint_pin_str, row) ? m_fig.m_eint_pin_str[row] : EintPage::rowName(row);
}

std::vector<Column> CProPage_EINT::columns() {
    std::vector<Column> list = EintPage::columns();
    if (!isFeaturePhone())
        return list;
    // On a feature phone the time takes the place of the UEM column and the UEM string that of the
    // time column. The replacement goes by position, so the enum must follow the order in
    // EintPage::columns().
    list[kUemColumn] = settingColumns().tenthsTime(": EINT Debounce Time");
    list[kTimeColumn] = uemColumn();
    // The polarity column and those after it are hidden rather than removed, so the list keeps its
    // length.
    for (size_t column = kPolarityColumn; column < list.size(); ++column)
        list[column].width = kHidden;
    return list;
}

// Debounce entry has two independent properties. A line that is neither stepped nor typed gets an
// empty cell, one that is just typed gets the base class's cell, and a stepped one gets a list of
// steps, in which typing may also be possible.
Cell CProPage_EINT::timeCell(int row) const {
    const DebounceEntry entry = debounceEntry(m_fig.m_chip_str, row);
    Cell cell = EintPage::timeCell(row);
    if (!entry.stepped)
        return entry.typed ? cell : Cell();

    // Two chips show a time of 0 as the blank step that stands for it.
    const bool onlyStepped = kOnlyDebouncedLines.chips.matches(m_fig.m_chip_str);
    // A stepped line with a time of 0 that cannot be typed shows kBlank here instead of the base
    // class's text. A line that can be typed keeps its text.
    if (m_table.lines[row].second == 0 && !entry.typed && (onlyStepped || g_bChip5G77))
        cell.text = kBlank;
    // Fixed and reset lines return before the list is made, so they offer no steps; the blank set
    // above still applies to them.
    if (isFixed(row) || isReset(row))
        return cell;
    Cell steps = Cell::choiceShowing(m_fig.m_eint_debounce_str, cell.text,
                                     onlyStepped ? kAllStepsDropHeight : kStepsDropHeight);
    // Typing needs a connected line as well as a chip that allows it; the steps are offered either
    // way.
    steps.typable = entry.typed && isConnected(row);
    return steps;
}

bool CProPage_EINT::isFixed(int row) const {
    return fixedEintName(m_fig.m_chip_str, row).has_value();
}

// The advice depends on the name that the line holds now, so this must run after the new name is
// stored.
void CProPage_EINT::onNamed(int row) {
    showMessage(wakeUpAdvice(m_fig, row, m_table.lines[row].first));
}

Column CProPage_EINT::uemColumn() {
    const auto cell = [this](int row) {
        const std::string& name = textAt(m_drv.m_eintuem_vec, row);
        // An unconnected line shows its string as a label, so that it can be read but not changed.
        return isConnected(row) ? Cell::edit(name) : Cell::label(name);
    };
    const auto store = [this](int row, const std::string& text) {
        if (!checkTextLength(text))
            return AfterEdit::KeepOpen;
        // at() throws when m_eintuem_vec has no entry for the row, where plain indexing would
        // write past its end.
        m_drv.m_eintuem_vec.at(row) = text;
        return AfterEdit::Close;
    };
    return {.header = kEintUemHeader,
            .width = 12,
            .toolTip = ": UEM EINT String",
            .cell = cell,
            .OnKillfocusEdit = store};
}

// The extended controller -------------------------------------------------------------------------

CProPage_EINT_EXT::CProPage_EINT_EXT(FigData& fig, DrvData& drv, SetAsideEints& setAside)
    : EintPage(fig, drv, setAside,
               {.controller = EintController::Extended,
                .caption = "EINT_EXT",
                .listId = 1082,
                .lines = drv.m_eint_ext_vec,
                .count = fig.m_eint_ext_count,
                .varNames = fig.m_eint_ext_var,
                .differences = fig.m_eint_ext_diff,
                .uemNames = &drv.m_eint_ext_uem_vec,
                .varNameDropHeight = 16}) {}

// The modems --------------------------------------------------------------------------------------

CProPage_EINT_MD1::CProPage_EINT_MD1(FigData& fig, DrvData& drv, SetAsideEints& setAside)
    : EintPage(fig, drv, setAside,
               {.controller = EintController::Modem1,
                .caption = "MD1_EINT",
                .listId = 1083,
                .hintId = 1091,
                .lines = drv.m_eint_md1_vec,
                .count = fig.m_eint_md1_count,
                .varNames = fig.m_eint_md1_var,
                .differences = fig.m_eint_md1_diff,
                .firstNumber = kHasSplitEints.matches(fig.m_chip_str) ? 1 : 0,
                .varNameDropHeight = 6,
                .debounceTipName = "EINT_EXT"}) {}

void CProPage_EINT_MD1::OnInitDialog() {
    if (kHasSourcePin.matches(m_fig.m_chip_str)) {
        // Source pins that the board holds but the chip does not list are added to the options
        // before the page is set up, so that sourcePinColumn can offer them.
        for (const STR_INT_PAIR& line : m_table.lines)
            findOrAddOption(m_fig.m_eint_md1_srcpin, line.srcpin);
    }
    EintPage::OnInitDialog();
}

std::vector<Column> CProPage_EINT_MD1::columns() {
    std::vector<Column> list = EintPage::columns();
    // The extra columns are appended after those of the base class, whose positions therefore stay
    // the same on both kinds of chip.
    if (!kHasSourcePin.matches(m_fig.m_chip_str))
        return list;
    const EintColumns common = commonColumns();
    // The column keeps its own copy of common, which is a local and ends with this method.
    list.push_back(common.codes({"Dedicated En", 8, ": EINT_EXT Dedicated Enable"},
                                m_fig.m_eint_md1_dedicated_str, &STR_INT_PAIR::dedicated_enable));
    list.push_back(sourcePinColumn());
    // A chip without socket types still gets the column with its header, but without cells or a
    // callback.
    Column socket{"Socket Type", 12};
    if (kHasSocketType.matches(m_fig.m_chip_str)) {
        socket = common.codes(socket, m_fig.m_eint_md1_sockettype_str, &STR_INT_PAIR::sockettype);
        socket.toolTip = ": EINT_EXT Socket Type";
    }
    list.push_back(socket);
    return list;
}

Column CProPage_EINT_MD1::sourcePinColumn() {
    const auto cell = [this](int row) {
        return Cell::choiceShowing(m_fig.m_eint_md1_srcpin, m_table.lines[row].srcpin,
                                   kSourcePinDropHeight);
    };
    // The pin is stored as its text and not as a position, unlike the codes of the neighbouring
    // columns, so options added to the list do not change its meaning.
    const auto store = [this](int row, const Option& pin) { m_table.lines[row].srcpin = pin.text; };
    return {"Src Pin", 12, ": EINT_EXT Source Pin", cell, store};
}

CProPage_EINT_MD2::CProPage_EINT_MD2(FigData& fig, DrvData& drv, SetAsideEints& setAside)
    : EintPage(fig, drv, setAside,
               {.controller = EintController::Modem2,
                .caption = "MD2_EINT",
                .listId = 1084,
                .hintId = 1092,
                .lines = drv.m_eint_md2_vec,
                .count = fig.m_eint_md2_count,
                .varNames = fig.m_eint_md2_var,
                .differences = fig.m_eint_md2_diff,
                .firstNumber = 1,
                .varNameWidth = 22,
                .varNameDropHeight = 4}) {}

}  // namespace vorpin
