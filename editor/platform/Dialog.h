#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/platform/DlgItemResizer.h"
#include "editor/platform/Window.h"

namespace vorpin {

// A modal window. Its controls are data members, in tab order:
//
//     CButton m_save{*this, 1002, "&Save", {7, 35, 39, 21}, [this] { OnSave(); }};
//
// Its owner is the dialog that is active when it opens.
class CDialog {
public:
    CDialog(std::string caption, Size size);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Shows the dialog until EndDialog and returns the result given there.
    int DoModal();

    // Closes the dialog. Called from OnInitDialog, it keeps the dialog from being shown at all.
    void EndDialog(int result);

    // The control with the id, or null.
    CWnd* GetDlgItem(int id) const;

    // The window's title, or a page's tab text. It can be set until the window is shown.
    const std::string& GetWindowText() const { return m_caption; }
    void SetWindowText(std::string caption) { m_caption = std::move(caption); }

    // What follows is for this layer and its test driver.

    // The two halves of DoModal, without the wait between them.
    void Create();
    void DestroyWindow();

    // The innermost dialog that is open, or null.
    static CDialog* active();

    const std::vector<CWnd*>& controls() const { return m_controls; }
    QWidget* widget() const { return m_widget; }

    // Runs a control's handler: text that is being typed is committed first, and afterwards every
    // control is redrawn. False, and the handler is skipped, when that text is refused.
    bool dispatch(const std::function<void()>& handler);

    // The same for a way out of the dialog, which refused text must not bar.
    void dispatchCancel(const std::function<void()>& handler);

protected:
    // Runs once before the dialog, or the page, is first shown.
    virtual void OnInitDialog() {}

    // Enter, unless a control takes it. Ends the dialog with IDOK.
    virtual void OnOK() { EndDialog(IDOK); }

    // Esc. Ends the dialog with IDCANCEL.
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    // The window's close button.
    virtual void OnClose() { OnCancel(); }

    // Adds an entry to the menu that a right click on the window opens. The title bar's menu
    // belongs to the window manager and takes none.
    void AppendMenu(std::string text, std::function<void()> onCommand);

    CDlgItemResizer m_resizer;

private:
    friend class CWnd;
    friend class CPropertySheet;
    class Frame;
    class Form;

    // Fills the top-level window.
    virtual void createContent(QWidget* window);
    virtual bool closesOnEnterAndEsc() const { return true; }
    virtual bool commitEdits();
    virtual void refreshControls();
    virtual void forgetWidgets();

    // A widget on which the controls stand at their rectangles.
    QWidget* createForm();
    void createControl(CWnd& control, QWidget* parentWidget);
    void placeControls();

    std::string m_caption;
    Size m_size;
    std::vector<CWnd*> m_controls;
    std::vector<std::pair<std::string, std::function<void()>>> m_menu;
    QWidget* m_widget = nullptr;
    QWidget* m_form = nullptr;
    int m_result = 0;  // 0 until EndDialog.
};

}  // namespace vorpin
