#pragma once

// The editor's readers of the chip files: the core's steps, and what only the pages need.

#include "core/model/DrvData.h"
#include "core/model/RunContext.h"
#include "core/model/WizardData.h"

namespace vorpin {

// Builds the chip description anew from the .fig file of the board's chip, as ParseFigFile does.
// The difference lists go with the old description.
bool ParseEditorFigFile(const RunContext& run, DrvData& board, FigData& fig);

// Fills the description's lists from the block files, anew on every call.
bool ParseEditorCmpFile(const RunContext& run, DrvData& board, FigData& fig);

// Clears the wizard's data and reads the list of its modules.
bool Parse_HWModuleCmp_File(const RunContext& run, WizardData& wizard);

}  // namespace vorpin
