#include "editor/pages/PinImport.h"

#include <limits>

#include "core/model/Lists.h"
#include "editor/pages/PinRules.h"

namespace vorpin {
namespace {

constexpr int kFirstRow = 1;
constexpr int kFirstColumn = 1;

// The pin's fields in the order of the numeric columns.
std::vector<int*> numericFields(GPIO_Data& pin, int modeCount) {
    std::vector<int*> fields{&pin.def_mode};
    for (int mode = 0; mode < modeCount; ++mode)
        fields.push_back(&pin.UseMode_Arr.at(mode));
    fields.insert(fields.end(), {&pin.pull, &pin.pull_sel_high, &pin.def_dir, &pin.use_din,
                                 &pin.use_dout, &pin.inv, &pin.out_high});
    return fields;
}

bool fitsInt(double number) {
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

bool importPin(const Worksheet& sheet, int row, int modeCount, GPIO_Data& pin) {
    int column = kFirstColumn;
    for (int* field : numericFields(pin, modeCount)) {
        const auto number = sheet.number(row, column++);
        if (!number || !fitsInt(*number))
            return false;
        *field = static_cast<int>(*number);
    }
    for (int slot = 0; slot < kNameSlots; ++slot) {
        const auto name = sheet.text(row, column++);
        if (!name)
            return false;
        varName(pin, slot) = *name;
    }
    return true;
}

}  // namespace

bool importPinSettings(const Worksheet& sheet, const FigData& fig, std::vector<GPIO_Data>& pins) {
    std::vector<GPIO_Data> imported = pins;
    for (int number = 0; number < countOf(imported) && hasIndex(fig.m_gpio, number); ++number) {
        GPIO_Data& pin = imported[number];
        const MyCStringArray& row = fig.m_gpio[number];
        if (!importPin(sheet, kFirstRow + number, fig.fig_gModeNum, pin) ||
            (row.isOrdinary() && !hasIndex(row.str_arr, pin.def_mode))) {
            return false;
        }
    }
    pins = std::move(imported);
    return true;
}

SheetArea pinSheetArea(const FigData& fig, int pinCount) {
    GPIO_Data pin;
    const int numericColumns = countOf(numericFields(pin, fig.fig_gModeNum));
    return {kFirstRow + pinCount, kFirstColumn + numericColumns + kNameSlots};
}

}  // namespace vorpin
