#pragma once

#include "core/model/FigData.h"
#include "editor/platform/Workbook.h"

namespace vorpin {

// Takes every GPIO pin's settings from a worksheet. Row 1 and column A are for headings; from B2
// on, each row has a pin's default mode, one flag for each mode, pull, pull select, direction, in,
// out, inversion, output level and three variable names. An empty cell is 0 or no name. False, with
// no pin changed, when a cell is no number where it must be one or holds an error, or when the
// pin's row has no such default mode.
bool importPinSettings(const Worksheet& sheet, const FigData& fig, std::vector<GPIO_Data>& pins);

}  // namespace vorpin
