#pragma once

// Reading and writing a workspace in the editor. Each failure is reported through ShowError.

#include <optional>

#include "core/model/DrvData.h"
#include "core/model/RunContext.h"

namespace vorpin {

// Reads a workspace of a chip that the editor has. Sets the process-wide state of the board.
std::optional<DrvData> ReadWorkSpaceFile(const RunContext& run, const std::string& path);

// Reads the description of the board's chip.
bool readChip(const RunContext& run, DrvData& board, FigData& fig);

// Whether the chip still has the mode count and the keypad that the board was saved with.
bool checkBoardFitsChip(const DrvData& board, const FigData& fig);

// Replaces the file, or leaves it as it was and logs why, so that the user can put that right.
bool writeWorkspaceFile(const RunContext& run, const DrvData& board, const std::string& path);

// What the open workspace holds as far as the editor knows: the board as it was last read or
// written. A board differs from it when the writer would store other bytes for it.
class StoredBoard {
public:
    // Takes the board as it stands now.
    void take(const RunContext& run, const DrvData& board);

    bool differs(const RunContext& run, const DrvData& board) const;

private:
    std::optional<std::string> m_bytes;
    DrvData m_board;  // For a board that the writer refuses, such as one without a chip.
};

}  // namespace vorpin
