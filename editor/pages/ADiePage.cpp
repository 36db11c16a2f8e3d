/*
 * Shows the analog die's pins as a table in which a row joins the chip's entry and the board's pin
 * at the same index. OnInitDialog first brings the stored values into a form that the columns can
 * show, and then hands the rows and columns to the list. The column callbacks reach the board
 * through pinAt, so an edit lands in m_drv at once.
 */
#include "editor/pages/ADiePage.h"

#include <algorithm>

#include "core/model/Lists.h"
#include "editor/pages/PinPage.h"

namespace vorpin {

PropPage_ADie_Setting::PropPage_ADie_Setting(FigData& fig, DrvData& drv)
    : ListPage(fig, drv, {"KX4J16_ADie", kPinPageSize, 1079, kPinListRect}) {}

void PropPage_ADie_Setting::OnInitDialog() {
    FillRows();
    m_list.SetRows({.count = [this] { return rowCount(); },
                    .name = [this](int row) { return m_fig.m_gpio_ADie_var[row].m_gpioPin_name; }});
    InitColumns();
}

int PropPage_ADie_Setting::rowCount() const {
    // Both lists are indexed by row, so the shorter one sets the limit.
    return std::min(countOf(m_fig.m_gpio_ADie_var), countOf(m_drv.m_ADieGpio_vec));
}

void PropPage_ADie_Setting::FillRows() {
    for (int row = 0; row < rowCount(); ++row) {
        A_Die_GPIOSetting& pin = pinAt(row);
        if (pin.gpio_defmode == kUnset)
            clearNames(pin);
        // A mode outside the row's list becomes the last one: with five modes, a stored 9 becomes
        // 4.
        if (!hasIndex(modesAt(row), pin.gpio_defmode))
            pin.gpio_defmode = countOf(modesAt(row)) - 1;  // "NC"
        // A name that the board holds but the chip does not list is added to the options, so that
        // the name columns can offer it.
        for (int slot = 0; slot < kNameSlots; ++slot)
            findOrAddOption(chipVarNames(m_fig, slot), varName(pin, slot));
    }
}

void PropPage_ADie_Setting::InitColumns() {
    std::vector<Column> columns{m_list.nameColumn(5, "Name"), modeColumn()};
    for (int mode = 0; mode < kADieModeCount; ++mode) {
        columns.push_back(flagColumn(formatText("M%d", mode), 3,
                                     [mode](auto& pin) -> int& { return pin.UseMode_Arr[mode]; }));
    }
    columns.push_back(flagColumn("GPIO_oe", 3, &A_Die_GPIOSetting::gpio_oe));
    columns.push_back(flagColumn("GPIO_Dout", 5, &A_Die_GPIOSetting::gpio_dout));
    for (int slot = 0; slot < kNameSlots; ++slot)
        columns.push_back(varNameColumn(slot));
    m_list.SetColumns(std::move(columns));
}

void PropPage_ADie_Setting::OnModeSelection(int row, const std::string& modeName) {
    // A text with "N/A" in it counts as mode 0; other texts are looked up among the row's modes.
    // An index that UseMode_Arr does not have leaves the pin as it was.
    const int mode = contains(modeName, "N/A") ? 0 : findOption(modesAt(row), modeName);
    A_Die_GPIOSetting& pin = pinAt(row);
    if (!hasIndex(pin.UseMode_Arr, mode))
        return;
    pin.gpio_defmode = mode;
    // The default mode must also be a mode in use, so its M column is ticked too. The ticks of
    // other modes stay.
    pin.UseMode_Arr[mode] = 1;
}

Column PropPage_ADie_Setting::modeColumn() {
    Column column{.header = "def.Mode", .width = 5};
    column.cell = [this](int row) {
        return Cell::choice(modesAt(row), pinAt(row).gpio_defmode, 8);
    };
    column.OnComboSelection = [this](int row, const Option& mode) {
        OnModeSelection(row, mode.text);
    };
    return column;
}

// The callbacks copy flag, because the argument is a temporary that is gone before the list calls
// them.
Column PropPage_ADie_Setting::flagColumn(std::string header, Width width, const Flag& flag) {
    Column column{.header = std::move(header), .width = width};
    column.cell = [this, flag](int row) { return Cell::check(flag(pinAt(row))); };
    column.OnCheckboxClicked = [this, flag](int row, bool checked) { flag(pinAt(row)) = checked; };
    return column;
}

Column PropPage_ADie_Setting::varNameColumn(int slot) {
    Column column = varNameHeading(slot, 8);
    column.cell = [this, slot](int row) {
        return Cell::choiceShowing(chipVarNames(m_fig, slot), varName(pinAt(row), slot), 10);
    };
    column.OnComboSelection = [this, slot](int row, const Option& option) {
        // A name already used in one of these three blocks is not stored, and the pin keeps its
        // old name.
        if (!IsVarNameUsed(m_drv, {PinBlock::Gpio, PinBlock::Gpo, PinBlock::ADie}, option.text))
            varName(pinAt(row), slot) = storedName(option.text);
    };
    return column;
}

}  // namespace vorpin
