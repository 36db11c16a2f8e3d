#pragma once

// What the usage outputs read from the chip files: the names of each pin's modes, and the keys of
// the GPIO block file that turn them into macro names.

#include <optional>
#include <unordered_set>

#include "core/model/DrvData.h"
#include "core/output/Output.h"

namespace vorpin {

// A table of pin rows in the .fig file. Its rows' keys are its section's name and a number.
struct PinTable {
    const char* section;
    int modeCount;
    int wordCount;
    bool allowsMoreWords = false;
};

// The mode names of the table's first `count` rows, as far as it has them without a gap. Fails on a
// row with the wrong number of words.
std::optional<std::vector<Strings>> readModeNames(Output& out, const DrvData& board,
                                                  const FigData& fig, const PinTable& table,
                                                  int count);

// A line of GPIO_MODE: a variable name takes the suffix for a mode whose name contains the key.
struct ModeKey {
    std::string key;
    std::string suffix;
};

// The lines of GPIO_MODE, without the characters of `dropped`.
std::vector<ModeKey> readModeKeys(const ChipFile& block, std::string_view dropped);

// A mode of a pin, and a part of the name that the mode gets in an output.
struct NamedMode {
    int mode;
    std::string name;
};

// For each key in turn, its suffix and the first of the modes that contains it, if there is one.
std::vector<NamedMode> keyedModes(const std::vector<ModeKey>& keys, const Strings& modes);

// The modes that the pin allows and no key took, each named up to its last letter.
std::vector<NamedMode> otherModes(const GPIO_Data& pin, const Strings& modes,
                                  const std::vector<NamedMode>& keyed);

// The last mode name that contains the text; null when there is none.
const std::string* lastModeWith(const Strings& modes, std::string_view text);

// A mode name with one of these stands for a clock output or a low-power enable.
inline constexpr std::string_view kClockMode = "CLKM";
inline constexpr std::string_view kLowPowerMode = "LPCE";

// The source that GPIO_FREQ gives a variable's clock.
std::string clockSource(const ChipFile& block, const char* variable,
                        const char* fallback = "GPIO_CLKSRC_NONE");

// Views of names that the board or the chip description holds.
using NameSet = std::unordered_set<std::string_view>;

// Every variable name of the pins in these lists.
template <class... Lists>
NameSet namesCarriedBy(const Lists&... lists) {
    NameSet names;
    const auto add = [&](const auto& pins) {
        for (const auto& pin : pins)
            names.insert({pin.name1, pin.name2, pin.name3});
    };
    (add(lists), ...);
    return names;
}

struct MarkedName {
    const std::string& name;
    NameMark mark;
};

// The names that have a mark and are not among `taken`, in order.
std::vector<MarkedName> markedNames(const Strings& names, const std::vector<NameMark>& marks,
                                    const NameSet& taken);

// The comment above the definitions of the marked names that no pin carries.
void printDefaultNamesHeading(Output& out);

}  // namespace vorpin
