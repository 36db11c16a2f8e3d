// The input is a workspace, for a sample chip or for a small chip under any Android chip's name.

#include "core/input/Workspace.h"
#include "core/input/WorkspaceCursor.h"
#include "core/input/inifile.h"
#include "core/model/ProcessState.h"
#include "tests/fuzz/targets/Programs.h"
#include "tests/fuzz/targets/Targets.h"

namespace vorpin::fuzz {
namespace {

// The base class has copied the samples by the time this runs, so a listed chip that also has a
// sample .fig ends up with the small one.
struct ManyChips : Programs {
    ManyChips() {
        for (const std::string& chip : androidChips())
            test::writeFile(chipFolder() + chip + ".fig", smallAndroidFig());
    }
};

const Programs& programs() {
    static const ManyChips instance;
    return instance;
}

// A workspace of version 1.1, which the writer cannot make and mutations do not get to.
std::string oldWorkspace() {
    WorkspaceCursor out;
    // Writes the texts first and then the numbers, so a record that has a text after a number
    // takes two calls.
    const auto put = [&](const Strings& texts, std::vector<int> numbers) {
        for (std::string text : texts)
            out.text("", text);
        for (int& number : numbers)
            out.number("", number);
    };
    out.signature("", "BWSF");
    put({}, {1, 1});
    put({"GpioModeNumFlex"}, {6});
    put({"KX4J16"}, {1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0});  // One GPIO pin.
    put({"", "", "isHave_GpioName3", "", "PIN"}, {0, 0, 0, 0, 0, 0});      // Six empty lists.
    put({"POWER"}, {1024, 0, 0});
    // The length is given because the bare literal would end at its null byte and be written as
    // nothing.
    out.signature("", {"\0", 1});
    put({"KX4K18PMU"}, {1, 0});
    put({"VCORE"}, {1, 18, 0, 0, 0});
    for (int application = 0; application < 3; ++application)
        put({kNoApplication}, {0});
    return out.written();
}

Strings seeds() {
    PrefixChipFiles files(programs().chipFolder());
    Strings workspaces{sample("boards/featurephone.vws"), sample("boards/smartphone.vws"),
                       oldWorkspace()};
    std::string error;
    const DrvData android = readWorkspace(sample("boards/android.vws"), files, &error).value();
    for (const std::string& chip : androidChips()) {
        // Each chip gets the sample's settings once and an empty board once. edit fits the board
        // to the chip's files before it is written, and value() throws if either step is refused,
        // so a lost seed does not go unnoticed.
        for (DrvData board : {android, DrvData{}}) {
            board.setChip(chip);
            workspaces.push_back(
                writeWorkspace(programs().edit(board).value(), files, &error).value());
        }
    }
    return workspaces;
}

// Without what a save may change: the headers are made to match their lists.
DrvData settingsOf(DrvData board) {
    // run clears these on both sides of its comparison; a difference in anything else that the
    // boards compare still counts as a lost setting.
    board.m_powerhd = board.m_einthd_md1 = board.m_einthd_md2 = {};
    board.m_gModeNum = 0;
    return board;
}

bool run(std::string_view input) {
    resetProcessState();
    PrefixChipFiles files(programs().chipFolder());
    std::string error;
    const auto board = readWorkspace(input, files, &error);
    require(board || !error.empty(), "a failed read says why");
    if (!board)
        return false;
    // A refused save breaks no promise: the checks inside are passed over, and the input still
    // goes on to generation.
    if (const auto saved = writeWorkspace(*board, files, &error)) {
        const auto reopened = readWorkspace(*saved, files, &error);
        require(reopened.has_value(), "what is saved can be read: " + error);
        require(settingsOf(*reopened) == settingsOf(*board), "a save keeps the settings");
        // Both sides are optional, so a second save that is refused fails here as well as one with
        // other text.
        require(writeWorkspace(*reopened, files, &error) == saved, "a second save is the same");
    }
    // Takes the input as it came, not the saved text. The result is dropped because a workspace
    // that can be read may still be refused here; only a crash, a hang or an exception matters.
    programs().generate(input);
    return true;
}

}  // namespace

const Target kWorkspace{"workspace", seeds, run};

}  // namespace vorpin::fuzz
