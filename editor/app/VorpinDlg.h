#pragma once

#include <functional>

#include "core/model/RunContext.h"
#include "editor/app/WorkspaceFile.h"
#include "editor/platform/Controls.h"
#include "editor/platform/Dialog.h"

namespace vorpin {

// The editor's main window. It works on g_DrvData and g_FigData.
class CVorpinDlg final : public CDialog {
public:
    // The folder holds the chip files and ends in "/".
    explicit CVorpinDlg(std::string folder);

private:
    // VorpinDlg.cpp
    void OnCancel() override {}
    void OnClose() override { OnOK(); }
    void OnAbout();
    void OnSelchangeChip();
    void OnGenCode();
    void startWorkspace(const std::string& path);
    void FindFigFiles();
    void setWorkspacePath(const std::string& path);
    // After a sheet: Save and Save as open, and the chip can no longer change.
    void allowSaving();
    bool differs() const;
    void takeStored();
    bool prepare(const RunContext& run, const std::function<bool()>& step);

    // WorkspaceCommands.cpp
    void OnNew();
    void OnOpen();
    bool OnSave();
    void OnSaveAs();
    bool saveTo(const std::string& path);
    void OnOK() override;
    bool offerToSave();
    bool leaveBoard();

    // EditCommands.cpp
    void OnEdit();
    void OnCompareEdit();
    void OnWizard();
    // For Edit and Wizard. Refuses, in a box, when no chip is chosen or its .fig file was not read.
    bool readBlockFilesToEdit(const RunContext& run);
    void EditWorkspace(const RunContext& run);

    std::string m_strExePath;
    std::string m_strWorkspace;
    bool m_bModified = false;  // A sheet of Edit or CompareEdit has been shown for this workspace.
    StoredBoard m_stored;      // What the workspace's file holds.

    CButton m_new{*this, 1004, "&New", {7, 7, 39, 21}, [this] { OnNew(); }};
    CButton m_open{*this, 1001, "&Open", {63, 7, 39, 21}, [this] { OnOpen(); }};
    CButton m_about{*this, 1000, "About", {163, 7, 39, 21}, [this] { OnAbout(); }};
    CButton m_save{*this, 1002, "&Save", {7, 35, 39, 21}, [this] { OnSave(); }};
    CButton m_saveAs{*this, 1003, "Save &as", {64, 35, 39, 21}, [this] { OnSaveAs(); }};
    CButton m_exit{*this, IDOK, "E&xit", {163, 35, 39, 21}, [this] { OnOK(); }};
    CStatic m_pathLabel{*this, IDC_STATIC, "Current workspace:", {7, 66, 87, 11}};
    CEdit m_path{*this, 1008, {7, 81, 195, 13}};
    CStatic m_chipLabel{*this, IDC_STATIC, "Chipset:", {7, 104, 40, 13}};
    CComboBox m_cbChip{*this, 1005, {53, 103, 55, 80}, [this](int) {
                           OnSelchangeChip();
                           return true;
                       }};
    CButton m_wizard{*this, 1061, "&Wizard", {123, 102, 42, 21}, [this] { OnWizard(); }};
    CButton m_edit{*this, 1006, "&Edit", {7, 130, 46, 21}, [this] { OnEdit(); }};
    CButton m_compare{*this, 1009, "&CompareEdit", {60, 130, 54, 21}, [this] { OnCompareEdit(); }};
    CButton m_genCode{*this, 1007, "&Gen Code", {121, 130, 46, 21}, [this] { OnGenCode(); }};
};

inline constexpr char kWorkspaceFilter[] = "Workspace files (*.vws)";

}  // namespace vorpin
