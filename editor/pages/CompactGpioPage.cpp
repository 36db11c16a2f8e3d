/*
 * Adapts the common GPIO page to chips with an interrupt flag for each pin and, on some of them, a
 * sleep state. OnInitDialog prepares the sleep choices, InitColumns lays out the table, and the
 * selection handlers refuse or accept an edit before the board changes. Accepted edits go through
 * helpers of the base class, and the row is refreshed where other cells depend on the result.
 */
#include "editor/pages/CompactGpioPage.h"

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "core/model/SleepStates.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

constexpr PinFlag kEintFlag{"EintMode", "", &GPIO_Data::eint_mode};
// The column has no width but still takes a place, which keeps the positions of the columns after
// it.
constexpr PinFlag kHiddenInversionFlag{"", kInversionFlag.toolTip, kInversionFlag.field};

// The UEM column of a chip with eight modes.
constexpr int kCompactUemColumn = 24;

}  // namespace

CProPage_5G73_GPIO::CProPage_5G73_GPIO(FigData& fig, DrvData& drv)
    : GpioPageBase(fig, drv, 1085, applyCompactRowRules, {PinBlock::Gpio, PinBlock::Gpo}) {}

void CProPage_5G73_GPIO::OnInitDialog() {
    // Filled before the base class sets up the page, because suspendCell indexes the choices by
    // row.
    for (int row = 0; row < countOf(m_drv.m_gpio_vec); ++row) {
        Strings& choices = m_suspendChoices.emplace_back(offeredSleepStates(m_fig, row));
        // The blank comes first, so a stored state of 0 means none and the first state offered is
        // 1.
        choices.insert(choices.begin(), kBlank);
    }
    GpioPageBase::OnInitDialog();
}

void CProPage_5G73_GPIO::InitColumns() {
    std::vector<Column> columns{m_list.nameColumn(4), flagColumn(kEintFlag, 6), modeColumn(6)};
    addModeColumns(columns, gModeNum);
    columns.insert(columns.end(),
                   {suspendColumn(), flagColumn(kPullFlag, 5), flagColumn(kPullSelectFlag, 12),
                    directionColumn(12), flagColumn(kInFlag, 8), flagColumn(kOutFlag, 5),
                    flagColumn(kHiddenInversionFlag, kHidden), flagColumn(kOutHighFlag, 5)});
    addNameColumns(columns, 12);
    addSmtColumns(columns, 4, 3);
    columns.insert(columns.end(), {uemColumn(3), m_list.nameColumn(3)});
    // The column is found by its position, so adding or removing a column before it means changing
    // kCompactUemColumn as well.
    if (kHidesCompactUemColumn.matches(m_fig.m_chip_str) && hasIndex(columns, kCompactUemColumn))
        columns[kCompactUemColumn].width = kHidden;
    m_list.SetColumns(std::move(columns));
}

Column CProPage_5G73_GPIO::suspendColumn() {
    Column column{.header = "Suspend_State", .width = kHidden};
    // Chips without sleep states get the column hidden and without cells, not left out, so that
    // later positions hold.
    if (!kHasSuspendState.matches(m_fig.m_chip_str))
        return column;
    column.width = 12;
    column.toolTip = ": Suspend_State";
    column.cell = [this](int row) { return suspendCell(row); };
    column.OnComboSelection = [this](int row, const Option& state) {
        pinAt(row).suspend_state = state.index;
        RefreshRow(row);
    };
    return column;
}

Cell CProPage_5G73_GPIO::suspendCell(int row) const {
    if (!hasSleepChoice(m_fig, row))
        return {};
    const GPIO_Data& pin = pinAt(row);
    const Strings& choices = m_suspendChoices[row];
    // A pin whose default mode equals gModeNum, or that serves as an interrupt line, shows its
    // state as a label and cannot change it.
    if (pin.def_mode == gModeNum || pin.eint_mode == 1)
        return Cell::label(textAt(choices, pin.suspend_state));
    return Cell::choice(choices, pin.suspend_state, countOf(choices));
}

bool CProPage_5G73_GPIO::needsPullUp(int row) const {
    return kWarnsOfOpenDrain.matches(m_fig.m_chip_str) && hasIndex(m_fig.m_gpio_open_drain, row) &&
           m_fig.m_gpio_open_drain[row] == 1;
}

// The refusals come before the first write, so a rejected mode leaves the pin, its names and its
// group untouched.
void CProPage_5G73_GPIO::OnModeSelection(int row, const Option& mode) {
    if (!confirmMode(row, mode))
        return;
    if (kHasE1Erratum.matches(m_fig.m_chip_str) && kE1Pins.has(row) && mode.index == kE1Mode) {
        MessageBox(formatText("GPIO%d can not select mode2 on PAVO E1!", row), "Error");
        return;
    }
    GPIO_Data& pin = pinAt(row);
    // Compared before storeMode, which overwrites the old mode; afterwards the two would be equal.
    const bool changed = mode.index != pin.def_mode;
    const bool named = nameAfterMode(pin, m_fig, mode.text);
    storeMode(row, mode);
    if (changed)
        spreadMode1(kMode1Groups5H26, row);
    // A new name alone also calls for a refresh, since picking the same mode again can still
    // rename the pin.
    if (changed || named)
        RefreshRow(row);
    if (changed && pin.def_mode == 0 && needsPullUp(row)) {
        MessageBox("Please remember to add external pull-up resister when set it to GPO!",
                   kApplicationTitle, BoxButtons::Ok, BoxIcon::Exclamation);
    }
}

void CProPage_5G73_GPIO::OnModeClicked(int row, int mode, bool checked) {
    GpioPageBase::OnModeClicked(row, mode, checked);
    // The reminder follows the base class's handling and does not undo the tick. Clearing mode 0,
    // or ticking another mode, brings none.
    if (mode == 0 && checked && needsPullUp(row))
        MessageBox("Please add external pull-up resister when you set it to GPO!");
}

void CProPage_5G73_GPIO::OnNameSelection(int row, int slot, const std::string& option) {
    // A bound name is refused only for the pins listed for this chip; other picks take the usual
    // path.
    if (kPinsWithoutBoundNames.matches(m_fig.m_chip_str, row) && hasEntry(kBoundNames, option))
        MessageBox("The var name has been bind for some GPIO!");
    else
        GpioPageBase::OnNameSelection(row, slot, option);
}

}  // namespace vorpin
