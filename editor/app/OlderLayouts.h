#pragma once

// The editor writes seven device-tree fragments in an older layout than the command line does, from
// the same values. Each function prints one fragment's body; false means that it cannot.

#include "core/model/DrvData.h"

namespace vorpin::older {

bool GenEintDtsiFile(const DrvData& board, Output& out, const FigData& fig);
bool GenMdEintDtsiFile(const DrvData& board, Output& out, const FigData& fig);
bool GenI2cDtsiFile(const DrvData& board, Output& out, const FigData& fig);
bool GenAdcDtsiFile(const DrvData& board, Output& out, const FigData& fig);
bool GenClkBufDtsiFile(const DrvData& board, Output& out, const FigData& fig);
bool GenKpdDtsiFile(const DrvData& board, Output& out, const FigData& fig);
bool GenPMIC_DTSIFile_Vexa(const DrvData& board, Output& out, const FigData& fig);

}  // namespace vorpin::older
