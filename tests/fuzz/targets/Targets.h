#pragma once

// The ways in which a file from outside reaches the programs, each as a function of its bytes.

#include <span>
#include <stdexcept>

#include "core/model/Text.h"

namespace vorpin::fuzz {

struct Target {
    std::string_view name;  // Also that of its folder in tests/fuzz/cases/.

    // Sound inputs to start from.
    Strings (*seeds)();

    // Whether the input was accepted. Throws when the code breaks a promise.
    bool (*run)(std::string_view input);

    bool isIniText = false;
};

// A workspace is read, written and read back, and both programs generate from it.
extern const Target kWorkspace;

// Both programs read chip files, reconcile a board with them and generate from it.
extern const Target kChipFiles;

// A workbook is read, and pin settings are imported from it.
extern const Target kWorkbook;

// The targets that a program is built with: the workbook's has its own, which links no Qt.
extern const std::span<const Target* const> kTargets;

inline void require(bool holds, const std::string& promise) {
    if (!holds)
        throw std::logic_error(promise);
}

// An input that stands for several files has a form feed between them.
inline constexpr char kFileBreak = '\f';

// Removes the input's text up to and including the separator, and returns it without.
inline std::string_view takeUpTo(char separator, std::string_view* input) {
    const std::string_view text = input->substr(0, input->find(separator));
    input->remove_prefix(std::min(text.size() + 1, input->size()));
    return text;
}

}  // namespace vorpin::fuzz
