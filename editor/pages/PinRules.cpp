/*
 * Reads mode names of the form "2:KROW3" and, by what they say, settles, names and compares pin
 * records. The functions keep no state of their own: they work on the record, rows or chip
 * description handed to them. The row rules call them in a fixed order: settleModes first, then
 * mayUseFunction, which relies on its result, then giveDirection and last allowDefaultDirection. A
 * flag has three states throughout: kUnset where the setting does not apply to the pin, otherwise
 * 0 or 1.
 */
#include "editor/pages/PinRules.h"

#include <algorithm>
#include <unordered_map>

#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr std::string_view kDigits = "0123456789";

// What two conflicting mode names have in common; empty for one that any number of pins can have.
std::string_view functionOf(std::string_view modeName) {
    if (modeName == kNotConnected || modeName == kEsigMode || isEmptyMode(modeName))
        return {};
    // The colon stays, so "2:KROW3" and "5:KROW3" both give ":KROW3" and conflict. A name of
    // digits alone finds nothing, and std::min then makes the result empty where substr would
    // throw.
    return modeName.substr(std::min(modeName.find_first_not_of(kDigits), modeName.size()));
}

template <class Record>
bool anyCarries(const std::vector<Record>& records, const std::string& name) {
    // An empty name would match every record with a free slot, so nameInUseMessage sorts out blank
    // options first.
    return std::any_of(records.begin(), records.end(), [&](const Record& record) {
        return record.name1 == name || record.name2 == name || record.name3 == name;
    });
}

// The block's name in messages when one of its pins has the variable name, else null.
const char* blockIfCarrying(const DrvData& drv, PinBlock block, const std::string& name) {
    switch (block) {
    case PinBlock::Gpio:
        return anyCarries(drv.m_gpio_vec, name) ? "GPIO" : nullptr;
    case PinBlock::Gpo:
        return anyCarries(drv.m_gpo_vec, name) ? "GPO" : nullptr;
    case PinBlock::PmicGpio:
        return anyCarries(drv.m_gpiopmic_vec, name) ? "GPIO_EXT" : nullptr;
    case PinBlock::ADie:
        return anyCarries(drv.m_ADieGpio_vec, name) ? "A Die GPIO" : nullptr;
    }
    return nullptr;
}

// "gpio_keypad_row3_pin" for "2:KROW3", and for the bare "KROW3" of a pin that has only one mode.
std::string keypadPinName(std::string_view modeName) {
    // Without a colon, npos + 1 wraps round to 0 and the whole name is kept.
    const std::string_view line = modeName.substr(modeName.find(':') + 1);
    return "gpio_keypad_" + toLower(cut(line, 1).substr(0, 4)) + "_pin";
}

}  // namespace

bool isEmptyMode(std::string_view modeName) {
    // The first character that is no digit must be the closing colon: "3:" is empty, "3:A:" is
    // not, and neither is an empty string.
    return modeName.ends_with(':') && modeName.find_first_not_of(kDigits) == modeName.size() - 1;
}

// Needs digits and then a colon: "2:KROW3" gives "KROW3", while a bare "KROW3" or "12" gives
// nothing.
std::string_view signalOf(std::string_view modeName) {
    const size_t colon = modeName.find_first_not_of(kDigits);
    if (colon == 0 || colon == std::string_view::npos || modeName[colon] != ':')
        return {};
    return modeName.substr(colon + 1);
}

// AUXADC counts here too, whatever the function's name says.
bool IsCsiDsiMode(std::string_view modeName) {
    return contains(modeName, "CSI_SUB") || contains(modeName, "DSI") ||
           contains(modeName, "AUXADC");
}

std::optional<int> findModeConflict(const Strings& modeNames, int pin, std::string_view modeName) {
    const std::string_view function = functionOf(modeName);
    if (function.empty())
        return std::nullopt;
    // With several conflicting pins, the lowest number is returned.
    for (int other = 0; other < countOf(modeNames); ++other) {
        if (other != pin && functionOf(modeNames[other]) == function)
            return other;
    }
    return std::nullopt;
}

// Only takes marks away; setting them is left to the caller. Once one of two pins leaves a shared
// function, its count falls to 1 and the other pin's mark goes as well.
void clearStaleModeMarks(std::vector<MyCStringArray>& rows, const Strings& modeNames) {
    std::unordered_map<std::string_view, int> users;
    for (const std::string& name : modeNames)
        ++users[functionOf(name)];
    for (int pin = 0; pin < countOf(rows); ++pin) {
        const std::string_view function = functionOf(textAt(modeNames, pin));
        if (function.empty() || users[function] < 2)
            rows[pin].IS_dupliMode = 0;
    }
}

// A 0 or 1 that was already chosen survives, so repeated calls change nothing more.
void clearIfUnset(std::initializer_list<int*> flags) {
    for (int* flag : flags) {
        if (*flag == kUnset)
            *flag = 0;
    }
}

void unsetFlags(std::initializer_list<int*> flags) {
    for (int* flag : flags)
        *flag = kUnset;
}

void unsetModes(GPIO_Data& pin, int modeCount) {
    for (int mode = 0; mode < modeCount; ++mode)
        pin.UseMode_Arr.at(mode) = kUnset;
}

void settleModes(GPIO_Data& pin, const MyCStringArray& row, int modeCount) {
    // modeCount itself stands for "not connected". With eight modes, a default of 2 whose text is
    // "2:" becomes 8. This must come before the loop, which allows the default mode and would
    // otherwise work with the old one.
    if (!hasIndex(row.str_arr, pin.def_mode) || isEmptyMode(row.str_arr[pin.def_mode]))
        pin.def_mode = modeCount;
    for (int mode = 0; mode < modeCount; ++mode) {
        int& allowed = pin.UseMode_Arr.at(mode);
        if (isEmptyMode(textAt(row.str_arr, mode)))
            allowed = kUnset;
        else if (mode == pin.def_mode)
            allowed = 1;
        else
            clearIfUnset({&allowed});
    }
}

bool mayUseFunction(const GPIO_Data& pin, const MyCStringArray& row, int modeCount,
                    std::string_view word) {
    for (int mode = 0; mode < modeCount; ++mode) {
        // The word may stand anywhere in the name, so "GPI" also finds "GPIO".
        if (pin.UseMode_Arr.at(mode) == 1 && contains(textAt(row.str_arr, mode), word))
            return true;
    }
    return false;
}

void giveDirection(GPIO_Data& pin) {
    if (pin.def_dir == kUnset)
        pin.def_dir = kDirOut;
    clearIfUnset({&pin.use_din, &pin.use_dout});
}

// Adds the permission that the default direction needs and leaves the opposite one alone; an unset
// direction adds none.
void allowDefaultDirection(GPIO_Data& pin) {
    if (pin.def_dir == kDirIn)
        pin.use_din = 1;
    if (pin.def_dir == kDirOut)
        pin.use_dout = 1;
}

void settlePullSelect(GPIO_Data& pin, const FigData& fig) {
    if (fig.m_bgpio_pull_sel_high)
        clearIfUnset({&pin.pull_sel_high});
    else
        pin.pull_sel_high = kUnset;
}

std::string storedName(const std::string& option) {
    return option == kBlank ? "" : option;
}

// The reference leads into the chip description, so a name added through it is there for every
// user of that list.
Strings& chipVarNames(FigData& fig, int slot) {
    return slot == 0   ? fig.m_gpio_name1_var
           : slot == 1 ? fig.m_gpio_name2_var
                       : fig.m_gpio_name3_var;
}

// Blocks are searched in the order given and the first hit is reported. No row is left out, so ask
// before storing the name in a record, or it finds itself.
std::string nameInUseMessage(const DrvData& drv, const std::vector<PinBlock>& blocks,
                             const std::string& option) {
    if (storedName(option).empty())
        return {};
    for (const PinBlock block : blocks) {
        if (const char* blockName = blockIfCarrying(drv, block, option))
            return formatText("The var name is used in some %s!", blockName);
    }
    return {};
}

void applyPreset(GPIO_Data& pin, const std::vector<GPIO_PinSetting>& presets,
                 const std::string& name) {
    // The first entry with the name wins; without one the pin stays as it is. Modes and names are
    // never touched.
    const auto preset = std::find_if(presets.begin(), presets.end(),
                                     [&](const auto& entry) { return entry.var_name == name; });
    if (preset == presets.end())
        return;
    pin.pull = preset->pull;
    pin.pull_sel_high = preset->pull_sel_high;
    pin.def_dir = preset->def_dir;
    pin.use_din = preset->use_din;
    pin.use_dout = preset->use_dout;
    pin.inv = preset->inv;
    pin.out_high = preset->out_high;
}

std::optional<std::string> signalOwnedName(const FigData& fig, std::string_view modeName) {
    const std::string signal(signalOf(modeName));
    const auto entry = fig.m_signal_needtoset_map.find(signal);
    if (signal.empty() || entry == fig.m_signal_needtoset_map.end())
        return std::nullopt;
    return entry->second;
}

// A name owned by the signal goes before a keypad name and empties the other slots; a keypad name
// replaces only the first.
bool nameAfterMode(GPIO_Data& pin, const FigData& fig, std::string_view modeName) {
    if (const auto name = signalOwnedName(fig, modeName)) {
        clearNames(pin);
        pin.name1 = *name;
    } else if (!isAndroidPhone && (contains(modeName, "KCOL") || contains(modeName, "KROW"))) {
        pin.name1 = keypadPinName(modeName);
    } else {
        return false;
    }
    // The row rules drop the names of a pin that may use no GPIO mode. Where mode 0 is the GPIO
    // one, allowing it lets the new name last.
    pin.UseMode_Arr[0] = 1;
    return true;
}

}  // namespace vorpin
