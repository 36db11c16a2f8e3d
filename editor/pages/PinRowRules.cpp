#include "editor/pages/PinRowRules.h"

#include <algorithm>

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "editor/pages/PinRules.h"

namespace vorpin {
namespace {

using Direction = PinOffer::Direction;

constexpr PinOffer kGpioOffer{.direction = Direction::InOrOut, .names = true};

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
        return {};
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

// The compact and the PMIC table. Whether a pin at "NC" keeps its pull is for the caller to decide.
// An interrupt line keeps its names whatever its modes, since it is given default mode 0 and no
// other.
PinOffer settlePin(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin,
                   bool isInterrupt = false) {
    if (!row.isOrdinary())
        return settleSingleModePin(fig, row, pin);
    startOrdinaryPin(fig, row, pin);
    const std::string uem = pin.uem;
    const PinOffer offer =
        settleGpioUse(pin, isInterrupt || mayUseFunction(pin, row, gModeNum, "GPIO"));
    if (pin.def_mode == gModeNum) {
        // It keeps its UEM name also once it has lost its modes, and with them its GPIO mode.
        pin.uem = uem;
        unsetModes(pin, gModeNum);
        unsetDirectionAndLevel(pin);
        if (!isInterrupt)
            clearNames(pin);
        return {};
    }
    allowDefaultDirection(pin);
    return offer;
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
    startOrdinaryPin(fig, row, pin);
    if (hasResistors(fig, number))
        clearIfUnset({&pin.R0, &pin.R1});
    const std::string uem = pin.uem;
    PinOffer offer = kInputOnlyPins.matches(fig.m_chip_str, number)
                         ? settleInputOnlyPin(fig, row, pin)
                         : settleTwoWayPin(fig, number, pin);
    if (isFunctionOnly(fig.m_chip_str, row, pin.def_mode)) {
        // It keeps its UEM name also once it has lost its modes, and with them its GPIO mode.
        pin.uem = uem;
        unsetModes(pin, gModeNum);
        ClearRow(pin, offer);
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
    return {.mode = PinOffer::Mode::Locked, .names = true};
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

PinOffer applyCompactRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpio[number];
    // A pin that can be no interrupt line keeps the settings that an interrupt line would lose.
    if (!canBeInterrupt(fig, number))
        pin.eint_mode = kUnset;
    const std::string uem = pin.uem;
    PinOffer offer = settlePin(fig, row, pin, pin.eint_mode == 1);
    if (row.isOrdinary()) {
        clearIfUnset({&pin.eint_mode});
        if (pin.def_mode == gModeNum && pin.eint_mode == 0)
            unsetPull(pin);
    }
    if (pin.eint_mode == 1)
        offer = useAsInterrupt(pin);
    offer.firstNameOwned = ownsFirstName(fig, row, pin);
    applyCompactChipRules(fig, number, pin, offer);
    // Like a pin at "NC", the pin that the chip keeps in mode 1 keeps its UEM name also once the
    // modes that allowed it are gone.
    if (kMode1OnlyPins.matches(fig.m_chip_str, number))
        pin.uem = uem;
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
    settleModes(pin, row, kGpoModeCount);
    clearIfUnset({&pin.out_high});
    const bool isGpo = mayUseFunction(pin, row, kGpoModeCount, "GPO");
    const bool connected = pin.def_mode != kGpoModeCount;
    if (isGpo && connected)
        return {.names = true};
    // A pin at "NC" keeps its UEM name also once it has lost its modes, and with them its GPO mode.
    if (!isGpo && connected)
        pin.uem.clear();
    if (!connected)
        unsetModes(pin, kGpoModeCount);
    // The third name has always survived this.
    pin.name1.clear();
    pin.name2.clear();
    return {};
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
