#pragma once

// What readFirstWorksheet is made of.

#include <string_view>

#include "editor/platform/Workbook.h"

namespace vorpin {

// No workbook of pin settings comes near this, packed or unpacked.
inline constexpr size_t kMaxWorkbookSize = 64 << 20;

std::optional<Worksheet> readXlsx(std::string_view file);

// `file` is the content of the file at `path`.
std::optional<Worksheet> readXls(const std::string& path, std::string_view file);

// Adds the formula results and error values of an .xls file's first worksheet, which FreeXL does
// not read. Gives that worksheet's position among the sheets, or nothing for a damaged file.
std::optional<int> readXlsFormulas(std::string_view file, Worksheet& sheet);

// The number that the whole text is, blanks around it aside.
std::optional<double> parseNumber(std::string_view text);

}  // namespace vorpin
