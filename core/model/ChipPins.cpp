#include "core/model/ChipPins.h"

#include "core/model/Lists.h"

namespace vorpin {

int countInMode(const std::vector<GPIO_Data>& pins, PinRange range, int mode) {
    int count = 0;
    for (int pin = range.first; pin <= range.last && hasIndex(pins, pin); ++pin)
        count += pins[pin].def_mode == mode;
    return count;
}

std::string mode1Warning(const std::vector<GPIO_Data>& pins, const PinRanges& groups,
                         const char* const* names) {
    std::string text;
    for (const PinRange& group : groups) {
        const int count = countInMode(pins, group, 1);
        if (count == 0 || count == group.size())
            continue;
        text += text.empty() ? "" : "/";
        text += names ? names[&group - groups.begin()]
                      : formatText("GPIO%d ~ GPIO%d", group.first, group.last);
    }
    return text.empty() ? text : text + " group member did not select mode1 at the same time!";
}

std::string bootMode1Warning(std::string_view family, const std::vector<GPIO_Data>& pins) {
    if (hasEntry(kMode1Groups5H43.chips, family))
        return mode1Warning(pins, kMode1Groups5H43.pins, kMode1GroupNames5H43);
    for (const ChipPins& groups : {kMode1Groups5H26, kMode1Groups5H46}) {
        if (hasEntry(groups.chips, family))
            return mode1Warning(pins, groups.pins);
    }
    return {};
}

std::vector<int> pinsBrokenOnE1(std::string_view family, const std::vector<GPIO_Data>& pins) {
    std::vector<int> broken;
    for (int pin = kE1Pins.first; pin <= kE1Pins.last && hasIndex(pins, pin); ++pin) {
        if (kHasE1Erratum.matches(family) && pins[pin].def_mode == kE1Mode)
            broken.push_back(pin);
    }
    return broken;
}

}  // namespace vorpin
