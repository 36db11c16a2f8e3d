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

// What a numeric column takes from a cell: the number that the sheet shows, cut to a whole one; 0
// for an empty cell. Nothing for an error, a text that is no number or a number beyond an int;
// then `cause`, if given, names the cell and says why.
std::optional<int> takenNumber(const Worksheet& sheet, int row, int column,
                               std::string* cause = nullptr);

// What a name column takes from a cell: its text, or a number or boolean as every program shows
// it; empty for an empty cell. Nothing where the programs show it in different ways or it gives no
// value; then `cause`, if given, names the cell and says why.
std::optional<std::string> takenName(const Worksheet& sheet, int row, int column,
                                     std::string* cause = nullptr);

// The part of a worksheet that the import reads, from A1, for this many pins.
SheetArea pinSheetArea(const FigData& fig, int pinCount);

}  // namespace vorpin
