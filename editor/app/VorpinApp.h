#pragma once

#include <optional>

#include "core/model/Text.h"
#include "editor/app/Generation.h"

namespace vorpin {

// Vorpin.exe: the main window or, given arguments, one generation run that needs no display.
class CVorpinApp {
public:
    // The folder is the program's own and ends in "/". It is empty when it could not be found.
    CVorpinApp(std::string folder, const Strings& arguments);

    // Runs the editor to its end and returns the exit status.
    int InitInstance();

private:
    bool AutoRun(const GenerationRequest& request) const;

    std::string m_strExePath;
    std::optional<GenerationRequest> m_request;  // Nothing in interactive mode.
    std::optional<std::string> m_strLogPath;
};

}  // namespace vorpin
