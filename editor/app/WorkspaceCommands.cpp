// New, Open, Save, Save as and Exit.

#include "core/input/PartFiles.h"
#include "core/input/Workspace.h"
#include "core/model/ChipPins.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorState.h"
#include "editor/app/RuleChecks.h"
#include "editor/app/VorpinDlg.h"
#include "editor/app/WorkspaceFile.h"
#include "editor/platform/FileDialog.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

// Replaces the open workspace and its chip description, or changes nothing.
bool openWorkspace(const RunContext& run, const std::string& path) {
    const SavedBoardState before;
    auto board = ReadWorkSpaceFile(run, path);
    FigData fig;
    if (!board || !readChip(run, *board, fig) || !checkBoardFitsChip(*board, fig)) {
        before.restore();
        return false;
    }
    g_DrvData = std::move(*board);
    g_FigData = std::move(fig);
    return true;
}

void warnOfE1Pins() {
    std::string pins;
    for (const int pin : pinsBrokenOnE1(g_DrvData.m_chip_str, g_DrvData.m_gpio_vec))
        pins += formatText("GPIO%d, ", pin);
    if (!pins.empty())
        MessageBox(pins + "set to mode 2 on PAVO E1!", "Warning!");
}

// The exact chip to save the board for; nothing when the user cancels.
std::optional<std::string> askForChip() {
    const std::string sister(sisterOf(g_DrvData.m_chip_str));
    const int answer = sister.empty() ? IDNO
                                      : MessageBox("Do you want to save as " + sister + " VWS?",
                                                   "Save for " + sister + "?",
                                                   BoxButtons::YesNoCancel, BoxIcon::Question);
    if (answer == IDCANCEL)
        return std::nullopt;
    return answer == IDYES ? sister : g_DrvData.m_chip_str_sub;
}

bool checkBeforeSaving(const RunContext& run) {
    if (!confirmPowerSupplies(Purpose::Save) || !checkPinGroups(Purpose::Save) ||
        !checkNamesAreListed(run, Purpose::Save) || !CheckGPIOVarNameRepeat(Purpose::Save) ||
        !checkUemNames())
        return false;
    const std::vector<GPIO_Data>& pins = g_DrvData.m_gpio_vec;
    if (!pinsBrokenOnE1(g_DrvData.m_chip_str, pins).empty()) {
        MessageBox("GPIO 100~103 can not be set as mode 2 on PAVO E1, please modify!", "Warning");
        return false;
    }
    const std::string groups = mode1Warning(pins, kMode1Groups5H43.pins, kMode1GroupNames5H43);
    if (kMode1Groups5H43.chips.matches(g_DrvData.m_chip_str) && !groups.empty())
        MessageBox(groups, "Warning!");
    return true;
}

// A board that has changed its chip must still open afterwards. The box before the refusal says
// what does not fit.
bool checkSisterChip(const RunContext& run, const std::string& path) {
    const SavedBoardState before;
    DrvData board = g_DrvData;
    FigData fig;
    const bool fits = readChip(run, board, fig) && checkBoardFitsChip(board, fig);
    before.restore();
    return fits || failWithCause("Fail to save workspace!",
                                 path + ": the board would not open as one of the chip " +
                                     board.m_chip_str_sub);
}

// A new board has no records of them until it is reconciled a second time.
void refreshInternalRegulators(const RunContext& run) {
    FigData scratch = g_FigData;
    if (!g_DrvData.m_pmic_id.empty())
        ReParsePmicCmpFile(run, g_DrvData.m_pmic_id, g_DrvData, scratch);
}

}  // namespace

void CVorpinDlg::OnNew() {
    if (!leaveBoard())
        return;
    const auto path = askSavePath("new.vws", kWorkspaceFilter);
    if (!path)
        return;
    resetProcessState();
    ver_main = kWorkspaceMajor;
    ver_sub = kWorkspaceMinor;
    g_FigData.clear();
    g_DrvData.clear();
    startWorkspace(*path);
}

void CVorpinDlg::OnOpen() {
    if (!leaveBoard())
        return;
    const auto path = askOpenPath("*.vws", kWorkspaceFilter);
    if (!path || !openWorkspace(EditorCommand(m_strExePath).run(), *path))
        return;
    warnOfE1Pins();
    writeLog(formatText("open operater parse %s.fig OK!\n", oneLine(g_DrvData.m_chip_str).c_str()));
    startWorkspace(*path);
}

bool CVorpinDlg::OnSave() {
    return saveTo(m_strWorkspace);
}

// The window goes on with the workspace that it had unless the new one is written.
void CVorpinDlg::OnSaveAs() {
    if (const auto path = askSavePath("new.vws", kWorkspaceFilter); path && saveTo(*path))
        setWorkspacePath(*path);
}

bool CVorpinDlg::saveTo(const std::string& path) {
    const std::string ownChip = g_DrvData.m_chip_str_sub;
    const auto chip = askForChip();
    if (!chip)
        return false;
    const EditorCommand command(m_strExePath);
    const RunContext& run = command.run();
    refreshInternalRegulators(run);
    g_DrvData.setChip(*chip);
    if (!checkBeforeSaving(run) || (*chip != ownChip && !checkSisterChip(run, path)) ||
        !writeWorkspaceFile(run, g_DrvData, path)) {
        g_DrvData.setChip(ownChip);
        return false;
    }
    m_stored.take(run, g_DrvData);
    return true;
}

void CVorpinDlg::OnOK() {
    // After a sheet closed with OK the question comes even when nothing differs.
    const bool edited = m_bModified && !g_bSheetCancelled;
    if (edited && !checkUemNames())
        return;
    if ((edited || differs()) && !offerToSave())
        return;
    EndDialog(IDOK);
}

// False when the user would rather stay with the board: they said so, or the save failed.
bool CVorpinDlg::offerToSave() {
    switch (askYesNoCancel("Do you want to save the workspace now?")) {
    case IDYES:
        return OnSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

// Whether the board may make way for another.
bool CVorpinDlg::leaveBoard() {
    return !differs() || offerToSave();
}

}  // namespace vorpin
