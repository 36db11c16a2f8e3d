#pragma once

#include <optional>
#include <set>

#include "core/model/DrvData.h"
#include "tests/support/Files.h"

namespace vorpin::fuzz {

// A file under samples/.
std::string sample(const std::string& name);

// Chips that between them meet every rule for Android chips.
const std::set<std::string>& androidChips();

// The sample Android chip with ten pins, which is twenty times as quick to generate for.
const std::string& smallAndroidFig();

// Both programs, run in this process, over a copy of the sample chip files.
class Programs {
public:
    Programs();

    std::string chipFolder() const { return m_folder / "chips/"; }

    // The board as Edit leaves it; nothing when the editor refuses its chip's files.
    std::optional<DrvData> edit(DrvData board) const;

    // Whether both programs write all the outputs of this workspace.
    bool generate(std::string_view workspace) const;

private:
    test::TempFolder m_folder;
};

}  // namespace vorpin::fuzz
