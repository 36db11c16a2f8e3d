#pragma once

// The rules that the interrupt tables and the wizard share. None of them needs a window. One that
// returns a text returns the message for the user, which is empty when all is well.

#include <map>
#include <optional>

#include "core/input/Reconciliation.h"
#include "core/model/DrvData.h"

namespace vorpin {

// Variable names ----------------------------------------------------------------------------------

// Why the controller's line cannot take the name.
std::string eintNameRefusal(const DrvData& drv, EintController controller, int line,
                            const std::string& name);

// Advice for a main line whose name does not suit its ability to wake the chip up.
std::string wakeUpAdvice(const FigData& fig, int line, const std::string& name);

// The name of the chip's own source that has this main line, if one has.
std::optional<std::string_view> fixedEintName(std::string_view family, int line);

// Gives each of those lines its name and takes its settings away.
void applyFixedEints(std::string_view family, std::vector<STR_INT_PAIR>& lines);

// Gives a line each setting that it had when it was `used` and that it still has as it was left
// `unused`.
void giveBackSettings(STR_INT_PAIR& line, const STR_INT_PAIR& used, const STR_INT_PAIR& unused);

// What a line had before a page set it to "NC", and what "NC" left it.
struct SetAsideEint {
    STR_INT_PAIR used, unused;
    std::string uemName;
};

// The lines of one board that pages have set to "NC", by controller and position, to give back
// what they had when they take a name again. It lives as long as the board does, while the pages
// are built anew for each opening of the sheet.
using SetAsideEints = std::map<std::pair<EintController, int>, SetAsideEint>;

// Sensitivity and debouncing ----------------------------------------------------------------------

// Which combinations a controller refuses. By default, only debouncing without a time.
struct TriggerRules {
    bool noEdgeWhileEnabled = false;
    bool noBlankWhileEnabled = false;
    bool noEnablingOnEdge = false;
    bool noEnablingOnBlank = false;
    bool noDisabledEdge = false;
};

TriggerRules triggerRules(EintController controller, std::string_view family);

// A refused value may leave a safe one in its place: Level, debouncing, or none.
std::string setSensitivity(STR_INT_PAIR& line, int level, const TriggerRules& rules);
std::string setDebounceEnable(STR_INT_PAIR& line, int enable, const TriggerRules& rules);

// Debounce times, in milliseconds -----------------------------------------------------------------

inline constexpr int kShortDebounceLimit = 64;
inline constexpr int kLongDebounceLimit = 8000;

struct DebounceRange {
    int least = 0;
    int most = kLongDebounceLimit;
    int raisedTo = 0;  // If not 0, a text below this is replaced by it.
};

DebounceRange debounceRange(EintController controller, std::string_view family);

// The complaint about a number outside a range.
std::string rangeMessage(int least, int most);

// Stores a typed time, or returns the messages that say why not.
Strings setTypedDebounce(STR_INT_PAIR& line, const std::string& text, const DebounceRange& range);

// Stores a time that was picked from the chip's steps.
std::string setSteppedDebounce(STR_INT_PAIR& line, int time, std::string_view family);

// How a main line's time is entered.
struct DebounceEntry {
    bool stepped = false;
    bool typed = false;
};

DebounceEntry debounceEntry(std::string_view family, int line);

}  // namespace vorpin
