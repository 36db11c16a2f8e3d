#pragma once

#include <optional>

#include "core/input/ChipFiles.h"
#include "core/model/WizardData.h"

namespace vorpin {

// What the user is told when the module list or a module's file cannot be read.
inline constexpr char kModuleFileError[] =
    "Fail to parse the HWModule cmp file!\r\nPlease put cmp files in the wizard dir of exe file!";

struct ModuleFile {
    // Nothing if the file is missing, incomplete or badly named. A file that is there but says too
    // little is named in the message, with what it lacks.
    std::optional<Module_data> module;

    // For the user; a module that was read can have one too.
    std::string message;

    // Why a file that is missing or unreadable could not be read, for the line below the message:
    // the file and the system's reason.
    std::string cause;
};

// The module's file among the chip files; none for a name that would lead out of the Wizard
// folder.
std::optional<std::string> moduleFileName(const std::string& name);

// Reads the module's file in the Wizard folder of the chip files.
ModuleFile ReadModuleFile(ChipFiles& files, const std::string& name);

}  // namespace vorpin
