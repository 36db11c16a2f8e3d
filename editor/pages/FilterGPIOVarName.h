#pragma once

#include <array>
#include <map>

#include "editor/pages/PinRules.h"

namespace vorpin {

// The variable names that each GPIO pin is offered in each name slot: the chip's list for the slot
// and the names of the pin's own signals, in byte order, so the blank comes first.
class CFilterGPIOVarName {
public:
    void BuildAllLists(FigData& fig);

    const Strings& list(int pin, int slot) const;

    // Makes a stored name the last option of this pin and slot, unless it is one already.
    void FindOrAddName(int pin, int slot, const std::string& name);

private:
    // Most pins share the chip's list, which can have a thousand names.
    struct Slot {
        Strings shared;
        std::map<int, Strings> byPin;
    };

    std::array<Slot, kNameSlots> m_slots;
};

}  // namespace vorpin
