#pragma once

#include "core/input/ChipFiles.h"

namespace vorpin {

// The command line's INI dialect. A section or key is found by the first name that begins with the
// wanted one, so "GPIO1" also finds GPIO10. Chip files are written against these rules.
class PrefixChipFiles final : public ChipFiles {
public:
    using ChipFiles::ChipFiles;

private:
    std::unique_ptr<ChipFile> parse(std::string text) const override;
};

}  // namespace vorpin
