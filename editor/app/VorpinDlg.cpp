#include "editor/app/VorpinDlg.h"

#include "core/model/Chips.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorState.h"
#include "editor/app/Generation.h"
#include "editor/app/WorkspaceFile.h"

namespace vorpin {
namespace {

class CAboutDlg final : public CDialog {
public:
    CAboutDlg() : CDialog("About Vorpin", {190, 58}) {}

private:
    CIcon m_icon{*this, {10, 10, 20, 20}};
    CStatic m_version{*this, IDC_STATIC, "CVN SP Vorpin Version 03.1548.5", {40, 15, 143, 10}};
    CButton m_ok{*this, IDOK, "OK", {133, 37, 50, 14}, [this] { OnOK(); }};
};

}  // namespace

CVorpinDlg::CVorpinDlg(std::string folder)
    : CDialog("Vorpin Editor", {209, 171}), m_strExePath(std::move(folder)) {
    AppendMenu("&About Vorpin...", [this] { OnAbout(); });
    for (CButton* button : {&m_save, &m_saveAs, &m_edit, &m_compare, &m_genCode, &m_wizard})
        button->EnableWindow(false);
    m_cbChip.EnableWindow(false);
    m_wizard.ShowWindow(false);
}

void CVorpinDlg::OnAbout() {
    CAboutDlg().DoModal();
}

void CVorpinDlg::OnSelchangeChip() {
    // The list is only enabled while the board is new, so there is nothing to carry over.
    g_DrvData.clear();
    g_DrvData.setChip(m_cbChip.GetWindowText());
    g_bChip5G77 = kHasSplitEints.matches(g_DrvData.m_chip_str);
    if (!readChip(EditorCommand(m_strExePath).run(), g_DrvData, g_FigData))
        return;
    if (g_FigData.m_bWizard_config)
        m_wizard.ShowWindow(true);
    writeLog(formatText("new operater parse %s.fig file OK!\n", g_DrvData.m_chip_str.c_str()));
}

void CVorpinDlg::OnGenCode() {
    gencode(EditorCommand(m_strExePath).run(), {m_strWorkspace});
}

// The window's state once New or Open has put another board into g_DrvData.
void CVorpinDlg::startWorkspace(const std::string& path) {
    g_WizardData.clear();
    m_bModified = m_unsavedEdits = false;
    setWorkspacePath(path);
    FindFigFiles();
    const bool hasChip = m_cbChip.SelectString(g_DrvData.m_chip_str_sub);
    m_cbChip.EnableWindow(!hasChip);
    m_compare.EnableWindow(hasChip);
    m_genCode.EnableWindow(hasChip);
    m_save.EnableWindow(false);
    m_saveAs.EnableWindow(false);
    m_edit.EnableWindow(true);
    m_wizard.EnableWindow(true);
    if (g_FigData.m_bWizard_config)
        m_wizard.ShowWindow(true);
}

void CVorpinDlg::FindFigFiles() {
    m_cbChip.SetItems(ProfileChipFiles(m_strExePath).chips());
}

void CVorpinDlg::setWorkspacePath(const std::string& path) {
    m_strWorkspace = path;
    m_path.SetWindowText(path);
}

void CVorpinDlg::markModified() {
    m_bModified = true;
    m_cbChip.EnableWindow(false);
    m_save.EnableWindow(true);
    m_saveAs.EnableWindow(true);
}

}  // namespace vorpin
