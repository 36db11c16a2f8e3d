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
    g_eintSetAside.clear();
    g_DrvData.setChip(m_cbChip.GetWindowText());
    g_bChip5G77 = kHasSplitEints.matches(g_DrvData.m_chip_str);
    const bool read = readChip(EditorCommand(m_strExePath).run(), g_DrvData, g_FigData);
    takeStored();
    if (!read)
        return;
    if (g_FigData.m_bWizard_config)
        m_wizard.ShowWindow(true);
    writeLog(formatText("new operater parse %s.fig file OK!\n", g_DrvData.m_chip_str.c_str()));
}

void CVorpinDlg::OnGenCode() {
    const EditorCommand command(m_strExePath);
    prepare(command.run(), [&] { return gencode(command.run(), {m_strWorkspace}); });
}

// The window's state once New or Open has put another board into g_DrvData.
void CVorpinDlg::startWorkspace(const std::string& path) {
    g_eintSetAside.clear();
    g_WizardData.clear();
    m_bModified = false;
    takeStored();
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

bool CVorpinDlg::differs() const {
    return m_stored.differs(EditorCommand(m_strExePath).run(), g_DrvData);
}

void CVorpinDlg::takeStored() {
    m_stored.take(EditorCommand(m_strExePath).run(), g_DrvData);
}

// What the editor changes by itself, to prepare a board or to generate from it, is no edit: a board
// that has none is as it was read.
bool CVorpinDlg::prepare(const RunContext& run, const std::function<bool()>& step) {
    const bool edited = m_stored.differs(run, g_DrvData);
    const bool done = step();
    if (!edited)
        m_stored.take(run, g_DrvData);
    return done;
}

void CVorpinDlg::allowSaving() {
    m_cbChip.EnableWindow(false);
    m_save.EnableWindow(true);
    m_saveAs.EnableWindow(true);
}

}  // namespace vorpin
