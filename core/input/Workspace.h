#pragma once

// The workspace file (.vws). docs/workspace-format.md has the layout.

#include "core/input/ChipFiles.h"
#include "core/model/DrvData.h"

namespace vorpin {

// The version that is written, and the newest that is read.
inline constexpr int kWorkspaceMajor = 1;
inline constexpr int kWorkspaceMinor = 20;

// Reads a workspace of any version. What it holds depends on its chip's .fig file, which is looked
// up in `files`. Sets the process-wide version, platform flags and g_bChip5G77, even when it fails.
std::optional<DrvData> readWorkspace(std::string_view bytes, ChipFiles& files, std::string* error);

// The exact chip that a workspace is for; nothing when it does not even begin as one.
std::optional<std::string> workspaceChip(std::string_view bytes, ChipFiles& files);

// Why the .fig file of the workspace's chip cannot give the layout of the rest (ChipFile::fault).
// Empty when it can, and when the bytes name no chip.
std::string chipFileFault(std::string_view bytes, ChipFiles& files);

// The board as a workspace of the newest version, with the blocks that its chip's .fig file calls
// for. Refuses a board that would not read back as the same board.
std::optional<std::string> writeWorkspace(const DrvData& board, ChipFiles& files,
                                          std::string* error);

}  // namespace vorpin
