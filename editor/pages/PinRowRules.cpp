#include "editor/pages/PinRowRules.h"

#include <algorithm>

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "editor/pages/PinRules.h"

namespace vorpin {
namespace {

using Direction = PinOffer::Direction;

constexpr PinOffer kGpioOffer{.direction = Direction::InOrOut, .names = true, .keepsUem = true};

// A pin loses its UEM name, and on the compact table an interrupt line its variable names too, when
// it has no GPIO mode that it may use. A look takes every mode from a pin at "NC" and from an
// interrupt line, and every mode but 1 from the pin that its chip keeps in mode 1, so the look
// after it would find no GPIO mode even where the first one found one. A record that shows what a
// look left therefore keeps what that look left it, and what was typed since; a record with mode
// flags of 0 and 1 has not had a look yet, and follows the rules.
struct LookLeft {
    bool names = false;
    bool uem = false;
};

void keep(const LookLeft& left, const GPIO_Data& before, GPIO_Data& pin) {
    if (left.uem)
        pin.uem = before.uem;
    if (!left.names)
        return;
    for (int slot = 0; slot < kNameSlots; ++slot)
        varName(pin, slot) = varName(before, slot);
}

// Shared by the tables ----------------------------------------------------------------------------

void unsetPull(GPIO_Data& pin) {
    unsetFlags({&pin.pull, &pin.pull_sel_high});
}

void unsetDirectionAndLevel(GPIO_Data& pin) {
    unsetFlags({&pin.def_dir, &pin.use_din, &pin.use_dout, &pin.inv, &pin.out_high});
}

// For a pin that a dedicated function has taken over.
void ClearRow(GPIO_Data& pin, PinOffer& offer) {
    unsetDirectionAndLevel(pin);
    unsetPull(pin);
    clearNames(pin);
    offer.direction = Direction::Locked;
    offer.names = false;
}

// A MODEGPIO pin is always a GPIO, a NONGPIO pin never.
PinOffer settleSingleModePin(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin) {
    pin.def_mode = 0;
    unsetModes(pin, gModeNum);
    settlePullSelect(pin, fig);
    if (row.gpio_type == kNonGpioRow) {
        unsetDirectionAndLevel(pin);
        clearNames(pin);
        return {.keepsUem = true};
    }
    clearIfUnset({&pin.inv, &pin.out_high});
    giveDirection(pin);
    allowDefaultDirection(pin);
    return kGpioOffer;
}

void startOrdinaryPin(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin) {
    settleModes(pin, row, gModeNum);
    clearIfUnset({&pin.pull, &pin.out_high, &pin.inv});
    settlePullSelect(pin, fig);
}

PinOffer settleGpioUse(GPIO_Data& pin, bool isGpio, bool keepsNames = false) {
    if (isGpio) {
        giveDirection(pin);
        return kGpioOffer;
    }
    unsetFlags({&pin.def_dir, &pin.use_din, &pin.use_dout});
    if (keepsNames)
        return kGpioOffer;
    clearNames(pin);
    pin.uem.clear();
    return {};
}

bool isLookedAtNc(const GPIO_Data& pin, int modeCount) {
    return pin.def_mode == modeCount && modesTaken(pin, modeCount);
}

// The compact and the PMIC table. Whether a pin at "NC" keeps its pull is for the caller to decide.
PinOffer settlePin(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin) {
    if (!row.isOrdinary())
        return settleSingleModePin(fig, row, pin);
    const GPIO_Data before = pin;
    startOrdinaryPin(fig, row, pin);
    const PinOffer offer = settleGpioUse(pin, mayUseFunction(pin, row, gModeNum, "GPIO"));
    if (pin.def_mode != gModeNum) {
        allowDefaultDirection(pin);
        return offer;
    }
    keep({.uem = isLookedAtNc(before, gModeNum)}, before, pin);
    unsetModes(pin, gModeNum);
    unsetDirectionAndLevel(pin);
    clearNames(pin);
    return {.keepsUem = true};
}

bool ownsFirstName(const FigData& fig, const MyCStringArray& row, const GPIO_Data& pin) {
    return signalOwnedName(fig, textAt(row.str_arr, pin.def_mode)).has_value();
}

// The GPIO table ----------------------------------------------------------------------------------

bool hasResistors(const FigData& fig, int number) {
    return std::any_of(fig.m_gpiospin_num.begin(), fig.m_gpiospin_num.end(),
                       [&](const std::string& entry) { return leadingInt(entry) == number; });
}

bool isFunctionOnly(std::string_view chip, const MyCStringArray& row, int mode) {
    if (mode != gModeNum + 1)
        return mode == gModeNum;
    return kHasEsigMode.matches(chip) ||
           (kHasAnalogMode.matches(chip) && IsCsiDsiMode(textAt(row.str_arr, mode)));
}

PinOffer settleInputOnlyPin(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin) {
    const bool isGpio = mayUseFunction(pin, row, gModeNum, "GPI") || pin.UseMode_Arr[1] == 1;
    PinOffer offer = settleGpioUse(pin, isGpio);
    offer.smtBox = false;
    pin.out_high = kUnset;
    if (pin.def_mode == 1) {
        for (int mode = 0; mode < gModeNum; ++mode) {
            if (signalOf(textAt(row.str_arr, mode)).starts_with("EINT"))
                pin.UseMode_Arr.at(mode) = kUnset;
        }
        unsetDirectionAndLevel(pin);
        unsetPull(pin);
        offer.direction = Direction::Locked;
        return offer;
    }
    if (isGpio) {
        pin.def_dir = kDirIn;
        pin.use_dout = kUnset;
        offer.direction = Direction::InOnly;
    }
    offer.firstNameOwned = ownsFirstName(fig, row, pin);
    return offer;
}

PinOffer settleTwoWayPin(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpio[number];
    const bool isGpio = mayUseFunction(pin, row, gModeNum, "GPIO");
    PinOffer offer = settleGpioUse(pin, isGpio, kNamesEveryPin.matches(fig.m_chip_str));
    if (isGpio && kPinsWithoutLevels.matches(fig.m_chip_str, number))
        unsetFlags({&pin.pull_sel_high, &pin.out_high});
    offer.firstNameOwned = !kHasAnalogDie.matches(fig.m_chip_str) && ownsFirstName(fig, row, pin);
    return offer;
}

PinOffer settleOrdinaryGpio(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpio[number];
    const GPIO_Data before = pin;
    // Like a pin at "NC", one in a mode that takes the pin's modes.
    const bool looked =
        isFunctionOnly(fig.m_chip_str, row, pin.def_mode) && modesTaken(pin, gModeNum);
    startOrdinaryPin(fig, row, pin);
    if (hasResistors(fig, number))
        clearIfUnset({&pin.R0, &pin.R1});
    PinOffer offer = kInputOnlyPins.matches(fig.m_chip_str, number)
                         ? settleInputOnlyPin(fig, row, pin)
                         : settleTwoWayPin(fig, number, pin);
    if (isFunctionOnly(fig.m_chip_str, row, pin.def_mode)) {
        keep({.uem = looked}, before, pin);
        unsetModes(pin, gModeNum);
        ClearRow(pin, offer);
        offer.keepsUem = true;
        if (kHasAnalogDie.matches(fig.m_chip_str))
            unsetFlags({&pin.R0, &pin.R1});
    }
    allowDefaultDirection(pin);
    return offer;
}

// The compact table -------------------------------------------------------------------------------

bool canBeInterrupt(const FigData& fig, int number) {
    return number < fig.m_eint_count && !matchesAny(kPinsWithoutEint, fig.m_chip_str, number);
}

PinOffer useAsInterrupt(GPIO_Data& pin) {
    unsetModes(pin, gModeNum);
    unsetDirectionAndLevel(pin);
    pin.def_mode = 0;
    pin.def_dir = kDirIn;
    return {.mode = PinOffer::Mode::Locked, .names = true, .keepsUem = true};
}

bool lacksPull(std::string_view chip, int number, int mode) {
    const auto applies = [&](const ChipPinsInMode& rule) {
        return rule.mode == mode && rule.where.matches(chip, number);
    };
    return kPinsWithoutPull.matches(chip, number) ||
           std::any_of(std::begin(kModesWithoutPull), std::end(kModesWithoutPull), applies);
}

void applyCompactGroupRules(std::string_view chip, int number, GPIO_Data& pin, PinOffer& offer) {
    const bool inputAsGpio = kMode1Groups5H46.matches(chip, number);
    if (pin.def_mode == 1 && (inputAsGpio || kMode1Groups5H26.matches(chip, number)))
        ClearRow(pin, offer);
    if (pin.def_mode == 0 && inputAsGpio) {
        pin.def_dir = kDirIn;
        pin.use_din = 1;
        pin.use_dout = kUnset;
        offer.direction = Direction::Locked;
    }
}

void applyCompactChipRules(const FigData& fig, int number, GPIO_Data& pin, PinOffer& offer) {
    const std::string& chip = fig.m_chip_str;
    if (lacksPull(chip, number, pin.def_mode))
        unsetPull(pin);
    if (kMode1OnlyPins.matches(chip, number)) {
        ClearRow(pin, offer);
        unsetModes(pin, kMaxModeCount);
        pin.UseMode_Arr[1] = 1;
        pin.def_mode = 1;
        offer.keepsUem = true;
    }
    applyCompactGroupRules(chip, number, pin, offer);
    if (!canBeInterrupt(fig, number))
        pin.eint_mode = kUnset;
    if (kPinsWithoutOutput.matches(chip, number))
        pin.use_dout = kUnset;
    offer.pullSelectBox = !kPinsWithoutPullSelect.matches(chip, number);
}

// The PMIC table ----------------------------------------------------------------------------------

bool isReservedPmicPin(std::string_view chip, int number) {
    return kLowReservedPmicPins.chips.matches(chip) ? kLowReservedPmicPins.pins.has(number)
                                                    : kReservedPmicPins.has(number);
}

}  // namespace

PinOffer applyGpioRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const std::string& chip = fig.m_chip_str;
    const MyCStringArray& row = fig.m_gpio[number];
    PinOffer offer = row.isOrdinary() ? settleOrdinaryGpio(fig, number, pin)
                                      : settleSingleModePin(fig, row, pin);
    if (pin.def_mode == 1 &&
        (kMode1Groups5H43.matches(chip, number) || kMode1Groups5H26.matches(chip, number))) {
        ClearRow(pin, offer);
        offer.modeBoxes = false;
    }
    if (kMissingPins.matches(chip, number)) {
        ClearRow(pin, offer);
        offer.mode = PinOffer::Mode::AlwaysMode1;
    }
    return offer;
}

// What the look before this one left the pin on the compact table, beyond what settlePin sees.
LookLeft lookLeft(const FigData& fig, const MyCStringArray& row, int number, const GPIO_Data& pin) {
    if (!row.isOrdinary())
        return {};
    if (pin.eint_mode == 1 && pin.def_mode == 0 && modesTaken(pin, gModeNum))
        return {.names = true, .uem = true};
    const bool inMode1 = kMode1OnlyPins.matches(fig.m_chip_str, number) && pin.def_mode == 1;
    return {.uem = inMode1 && modesTaken(pin, gModeNum, 1)};
}

PinOffer applyCompactRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpio[number];
    // A pin that can be no interrupt line keeps the settings that an interrupt line would lose.
    if (!canBeInterrupt(fig, number))
        pin.eint_mode = kUnset;
    const GPIO_Data before = pin;
    const LookLeft left = lookLeft(fig, row, number, pin);
    PinOffer offer = settlePin(fig, row, pin);
    if (row.isOrdinary()) {
        clearIfUnset({&pin.eint_mode});
        if (pin.def_mode == gModeNum && pin.eint_mode == 0)
            unsetPull(pin);
    }
    if (pin.eint_mode == 1)
        offer = useAsInterrupt(pin);
    keep(left, before, pin);
    offer.firstNameOwned = ownsFirstName(fig, row, pin);
    applyCompactChipRules(fig, number, pin, offer);
    return offer;
}

PinOffer applyPmicGpioRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    if (isReservedPmicPin(fig.m_chip_str, number)) {
        pin.def_mode = 1;
        pin.pull = 1;
        pin.pull_sel_high = kPulledUpPmicPins.matches(fig.m_chip_str, number);
        pin.name1.clear();
        return {.mode = PinOffer::Mode::AlwaysMode1, .reserved = true};
    }
    const PinOffer offer = settlePin(fig, fig.m_gpiopmic[number], pin);
    if (pin.def_mode == gModeNum)
        unsetPull(pin);
    return offer;
}

PinOffer applyGpoRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpo[number];
    // As on the other tables, with a GPO mode for a GPIO mode.
    const bool looked = isLookedAtNc(pin, kGpoModeCount);
    settleModes(pin, row, kGpoModeCount);
    clearIfUnset({&pin.out_high});
    const bool isGpo = mayUseFunction(pin, row, kGpoModeCount, "GPO");
    const bool connected = pin.def_mode != kGpoModeCount;
    if (isGpo && connected)
        return {.names = true, .keepsUem = true};
    if (!isGpo && !looked)
        pin.uem.clear();
    if (!connected)
        unsetModes(pin, kGpoModeCount);
    // The third name has always survived this.
    pin.name1.clear();
    pin.name2.clear();
    return {.keepsUem = !connected};
}

bool pmicLocksGpios(std::string_view family, std::string_view pmicId) {
    return kPmicCanLockGpios.matches(family) && contains(pmicId, kPmicWithoutGpios);
}

void resetPmicGpios(const FigData& fig, DrvData& drv) {
    for (int number = 0; number < countOf(drv.m_gpiopmic_vec); ++number) {
        GPIO_Data& pin = drv.m_gpiopmic_vec[number];
        if (pin.def_mode != gModeNum)
            pin = {};
        if (hasIndex(fig.m_gpiopmic, number))
            applyPmicGpioRowRules(fig, number, pin);
    }
}

}  // namespace vorpin
