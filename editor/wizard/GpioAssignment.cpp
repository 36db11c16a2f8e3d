/*
 * Fills a table with one row for each GPIO name that the wizard collected and edits the driver
 * data's pins through it. A row's pin is the first that carries its name or, failing that, the one
 * remembered in m_givenPins. Edits go through assign, release or change, which settle the pin by
 * the GPIO page's rules; these may take the name away again, so it is tried on a copy first. The
 * cells are drawn from the pin and from m_offers, which must be refreshed after an edit.
 */
#include "editor/wizard/GpioAssignment.h"

#include <algorithm>

#include "core/model/Lists.h"
#include "editor/pages/EintRules.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

constexpr int kModeDropHeight = 8;

// gModeNum is one past the last mode and marks a pin that is not in use.
bool isConnected(const GPIO_Data& pin) {
    return pin.def_mode != gModeNum;
}

// The first of the pin's names that equals this one, or null.
std::string* findName(GPIO_Data& pin, const std::string& name) {
    // Searching for "" finds the first free slot, and null then means that the pin is full.
    for (int slot = 0; slot < kNameSlots; ++slot) {
        if (varName(pin, slot) == name)
            return &varName(pin, slot);
    }
    return nullptr;
}

// A free pin that is named takes the first of its modes that is a GPIO, if it has one.
void useGpioMode(const MyCStringArray& row, GPIO_Data& pin) {
    // For the modes "EINT3" and "GPIO7" this picks mode 1 and ticks its flag. A row that is not
    // ordinary leaves the pin without a mode.
    for (int mode = 0; row.isOrdinary() && mode < gModeNum; ++mode) {
        if (contains(textAt(row.str_arr, mode), "GPIO")) {
            pin.def_mode = mode;
            pin.UseMode_Arr.at(mode) = 1;
            return;
        }
    }
}

bool confirmReuse() {
    return MessageBox("The gpio number has been configured ,do you want config again?",
                      kApplicationTitle, BoxButtons::OkCancel) == IDOK;
}

// The names that the pin had and no longer has, and its UEM name if that is gone.
std::string droppedFrom(const GPIO_Data& before, const GPIO_Data& after) {
    // If names A and B and the UEM name U are gone, the result is "its names A and B and its UEM
    // name U". It is empty if nothing was lost.
    std::string names;
    int count = 0;
    for (int slot = 0; slot < kNameSlots; ++slot) {
        const std::string& name = varName(before, slot);
        if (!name.empty() && !after.carries(name))
            names += (count++ == 0 ? "" : " and ") + name;
    }
    std::string dropped = count == 0 ? "" : (count == 1 ? "its name " : "its names ") + names;
    if (!before.uem.empty() && after.uem.empty())
        dropped += (dropped.empty() ? "its UEM name " : " and its UEM name ") + before.uem;
    return dropped;
}

void warnOfDropped(int number, const std::string& dropped) {
    if (dropped.empty())
        return;
    MessageBox(
        formatText("GPIO%d is not used as a GPIO, so the GPIO page drops %s unless a GPIO "
                   "mode is chosen!",
                   number, dropped.c_str()));
}

}  // namespace

// m_givenPins and m_offers get one entry for each name here and are later indexed by row without a
// check. The presets are those of the module that the wizard is set to; at() throws if there is no
// such module.
GpioAssignment::GpioAssignment(CDialog& parent, int id, Rect rect, const FigData& fig, DrvData& drv,
                               const WizardData& wizard)
    : Table(parent, id, rect),
      m_fig(fig),
      m_pins(drv.m_gpio_vec),
      m_names(wizard.m_slec_GpioName_vec),
      m_presets(wizard.m_module_data.at(wizard.int_wiz_mode_idx).m_gpio_pro_vec),
      m_givenPins(m_names.size()),
      m_offers(m_names.size()) {
    // Names that pins carry already need their offers before the first cells are drawn.
    refreshOffers();
    SetRows({.count = [this] { return countOf(m_names); },
             .name = [](int row) { return std::to_string(row); }});
    SetColumns(columns());
}

// Columns -----------------------------------------------------------------------------------------

std::vector<Column> GpioAssignment::columns() {
    const Width wide = isSmartPhone ? 5 : 6;
    const Width narrow = isSmartPhone ? 5 : 4;
    std::vector<Column> list{numberColumn(), modeColumn()};
    for (int mode = 0; mode < gModeNum; ++mode)
        list.push_back(modeFlagColumn(mode));
    list.insert(list.end(), {pullColumn(wide),
                             flagColumn(kPullSelectFlag, wide),
                             directionColumn(wide),
                             flagColumn(kInFlag, narrow),
                             flagColumn(kOutFlag, narrow),
                             flagColumn(kInversionFlag, narrow),
                             flagColumn(kOutHighFlag, narrow),
                             {"VarName", isSmartPhone ? kHidden : 14, ": Var Name",
                              [this](int row) { return Cell::label(m_names[row]); }},
                             uemColumn(narrow)});
    return list;
}

// Wraps a cell function so that it runs just for rows with a pin, and gives the others an empty
// cell. It is moved into the result, which outlives this call.
std::function<Cell(int row)> GpioAssignment::whenAssigned(PinCell cell) const {
    return [this, pinCell = std::move(cell)](int row) {
        const auto number = pinOf(row);
        return number ? pinCell(m_pins[*number], *number, m_offers[row]) : Cell();
    };
}

Column GpioAssignment::numberColumn() {
    const auto cell = [this](int row) {
        const auto number = pinOf(row);
        Cell shown = Cell::edit(number ? std::to_string(*number) : "");
        shown.toolTip = "gpio num";
        return shown;
    };
    const auto store = [this](int row, const std::string& text) {
        typeNumber(row, text);
        // Needed for empty text, where typeNumber calls release, which does not refresh the offers
        // itself.
        refreshOffers();
        return AfterEdit::Close;
    };
    return {.header = "GPIO Num", .width = 6, .cell = cell, .OnKillfocusEdit = store};
}

Column GpioAssignment::modeColumn() {
    Column column = modeHeading(8);
    column.cell = whenAssigned([this](const GPIO_Data& pin, int number, const RowOffer& row) {
        return offeredMode(row.offer, m_fig.m_gpio[number].str_arr, row.keptModes, pin.def_mode,
                           kModeDropHeight);
    });
    column.OnComboSelection = [this](int row, const Option& option) {
        // The mode is looked up from the pin's mode texts, unlike the direction, whose option
        // index is stored as it is.
        const int mode = pickedMode(m_fig.m_gpio[pinOf(row).value()].str_arr, option).index;
        change(row, [&](GPIO_Data& pin) { pin.def_mode = mode; });
    };
    return column;
}

Column GpioAssignment::modeFlagColumn(int mode) {
    Column column = modeFlagHeading(mode, 4);
    column.cell = whenAssigned([mode](const GPIO_Data& pin, int, const RowOffer& row) {
        return offeredModeFlag(row.offer, pin, mode);
    });
    column.OnCheckboxClicked = [this, mode](int row, bool checked) {
        change(row, [&](GPIO_Data& pin) { pin.UseMode_Arr.at(mode) = checked; });
    };
    return column;
}

Column GpioAssignment::flagColumn(const PinFlag& flag, Width width) {
    // A pointer to the member of the pin, so one function serves several flags. It is copied into
    // the handler, which outlives this call.
    const auto field = flag.field;
    const auto cell = [flag](const GPIO_Data& pin, int, const RowOffer& row) {
        return offeredFlag(row.offer, pin, flag);
    };
    const auto store = [this, field](int row, bool checked) {
        change(row, [&](GPIO_Data& pin) { pin.*field = checked; });
    };
    return {.header = flag.header,
            .width = width,
            .toolTip = flag.toolTip,
            .cell = whenAssigned(cell),
            .OnCheckboxClicked = store};
}

Column GpioAssignment::pullColumn(Width width) {
    Column column = flagColumn(kPullFlag, width);
    // Replaces just the cell, to add the chip's pull text for the pin; the click handler of the
    // plain flag column stays.
    column.cell = whenAssigned([this](const GPIO_Data& pin, int number, const RowOffer& row) {
        Cell cell = offeredFlag(row.offer, pin, kPullFlag);
        cell.text = textAt(m_fig.m_gpio_pull, number);
        return cell;
    });
    return column;
}

Column GpioAssignment::directionColumn(Width width) {
    Column column = directionHeading(width);
    column.cell = whenAssigned([](const GPIO_Data& pin, int, const RowOffer& row) {
        return offeredDirection(row.offer.direction, pin.def_dir);
    });
    column.OnComboSelection = [this](int row, const Option& direction) {
        change(row, [&](GPIO_Data& pin) { pin.def_dir = direction.index; });
    };
    return column;
}

Column GpioAssignment::uemColumn(Width width) {
    Column column = uemHeading(width);
    column.cell = whenAssigned([](const GPIO_Data& pin, int, const RowOffer& row) {
        // Where the rules would clear a UEM name, it is shown as a label and cannot be typed.
        return row.keepsUem ? Cell::edit(pin.uem) : Cell::label(pin.uem);
    });
    column.OnKillfocusEdit = [this](int row, const std::string& text) {
        change(row, [&](GPIO_Data& pin) { pin.uem = text; });
        return AfterEdit::Close;
    };
    return column;
}

// Edits -------------------------------------------------------------------------------------------

int GpioAssignment::pinCount() const {
    // Below this number both the driver's pins and the chip's can be indexed.
    return std::min(countOf(m_pins), countOf(m_fig.m_gpio));
}

// The remembered pin matters when the rules have dropped the name, as on a pin in a mode that is
// not a GPIO. The row still shows that pin, so the user can choose another mode there.
std::optional<int> GpioAssignment::pinOf(int row) const {
    const auto carrier = carrierOf(row);
    return carrier ? carrier : m_givenPins[row];
}

std::optional<int> GpioAssignment::carrierOf(int row) const {
    for (int number = 0; number < pinCount(); ++number) {
        if (m_pins[number].carries(m_names[row]))
            return number;
    }
    return std::nullopt;
}

void GpioAssignment::refreshOffers() {
    for (int row = 0; row < countOf(m_offers); ++row) {
        const auto number = pinOf(row);
        // The old offer stays but is not read, because whenAssigned gives such a row an empty
        // cell.
        if (!number)
            continue;
        RowOffer& offer = m_offers[row];
        // settleRow changes the pin it is given, so it works on a copy here and the stored pin
        // stays as it is.
        GPIO_Data shown = m_pins[*number];
        offer.offer = settleRow(m_fig, *number, shown, gpioPageRules(m_fig));
        offer.keptModes = keptModes(offer.offer, m_fig.m_gpio[*number].str_arr);
        GPIO_Data typed = m_pins[*number];
        // A probe: a UEM name is put on a second copy, and if it survives the rules, the cell may
        // be edited.
        typed.uem = "UEM";
        settleRow(m_fig, *number, typed, gpioPageRules(m_fig));
        offer.keepsUem = typed.uem == "UEM";
    }
}

// Empty text takes the row's pin away. The number is used once the text is known to be decimal, so
// "12a" is refused and not read as 12. A row without a pin differs from any number and goes on to
// assign, while retyping the current number does nothing and asks nothing.
void GpioAssignment::typeNumber(int row, const std::string& text) {
    const int number = leadingInt(text);
    if (text.empty())
        release(row);
    else if (!isDecimal(text) || number >= pinCount())
        MessageBox(rangeMessage(0, pinCount() - 1));
    else if (number != pinOf(row))
        assign(row, number);
}

// Both refusals come before release, so a row that is turned down keeps the pin it had.
void GpioAssignment::assign(int row, int number) {
    GPIO_Data& pin = m_pins[number];
    const std::string& name = m_names[row];
    const bool inUse = isConnected(pin);
    if (inUse && !confirmReuse())
        return;
    if (!findName(pin, "")) {
        MessageBox("this pin number already has 3 varname!");
        return;
    }
    release(row);
    // Set after release, which clears it.
    m_givenPins[row] = number;
    GPIO_Data taken = pin;
    // A pin in use keeps its mode, even if the rules then refuse the name.
    if (!inUse)
        useGpioMode(m_fig.m_gpio[number], taken);
    taken = named(row, number, taken);
    GPIO_Data before = pin;
    if (taken.carries(name)) {
        pin = taken;
    } else {
        // It keeps its own settings, without the name and the preset for it.
        *findName(before, "") = name;
        settleRow(m_fig, number, pin, gpioPageRules(m_fig));
    }
    // The table has to match the pins before the warning opens, since it can be redrawn behind the
    // box.
    refreshOffers();
    warnOfDropped(number, droppedFrom(before, pin));
}

// Works on its own copy, and the caller checks whether the name is still there afterwards. A pin
// that already carries the name, or has no free slot, is settled without applying the preset, so
// later edits are not overwritten by it.
GPIO_Data GpioAssignment::named(int row, int number, GPIO_Data pin) const {
    const std::string& name = m_names[row];
    if (std::string* slot = pin.carries(name) ? nullptr : findName(pin, "")) {
        *slot = name;
        applyPreset(pin, m_presets, name);
    }
    settleRow(m_fig, number, pin, gpioPageRules(m_fig));
    return pin;
}

// A pin that is left without names is freed as the next Edit leaves a pin at "NC".
void GpioAssignment::release(int row) {
    // Forgotten even if no pin carries the name, so that the row ends up without a pin.
    m_givenPins[row].reset();
    const auto number = carrierOf(row);
    if (!number)
        return;
    GPIO_Data& pin = m_pins[*number];
    findName(pin, m_names[row])->clear();
    // A pin that still has another name keeps its mode and flags for that one.
    if (!pin.hasName()) {
        pin.def_mode = gModeNum;
        unsetModes(pin, gModeNum);
        unsetFlags({&pin.def_dir, &pin.use_din, &pin.use_dout, &pin.inv});
        pin.uem.clear();
        pin.pull = pin.pull_sel_high = pin.out_high = 0;
    }
    settleRow(m_fig, *number, pin, gpioPageRules(m_fig));
}

// The edit is stored first, and then the name is tried again: choosing a GPIO mode on a pin that
// had lost the name brings it back, together with its preset. If the rules still refuse it, the
// edited pin is settled without it. The row must have a pin, or value() throws.
void GpioAssignment::change(int row, const std::function<void(GPIO_Data& pin)>& edit) {
    const int number = pinOf(row).value();
    GPIO_Data& pin = m_pins[number];
    const GPIO_Data before = pin;
    edit(pin);
    const GPIO_Data withName = named(row, number, pin);
    if (withName.carries(m_names[row]))
        pin = withName;
    else
        settleRow(m_fig, number, pin, gpioPageRules(m_fig));
    // The edit may have cost the pin its name, and without this the row would lose sight of the
    // pin.
    m_givenPins[row] = number;
    refreshOffers();
    warnOfDropped(number, droppedFrom(before, pin));
}

}  // namespace vorpin
