#pragma once

#include <gmock/gmock.h>

#include "editor/app/EditorMessages.h"
#include "editor/app/EditorState.h"
#include "editor/app/VorpinDlg.h"
#include "tests/core/support/TestChip.h"
#include "tests/editor/support/Driver.h"
#include "tests/support/Installation.h"

namespace vorpin::test {

// The editor's main window, freshly started in an installation without chips. The board that it
// works on is g_DrvData.
class EditorFixture {
public:
    EditorFixture() {
        resetEditorState();
        OpenLog(home / "BSK.log");
        ui.show(m_dialog);
    }

    // New, as `workspace`, and the choice of a chip whose files are there.
    void newBoard(const std::string& chip) {
        ui.answerFile(workspace);
        ui.press("New");
        ui.choose(kChipList, chip);
    }

    void newBoard(const TestChip& chip) {
        chip.writeTo(home.chips());
        newBoard(chip.name());
    }

    void open(const std::string& path) {
        ui.answerFile(workspace = path);
        ui.press("Open");
    }

    // Opens "android", "smartphone" or "featurephone".
    void openSample(const std::string& board) {
        home.addSamples();
        open(home / (board + ".vws"));
    }

    // Edit, the script, and OK.
    void edit(const Driver::Script& script = [] {}) {
        ui.press("Edit", [&] {
            script();
            ui.press(IDOK);
        });
    }

    // Saves, and returns one of the files that Vorpin then generates from the workspace.
    std::string saveAndGenerate(const std::string& output) {
        ui.press("Save");
        const ProcessResult result = home.run("Vorpin", {workspace, home.out(), home / "log"});
        EXPECT_EQ(result.status, 0) << result.err;
        return readFile(home.out() + '/' + output);
    }

    std::string log() const { return readFile(home / "BSK.log"); }

    static constexpr int kChipList = 1005;
    static constexpr int kPathField = 1008;

    Installation home;
    std::string workspace = home / "new.vws";

private:
    CVorpinDlg m_dialog{home.chips()};

public:
    Driver ui;  // After the dialog, which must outlive it.
};

}  // namespace vorpin::test
