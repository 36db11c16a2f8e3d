/*
 * Builds a sheet's window around a tab widget and makes a page's form only when the page is first
 * shown. createContent sets up the tabs and the button row and activates page 0; after that,
 * onTabChanged commits the old page's edits before it moves to the new page. Next, the commit and
 * the refresh all go to m_activePage, which forgetWidgets clears when the widgets go.
 */
#include "editor/platform/PropertySheet.h"

#include <algorithm>

#include <QBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>

#include "editor/platform/MessageBox.h"
#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

// Asks for room for the whole page, and scrolls it on a screen that is too small for that.
class PageArea : public QScrollArea {
public:
    explicit PageArea(QSize pageSize) : m_pageSize(pageSize) {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return m_pageSize; }

private:
    QSize m_pageSize;
};

// Puts the page's controls right after the tabs in the tab order. Returns the first, or the tabs.
QWidget* chainControls(QTabWidget& tabs, const CPropertyPage& page) {
    QWidget* first = &tabs;
    // Each call puts its control directly behind the tab bar, so the walk goes backwards: C, B, A
    // ends as bar, A, B, C.
    for (auto control = page.controls().rbegin(); control != page.controls().rend(); ++control) {
        QWidget* widget = (*control)->widget();
        if (widget->focusPolicy() & Qt::TabFocus) {
            QWidget::setTabOrder(tabs.tabBar(), widget);
            first = widget;
        }
    }
    return first;
}

// Left to Qt, a large window is centred on its owner, which can push its title bar off the screen.
void centreOnScreen(QWidget& window, QSize wanted) {
    const QSize decoration(16, 48);  // Not known before the window is shown.
    const QRect screen = window.screen()->availableGeometry();
    // A wanted 800 by 600 gives a frame of 816 by 648; a screen of 640 by 480 cuts it to that,
    // which leaves 624 by 432 inside.
    QRect frame({}, (wanted + decoration).boundedTo(screen.size()));
    frame.moveCenter(screen.center());
    window.resize(frame.size() - decoration);
    window.move(frame.topLeft());
}

}  // namespace

CPropertySheet::CPropertySheet(std::string caption)
    : CDialog(std::move(caption), {}),
      m_okButton(*this, IDOK, "OK", {}, [this] { OnOK(); }),
      m_nextButton(*this, ID_WIZNEXT, "&Next >", {}, [this] { m_activePage->OnWizardNext(); }),
      m_finishButton(*this, ID_WIZFINISH, "Finish", {}, [this] { EndDialog(ID_WIZFINISH); }),
      m_cancelButton(*this, IDCANCEL, "Cancel", {}, [this] { OnCancel(); }) {
    m_nextButton.ShowWindow(false);
    m_finishButton.ShowWindow(false);
}

void CPropertySheet::AddPage(CPropertyPage& page) {
    page.m_sheet = this;
    m_pages.push_back(&page);
}

void CPropertySheet::InitialisePages() {
    const UnseenBoxes unseen;
    for (CPropertyPage* page : m_pages) {
        // A page with a form has had its OnInitDialog from activatePage.
        if (!page->m_form)
            page->OnInitDialog();
    }
}

void CPropertySheet::SetWizardMode() {
    m_wizardMode = true;
    m_okButton.ShowWindow(false);
    m_nextButton.ShowWindow(true);
}

void CPropertySheet::OnOK() {
    // A tabbed sheet hides Next from its construction on, so it ends with IDOK; a wizard ends
    // here, with ID_WIZFINISH, only once Next has been hidden.
    if (m_nextButton.IsWindowVisible())
        m_activePage->OnWizardNext();
    else
        EndDialog(m_wizardMode ? ID_WIZFINISH : IDOK);
}

void CPropertySheet::createContent(QWidget* window) {
    // Window managers give a mere dialog no maximise button.
    window->setWindowFlags(Qt::Window);
    auto* layout = new QVBoxLayout(window);
    QTabWidget* tabs = createTabs(window);
    layout->addWidget(tabs, 1);
    layout->addWidget(createButtonRow(window));
    if (!m_pages.empty()) {
        activatePage(*tabs, 0);
        chainControls(*tabs, *m_activePage)->setFocus();
    }
    centreOnScreen(*window, layout->sizeHint());
}

QTabWidget* CPropertySheet::createTabs(QWidget* window) {
    auto* tabs = new QTabWidget(window);
    for (const CPropertyPage* page : m_pages) {
        // Qt reads a single "&" in a tab's text as the mark of a shortcut.
        tabs->addTab(new PageArea(toPixels(page->m_size)),
                     toQt(page->GetWindowText()).replace("&", "&&"));
    }
    tabs->setDocumentMode(m_wizardMode);
    tabs->tabBar()->setHidden(m_wizardMode);
    // Connected only now, as adding the first tab already emits currentChanged.
    QObject::connect(tabs, &QTabWidget::currentChanged,
                     [this, tabs](int index) { onTabChanged(*tabs, index); });
    return tabs;
}

QWidget* CPropertySheet::createButtonRow(QWidget* window) {
    auto* row = new QWidget(window);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addStretch();
    // Controls enlist in the order of construction, so a derived class's button stands behind
    // Cancel. In this copy, OK, Next, Finish, Cancel, Help becomes OK, Next, Finish, Help, Cancel.
    std::vector<CWnd*> buttons = m_controls;
    std::erase(buttons, &m_cancelButton);
    buttons.push_back(&m_cancelButton);
    for (CWnd* button : buttons) {
        createControl(*button, row);
        layout->addWidget(button->widget());
    }
    return row;
}

// Qt has already switched when the signal comes. On a change from page 0 to 2, this returns to 0,
// commits there, and goes on to 2 only if the text was accepted. The blocker keeps these switches
// from calling this method again.
void CPropertySheet::onTabChanged(QTabWidget& tabs, int index) {
    if (!m_activePage)
        return;  // The window is being taken down.
    // A message about the text being typed belongs over that text's page.
    const QSignalBlocker quiet(tabs);
    const auto active = std::find(m_pages.begin(), m_pages.end(), m_activePage);
    tabs.setCurrentIndex(static_cast<int>(active - m_pages.begin()));
    if (!commitEdits())
        return;
    activatePage(tabs, index);
    tabs.setCurrentIndex(index);
    chainControls(tabs, *m_activePage);
}

void CPropertySheet::activatePage(QTabWidget& tabs, int index) {
    m_activePage = m_pages[index];
    if (m_activePage->m_form) {
        m_activePage->refreshControls();
        return;
    }
    // Runs before createForm, so that what OnInitDialog sets is in the controls when the form is
    // made.
    m_activePage->OnInitDialog();
    QWidget* form = m_activePage->createForm();
    // createTabs added one area per page in the order of m_pages, so one index serves both.
    static_cast<QScrollArea*>(tabs.widget(index))->setWidget(form);
    // Must come after setWidget, which turns the fill on.
    form->setAutoFillBackground(false);
}

bool CPropertySheet::commitEdits() {
    return !m_activePage || m_activePage->commitEdits();
}

void CPropertySheet::refreshControls() {
    CDialog::refreshControls();
    if (m_activePage)
        m_activePage->refreshControls();
}

void CPropertySheet::forgetWidgets() {
    CDialog::forgetWidgets();
    // A tab signal that comes after this ends at once in onTabChanged.
    m_activePage = nullptr;
    for (CPropertyPage* page : m_pages)
        page->forgetWidgets();
}

}  // namespace vorpin
