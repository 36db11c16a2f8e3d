#pragma once

// The values that all readers of chip files take, each with its check. A function that returns
// false has given the cause to the run's messages.

#include "core/input/ChipFiles.h"
#include "core/model/RunContext.h"

namespace vorpin {

inline constexpr char kChipType[] = "Chip Type";

// The most that a chip file may announce of anything.
inline constexpr int kMaxChipCount = 4096;

struct CountKey {
    const char* section;
    const char* key;
    int fallback;
    int maximum = kMaxChipCount;
};

// Fails with a cause such as "KX0000.fig: [GPIO] GPIO7 has no pull word".
bool failIn(const RunContext& run, const ChipFile& file, std::string_view section,
            std::string_view fault);

// Tells of a flaw in the chip files: in the editor as an error, on the command line as a progress
// note, which has `noteEnding` after the text.
void remark(const RunContext& run, const std::string& text, const char* noteEnding);

// Reads a count. One outside 0 to the key's maximum fails and leaves 0.
bool readCount(const RunContext& run, const ChipFile& file, const CountKey& key, int* count);

// Reads a list that must have an entry.
bool readRequiredList(const RunContext& run, const ChipFile& file, std::string_view section,
                      Strings* list);

// Fails on a name that would lead a file name into another folder.
bool checkPlainName(const RunContext& run, const ChipFile& file, std::string_view section,
                    const std::string& name);

// The list with one more entry in front, as a list of choices has its "none".
Strings startingWith(std::string first, Strings list);

// The decimal number at the start of the text times ten to the power of `places`, cut toward zero.
// It is exact, which floating point is not: "2.05" with six places is 2050000.
int scaledDecimal(std::string_view text, int places);

}  // namespace vorpin
