/*
 * Matches a pin's four isolation texts against a fixed table and answers from the row found. One
 * query lists the states on offer, the other turns a stored number into the state to write. Both
 * go through patternOf, so they agree on the numbering.
 */
#include "core/model/SleepStates.h"

#include "core/model/ChipSet.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr char kDontCare[] = "DONT_CARE";

struct Pattern {
    std::string_view isolation;
    FixedList<std::string_view, 6> offered;
    int written;            // The sleep code is told only this many of the offered states.
    const char* otherwise;  // What it is told for any other chosen state; null for nothing.
    int alias = 0;          // A further number that stands for the first state.
};

constexpr Pattern kPatterns[] = {
    {"LLLL",
     {"OUTPUT_HIGH", "OUTPUT_LOW", "INPUT_PU", "INPUT_PD", "INPUT_NOPULL", kDontCare},
     6,
     nullptr},
    {"00LL", {"INPUT_PU", "INPUT_PD", "INPUT_NOPULL", "INPUT_DONT_CARE"}, 3, nullptr},
    {"LL01",
     {"OUTPUT_HIGH", "OUTPUT_LOW", "INPUT_PD", "OUTPUT_DONT_CARE_and_INPUT_PD"},
     3,
     kDontCare},
    {"0001", {"INPUT_PD"}, 1, kDontCare},
    {"0000", {"INPUT_NOPULL"}, 1, kDontCare},
    {"LL--",
     {"OUTPUT_HIGH", "OUTPUT_LOW", "INPUT_NOPULL", "OUTPUT_DONT_CARE_and_INPUT_NOPULL"},
     3,
     kDontCare},
    {"--10", {"INPUT_PU"}, 1, kDontCare, 3},
};

// A text missing from the chip's lists joins as an empty one. A pin with none of the four
// therefore matches no row, and the result is null.
const Pattern* patternOf(const FigData& fig, int pin) {
    const std::string isolation =
        textAt(fig.m_gpio_ao_iso_e, pin) + textAt(fig.m_gpio_ao_iso_o, pin) +
        textAt(fig.m_gpio_ao_iso_pu, pin) + textAt(fig.m_gpio_ao_iso_pd, pin);
    for (const Pattern& pattern : kPatterns) {
        if (pattern.isolation == isolation)
            return &pattern;
    }
    return nullptr;
}

}  // namespace

bool hasSleepChoice(const FigData& fig, int pin) {
    return textAt(fig.m_gpio_ao_aux, pin) == "-";
}

Strings offeredSleepStates(const FigData& fig, int pin) {
    const Pattern* pattern = patternOf(fig, pin);
    return pattern ? Strings(pattern->offered.begin(), pattern->offered.end()) : Strings();
}

std::optional<std::string> sleepStateToWrite(const FigData& fig, int pin, int state) {
    if (!hasSleepChoice(fig, pin))
        return kDontCare;
    const Pattern* pattern = patternOf(fig, pin);
    if (!pattern)
        return std::nullopt;
    if (state == 0)
        return kDontCare;
    // Rows without an alias hold 0 here, which has already returned above. For "--10", state 3
    // becomes 1 and gives INPUT_PU, while state 2 falls through to DONT_CARE.
    if (state == pattern->alias)
        state = 1;
    // States count from 1, the list from 0. In "LL01", state 4 is offered but lies past the 3
    // written ones, so it gives DONT_CARE; in "00LL", state 4 gives nothing.
    if (state >= 1 && state <= pattern->written)
        return std::string(pattern->offered.begin()[state - 1]);
    if (pattern->otherwise)
        return pattern->otherwise;
    return std::nullopt;
}

}  // namespace vorpin
