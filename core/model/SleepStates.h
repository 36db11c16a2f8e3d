#pragma once

// The states that a GPIO pin can be left in during suspend, on the kHasSuspendState chips. They
// depend on the pin's isolation pattern: its four isolation texts in the order E, O, PU, PD.

#include <optional>

#include "core/model/FigData.h"

namespace vorpin {

// Whether the board chooses the pin's sleep state: its AO/AUX text is "-".
bool hasSleepChoice(const FigData& fig, int pin);

// The states that the pin's pattern offers, in the order in which suspend_state counts them from 1.
Strings offeredSleepStates(const FigData& fig, int pin);

// The state that the sleep code is told for this suspend_state; nothing when it is told none.
std::optional<std::string> sleepStateToWrite(const FigData& fig, int pin, int state);

}  // namespace vorpin
