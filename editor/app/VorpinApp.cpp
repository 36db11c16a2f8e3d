#include "editor/app/VorpinApp.h"

#include <cstdio>
#include <cstdlib>

#include "core/input/Disk.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorState.h"
#include "editor/app/VorpinDlg.h"
#include "editor/app/WorkspaceFile.h"
#include "editor/platform/Application.h"

namespace vorpin {
namespace {

std::string joined(const Strings& words) {
    std::string text = words.front();
    for (size_t i = 1; i < words.size(); ++i)
        text += ' ' + words[i];
    return text;
}

// For what goes wrong before there is a log.
void showStartError(const std::string& text) {
    if (g_bCmdLineMode)
        std::puts(text.c_str());
    ShowError(text);
}

// A log that cannot be created does not stop the editor. It is told of at once, with its path and
// cause, on standard error as well, since nothing else will record it; and not again as it ends.
void tellLogNotCreated() {
    const std::string text = "Fail to open BSK log file!\n" + g_LogFile.fault();
    std::fprintf(stderr, "%s\n", text.c_str());
    showStartError(text);
    g_LogFile.reset();
}

// A log that is not whole does not fail the editor, but is told of once, as it ends.
void tellLogFault() {
    if (const std::string& fault = g_LogFile.fault(); !fault.empty())
        std::fprintf(stderr, "Vorpin.exe: %s\n", fault.c_str());
}

int exitWith(const std::string& message) {
    std::fprintf(stderr, "%s%s", message.c_str(), message.ends_with('\n') ? "" : "\n");
    return EXIT_FAILURE;
}

}  // namespace

CVorpinApp::CVorpinApp(std::string folder, const Strings& arguments)
    : m_strExePath(std::move(folder)) {
    if (arguments.size() == 3 || arguments.size() == 4) {
        m_request = {arguments[0], arguments[1], arguments.size() == 4 ? arguments[3] : ""};
        m_strLogPath = arguments[2];
    } else if (!arguments.empty()) {
        m_request = {joined(arguments)};
    }
}

int CVorpinApp::InitInstance() {
    resetEditorState();
    g_bCmdLineMode = m_request.has_value();
    if (!g_bCmdLineMode && !startApplication()) {
        return exitWith(
            "Vorpin.exe: there is no display to open the editor on. To generate without one: "
            "Vorpin.exe WORKSPACE [OUT LOG [-cust]]");
    }
    if (m_strExePath.empty()) {
        showStartError("Fail to get Vorpin.exe! when get chip file");
        return exitWith(g_lastMessage);
    }
    if (!OpenLog(m_strLogPath ? prepareLogFolder(*m_strLogPath) : m_strExePath + kLogName))
        tellLogNotCreated();
    if (m_request) {
        const bool generated = AutoRun(*m_request);
        tellLogFault();
        return generated ? EXIT_SUCCESS : exitWith(g_lastMessage);
    }
    CVorpinDlg(m_strExePath).DoModal();
    tellLogFault();
    return EXIT_SUCCESS;
}

bool CVorpinApp::AutoRun(const GenerationRequest& request) const {
    const EditorCommand command(m_strExePath);
    auto board = ReadWorkSpaceFile(command.run(), request.workspace);
    if (!board)
        return false;
    g_DrvData = std::move(*board);
    return readChip(command.run(), g_DrvData, g_FigData) && gencode(command.run(), request);
}

}  // namespace vorpin
