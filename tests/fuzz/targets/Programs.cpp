/*
 * Runs the editor's code and the command line program's code in this process, over a copy of the
 * sample chip files in a temporary folder. Both work through global state, so each run begins with
 * a reset and two runs must not overlap. generate writes the workspace to a file and gives it to
 * one program after the other, while edit stops at a board in memory.
 */
#include "tests/fuzz/targets/Programs.h"

#include <regex>

#include "core/model/Chips.h"
#include "core/run/OutputRow.h"
#include "core/run/ParseFile.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorReaders.h"
#include "editor/app/EditorState.h"
#include "editor/app/Generation.h"
#include "editor/app/WorkspaceFile.h"

namespace vorpin::fuzz {
namespace {

void startEditor() {
    resetEditorState();
    g_bCmdLineMode = true;
}

bool runEditor(const std::string& chipFolder, const std::string& workspace) {
    startEditor();
    const EditorCommand command(chipFolder);
    auto board = ReadWorkSpaceFile(command.run(), workspace);
    if (!board)
        return false;
    g_DrvData = std::move(*board);
    // readChip works on the global board, so the workspace has to be moved there first. A failure
    // at any step ends the run before gencode.
    return readChip(command.run(), g_DrvData, g_FigData) && gencode(command.run(), {workspace});
}

bool runCommandLine(const std::string& chipFolder, const std::string& workspace) {
    resetProcessState();
    BSK_cur_path = chipFolder;
    cur_vws = workspace;
    cur_genfile_path = std::filesystem::path(workspace).remove_filename();
    cur_build_spec = kFullBuild;
    return ParseFile().gencode() == kRunSucceeded;
}

}  // namespace

std::string sample(const std::string& name) {
    return test::readFile(test::sourcePath("samples/" + name));
}

const std::set<std::string>& androidChips() {
    static const auto chips = [] {
        std::set<std::string> names;
        for (const ChipSet& set :
             {kFlagsGpioNumbers, kHasEnableStatus, kDefinesTriggerTypes, kHasPowerKeyEintSwitch}) {
            for (const std::string_view chip : set)
                names.emplace(chip);
        }
        return names;
    }();
    return chips;
}

const std::string& smallAndroidFig() {
    static const std::string fig = [] {
        // Applied in this order, each to the result of the one before. The first drops the lines
        // from GPIO10 up, line break included, and leaves GPIO0 to GPIO9; the last turns
        // EINT_COUNT = 200 into EINT_COUNT = 18.
        const std::pair<const char*, const char*> changes[] = {
            {"\nGPIO[0-9]{2}.*", ""},
            {"SMT_GROUP\\(.*", "$& 0 0 1 L - PD open-drain"},  // What some chips need.
            {"(EINT_COUNT|EINT_DEBOUNCE_TIME_COUNT) = .*", "$1 = 18"}};
        std::string text = sample("chips/KX5H46.fig");
        for (const auto& [pattern, replacement] : changes)
            text = std::regex_replace(text, std::regex(pattern), replacement);
        return text;
    }();
    return fig;
}

Programs::Programs() {
    std::filesystem::copy(test::sourcePath("samples/chips"), chipFolder(),
                          std::filesystem::copy_options::recursive);
}

std::optional<DrvData> Programs::edit(DrvData board) const {
    startEditor();
    const EditorCommand command(chipFolder());
    FigData fig;
    if (!readChip(command.run(), board, fig) || !ParseEditorCmpFile(command.run(), board, fig))
        return std::nullopt;
    board.init(command.run(), fig);
    return board;
}

bool Programs::generate(std::string_view workspace) const {
    const std::string path = m_folder / "board.vws";
    test::writeFile(path, workspace);
    // Kept in a variable so that the command line program also runs on a workspace that the editor
    // refuses.
    const bool editorSucceeded = runEditor(chipFolder(), path);
    return runCommandLine(chipFolder(), path) && editorSucceeded;
}

}  // namespace vorpin::fuzz
