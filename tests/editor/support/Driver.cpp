/*
 * Acts as the user in tests: it finds controls, cells and tabs of the active dialog by name or
 * number and sends them Qt mouse, key and wheel events. Requests such as pressing a hidden button
 * throw and so fail the test. After an action settle() lets queued events run, so the caller sees
 * the result at once. Message boxes, file dialogs and nested modal dialogs go through the
 * responder, which holds the queued answers and the record of what was shown.
 */
#include "tests/editor/support/Driver.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include "editor/platform/QtSupport.h"
#include "editor/platform/XListCtrl.h"
#include "tests/editor/support/Responder.h"
#include "tests/editor/support/Widgets.h"

namespace vorpin::test {
namespace {

void require(bool condition, const std::string& complaint) {
    if (!condition)
        throw std::runtime_error(complaint);
}

std::string describe(const Name& name) {
    const int* number = std::get_if<int>(&name);
    return number ? std::to_string(*number) : '"' + std::get<std::string>(name) + '"';
}

std::string describe(const At& at) {
    return "row " + std::to_string(at.row) + ", column " + describe(at.column);
}

// A control answers to its number, its text, or its text without the "&" that marks the shortcut
// key: "&Go" with number 10 is found by 10, "Go" and "&Go".
bool isNamed(const CWnd& control, const Name& name) {
    std::string text = control.GetWindowText();
    std::erase(text, '&');
    return name == Name(control.GetDlgCtrlID()) || name == Name(text) ||
           name == Name(control.GetWindowText());
}

// Of two controls with one name, the visible one.
CWnd& findControl(const Name& name) {
    CWnd* found = nullptr;
    for (CWnd* control : activeControls())
        if (isNamed(*control, name) && (!found || !found->IsWindowVisible()))
            found = control;
    require(found, "there is no control " + describe(name));
    return *found;
}

// For controls that are to be operated. Input to a disabled widget would have no effect, and the
// test would then fail later for a reason that is harder to see.
template <class Widget>
Widget& usable(const Name& name) {
    auto* widget = qobject_cast<Widget*>(findControl(name).widget());
    require(widget, "control " + describe(name) + " is of another kind");
    require(widget->isVisible() && widget->isEnabled(),
            "control " + describe(name) + " is hidden or disabled");
    return *widget;
}

// 0 stands for the first list found; activeControls() puts those of the page before those of the
// sheet.
CXListCtrl& findList(int id) {
    for (CWnd* control : activeControls()) {
        auto* list = dynamic_cast<CXListCtrl*>(control);
        if (list && (id == 0 || id == list->GetDlgCtrlID()))
            return *list;
    }
    throw std::runtime_error("there is no list " + std::to_string(id));
}

QTableView& findView(int id) {
    return *static_cast<QTableView*>(findList(id).widget());
}

std::string headerOf(const QTableView& view, int column) {
    return fromQt(view.model()->headerData(column, Qt::Horizontal).toString());
}

// Of two columns with one header, the visible one.
QModelIndex findCell(const At& at) {
    const QTableView& view = findView(at.list);
    int found = -1;
    for (int column = 0; column < view.model()->columnCount(); ++column) {
        const bool named = at.column == Name(column) || at.column == Name(headerOf(view, column));
        if (named && (found < 0 || view.isColumnHidden(found)))
            found = column;
    }
    const QModelIndex index = view.model()->index(at.row, found);
    // Also catches an unknown column, since index() gives an invalid index for column -1.
    require(index.isValid(), "there is no cell at " + describe(at));
    return index;
}

// Scrolls the item into view and returns a point on it.
QPoint reach(QAbstractItemView& view, const QModelIndex& index) {
    view.scrollTo(index);
    // A cell can be wider than the view, so the centre is taken of the part that shows.
    return view.visualRect(index).intersected(view.viewport()->rect()).center();
}

void clickOption(const std::string& text, const std::string& place) {
    QWidget* popup = QApplication::activePopupWidget();
    require(popup, "no drop-down opened at " + place);
    auto& list = *popup->findChild<QAbstractItemView*>();
    for (int row = 0; row < list.model()->rowCount(); ++row) {
        const QModelIndex index = list.model()->index(row, 0);
        if (fromQt(index.data().toString()) == text) {
            // A combo box ignores a click that follows its opening with no movement in between.
            const QPoint point = reach(list, index);
            QMouseEvent move(QEvent::MouseMove, point, list.viewport()->mapToGlobal(point),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list.viewport(), &move);
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, point);
            return;
        }
    }
    // Left open, the popup would go on taking the keys meant for the dialog, because
    // keyboardTarget() prefers it.
    popup->close();
    throw std::runtime_error('"' + text + "\" is no option at " + place);
}

QWidget* keyboardTarget() {
    QWidget* window = QApplication::activePopupWidget();
    window = window ? window : activeDialog().widget();
    return window->focusWidget() ? window->focusWidget() : window;
}

void turnWheel(QWidget& widget, QPoint point) {
    // -120 is one notch of the wheel towards the user, in Qt's eighths of a degree.
    QWheelEvent event(point, widget.mapToGlobal(point), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

QTabBar& tabBar() {
    auto* bar = activeDialog().widget()->findChild<QTabBar*>();
    require(bar, "the dialog has no tabs");
    return *bar;
}

}  // namespace

CDialog& activeDialog() {
    require(CDialog::active(), "no dialog is open");
    return *CDialog::active();
}

std::vector<CWnd*> activeControls() {
    std::vector<CWnd*> controls = activeDialog().controls();
    const auto* sheet = dynamic_cast<CPropertySheet*>(&activeDialog());
    if (sheet && sheet->GetActivePage()) {
        // Only the page on show counts. Its controls go first and so win over the sheet's when
        // names are equal and both are visible.
        const std::vector<CWnd*>& onPage = sheet->GetActivePage()->controls();
        controls.insert(controls.begin(), onPage.begin(), onPage.end());
    }
    return controls;
}

std::ostream& operator<<(std::ostream& out, const ShownBox& box) {
    return out << '[' << box.caption << "] " << box.text << " (buttons "
               << static_cast<int>(box.buttons) << ", icon " << static_cast<int>(box.icon) << ')';
}

Driver::Driver() : m_responder(std::make_unique<Responder>()) {}

// Delegates first, so the object counts as constructed and its destructor still closes the window
// if show() throws.
Driver::Driver(CDialog& dialog) : Driver() {
    show(dialog);
}

Driver::~Driver() {
    if (m_shown)
        m_shown->DestroyWindow();
}

void Driver::show(CDialog& dialog) {
    // The old window has to go before m_ownSheet is replaced below, because m_shown may point to
    // that sheet.
    if (m_shown)
        m_shown->DestroyWindow();
    m_shown = &dialog;
    if (auto* page = dynamic_cast<CPropertyPage*>(&dialog)) {
        m_ownSheet = std::make_unique<CMySheet>(page->GetWindowText());
        m_ownSheet->AddPage(*page);
        m_shown = m_ownSheet.get();
    }
    m_responder->scope = m_shown;
    m_responder->showingModeless = true;
    m_shown->Create();
    m_responder->showingModeless = false;
    settle();
}

// Called at the end of actions. Errors that the responder kept while events were handled are
// thrown here, in the test's own call.
void Driver::settle() {
    // What a window manager would do once a box has gone.
    if (QWidget* window = ownerWindow(); window && !QApplication::activePopupWidget())
        window->activateWindow();
    // A change of focus queues a commit, and that a repaint.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
    m_responder->rethrow();
}

void Driver::click(const At& at) {
    // at.list may be 0, so the real number is taken from the list that was found.
    auto& view = usable<QTableView>(findList(at.list).GetDlgCtrlID());
    const QModelIndex index = findCell(at);
    require(!view.isColumnHidden(index.column()), "the cell is hidden at " + describe(at));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, reach(view, index));
    settle();
}

void Driver::pick(const At& at, const std::string& option) {
    click(at);
    if (editorText()) {  // A drop-down that can be typed in as well.
        // The click opened a text editor instead of the list; Esc leaves it without a change and
        // F4 opens the list.
        key("Esc");
        key("F4");
    }
    clickOption(option, describe(at));
    settle();
}

void Driver::tick(const At& at) {
    // check is -1 both for another kind of cell and for a box that does not exist.
    require(cell(at).check >= 0, "there is no check box at " + describe(at));
    click(at);
}

void Driver::type(const At& at, const std::string& text) {
    click(at);
    require(editorText().has_value(), "no editor opened at " + describe(at));
    key("Ctrl+A");
    // With all text selected, typing replaces it; for an empty text Del has to remove it.
    text.empty() ? key("Del") : keys(text);
    key("Return");
}

ShownCell Driver::cell(const At& at) {
    const QModelIndex index = findCell(at);
    const CXListCtrl& list = findList(at.list);
    // Combines two sources: text and tool tip come from the view's model, the rest from the list's
    // own answer. A label counts as locked, and so does every cell of a disabled list.
    const Cell cell = list.GetCell(index.row(), index.column());
    return {.text = fromQt(index.data().toString()),
            .choices = cell.options ? *cell.options : Texts(),
            .check = cell.kind == Cell::Kind::Check ? cell.checked : -1,
            .locked = cell.kind == Cell::Kind::Label || cell.locked || !list.widget()->isEnabled(),
            .textColour = cell.textColour.value_or(kBlack),
            .background = cell.background.value_or(kWhite),
            .toolTip = fromQt(index.data(Qt::ToolTipRole).toString())};
}

Texts Driver::column(const Name& column, int list) {
    Texts texts;
    for (int row = 0; row < rowCount(list); ++row)
        texts.push_back(fromQt(findCell({row, column, list}).data().toString()));
    return texts;
}

Texts Driver::headers(int list) {
    const QTableView& view = findView(list);
    Texts texts;
    for (int column = 0; column < view.model()->columnCount(); ++column)
        if (!view.isColumnHidden(column) && !headerOf(view, column).empty())
            texts.push_back(headerOf(view, column));
    return texts;
}

int Driver::rowCount(int list) {
    return findView(list).model()->rowCount();
}

// Looks for a visible line edit inside a control, as a grid has while a cell is edited. A plain
// edit field is not its own child and so is not taken for one. An open but empty editor gives "",
// not nullopt.
std::optional<std::string> Driver::editorText() {
    for (const CWnd* control : activeControls()) {
        const auto* editor = control->widget()->findChild<QLineEdit*>();
        if (editor && editor->isVisible())
            return fromQt(editor->text());
    }
    return std::nullopt;
}

void Driver::press(const Name& button) {
    auto& widget = usable<QAbstractButton>(button);
    // Clicks near the left edge, since a check box reacts only on its box and label and may be
    // much wider than both.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, {8, widget.height() / 2});
    settle();
}

void Driver::choose(int comboBox, const std::string& entry) {
    QTest::mouseClick(&usable<QComboBox>(comboBox), Qt::LeftButton);
    settle();
    clickOption(entry, "control " + std::to_string(comboBox));
    settle();
}

void Driver::fill(int edit, const std::string& text) {
    QTest::mouseClick(&usable<QLineEdit>(edit), Qt::LeftButton);
    // The click gave the field the focus, which is where key() and keys() send their events. No
    // Return follows, so the text is changed but not confirmed.
    key("Ctrl+A");
    text.empty() ? key("Del") : keys(text);
}

ShownControl Driver::control(const Name& name) {
    const QWidget& widget = *findControl(name).widget();
    ShownControl shown{.checked = widget.property("checked").toBool(),
                       .enabled = widget.isEnabled(),
                       .visible = widget.isVisible()};
    // Asking by property name works for widgets of different kinds; one that lacks the property
    // adds an empty string.
    for (const char* property : {"text", "title", "currentText"})
        shown.text += fromQt(widget.property(property).toString());
    if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        for (int i = 0; i < box->count(); ++i)
            shown.choices.push_back(fromQt(box->itemText(i)));
    return shown;
}

void Driver::press(const Name& button, const Script& inside) {
    during([&] { press(button); }, inside);
}

void Driver::during(const Script& action, const Script& inside) {
    // The responder runs this once a dialog has opened inside action(). It refers to inside, so
    // the guard removes it on every way out, also when something throws. If it is still set after
    // the action, no dialog took it.
    m_responder->nextScript = [&] {
        settle();
        inside();
    };
    const auto forget = qScopeGuard([this] { m_responder->nextScript = {}; });
    action();
    settle();
    require(!m_responder->nextScript, "no dialog opened");
}

void Driver::key(const std::string& name) {
    const QKeyCombination combination = QKeySequence(toQt(name))[0];
    require(combination.key() != Qt::Key_unknown, "there is no key " + name);
    QTest::keyClick(keyboardTarget(), combination.key(), combination.keyboardModifiers());
    if (combination.keyboardModifiers() & Qt::AltModifier) {
        // A button shows itself pressed for a moment before it acts.
        const auto released = [] {
            const QWidgetList widgets = QApplication::allWidgets();
            return std::none_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
                return widget->property("down").toBool();
            });
        };
        require(QTest::qWaitFor(released), "a button stays down after " + name);
    }
    settle();
}

void Driver::keys(const std::string& text) {
    for (const QChar character : toQt(text)) {
        const auto code = static_cast<Qt::Key>(character.toUpper().unicode());
        // The target is looked up for each character, since one key can move the focus or open an
        // editor. The text goes along with the code, so that characters without a key of their own
        // arrive too.
        QTest::sendKeyEvent(QTest::Click, keyboardTarget(), code, QString(character), {});
    }
    settle();
}

void Driver::point(const At& at) {
    QTableView& view = findView(at.list);
    // Moves the real pointer, which stays there during later actions, unlike the events that
    // click() sends.
    QCursor::setPos(view.viewport()->mapToGlobal(reach(view, findCell(at))));
    settle();
}

void Driver::wheel(const At& at) {
    QTableView& view = findView(at.list);
    turnWheel(*view.viewport(), reach(view, findCell(at)));
    settle();
}

void Driver::wheel(int control) {
    auto& widget = usable<QWidget>(control);
    turnWheel(widget, widget.rect().center());
    settle();
}

bool Driver::isOpen() const {
    const CDialog* dialog = m_responder->scope;
    return dialog && dialog->widget() && dialog->widget()->isVisible();
}

std::string Driver::caption() {
    return fromQt(activeDialog().widget()->windowTitle());
}

Texts Driver::tabs() {
    Texts titles;
    // A hidden bar, as in a wizard, gives no tabs. "&&" is how Qt writes a visible "&", so "R&&D"
    // is returned as "R&D".
    for (int i = 0; tabBar().isVisible() && i < tabBar().count(); ++i)
        titles.push_back(fromQt(tabBar().tabText(i).replace("&&", "&")));
    return titles;
}

void Driver::openTab(const std::string& title) {
    const Texts titles = tabs();
    const auto found = std::find(titles.begin(), titles.end(), title);
    require(found != titles.end(), "there is no tab \"" + title + '"');
    const QRect tab = tabBar().tabRect(static_cast<int>(found - titles.begin()));
    QTest::mouseClick(&tabBar(), Qt::LeftButton, {}, tab.center());
    settle();
}

void Driver::closeWindow() {
    activeDialog().widget()->close();
    settle();
}

void Driver::resize(int width, int height) {
    activeDialog().widget()->resize(width, height);
    settle();
}

void Driver::answer(int button) {
    m_responder->answers.push_back(button);
}

void Driver::forgetAnswers() {
    m_responder->answers.clear();
}

void Driver::answerFile(std::optional<std::string> path) {
    // An empty path means that the user cancels.
    m_responder->paths.push_back({std::move(path)});
}

void Driver::refuseFile(const std::string& path) {
    m_responder->paths.push_back({path, true});
}

std::vector<ShownBox> Driver::boxes() {
    m_responder->rethrow();
    // Hands over the record and empties it, so a box is reported once and the next call starts
    // from there. messages() uses up the record too but keeps only the texts.
    return std::exchange(m_responder->boxes, {});
}

Texts Driver::messages() {
    Texts texts;
    for (const ShownBox& box : boxes())
        texts.push_back(box.text);
    return texts;
}

std::vector<ShownFileDialog> Driver::fileDialogs() {
    m_responder->rethrow();
    return std::exchange(m_responder->fileDialogs, {});
}

void Driver::screenshot(const std::string& path) {
    require(activeDialog().widget()->grab().save(toQt(path)), "cannot write " + path);
}

}  // namespace vorpin::test
