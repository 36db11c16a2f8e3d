#include "editor/pages/PinRowRules.h"

#include <algorithm>

#include "core/model/ChipPins.h"
#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "editor/pages/PinRules.h"

namespace vorpin {
namespace {

using Direction = PinOffer::Direction;

constexpr PinOffer kGpioOffer{.direction = Direction::InOrOut, .names = true};

// One table's rules. With `keepsNames` the pin keeps its names and its UEM name also where it may
// use no GPIO mode, and nothing else changes.
using TableRules = PinOffer (*)(const FigData& fig, int number, GPIO_Data& pin, bool keepsNames);

// The table's mode count, whether the pin's row has a GPIO mode among those modes, and how many
// default modes its row names.
struct GpioModes {
    int count;
    bool offered;
    int named;
};

bool offersFunction(const MyCStringArray& row, int modeCount, std::string_view word) {
    for (int mode = 0; mode < modeCount; ++mode) {
        const std::string_view name = textAt(row.str_arr, mode);
        if (!isEmptyMode(name) && contains(name, word))
            return true;
    }
    return false;
}

// A pin loses its names and its UEM name when it may use no GPIO mode. A look takes every mode from
// a pin at "NC", from an interrupt line and from the pin that its chip keeps in mode 1, and with
// them the GPIO mode for which it kept the names, so the look after it would find none. A record
// that such a look may have left keeps them: its row has a GPIO mode, none of its modes is merely
// not allowed, and the rules would leave it as it is but for the names. Any other record follows
// the rules.
bool mayShowWhatALookKept(const FigData& fig, int number, const GPIO_Data& pin, TableRules rules,
                          GpioModes modes) {
    const auto flags = pin.UseMode_Arr.begin();
    if (!modes.offered || std::find(flags, flags + modes.count, 0) != flags + modes.count)
        return false;
    GPIO_Data looked = pin;
    rules(fig, number, looked, true);
    return looked == pin;
}

// The rules as a refresh of the row applies them.
PinOffer settleRow(const FigData& fig, int number, GPIO_Data& pin, TableRules rules,
                   GpioModes modes) {
    const GPIO_Data before = pin;
    PinOffer offer = rules(fig, number, pin, false);
    if (mayShowWhatALookKept(fig, number, before, rules, modes))
        pin = before;
    return offer;
}

// Whether the next look keeps what was given to the record `given`, as `kept` finds it after that
// look.
template <class Kept>
bool nextLookKeeps(const FigData& fig, int number, GPIO_Data given, TableRules rules,
                   GpioModes modes, const Kept& kept) {
    settleRow(fig, number, given, rules, modes);
    return kept(given);
}

bool sameNames(const GPIO_Data& one, const GPIO_Data& other) {
    for (int slot = 0; slot < kNameSlots; ++slot) {
        if (varName(one, slot) != varName(other, slot))
            return false;
    }
    return true;
}

// The check boxes whose click the rules would undo at once.
std::uint64_t boxesLockedByRules(const FigData& fig, int number, const GPIO_Data& pin,
                                 TableRules rules, GpioModes modes) {
    std::uint64_t locked = 0;
    for (int box = 0; box < kMaxModeCount + countOf(kBoxFlags); ++box) {
        GPIO_Data clicked = pin;
        const int state = pinBox(clicked, box);
        if ((box < kMaxModeCount && box >= modes.count) || (state != 0 && state != 1))
            continue;
        pinBox(clicked, box) = 1 - state;
        if (nextLookKeeps(fig, number, clicked, rules, modes,
                          [&](GPIO_Data& next) { return pinBox(next, box) == state; }))
            locked |= std::uint64_t{1} << box;
    }
    return locked;
}

// The default modes that the rules would at once replace by another.
std::uint64_t modesUnkeptByRules(const FigData& fig, int number, const GPIO_Data& pin,
                                 TableRules rules, GpioModes modes) {
    std::uint64_t unkept = 0;
    for (int mode = 0; mode < std::min(modes.named, 64); ++mode) {
        GPIO_Data picked = pin;
        picked.def_mode = mode;
        if (mode != pin.def_mode &&
            !nextLookKeeps(fig, number, picked, rules, modes,
                           [&](const GPIO_Data& next) { return next.def_mode == mode; }))
            unkept |= std::uint64_t{1} << mode;
    }
    return unkept;
}

PinOffer applyKeepingWhatALookKept(const FigData& fig, int number, GPIO_Data& pin, TableRules rules,
                                   GpioModes modes) {
    PinOffer offer = settleRow(fig, number, pin, rules, modes);
    // Whether a UEM name that is typed now, names that are picked now and clicks survive the next
    // look.
    GPIO_Data typed = pin;
    typed.uem = "UEM";
    offer.keepsUem = nextLookKeeps(fig, number, typed, rules, modes,
                                   [&](const GPIO_Data& next) { return next.uem == typed.uem; });
    GPIO_Data named = pin;
    for (int slot = 0; slot < kNameSlots; ++slot)
        varName(named, slot) = "NAME";
    offer.names =
        offer.names && nextLookKeeps(fig, number, named, rules, modes,
                                     [&](const GPIO_Data& next) { return sameNames(next, named); });
    offer.lockedBoxes = boxesLockedByRules(fig, number, pin, rules, modes);
    offer.unkeptModes = modesUnkeptByRules(fig, number, pin, rules, modes);
    return offer;
}

void copyNames(const GPIO_Data& from, GPIO_Data& to) {
    for (int slot = 0; slot < kNameSlots; ++slot)
        varName(to, slot) = varName(from, slot);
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
        return {.names = true};
    clearNames(pin);
    pin.uem.clear();
    return {};
}

// The compact and the PMIC table. Whether a pin at "NC" keeps its pull is for the caller to decide.
PinOffer settlePin(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin, bool keepsNames) {
    if (!row.isOrdinary())
        return settleSingleModePin(fig, row, pin);
    startOrdinaryPin(fig, row, pin);
    const PinOffer offer =
        settleGpioUse(pin, mayUseFunction(pin, row, gModeNum, "GPIO"), keepsNames);
    if (pin.def_mode != gModeNum) {
        allowDefaultDirection(pin);
        return offer;
    }
    unsetModes(pin, gModeNum);
    unsetDirectionAndLevel(pin);
    clearNames(pin);
    return {};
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

// An input-only pin is a GPIO also in mode 1.
bool offersInputOnlyGpio(const MyCStringArray& row) {
    return offersFunction(row, gModeNum, "GPI") || !isEmptyMode(textAt(row.str_arr, 1));
}

PinOffer settleInputOnlyPin(const FigData& fig, const MyCStringArray& row, GPIO_Data& pin,
                            bool keepsNames) {
    const bool isGpio = mayUseFunction(pin, row, gModeNum, "GPI") || pin.UseMode_Arr[1] == 1;
    PinOffer offer = settleGpioUse(pin, isGpio, keepsNames);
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

PinOffer settleTwoWayPin(const FigData& fig, int number, GPIO_Data& pin, bool keepsNames) {
    const MyCStringArray& row = fig.m_gpio[number];
    const bool isGpio = mayUseFunction(pin, row, gModeNum, "GPIO");
    PinOffer offer =
        settleGpioUse(pin, isGpio, keepsNames || kNamesEveryPin.matches(fig.m_chip_str));
    if (isGpio && kPinsWithoutLevels.matches(fig.m_chip_str, number))
        unsetFlags({&pin.pull_sel_high, &pin.out_high});
    offer.firstNameOwned = !kHasAnalogDie.matches(fig.m_chip_str) && ownsFirstName(fig, row, pin);
    return offer;
}

PinOffer settleOrdinaryGpio(const FigData& fig, int number, GPIO_Data& pin, bool keepsNames) {
    const MyCStringArray& row = fig.m_gpio[number];
    startOrdinaryPin(fig, row, pin);
    if (hasResistors(fig, number))
        clearIfUnset({&pin.R0, &pin.R1});
    PinOffer offer = kInputOnlyPins.matches(fig.m_chip_str, number)
                         ? settleInputOnlyPin(fig, row, pin, keepsNames)
                         : settleTwoWayPin(fig, number, pin, keepsNames);
    if (isFunctionOnly(fig.m_chip_str, row, pin.def_mode)) {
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

PinOffer gpioRowRules(const FigData& fig, int number, GPIO_Data& pin, bool keepsNames) {
    const std::string& chip = fig.m_chip_str;
    const MyCStringArray& row = fig.m_gpio[number];
    PinOffer offer = row.isOrdinary() ? settleOrdinaryGpio(fig, number, pin, keepsNames)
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

PinOffer compactRowRules(const FigData& fig, int number, GPIO_Data& pin, bool keepsNames) {
    const MyCStringArray& row = fig.m_gpio[number];
    // A pin that can be no interrupt line keeps the settings that an interrupt line would lose.
    if (!canBeInterrupt(fig, number))
        pin.eint_mode = kUnset;
    const GPIO_Data named = pin;
    PinOffer offer = settlePin(fig, row, pin, keepsNames);
    if (row.isOrdinary()) {
        clearIfUnset({&pin.eint_mode});
        if (pin.def_mode == gModeNum && pin.eint_mode == 0)
            unsetPull(pin);
    }
    if (pin.eint_mode == 1) {
        offer = useAsInterrupt(pin);
        // Also where it passed through "NC", as a line whose mode 0 is empty does.
        if (keepsNames)
            copyNames(named, pin);
    }
    offer.firstNameOwned = ownsFirstName(fig, row, pin);
    applyCompactChipRules(fig, number, pin, offer);
    return offer;
}

PinOffer pmicGpioRowRules(const FigData& fig, int number, GPIO_Data& pin, bool keepsNames) {
    if (isReservedPmicPin(fig.m_chip_str, number)) {
        pin.def_mode = 1;
        pin.pull = 1;
        pin.pull_sel_high = kPulledUpPmicPins.matches(fig.m_chip_str, number);
        pin.name1.clear();
        return {.mode = PinOffer::Mode::AlwaysMode1, .reserved = true};
    }
    const PinOffer offer = settlePin(fig, fig.m_gpiopmic[number], pin, keepsNames);
    if (pin.def_mode == gModeNum)
        unsetPull(pin);
    return offer;
}

PinOffer gpoRowRules(const FigData& fig, int number, GPIO_Data& pin, bool keepsNames) {
    const MyCStringArray& row = fig.m_gpo[number];
    settleModes(pin, row, kGpoModeCount);
    clearIfUnset({&pin.out_high});
    const bool isGpo = mayUseFunction(pin, row, kGpoModeCount, "GPO");
    const bool connected = pin.def_mode != kGpoModeCount;
    if (isGpo && connected)
        return {.names = true};
    if (!isGpo && !keepsNames)
        pin.uem.clear();
    if (!connected)
        unsetModes(pin, kGpoModeCount);
    // The third name has always survived this.
    pin.name1.clear();
    pin.name2.clear();
    return {};
}

}  // namespace

int flagBox(int GPIO_Data::*flag) {
    return kMaxModeCount +
           static_cast<int>(std::find(std::begin(kBoxFlags), std::end(kBoxFlags), flag) -
                            std::begin(kBoxFlags));
}

int& pinBox(GPIO_Data& pin, int box) {
    return box < kMaxModeCount ? pin.UseMode_Arr.at(box) : pin.*kBoxFlags[box - kMaxModeCount];
}

PinOffer applyGpioRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpio[number];
    const bool offered = kInputOnlyPins.matches(fig.m_chip_str, number)
                             ? offersInputOnlyGpio(row)
                             : offersFunction(row, gModeNum, "GPIO");
    return applyKeepingWhatALookKept(fig, number, pin, gpioRowRules,
                                     {gModeNum, offered, countOf(row.str_arr)});
}

PinOffer applyCompactRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpio[number];
    const bool offered = offersFunction(row, gModeNum, "GPIO");
    return applyKeepingWhatALookKept(fig, number, pin, compactRowRules,
                                     {gModeNum, offered, countOf(row.str_arr)});
}

PinOffer applyPmicGpioRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpiopmic[number];
    const bool offered = offersFunction(row, gModeNum, "GPIO");
    return applyKeepingWhatALookKept(fig, number, pin, pmicGpioRowRules,
                                     {gModeNum, offered, countOf(row.str_arr)});
}

PinOffer applyGpoRowRules(const FigData& fig, int number, GPIO_Data& pin) {
    const MyCStringArray& row = fig.m_gpo[number];
    const bool offered = offersFunction(row, kGpoModeCount, "GPO");
    return applyKeepingWhatALookKept(fig, number, pin, gpoRowRules,
                                     {kGpoModeCount, offered, countOf(row.str_arr)});
}

RowRules gpioPageRules(const FigData& fig) {
    return kGetsCompactGpioPage.matches(fig.m_chip_str) ? applyCompactRowRules : applyGpioRowRules;
}

PinOffer settleRow(const FigData& fig, int number, GPIO_Data& pin, RowRules rules) {
    // The first look may keep what the second drops, once the first has taken the pin's modes.
    rules(fig, number, pin);
    return rules(fig, number, pin);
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
