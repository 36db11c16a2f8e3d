#include "editor/wizard/GpioAssignment.h"

#include <algorithm>

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "editor/pages/EintRules.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

constexpr int kModeDropHeight = 8;

bool isConnected(const GPIO_Data& pin) {
    return pin.def_mode != gModeNum;
}

void disconnect(GPIO_Data& pin) {
    pin.def_mode = gModeNum;
    unsetModes(pin, gModeNum);
    unsetFlags({&pin.def_dir, &pin.use_din, &pin.use_dout, &pin.inv});
}

// Unlike on the GPIO pages, a pin keeps its names and its direction without a GPIO mode.
void applyPinRules(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin) {
    if (row.isOrdinary()) {
        settleModes(pin, row, gModeNum);
    } else {
        // Its row offers no "NC", where a board that has not been edited yet still has it.
        pin.def_mode = 0;
        pin.UseMode_Arr[0] = 1;
    }
    giveDirection(pin);
    allowDefaultDirection(pin);
    clearIfUnset({&pin.inv, &pin.out_high});
    settlePullSelect(pin, fig);
    if (!isConnected(pin))
        disconnect(pin);
}

// The first of the pin's names that equals this one, or null.
std::string* findName(GPIO_Data& pin, const std::string& name) {
    for (int slot = 0; slot < kNameSlots; ++slot) {
        if (varName(pin, slot) == name)
            return &varName(pin, slot);
    }
    return nullptr;
}

// A free pin that is named takes the first of its modes that is a GPIO, if it has one.
void useGpioMode(const MyCStringArray& row, GPIO_Data& pin) {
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

}  // namespace

GpioAssignment::GpioAssignment(CDialog& parent, int id, Rect rect, const FigData& fig, DrvData& drv,
                               const WizardData& wizard)
    : Table(parent, id, rect),
      m_fig(fig),
      m_pins(drv.m_gpio_vec),
      m_names(wizard.m_slec_GpioName_vec),
      m_presets(wizard.m_module_data.at(wizard.int_wiz_mode_idx).m_gpio_pro_vec) {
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

std::function<Cell(int row)> GpioAssignment::whenAssigned(PinCell cell) const {
    return [this, pinCell = std::move(cell)](int row) {
        const auto number = pinOf(row);
        return number ? pinCell(m_pins[*number], *number) : Cell();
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
        return AfterEdit::Close;
    };
    return {.header = "GPIO Num", .width = 6, .cell = cell, .OnKillfocusEdit = store};
}

Column GpioAssignment::modeColumn() {
    Column column = modeHeading(8);
    column.cell = whenAssigned([this](const GPIO_Data& pin, int number) {
        return Cell::choice(m_fig.m_gpio[number].str_arr, pin.def_mode, kModeDropHeight);
    });
    column.OnComboSelection = [this](int row, const Option& mode) { pickMode(row, mode.index); };
    return column;
}

Column GpioAssignment::modeFlagColumn(int mode) {
    Column column = modeFlagHeading(mode, 4);
    column.cell = whenAssigned(
        [mode](const GPIO_Data& pin, int) { return Cell::check(pin.UseMode_Arr.at(mode)); });
    column.OnCheckboxClicked = [this, mode](int row, bool checked) {
        change(row, [&](GPIO_Data& pin) { pin.UseMode_Arr.at(mode) = checked; });
    };
    return column;
}

Column GpioAssignment::flagColumn(const PinFlag& flag, Width width) {
    const auto field = flag.field;
    const auto cell = [field](const GPIO_Data& pin, int) { return Cell::check(pin.*field); };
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
    column.cell = whenAssigned([this](const GPIO_Data& pin, int number) {
        return Cell::check(pin.pull, textAt(m_fig.m_gpio_pull, number));
    });
    return column;
}

Column GpioAssignment::directionColumn(Width width) {
    Column column = directionHeading(width);
    column.cell = whenAssigned([](const GPIO_Data& pin, int) {
        return isConnected(pin) ? Cell::choice(kDirections, pin.def_dir, countOf(kDirections))
                                : Cell();
    });
    column.OnComboSelection = [this](int row, const Option& direction) {
        change(row, [&](GPIO_Data& pin) { pin.def_dir = direction.index; });
    };
    return column;
}

Column GpioAssignment::uemColumn(Width width) {
    Column column = uemHeading(width);
    column.cell = whenAssigned([this](const GPIO_Data& pin, int number) {
        return keepsUem(number) ? Cell::edit(pin.uem) : Cell::label(pin.uem);
    });
    column.OnKillfocusEdit = [this](int row, const std::string& text) {
        m_pins[pinOf(row).value()].uem = text;
        return AfterEdit::Close;
    };
    return column;
}

// Edits -------------------------------------------------------------------------------------------

int GpioAssignment::pinCount() const {
    return std::min(countOf(m_pins), countOf(m_fig.m_gpio));
}

std::optional<int> GpioAssignment::pinOf(int row) const {
    for (int number = 0; number < pinCount(); ++number) {
        if (m_pins[number].carries(m_names[row]))
            return number;
    }
    return std::nullopt;
}

void GpioAssignment::typeNumber(int row, const std::string& text) {
    const int number = leadingInt(text);
    if (text.empty())
        release(row);
    else if (!isDecimal(text) || number >= pinCount())
        MessageBox(rangeMessage(0, pinCount() - 1));
    else if (number != pinOf(row))
        assign(row, number);
}

void GpioAssignment::assign(int row, int number) {
    GPIO_Data& pin = m_pins[number];
    const std::string& name = m_names[row];
    const bool inUse = isConnected(pin);
    if (inUse && !confirmReuse())
        return;
    std::string* slot = findName(pin, pin.carries(name) ? name : "");
    if (!slot) {
        MessageBox("this pin number already has 3 varname!");
        return;
    }
    const bool keptUem = keepsUem(number);
    release(row);
    *slot = name;
    if (!inUse)
        useGpioMode(m_fig.m_gpio[number], pin);
    applyPreset(pin, m_presets, name);
    applyPinRules(m_fig, m_fig.m_gpio[number], pin);
    warnIfDropped(number, name, true, keptUem);
}

GPIO_Data GpioAssignment::asTheGpioPageKeeps(int number, GPIO_Data pin) const {
    const auto rules =
        kGetsCompactGpioPage.matches(m_fig.m_chip_str) ? applyCompactRowRules : applyGpioRowRules;
    // The first look may keep what the second drops, once the first has taken the pin's modes.
    rules(m_fig, number, pin);
    rules(m_fig, number, pin);
    return pin;
}

bool GpioAssignment::keepsName(int number, const std::string& name) const {
    return asTheGpioPageKeeps(number, m_pins[number]).carries(name);
}

bool GpioAssignment::keepsUem(int number) const {
    GPIO_Data pin = m_pins[number];
    pin.uem = "UEM";
    return asTheGpioPageKeeps(number, pin).uem == pin.uem;
}

void GpioAssignment::warnIfDropped(int number, const std::string& name, bool keptName,
                                   bool keptUem) const {
    const GPIO_Data& pin = m_pins[number];
    std::string dropped;
    if (keptName && !keepsName(number, name))
        dropped = "its name " + name;
    if (keptUem && !pin.uem.empty() && !keepsUem(number))
        dropped += (dropped.empty() ? "its UEM name " : " and its UEM name ") + pin.uem;
    if (!dropped.empty()) {
        MessageBox(
            formatText("GPIO%d is not used as a GPIO, so the GPIO page drops %s "
                       "unless a GPIO mode is chosen!",
                       number, dropped.c_str()));
    }
}

void GpioAssignment::release(int row) {
    const auto number = pinOf(row);
    if (!number)
        return;
    GPIO_Data& pin = m_pins[*number];
    findName(pin, m_names[row])->clear();
    if (pin.hasName())
        return;
    disconnect(pin);
    pin.uem.clear();
    pin.pull = pin.pull_sel_high = pin.out_high = 0;
}

void GpioAssignment::pickMode(int row, int mode) {
    change(row, [&](GPIO_Data& pin) {
        // A pin at "NC" cannot hold a direction, so that half of its preset has had to wait.
        if (!isConnected(pin)) {
            GPIO_Data preset = pin;
            applyPreset(preset, m_presets, m_names[row]);
            pin.def_dir = preset.def_dir;
            pin.use_din = preset.use_din;
            pin.use_dout = preset.use_dout;
            pin.inv = preset.inv;
        }
        pin.def_mode = mode;
    });
}

void GpioAssignment::change(int row, const std::function<void(GPIO_Data& pin)>& edit) {
    const int number = pinOf(row).value();
    const std::string& name = m_names[row];
    const bool keptName = keepsName(number, name);
    const bool keptUem = keepsUem(number);
    edit(m_pins[number]);
    applyPinRules(m_fig, m_fig.m_gpio[number], m_pins[number]);
    warnIfDropped(number, name, keptName, keptUem);
}

}  // namespace vorpin
