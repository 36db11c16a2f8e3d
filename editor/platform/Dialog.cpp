/*
 * Runs modal dialogs on top of QDialog. Create calls OnInitDialog, then builds a Frame with a Form
 * inside, on which the controls get their widgets; DestroyWindow takes all of that down again. The
 * controls keep their state outside the widgets, so a dialog can be filled before it is shown and
 * read after it is closed. User input passes through dispatch or dispatchCancel, which commit open
 * edits before the handler and refresh the controls. g_openDialogs records which dialog is
 * innermost.
 */
#include "editor/platform/Dialog.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

// Outermost first.
std::vector<CDialog*> g_openDialogs;

}  // namespace

// The top-level window. It leaves every decision to close to the dialog.
class CDialog::Frame : public QDialog {
public:
    explicit Frame(CDialog& dialog) : QDialog(ownerWindow()), m_dialog(dialog) {
        setWindowTitle(toQt(dialog.m_caption));
        setModal(true);
        setContextMenuPolicy(Qt::ActionsContextMenu);
        // The menu is read only here, so entries must be appended in OnInitDialog at the latest.
        for (const auto& [text, onCommand] : dialog.m_menu)
            addAction(toQt(text), onCommand);
    }

private:
    // Does not call the base class, so QDialog's own handling of Enter and Esc, which would bypass
    // OnOK and OnCancel, never runs.
    void keyPressEvent(QKeyEvent* event) override {
        // A held key has already done its work, in a cell or in the box before.
        if (!m_dialog.closesOnEnterAndEsc() || event->isAutoRepeat())
            return;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            m_dialog.dispatch([this] { m_dialog.OnOK(); });
        else if (event->key() == Qt::Key_Escape)
            m_dialog.dispatchCancel([this] { m_dialog.OnCancel(); });
    }

    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        // Qt cannot end a dialog from inside its close event.
        QMetaObject::invokeMethod(
            this, [this] { m_dialog.dispatchCancel([this] { m_dialog.OnClose(); }); },
            Qt::QueuedConnection);
    }

    CDialog& m_dialog;
};

class CDialog::Form : public QWidget {
public:
    explicit Form(CDialog& dialog) : m_dialog(dialog) {
        // The minimum size doubles as the record of the template's size, from which placeControls
        // works out the growth.
        setMinimumSize(toPixels(dialog.m_size));
        resize(minimumSize());
        // A click beside a table leaves the cell that is being typed in.
        setFocusPolicy(Qt::ClickFocus);
    }

private:
    void resizeEvent(QResizeEvent*) override { m_dialog.placeControls(); }

    CDialog& m_dialog;
};

CDialog::CDialog(std::string caption, Size size) : m_caption(std::move(caption)), m_size(size) {}

CDialog::~CDialog() {
    std::erase(g_openDialogs, this);
    delete m_widget;
}

int CDialog::DoModal() {
    Create();
    // There is no widget when OnInitDialog has already ended the dialog.
    if (m_widget)
        static_cast<QDialog*>(m_widget)->exec();
    DestroyWindow();
    return m_result;
}

void CDialog::Create() {
    // Lets the same dialog object be run again.
    m_result = 0;
    OnInitDialog();
    if (m_result != 0)
        return;
    // Built before the dialog joins g_openDialogs, while active() still names the dialog that is
    // to own this one.
    m_widget = new Frame(*this);
    createContent(m_widget);
    g_openDialogs.push_back(this);
    m_widget->show();
}

// Only hides the window, because the caller is often a handler that one of its widgets is still
// running. DestroyWindow deletes it later.
void CDialog::EndDialog(int result) {
    m_result = result;
    std::erase(g_openDialogs, this);
    if (m_widget)
        m_widget->hide();  // Which also ends exec.
}

void CDialog::DestroyWindow() {
    // A result of 0 counts as none, so it is returned as IDCANCEL.
    EndDialog(m_result != 0 ? m_result : IDCANCEL);
    // The controls drop their pointers before the widgets behind them are deleted with the window.
    forgetWidgets();
    delete std::exchange(m_widget, nullptr);
}

void CDialog::AppendMenu(std::string text, std::function<void()> onCommand) {
    m_menu.emplace_back(std::move(text), std::move(onCommand));
}

CDialog* CDialog::active() {
    return g_openDialogs.empty() ? nullptr : g_openDialogs.back();
}

CWnd* CDialog::GetDlgItem(int id) const {
    const auto found = std::find_if(m_controls.begin(), m_controls.end(),
                                    [id](const CWnd* control) { return control->m_id == id; });
    return found == m_controls.end() ? nullptr : *found;
}

bool CDialog::dispatch(const std::function<void()>& handler) {
    const bool committed = commitEdits();
    if (committed)
        handler();
    // Also needed after a refusal: it undoes what Qt has already changed in a widget, such as a
    // flipped check box.
    refreshControls();
    return committed;
}

void CDialog::dispatchCancel(const std::function<void()>& handler) {
    // dispatch returns false only when it skipped the handler, so the handler runs exactly once.
    if (!dispatch(handler))
        handler();
}

void CDialog::createContent(QWidget* window) {
    createForm()->setParent(window);
    window->setFixedSize(m_form->size());
    if (const CWnd* ok = GetDlgItem(IDOK))
        ok->m_widget->setFocus();
}

bool CDialog::commitEdits() {
    // Stops at the first control that refuses, so the later ones are not asked.
    return std::all_of(m_controls.begin(), m_controls.end(),
                       [](CWnd* control) { return control->commitEdit(); });
}

void CDialog::refreshControls() {
    for (CWnd* control : m_controls)
        control->refresh();
}

void CDialog::forgetWidgets() {
    m_form = nullptr;
    for (CWnd* control : m_controls)
        control->m_widget = nullptr;
}

QWidget* CDialog::createForm() {
    auto* form = new Form(*this);
    for (CWnd* control : m_controls)
        createControl(*control, form);
    // Set only once the controls have their widgets, because placeControls uses each of them.
    m_form = form;
    placeControls();
    return m_form;
}

void CDialog::createControl(CWnd& control, QWidget* parentWidget) {
    control.m_widget = control.createWidget(parentWidget);
    control.refresh();
}

void CDialog::placeControls() {
    if (!m_form)
        return;
    // Measured from the template and not from the last size, so repeated resizing adds up no
    // errors. A form of 450 by 320 with a minimum of 400 by 300 has grown by 50 by 20.
    const QSize growth = m_form->size() - m_form->minimumSize();
    for (CWnd* control : m_controls) {
        const QRect start = toPixels(control->m_rect);
        const Rect now =
            m_resizer.Resize(*control, {start.x(), start.y(), start.width(), start.height()},
                             {growth.width(), growth.height()});
        control->m_widget->setGeometry(now.left, now.top, now.width, now.height);
    }
}

}  // namespace vorpin
