#pragma once

#include <functional>
#include <stdexcept>

#include "core/input/Readers.h"
#include "core/input/Workspace.h"
#include "tests/core/support/TestChip.h"
#include "tests/core/support/TestRun.h"
#include "tests/support/Installation.h"

namespace vorpin::test {

using BoardChange = std::function<void(DrvData&)>;

// The UEM names without which a feature phone's board is neither saved nor generated.
inline void giveUemNames(DrvData& board) {
    board.m_gpio_vec.at(0).uem = board.m_eintuem_vec.at(0) = board.m_adcuem_vec.at(0) = "NET";
}

// Installs the chip and saves a new board of it, which both programs accept unless the change
// spoils it. Returns the workspace's path. The process-wide state is left as it was.
inline std::string saveBoard(const Installation& home, const TestChip& chip,
                             const BoardChange& change = {}, const std::string& name = "a.vws") {
    chip.writeTo(home.chips());
    const SavedBoardState before;
    PrefixChipFiles files(home.chips());
    RecordedMessages messages;
    const RunContext run{Face::CommandLine, files, messages};
    DrvData board;
    FigData fig;
    board.setChip(chip.name());
    if (!ParseFigFile(run, board, fig) || !ParseCmpFile(run, board, fig))
        throw std::runtime_error(messages.cause());
    board.init(run, fig);
    const int buffers = files.fig(chip.name()).number("CLK_BUF", "CLK_BUF_COUNT");
    board.m_clk_buf_status_vec.assign(buffers, "SW_CONTROL");
    board.m_clk_buf_value_vec.assign(buffers, "1.4MA");
    giveUemNames(board);
    if (change)
        change(board);
    std::string error;
    const auto bytes = writeWorkspace(board, files, &error);
    if (!bytes)
        throw std::runtime_error(error);
    writeFile(home / name, *bytes);
    before.restore();
    return home / name;
}

}  // namespace vorpin::test
