#pragma once

#include "core/input/ChipFiles.h"

namespace vorpin {

// The chip files in the editor's INI dialect; see Profile. Files and the folders above them, as in
// "Wizard/HW_Module.cmp", are found in any letter case.
class ProfileChipFiles final : public ChipFiles {
public:
    using ChipFiles::ChipFiles;

private:
    std::string locate(const std::string& name) const override;
    std::unique_ptr<ChipFile> parse(std::string text) const override;
};

}  // namespace vorpin
