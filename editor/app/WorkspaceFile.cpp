/*
 * Turns a workspace file into a board and a board back into a file, and checks a board against the
 * description of its chip. Opening needs ReadWorkSpaceFile, readChip and checkBoardFitsChip in
 * that order, because each works on what the one before it produced. A step that fails hands a
 * headline and a cause to failWithCause and gives back false or nothing. StoredBoard runs the same
 * writer in memory, so a change is found by comparing bytes and not by tracking edits.
 */
#include "editor/app/WorkspaceFile.h"

#include <algorithm>

#include "core/input/Disk.h"
#include "core/input/Workspace.h"
#include "core/model/Lists.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorReaders.h"
#include "editor/app/EditorState.h"

namespace vorpin {
namespace {

constexpr char kFigFailure[] = "Fail to parse the fig file!!";

// The chip list holds the names of the files as they are spelled, so a file that a lookup in any
// letter case finds does not make a chip of the workspace's name.
std::string missingChip(const RunContext& run, const std::string& chip) {
    const ChipFile& fig = run.files.fig(chip);
    if (!fig.exists())
        return "the chip " + chip + " has no file " + fig.error();
    return "the chip " + chip + " is not in the chip list: " + fig.path() + " is not named " +
           chip + ".fig";
}

// The row count is compared first, so an empty keypad passes just when the chip has no rows
// either.
bool keypadFits(const KeyMatrix& keys, const FigData& fig) {
    if (countOf(keys) != fig.m_key_row)
        return false;
    // The reconciliation gives the rows their length only for these two kinds of keypad.
    const bool sized = fig.m_extended_key_config == 0 || fig.m_extended_key_config == 1;
    // The length of the first row stands for the others. A chip with more columns than
    // kMaxKeyColumns fits a row of exactly kMaxKeyColumns keys.
    return keys.empty() || !sized || countOf(keys[0]) == std::min(fig.m_key_col, kMaxKeyColumns);
}

std::string keypadSize(const KeyMatrix& keys) {
    return formatText("%d x %d", countOf(keys), keys.empty() ? 0 : countOf(keys[0]));
}

std::optional<std::string> storedBytes(const RunContext& run, const DrvData& board) {
    std::string cause;
    return writeWorkspace(board, run.files, &cause);
}

}  // namespace

// The chip's name is taken from the raw bytes and looked up before the full parse, so that an
// unknown chip gets its own message. Bytes that yield no name go on to the later checks.
std::optional<DrvData> ReadWorkSpaceFile(const RunContext& run, const std::string& path) {
    std::string cause;
    const auto bytes = loadFile(path, &cause);
    if (!bytes) {
        failWithCause("Fail to open Vorpin Workspace file!\n", cause);
        return std::nullopt;
    }
    run.messages.trace(" open Vorpin Workspace file OK!\n");
    // Without its chip's file the rest of a workspace cannot be told from a damaged one.
    if (const auto chip = workspaceChip(*bytes, run.files);
        chip && !hasEntry(run.files.chips(), *chip)) {
        failWithCause("Read Workspace Error: Unsupport Chip Version!", missingChip(run, *chip));
        return std::nullopt;
    }
    if (const std::string fault = chipFileFault(*bytes, run.files); !fault.empty()) {
        failWithCause(kFigFailure, fault);
        return std::nullopt;
    }
    auto board = readWorkspace(*bytes, run.files, &cause);
    if (!board)
        failWithCause("Fail to read Workspace file!\n", path + ": " + cause);
    return board;
}

bool readChip(const RunContext& run, DrvData& board, FigData& fig) {
    // The cause is read from this global after a failure, so text left by an earlier failure must
    // not survive into this call.
    g_lastCause.clear();
    if (!ParseEditorFigFile(run, board, fig))
        return failWithCause(kFigFailure, g_lastCause);
    // The board takes over the chip's setting, so this function changes the board as well as
    // filling fig.
    board.m_SpecialKey_Config = fig.m_speclKey_config;
    return true;
}

bool checkBoardFitsChip(const DrvData& board, const FigData& fig) {
    // A board whose mode count is 0 skips this test and is judged by its keypad alone.
    if (board.m_gModeNum != 0 && board.m_gModeNum != fig.fig_gModeNum)
        return failWithCause("the GPIO gModeNum in fig is not the same in vws! !\n",
                             formatText("the workspace has %d modes for each pin, %s has %d",
                                        board.m_gModeNum, fig.m_path.c_str(), fig.fig_gModeNum));
    return keypadFits(board.m_keypad_vec, fig) ||
           failWithCause("the Keypad in fig is not the same in vws! !\n",
                         formatText("the workspace has a keypad of %s, %s has one of %d x %d",
                                    keypadSize(board.m_keypad_vec).c_str(), fig.m_path.c_str(),
                                    fig.m_key_row, fig.m_key_col));
}

bool writeWorkspaceFile(const RunContext& run, const DrvData& board, const std::string& path) {
    std::string cause;
    const auto bytes = writeWorkspace(board, run.files, &cause);
    if (!bytes)
        return failWithCause("Fail to save workspace!", path + ": " + cause);
    std::string note;
    if (!replaceFile(path, *bytes, &cause, &note))
        return failWithCause("Fail to save workspace!", cause);
    // A note can come with a write that succeeded, so it is logged and the result stays true.
    if (!note.empty())
        writeLog(note + '\n');
    return true;
}

void StoredBoard::take(const RunContext& run, const DrvData& board) {
    m_bytes = storedBytes(run, board);
    m_board = board;
}

bool StoredBoard::differs(const RunContext& run, const DrvData& board) const {
    // Without stored bytes the boards themselves are compared. With them, a board that the writer
    // now refuses counts as changed.
    if (!m_bytes)
        return !(board == m_board);
    const auto bytes = storedBytes(run, board);
    return !bytes || *bytes != *m_bytes;
}

}  // namespace vorpin
