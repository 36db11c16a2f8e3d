/*
 * Decides which names, trigger settings and debounce times an interrupt line may take.
 * triggerRules and debounceRange first turn a controller and chip family into plain values, which
 * the caller then passes to setSensitivity, setDebounceEnable or setTypedDebounce. Those change
 * the given line and return an empty text, or return the message for a refusal, which in some
 * cases also alters the line. Differences between chips come from tables matched against the
 * family and from the global g_bChip5G77, so that flag must be set before the rules are asked for.
 */
#include "editor/pages/EintRules.h"

#include <algorithm>

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr char kTimeNeeded[] = "When enable debounce, debounce time MUST > 0";
constexpr char kEdgeNotDebounced[] = "Sensitive_Level is Edge,and debounce can not be enabled!";

constexpr int kShortestExtendedDebounce = 3;

constexpr int kDirectGroupSize = 4;
constexpr std::string_view kDirectEints[] = {"CUST_EINT_AST_DATA_INTR_NUM",
                                             "CUST_EINT_AST_WAKEUP_INTR_NUM",
                                             "CUST_EINT_AST_RFCONFLICT_INTR_NUM"};

// The default of -1 equals no index, so then every line counts.
bool isUsed(const std::vector<STR_INT_PAIR>& lines, const std::string& name, int except = -1) {
    for (int line = 0; line < countOf(lines); ++line) {
        if (line != except && lines[line].first == name)
            return true;
    }
    return false;
}

// The block in which the controller finds the name in use, or null. Only the first modem's table
// lets a line take the name that it has.
const char* blockUsing(const DrvData& drv, EintController controller, int line,
                       const std::string& name) {
    if (controller == EintController::Modem1)
        return isUsed(drv.m_eint_md1_vec, name, line) ? "MD1_EINT" : nullptr;
    if (controller == EintController::Modem2)
        return isUsed(drv.m_eint_md2_vec, name) ? "MD2_EINT" : nullptr;
    // The main and the extended controller share one set of names: both tables are searched
    // whichever of the two asks. The modems look only in their own.
    if (isUsed(drv.m_eint_vec, name))
        return "EINT";
    return isUsed(drv.m_eint_ext_vec, name) ? "EINT_EXT" : nullptr;
}

bool isSecondDirectEint(const DrvData& drv, int line, const std::string& name) {
    if (!isAndroidPhone || !kHasDirectEintGroups.matches(drv.m_chip_str) ||
        !hasEntry(kDirectEints, name))
        return false;
    const int first = line - line % kDirectGroupSize;
    const int end = std::min(first + kDirectGroupSize, countOf(drv.m_eint_vec));
    for (int other = first; other < end; ++other) {
        // The line itself is left out, so it may change from one direct name to another.
        if (other != line && hasEntry(kDirectEints, drv.m_eint_vec[other].first))
            return true;
    }
    return false;
}

std::string enableDebounce(STR_INT_PAIR& line, const TriggerRules& rules) {
    // The time is judged first, so a line at Edge without a time gets the message about the time.
    // Both refusals here also blank the enable setting, while the one for an empty sensitivity
    // leaves the line untouched.
    if (line.second == 0 || (line.level == kEdgeSensitive && rules.noEnablingOnEdge)) {
        line.enable = kNoEnabling;
        return line.second == 0 ? kTimeNeeded : kEdgeNotDebounced;
    }
    if (line.level == kNoSensitivity && rules.noEnablingOnBlank)
        return "Sensitive_Level is empty,and debounce can not be enabled!";
    line.enable = kEnabled;
    return {};
}

}  // namespace

std::string eintNameRefusal(const DrvData& drv, EintController controller, int line,
                            const std::string& name) {
    // Any number of lines may be at "NC", so it skips the search for duplicates.
    if (name == kNotConnected)
        return {};
    if (const char* block = blockUsing(drv, controller, line, name))
        return formatText("The var name is used in some %s!", block);
    if (controller == EintController::Main && isSecondDirectEint(drv, line, name))
        return "You can't select the two DEINT in the same EINT group!";
    return {};
}

std::string wakeUpAdvice(const FigData& fig, int line, const std::string& name) {
    if (!kAdvisesOnWakeUp.matches(fig.m_chip_str) || !hasIndex(fig.m_gpio_ao_aux, line))
        return {};
    const bool canWakeUp = fig.m_gpio_ao_aux[line] == "0";
    // There is nothing to advise when both hold or neither does: a line that can wake the chip has
    // a wake-up source's name, or one that cannot has another name.
    if (canWakeUp == hasEntry(fig.m_eint_wakeup_src, name))
        return {};
    return canWakeUp ? "This EINT is suggested to be reserved as Wake Up Source!"
                     : "The EINT is suggested to set as Non Wake Up Source!";
}

std::optional<std::string_view> fixedEintName(std::string_view family, int line) {
    for (const FixedLines& fixed : kFixedLines) {
        if (hasIndex(fixed.names, line - fixed.first) && fixed.chips.matches(family))
            return fixed.names.begin()[line - fixed.first];
    }
    return std::nullopt;
}

void applyFixedEints(std::string_view family, std::vector<STR_INT_PAIR>& lines) {
    for (int line = 0; line < countOf(lines); ++line) {
        if (const auto name = fixedEintName(family, line)) {
            // The whole line is replaced, so members not listed here, such as the debounce time,
            // fall back to their defaults.
            lines[line] = {
                .first = std::string(*name), .polarity = kUnset, .level = kUnset, .enable = kUnset};
        }
    }
}

// Each setting is judged by itself. If a line had time 10 and "NC" left it 0, a time still at 0
// becomes 10 again, while one changed to 5 stays 5. The name is not touched; the caller sets it.
void giveBackSettings(STR_INT_PAIR& line, const STR_INT_PAIR& used, const STR_INT_PAIR& unused) {
    for (int STR_INT_PAIR::*setting :
         {&STR_INT_PAIR::second, &STR_INT_PAIR::polarity, &STR_INT_PAIR::level,
          &STR_INT_PAIR::enable, &STR_INT_PAIR::dedicated_enable, &STR_INT_PAIR::sockettype}) {
        if (line.*setting == unused.*setting)
            line.*setting = used.*setting;
    }
    if (line.srcpin == unused.srcpin)
        line.srcpin = used.srcpin;
}

// The two "WhileEnabled" rules and noDisabledEdge bind setSensitivity; the "noEnabling" rules and
// again noDisabledEdge bind setDebounceEnable. Both orders of reaching a pair are thus ruled
// separately, and a chip may differ between them.
TriggerRules triggerRules(EintController controller, std::string_view family) {
    switch (controller) {
    case EintController::Main:
        return {.noEdgeWhileEnabled = g_bChip5G77 || kDebouncesNoEdge.matches(family),
                .noBlankWhileEnabled = kDebounceKeepsLevel.matches(family),
                .noEnablingOnEdge = g_bChip5G77 || kDebouncesNoEdge.matches(family),
                .noEnablingOnBlank = kDebounceNeedsLevel.matches(family)};
    case EintController::Extended:
        return {.noEdgeWhileEnabled = g_bChip5G77,
                .noBlankWhileEnabled = kExtendedDebounceNeedsLevel.matches(family),
                .noEnablingOnEdge = g_bChip5G77 || kExtendedDebouncesNoEdge.matches(family),
                .noEnablingOnBlank = kExtendedDebounceNeedsLevel.matches(family)};
    case EintController::Modem1:
        // A source pin turns the edge rule round: chips with one allow Edge with debouncing and
        // refuse it when debouncing is disabled, and the others do the reverse.
        return {.noEdgeWhileEnabled = !kHasSourcePin.matches(family),
                .noBlankWhileEnabled = kModem1DebounceKeepsLevel.matches(family),
                .noEnablingOnEdge = !kHasSourcePin.matches(family),
                .noEnablingOnBlank = true,
                .noDisabledEdge = kHasSourcePin.matches(family)};
    case EintController::Modem2:
        return {.noEdgeWhileEnabled = true,
                .noBlankWhileEnabled = kModem2DebounceKeepsLevel.matches(family),
                .noEnablingOnEdge = true,
                .noEnablingOnBlank = true};
    }
    return {};
}

std::string setSensitivity(STR_INT_PAIR& line, int level, const TriggerRules& rules) {
    if (level == kEdgeSensitive && line.enable == kEnabled && rules.noEdgeWhileEnabled) {
        // The line ends at Level whatever it had before, even if it was blank. The other two
        // refusals leave the old sensitivity.
        line.level = kLevelSensitive;
        return kEdgeNotDebounced;
    }
    // Only an explicit disable is refused; a line whose enable setting is blank may become Edge.
    if (level == kEdgeSensitive && line.enable == kDisabled && rules.noDisabledEdge)
        return "Sensitive_Level is Edge, debounce must be enable!";
    if (level == kNoSensitivity && line.enable == kEnabled && rules.noBlankWhileEnabled)
        return "when debounce is enable,Sensitive_Level must be Level!";
    line.level = level;
    return {};
}

std::string setDebounceEnable(STR_INT_PAIR& line, int enable, const TriggerRules& rules) {
    if (enable == kEnabled)
        return enableDebounce(line, rules);
    if (enable == kDisabled && line.level == kEdgeSensitive && rules.noDisabledEdge) {
        // A workspace may bring the refused pair; the row must not keep it.
        if (line.enable == kDisabled)
            line.enable = kEnabled;
        return "Sensitive Level is Edge, debounce can not be disabled";
    }
    // Reached by a blank, which is always accepted, and by a disable that no rule forbids.
    line.enable = enable;
    return {};
}

DebounceRange debounceRange(EintController controller, std::string_view family) {
    const int most = kHasShortDebounce.matches(family) ? kShortDebounceLimit : kLongDebounceLimit;
    // The least stays 0 even where raisedTo is 3, so it is the caller that has to raise a low
    // entry before storing it.
    if (controller == EintController::Main)
        return {.most = most, .raisedTo = g_bChip5G77 ? kShortestExtendedDebounce : 0};
    if (controller == EintController::Extended)
        return {kShortestExtendedDebounce, most, kShortestExtendedDebounce};
    // The modems take the defaults, 0 to 8000, even on chips with the short limit.
    return {};
}

std::string rangeMessage(int least, int most) {
    return formatText(" Please enter Positive Integer (%d ~ %d)", least, most);
}

Strings setTypedDebounce(STR_INT_PAIR& line, const std::string& text, const DebounceRange& range) {
    const int time = leadingInt(text);
    // Printing the number again must give the same text, which refuses "007" and "12ms" alike. A
    // negative number that gets through fails the range below, since no range starts under 0.
    if (std::to_string(time) != text)
        return {"Please enter Positive Integer", rangeMessage(range.least, range.most)};
    if (time < range.least || time > range.most)
        return {rangeMessage(range.least, range.most)};
    // Keeps an enabled line from losing its time, the counterpart of the check in enableDebounce.
    if (time == 0 && line.enable == kEnabled)
        return {"If debounce time is Enable, \r\ndebounce time can't be 0."};
    line.second = time;
    return {};
}

std::string setSteppedDebounce(STR_INT_PAIR& line, int time, std::string_view family) {
    // Chips that debounce only certain lines may store 0 even while the line is enabled.
    if (time == 0 && line.enable == kEnabled && !kOnlyDebouncedLines.chips.matches(family))
        return kTimeNeeded;
    line.second = time;
    return {};
}

DebounceEntry debounceEntry(std::string_view family, int line) {
    // On these chips a line outside the listed pins gets neither way of entry.
    if (kOnlyDebouncedLines.chips.matches(family))
        return {.stepped = kOnlyDebouncedLines.pins.has(line)};
    // Has to come before the stepped test below, which allows only one of the two ways.
    if (g_bChip5G77 && kSplitSteppedOrTypedLines.has(line))
        return {.stepped = true, .typed = true};
    const bool stepped = (g_bChip5G77 && kSplitSteppedLines.has(line)) ||
                         matchesAny(kSteppedDebounceLines, family, line);
    return {.stepped = stepped, .typed = !stepped};
}

}  // namespace vorpin
