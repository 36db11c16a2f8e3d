#pragma once

#include <string>
#include <vector>

#include "editor/platform/Controls.h"
#include "editor/platform/Dialog.h"

class QTabWidget;

namespace vorpin {

class CPropertySheet;

// A page of a sheet. OnInitDialog runs when the page is first shown, which may be never.
class CPropertyPage : public CDialog {
public:
    using CDialog::CDialog;

    // The sheet that the page was added to, or null.
    CPropertySheet* GetParent() const { return m_sheet; }

    // The Next button of a sheet in wizard mode. The page stays on display.
    virtual void OnWizardNext() {}

private:
    friend class CPropertySheet;

    CPropertySheet* m_sheet = nullptr;
};

// A resizable modal window with pages above a row of buttons. Tabbed, it has OK and Cancel; in
// wizard mode it has no tabs, and Next, a hidden Finish and Cancel. GetDlgItem reaches them. A
// CButton member of a derived class joins the row before Cancel; its rectangle is not used.
class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(std::string caption);

    // Both before DoModal. The page must live until DoModal has returned.
    void AddPage(CPropertyPage& page);
    void SetWizardMode();

    const std::vector<CPropertyPage*>& GetPages() const { return m_pages; }

    // Gives every page that has not been shown its OnInitDialog, as showing it first would, but
    // shows none of its boxes. For a sheet that is not shown afterwards.
    void InitialisePages();

    // The page on display, or null.
    CPropertyPage* GetActivePage() const { return m_activePage; }

    // The first page of that class, or null.
    template <class Page>
    Page* FindPage() const {
        for (CPropertyPage* page : m_pages)
            if (auto* found = dynamic_cast<Page*>(page))
                return found;
        return nullptr;
    }

protected:
    // In wizard mode, Next or Finish, whichever is shown.
    void OnOK() override;

private:
    void createContent(QWidget* window) override;
    bool commitEdits() override;
    void refreshControls() override;
    void forgetWidgets() override;

    QTabWidget* createTabs(QWidget* window);
    QWidget* createButtonRow(QWidget* window);
    void onTabChanged(QTabWidget& tabs, int index);
    void activatePage(QTabWidget& tabs, int index);

    std::vector<CPropertyPage*> m_pages;
    CPropertyPage* m_activePage = nullptr;
    bool m_wizardMode = false;
    CButton m_okButton;
    CButton m_nextButton;
    CButton m_finishButton;
    CButton m_cancelButton;
};

// The sheet of the hardware pages. Enter and Esc belong to the tables, so they never close it.
class CMySheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;

private:
    bool closesOnEnterAndEsc() const override { return false; }
};

}  // namespace vorpin
