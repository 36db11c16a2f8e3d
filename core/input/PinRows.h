#pragma once

#include "core/input/ChipFiles.h"
#include "core/model/FigData.h"
#include "core/model/RunContext.h"

namespace vorpin {

// Reads the .fig file's rows of GPIO, PMIC GPIO and GPO pins into a description that has its chip,
// switches and mode count. A malformed row fails; the rows before it stay.
bool readPinRows(const RunContext& run, const ChipFile& file, FigData& fig);

}  // namespace vorpin
