/*
 * Answers modal windows from inside their own event loops, while the test's call that opened them
 * is blocked. The event filter notices a dialog being shown and queues respond(), which treats it
 * as a message box, a file dialog or a dialog for the script. Answers come from queues filled
 * beforehand, and what was shown is recorded for the test to read. A failure waits in m_failure
 * until rethrow() raises it outside the loop, and a window still open at the end is cancelled.
 */
#include "tests/editor/support/Responder.h"

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include "editor/platform/QtSupport.h"
#include "tests/support/Files.h"

// The font library keeps its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

namespace vorpin::test {
namespace {

// Off screen, with one font everywhere, and with none of the user's own settings.
void startOffscreen() {
    if (QApplication::instance())
        return;
    // Static, because the environment points into this folder for the rest of the process.
    static const TempFolder settings;
    writeFile(settings / "screen.json",
              R"({"screens": [{"name": "screen", "width": 2560, "height": 1440}]})");
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", settings.path().c_str(), 1);
    unsetenv("QT_QPA_PLATFORMTHEME");
    // Qt reads the platform when the application is created, so this must come before
    // startApplication.
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + settings / "screen.json").c_str(), 1);
    if (!startApplication())
        throw std::runtime_error("Qt's offscreen platform is missing");
    unsetenv("QT_QPA_PLATFORM");  // Programs that a test starts must not inherit it.
    QApplication::setFont(QFont("DejaVu Sans", 9));
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support"))
            fprintf(stderr, "%s\n", qPrintable(text));
    });
}

ShownBox describe(const QMessageBox& box) {
    static const std::map<QMessageBox::Icon, BoxIcon> icons = {
        {QMessageBox::NoIcon, BoxIcon::None},
        {QMessageBox::Information, BoxIcon::Information},
        {QMessageBox::Question, BoxIcon::Question},
        {QMessageBox::Warning, BoxIcon::Exclamation}};
    // Yes is looked for first, since a box with Yes, No and Cancel would otherwise count as
    // OkCancel.
    const BoxButtons buttons = box.button(QMessageBox::Yes)      ? BoxButtons::YesNoCancel
                               : box.button(QMessageBox::Cancel) ? BoxButtons::OkCancel
                                                                 : BoxButtons::Ok;
    return {fromQt(box.text()), fromQt(box.windowTitle()), buttons, icons.at(box.icon())};
}

void clickButton(QMessageBox& box, int id) {
    static const std::map<int, QMessageBox::StandardButton> buttons = {
        {IDOK, QMessageBox::Ok},
        {IDCANCEL, QMessageBox::Cancel},
        {IDYES, QMessageBox::Yes},
        {IDNO, QMessageBox::No}};
    QAbstractButton* button = box.button(buttons.at(id));
    if (!button)
        throw std::runtime_error("the answer is no button of the box: " + fromQt(box.text()));
    QTest::mouseClick(button, Qt::LeftButton);
}

template <class Item>
Item takeFirst(std::deque<Item>& queue) {
    Item item = std::move(queue.front());
    queue.pop_front();
    return item;
}

}  // namespace

Driver::Responder::Responder() {
    startOffscreen();
    QApplication::instance()->installEventFilter(this);
}

void Driver::Responder::rethrow() {
    // Clearing m_failure before the throw keeps one failure from being reported twice.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

bool Driver::Responder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    auto* window = qobject_cast<QDialog*>(watched);
    // The delay lets the window's own event loop start first. With window as the context, the call
    // is dropped if the window is destroyed before then.
    if (window && !(showingModeless && window == ownerWindow()))
        QTimer::singleShot(0, window, [this, window] { respond(*window); });
    return false;
}

// No exception may cross Qt's event loop, and no window may stay to block the test.
void Driver::Responder::respond(QWidget& window) {
    // Taken now, because a script can open and close other dialogs before this one is ended.
    CDialog* dialog = &window == ownerWindow() ? CDialog::active() : nullptr;
    try {
        QApplication::processEvents();  // The window takes the focus.
        if (auto* box = qobject_cast<QMessageBox*>(&window))
            answerBox(*box);
        else if (auto* fileDialog = qobject_cast<QFileDialog*>(&window))
            answerFileDialog(*fileDialog);
        else
            runScript();
    } catch (...) {
        m_failure = m_failure ? m_failure : std::current_exception();
    }
    if (window.isVisible() && dialog)
        dialog->EndDialog(IDCANCEL);
    else if (window.isVisible())
        static_cast<QDialog&>(window).reject();
}

void Driver::Responder::answerBox(QMessageBox& box) {
    // A file dialog's overwrite question takes no queued answer and is not recorded. Its boxes
    // without a Yes button go on below.
    if (qobject_cast<QFileDialog*>(box.parentWidget()) && box.button(QMessageBox::Yes)) {
        clickButton(box, IDYES);  // Overwrite.
        return;
    }
    boxes.push_back(describe(box));
    // An OK box leaves the queue alone, so an answer waits for the next box with a choice.
    const int answer = boxes.back().buttons == BoxButtons::Ok ? IDOK
                       : answers.empty()                      ? IDCANCEL
                                                              : takeFirst(answers);
    if (answer == kEscKey)
        QTest::keyClick(&box, Qt::Key_Escape);
    else if (answer == kCloseBox)
        box.close();
    else
        clickButton(box, answer);
    if (box.isVisible())
        throw std::runtime_error("the box stayed open: " + fromQt(box.text()));
}

void Driver::Responder::answerFileDialog(QFileDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    // Recorded before the answer is looked up, so the test can still see a dialog it had none for.
    fileDialogs.push_back({dialog.acceptMode() == QFileDialog::AcceptSave, fromQt(name->text()),
                           fromQt(dialog.selectedNameFilter())});
    if (paths.empty())
        throw std::runtime_error("a file dialog opened that the test has no answer for");
    // An empty path does nothing here, and respond() then cancels the dialog.
    if (const auto [path, refused] = takeFirst(paths); path) {
        name->setText(toQt(*path));
        // accept() is protected in QFileDialog but public in QDialog, and being virtual it still
        // runs the file dialog's version.
        static_cast<QDialog&>(dialog).accept();
        if (dialog.isVisible() != refused)
            throw std::runtime_error("the file dialog " +
                                     std::string(refused ? "took " : "refused ") + *path);
    }
}

void Driver::Responder::runScript() {
    // Taking the script out of nextScript makes a second dialog of the same action unexpected, and
    // leaves room for a nested script.
    const Script script = std::exchange(nextScript, {});
    if (!script)
        throw std::runtime_error("unexpected dialog: " + CDialog::active()->GetWindowText());
    CDialog* outer = std::exchange(scope, CDialog::active());
    // Restores scope even when the script throws.
    const auto restore = qScopeGuard([&] { scope = outer; });
    script();
}

}  // namespace vorpin::test
