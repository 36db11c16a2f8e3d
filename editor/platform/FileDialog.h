#pragma once

#include <optional>
#include <string>

namespace vorpin {

// Asks for an existing file; nothing when the user cancels. Both dialogs take only a path in a
// folder that exists. A filter is a description with its
// patterns in parentheses: "Workbooks (*.xls;*.xlsx)".
std::optional<std::string> askOpenPath(const std::string& proposedName, const std::string& filter);

// Asks for a file to write, and before one is overwritten. A name typed without an extension gets
// that of the proposed name.
std::optional<std::string> askSavePath(const std::string& proposedName, const std::string& filter);

}  // namespace vorpin
