#pragma once

#include <string>

#include "core/output/Output.h"

namespace vorpin {

inline constexpr char kToolVersion[] = "03.13.6";

// The forms of the line that names the tool. They differ only in that name and in white space.
enum class Banner { Standard, OneBlank, ShortName, Tab, Editor, EditorWide };

// The comment that opens every generated file.
void printBanner(Output& out, Banner form, const std::string& family);

// The local time as ctime writes it, with its line feed.
std::string timeLine();

}  // namespace vorpin
