#pragma once

// What the GPIO outputs have in common.

#include <optional>

#include "core/model/ChipSet.h"
#include "core/model/DrvData.h"
#include "core/output/Entries.h"

namespace vorpin {

inline bool hasNoMode(const GPIO_Data& pin) {
    return pin.def_mode == gModeNum;
}

// Whether the pin is in the mode that some chips list after "NC".
inline bool isInExtraMode(const GPIO_Data& pin) {
    return pin.def_mode == gModeNum + 1;
}

bool allowsMode(const GPIO_Data& pin, int mode);

// The variable names that a pin has, in order.
template <class Pin>
std::vector<const char*> variableNames(const Pin& pin) {
    std::vector<const char*> names;
    for (const std::string* name : {&pin.name1, &pin.name2, &pin.name3}) {
        if (!name->empty())
            names.push_back(name->c_str());
    }
    return names;
}

// Whether a GPIO pin's mode turns its pull resistor on or off; nothing when the board decides.
// The extra mode turns it off on `extraModeChips`.
std::optional<bool> pullForcedByMode(const DrvData& board, int number,
                                     const ChipSet& extraModeChips);

// Stops the board's build with an #error line when it breaks the E1 rule.
void printE1Error(Output& out, const DrvData& board);

// Fails unless the chip description has a row for each of the board's GPIO pins.
bool checkPinRows(Output& out, const DrvData& board, const FigData& fig);

// The numbers of the board's analog-die pins, as texts. Fails unless the chip describes them all.
std::optional<Strings> analogDieNumbers(Output& out, const DrvData& board, const FigData& fig);

// The name of one of the row's modes; empty when it has none.
std::string modeText(const MyCStringArray& row, int mode);

}  // namespace vorpin
