// Edit, CompareEdit and Wizard.

#include "core/model/Lists.h"
#include "editor/app/Comparison.h"
#include "editor/app/EditSheet.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorReaders.h"
#include "editor/app/EditorState.h"
#include "editor/app/VorpinDlg.h"
#include "editor/app/WorkspaceFile.h"
#include "editor/platform/FileDialog.h"
#include "editor/wizard/ModuleFile.h"
#include "editor/wizard/ModuleSelectPage.h"
#include "editor/wizard/WizardSheets.h"

namespace vorpin {
namespace {

// The chip's list of applications may have changed since the board was saved. The positions are
// those in the list of the board's own part, which the page offers and which the reconciliation
// has just read.
void ResolvePmicAppIndex() {
    for (CLDO_save_data& regulator : g_DrvData.m_pmic_ldo_data) {
        for (auto& [name, index] : regulator.m_vecPMICApp) {
            if (name != kNoApplication)
                index = indexOf(g_FigData.m_app_var, name).value_or(0);
        }
    }
}

bool readModuleList(const RunContext& run) {
    g_lastCause.clear();
    if (!Parse_HWModuleCmp_File(run, g_WizardData))
        return failWithCause(kModuleFileError, g_lastCause);
    g_DrvData.initFromWizard(g_WizardData);
    return true;
}

}  // namespace

void CVorpinDlg::OnEdit() {
    clearDifferences(g_FigData);
    EditWorkspace(EditorCommand(m_strExePath).run());
}

void CVorpinDlg::OnCompareEdit() {
    const auto path = askOpenPath("Select a file to compare", kWorkspaceFilter);
    if (!path)
        return;
    const EditorCommand command(m_strExePath);
    const SavedBoardState before;
    const auto other = ReadWorkSpaceFile(command.run(), *path);
    before.restore();
    if (!other)
        return;
    if (other->m_chip_str != g_DrvData.m_chip_str) {
        failWithCause("The chip version is different in these two workspace files!",
                      *path + " is for " + other->m_chip_str + ", the open workspace for " +
                          g_DrvData.m_chip_str);
        return;
    }
    CompareWorkspace(g_DrvData, *other, g_FigData);
    EditWorkspace(command.run());
}

void CVorpinDlg::OnWizard() {
    const EditorCommand command(m_strExePath);
    const RunContext& run = command.run();
    const bool ready = prepare(run, [&] {
        if (m_bModified)
            return readModuleList(run);
        if (!readBlockFilesToEdit(run) || !readModuleList(run))
            return false;
        g_DrvData.init(run, g_FigData);
        // The board gets what the first look of Edit gives it, so that a save after the wizard
        // alone is the save after the next Edit.
        ResolvePmicAppIndex();
        EditSheet(m_strWorkspace, run, g_FigData, g_DrvData, g_eintSetAside).InitialisePages();
        return true;
    });
    if (!ready)
        return;

    CWizardPage_HWModuleSelect page(run, g_FigData, g_DrvData, g_WizardData);
    Wizard_CMySheet("HW Module Select Page", page).DoModal();
    // Exit asks after the wizard only when the board differs from its file.
    allowSaving();
}

bool CVorpinDlg::readBlockFilesToEdit(const RunContext& run) {
    if (m_cbChip.GetCurSel() < 0)
        return refuse("Please select a chip type or a workspace file!");
    if (!g_FigData.m_bset)
        return failWithCause("Fail to parse the fig file!",
                             run.files.fig(g_DrvData.m_chip_str_sub).path() +
                                 " could not be read when the chip was chosen");
    g_lastCause.clear();
    if (!ParseEditorCmpFile(run, g_DrvData, g_FigData))
        return failWithCause(
            "Fail to parse the cmp file!\r\nPlease put cmp files in the same dir of exe file!",
            g_lastCause);
    writeLog("Edit operater parse .cmp file OK!\n");
    return true;
}

void CVorpinDlg::EditWorkspace(const RunContext& run) {
    const bool ready = prepare(run, [&] {
        if (!readBlockFilesToEdit(run))
            return false;
        if (g_FigData.m_bWizard_config && !readModuleList(run))
            return false;
        g_DrvData.init(run, g_FigData);
        ResolvePmicAppIndex();
        return true;
    });
    if (!ready)
        return;

    g_bSheetCancelled =
        EditSheet(m_strWorkspace, run, g_FigData, g_DrvData, g_eintSetAside).DoModal() == IDCANCEL;
    m_bModified = true;
    allowSaving();
    m_compare.EnableWindow(true);
    m_genCode.EnableWindow(true);
}

}  // namespace vorpin
