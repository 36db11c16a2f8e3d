#pragma once

#include "core/model/DrvData.h"

namespace vorpin {

// Fills the chip description's difference lists with the rows of the board that the other board
// has otherwise or lacks.
void CompareWorkspace(const DrvData& board, const DrvData& other, FigData& fig);

// Empties them.
void clearDifferences(FigData& fig);

}  // namespace vorpin
