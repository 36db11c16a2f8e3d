#pragma once

// The rules that the pin tables and the wizard share. None of them needs a window.

#include <initializer_list>
#include <optional>

#include "core/model/DrvData.h"

namespace vorpin {

// Modes -------------------------------------------------------------------------------------------

inline constexpr char kEsigMode[] = "ESIG";

// Whether the name is a bare "3:", a mode that the pin lacks.
bool isEmptyMode(std::string_view modeName);

// The "UTXD1" of "1:UTXD1"; empty for a name without a mode number, such as "NC".
std::string_view signalOf(std::string_view modeName);

// Whether the name is that of an analog function: camera, display or ADC.
bool IsCsiDsiMode(std::string_view modeName);

// The first other pin whose default mode has the same function as `modeName`. `modeNames` has the
// name of every pin's default mode.
std::optional<int> findModeConflict(const Strings& modeNames, int pin, std::string_view modeName);

// Clears the mark of each row that no longer shares its function with another.
void clearStaleModeMarks(std::vector<MyCStringArray>& rows, const Strings& modeNames);

// The steps that a pin's record is normalised in --------------------------------------------------
// `modeCount` is also the default mode that means "NC".

// Each flag that is unset becomes 0.
void clearIfUnset(std::initializer_list<int*> flags);

// Each flag stops applying to the pin.
void unsetFlags(std::initializer_list<int*> flags);

void unsetModes(GPIO_Data& pin, int modeCount);

// The pin can be given every mode that its row has, and is given its default mode. A default mode
// that the row lacks becomes "NC".
void settleModes(GPIO_Data& pin, const MyCStringArray& row, int modeCount);

// Whether the name of some mode that the pin may use contains the word.
bool mayUseFunction(const GPIO_Data& pin, const MyCStringArray& row, int modeCount,
                    std::string_view word);

// A pin without a direction becomes an output.
void giveDirection(GPIO_Data& pin);

// The pin may always use its default direction.
void allowDefaultDirection(GPIO_Data& pin);

// The pin has a pull select exactly when the chip has.
void settlePullSelect(GPIO_Data& pin, const FigData& fig);

// Variable names ----------------------------------------------------------------------------------

inline constexpr int kNameSlots = 3;

// The record's name1, name2 or name3, for slot 0, 1 or 2.
template <class Record>
auto& varName(Record& record, int slot) {
    return slot == 0 ? record.name1 : slot == 1 ? record.name2 : record.name3;
}

// What a record stores for an option of a list of names: nothing for the blank.
std::string storedName(const std::string& option);

template <class Record>
void clearNames(Record& record) {
    for (int slot = 0; slot < kNameSlots; ++slot)
        varName(record, slot).clear();
}

// The chip's whole list of names for a slot, which GPIO, GPO and A-die pins choose from.
Strings& chipVarNames(FigData& fig, int slot);

enum class PinBlock { Gpio, Gpo, PmicGpio, ADie };

// The complaint about the first of the blocks in which a pin has the name; empty when it is free.
std::string nameInUseMessage(const DrvData& drv, const std::vector<PinBlock>& blocks,
                             const std::string& option);

// Gives the pin the settings of the first preset for the name, if there is one.
void applyPreset(GPIO_Data& pin, const std::vector<GPIO_PinSetting>& presets,
                 const std::string& name);

// The variable name that the chip description demands for a mode's signal.
std::optional<std::string> signalOwnedName(const FigData& fig, std::string_view modeName);

// Names a pin after the keypad line or the signal of its new default mode; false when that calls
// for no name.
bool nameAfterMode(GPIO_Data& pin, const FigData& fig, std::string_view modeName);

}  // namespace vorpin
