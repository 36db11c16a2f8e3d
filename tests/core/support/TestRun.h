#pragma once

#include <functional>
#include <map>

#include "core/input/inifile.h"
#include "core/model/DrvData.h"
#include "core/model/RunContext.h"
#include "core/output/Output.h"
#include "tests/support/Files.h"

namespace vorpin::test {

// Keeps the messages for a test to look at.
class RecordedMessages : public Messages {
public:
    const Strings& of(Kind kind) { return m_texts[kind]; }

    // The last cause given; empty when there was none.
    std::string cause() { return of(Kind::Cause).empty() ? "" : of(Kind::Cause).back(); }

private:
    void send(Kind kind, std::string_view text) override { m_texts[kind].emplace_back(text); }

    std::map<Kind, Strings> m_texts;
};

// A run from fresh process-wide state, over an empty folder of chip files in the command line's
// dialect. Write a file before anything opens it.
struct TestRun {
    explicit TestRun(const std::string& chip = "KX0000", Face face = Face::CommandLine)
        : context{face, files, messages} {
        resetProcessState();
        board.setChip(chip);
        fig.m_chip_str = board.m_chip_str;
        fig.m_path = folder / (chip + ".fig");
    }

    void write(std::string_view name, std::string_view text) const {
        writeFile(folder / name, text);
    }

    // What a generator prints; nothing when it fails.
    template <class Generator, class... Arguments>
    std::optional<std::string> generate(Generator generator, Arguments... arguments) {
        Output out(context);
        if (!std::invoke(generator, board, out, fig, arguments...))
            return std::nullopt;
        return out.text();
    }

    TempFolder folder;
    PrefixChipFiles files{folder / ""};
    RecordedMessages messages;
    RunContext context;
    DrvData board;
    FigData fig;
};

}  // namespace vorpin::test
