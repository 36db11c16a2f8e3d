#pragma once

// The tables of outputs. A run writes the common ones, then its own program's outputs for the newer
// Android chips, then the power header.

#include "core/run/OutputRow.h"

namespace vorpin {

// The outputs of the board's platform kind that both programs write.
OutputTable commonOutputs(Face face, const DrvData& board, const FigData& fig);

// The command line's further outputs. The editor has a table of its own.
OutputTable newerChipOutputs(const DrvData& board);

OutputRow powerHeader(Face face, const DrvData& board, const FigData& fig);

// What the editor's table shares with the command line's.

// The sections that are named after a file: <name>_HEADER and <name>_TAILER.
Frame framedBy(const std::string& blockFile, const std::string& name);

// The body of cust_clk_buf.h inside its include guard.
bool genGuardedClkBufHFile(const DrvData& board, Output& out, const FigData& fig);

// The family as it stands in the names of the pin-function and pin-control headers.
std::string fileNameForm(const std::string& family);

}  // namespace vorpin
