#pragma once

// Each pin table's rules for one row. They bring the pin's record in line with its type, its
// default mode and its chip, and say what the row then offers. None of them needs a window.

#include <cstdint>

#include "core/model/DrvData.h"

namespace vorpin {

// What a row offers, as far as the pin's record does not say it.
struct PinOffer {
    enum class Mode { Choice, Locked, AlwaysMode1 };
    enum class Direction { Locked, InOrOut, InOnly };

    Mode mode = Mode::Choice;
    Direction direction = Direction::Locked;
    bool names = false;
    bool firstNameOwned = false;  // It belongs to the default mode's signal.
    bool modeBoxes = true;
    bool pullSelectBox = true;
    bool smtBox = true;
    bool reserved = false;          // Nothing but the default mode is shown.
    bool keepsUem = false;          // The next look keeps a UEM name that the pin is given now.
    std::uint64_t lockedBoxes = 0;  // Each a bit of pinBox(): a click the next look would undo.
    std::uint64_t unkeptModes = 0;  // Each a bit of a mode that the next look would not keep.

    bool locks(int box) const { return lockedBoxes >> box & 1; }
    bool keepsMode(int number) const { return !(unkeptModes >> number & 1); }
};

// The check boxes of a pin row: first one for each mode, then one for each of these flags.
inline constexpr int GPIO_Data::*kBoxFlags[] = {
    &GPIO_Data::pull, &GPIO_Data::pull_sel_high, &GPIO_Data::use_din,   &GPIO_Data::use_dout,
    &GPIO_Data::inv,  &GPIO_Data::out_high,      &GPIO_Data::eint_mode, &GPIO_Data::nSMTGroup};

int flagBox(int GPIO_Data::*flag);
int& pinBox(GPIO_Data& pin, int box);

// In each of these, `number` is a pin that the chip description has a row for.

PinOffer applyGpioRowRules(const FigData& fig, int number, GPIO_Data& pin);
PinOffer applyCompactRowRules(const FigData& fig, int number, GPIO_Data& pin);
PinOffer applyPmicGpioRowRules(const FigData& fig, int number, GPIO_Data& pin);
PinOffer applyGpoRowRules(const FigData& fig, int number, GPIO_Data& pin);

using RowRules = PinOffer (*)(const FigData& fig, int number, GPIO_Data& pin);

// The row rules of the GPIO page that the chip gets.
RowRules gpioPageRules(const FigData& fig);

// A table's rules, as often as it takes for the record to be what the table's next look leaves it.
// For a record that the table has not shown since it was changed.
PinOffer settleRow(const FigData& fig, int number, GPIO_Data& pin, RowRules rules);

// Whether a board of this chip family has no PMIC GPIOs when it has this PMIC part.
bool pmicLocksGpios(std::string_view family, std::string_view pmicId);

// Disconnects every PMIC GPIO that can be disconnected, and forgets its settings.
void resetPmicGpios(const FigData& fig, DrvData& drv);

}  // namespace vorpin
