#pragma once

#include "core/model/FigData.h"
#include "editor/workbook/Workbook.h"

namespace vorpin {

// Takes every GPIO pin's settings from a worksheet. Row 1 and column A are for headings; from B2
// on, each row has a pin's default mode, one flag for each mode, pull, pull select, direction, in,
// out, inversion, output level and three variable names. An empty cell is 0 or no name, and a
// number is cut to a whole one as the sheet shows it. False, with no pin changed, when every cell
// that is read is empty, when a cell is no number where it must be one or gives no value, or when
// an ordinary pin's row has no such default mode; then `cause`, if given, says why, naming the
// sheet or the cell. A MODEGPIO or NONGPIO pin takes any default mode, which its row rules then set
// to 0.
bool importPinSettings(const Worksheet& sheet, const FigData& fig, std::vector<GPIO_Data>& pins,
                       std::string* cause = nullptr);

// The part of a worksheet that the import reads, from A1, for this many pins.
SheetArea pinSheetArea(const FigData& fig, int pinCount);

}  // namespace vorpin
