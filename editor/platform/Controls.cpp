/*
 * Puts the dialog's controls on top of Qt widgets. A control holds its own text, tick or
 * selection; createWidget builds the Qt widget and connects its signals, and updateWidget copies
 * the held state into it. Input takes the opposite way: a signal enters the parent's dispatch,
 * which commits open edits, runs the handler and then refreshes the controls. The connected input
 * signals are ones that Qt does not emit from the setters used in updateWidget, so a refresh
 * cannot set off a handler.
 */
#include "editor/platform/Controls.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

#include "editor/platform/Dialog.h"
#include "editor/platform/MessageBox.h"
#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

constexpr int kComboHeight = 13;

QLabel* createLabel(QWidget* parentWidget) {
    auto* label = new QLabel(parentWidget);
    // By default QLabel guesses the format, and a text that contains tags would be shown as
    // markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void setColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    // Works on a copy of the widget's palette, so that its other roles keep their colours.
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

class WheelProofComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

private:
    // An ignored wheel event goes on to the parent widget, and the selection stays as it is.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

QStringList itemsOf(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items += box.itemText(i);
    return items;
}

}  // namespace

CStatic::CStatic(CDialog& parent, int id, std::string text, Rect rect)
    : CWnd(parent, id, std::move(text), rect) {}

QWidget* CStatic::createWidget(QWidget* parentWidget) {
    return createLabel(parentWidget);
}

void CStatic::updateWidget() {
    // The cast holds because createWidget made a QLabel; the other controls rely on the same
    // pairing.
    static_cast<QLabel*>(widget())->setText(toQt(GetWindowText()));
}

CHint::CHint(CDialog& parent, int id, std::string text, Rect rect)
    : CWnd(parent, id, std::move(text), rect) {}

QWidget* CHint::createWidget(QWidget* parentWidget) {
    QLabel* label = createLabel(parentWidget);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setColour(*label, QPalette::WindowText, Qt::red);
    return label;
}

void CHint::updateWidget() {
    static_cast<QLabel*>(widget())->setText(toQt(GetWindowText()));
}

CIcon::CIcon(CDialog& parent, Rect rect) : CWnd(parent, IDC_STATIC, {}, rect) {}

QWidget* CIcon::createWidget(QWidget* parentWidget) {
    QLabel* label = createLabel(parentWidget);
    // The pixmap is made once, for the size at creation; updateWidget does nothing, so it does not
    // follow later changes.
    label->setPixmap(applicationIcon().pixmap(toPixels(GetWindowRect()).size()));
    return label;
}

CGroupBox::CGroupBox(CDialog& parent, int id, std::string text, Rect rect)
    : CWnd(parent, id, std::move(text), rect) {}

QWidget* CGroupBox::createWidget(QWidget* parentWidget) {
    auto* box = new QGroupBox(parentWidget);
    // The style's usual gap below the title would put the frame through the first line inside.
    box->setStyleSheet(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 0.5em; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }");
    // Puts the frame beneath its siblings. Controls created before it would otherwise lie under it
    // and get no clicks.
    box->lower();
    return box;
}

void CGroupBox::updateWidget() {
    static_cast<QGroupBox*>(widget())->setTitle(toQt(GetWindowText()));
}

CButton::CButton(CDialog& parent, int id, std::string text, Rect rect,
                 std::function<void()> onClicked)
    : CWnd(parent, id, std::move(text), rect), m_onClicked(std::move(onClicked)) {}

QWidget* CButton::createWidget(QWidget* parentWidget) {
    auto* button = new QPushButton(parentWidget);
    button->setDefault(GetDlgCtrlID() == IDOK || GetDlgCtrlID() == ID_WIZNEXT);
    // If the mouse press took the focus from a cell being typed in, a message about that text
    // would swallow the click. So the focus follows only once the text is committed.
    button->setFocusPolicy(Qt::TabFocus);
    QObject::connect(button, &QPushButton::clicked, [this] {
        // Cancel must work even when the text being typed is refused, so it takes the path that
        // runs the handler regardless.
        if (GetDlgCtrlID() == IDCANCEL) {
            parent().dispatchCancel(m_onClicked);
            return;
        }
        // Runs only if the open edits were committed. The focus moves before the handler, which
        // may close the dialog or send the focus elsewhere.
        parent().dispatch([this] {
            widget()->setFocus();
            m_onClicked();
        });
    });
    return button;
}

void CButton::updateWidget() {
    static_cast<QPushButton*>(widget())->setText(toQt(GetWindowText()));
}

CCheckBox::CCheckBox(CDialog& parent, int id, std::string text, Rect rect,
                     std::function<void(bool)> onClicked)
    : CWnd(parent, id, std::move(text), rect), m_onClicked(std::move(onClicked)) {}

void CCheckBox::SetCheck(bool checked) {
    m_checked = checked;
    refresh();
}

QWidget* CCheckBox::createWidget(QWidget* parentWidget) {
    auto* box = new QCheckBox(parentWidget);
    // Qt has already flipped the box by now. If dispatch refuses, m_checked is still the old
    // value, and the refresh that follows puts the old tick back.
    QObject::connect(box, &QCheckBox::clicked, [this](bool checked) {
        parent().dispatch([&] {
            SetCheck(checked);
            m_onClicked(checked);
        });
    });
    return box;
}

void CCheckBox::updateWidget() {
    auto* box = static_cast<QCheckBox*>(widget());
    box->setText(toQt(GetWindowText()));
    box->setChecked(m_checked);
}

CEdit::CEdit(CDialog& parent, int id, Rect rect, std::function<void(const std::string&)> onChange)
    : CWnd(parent, id, {}, rect), m_onChange(std::move(onChange)) {}

QWidget* CEdit::createWidget(QWidget* parentWidget) {
    auto* field = new QLineEdit(parentWidget);
    // A read-only field emits no textEdited, so the empty handler is never called from the
    // connection below.
    if (!m_onChange) {
        field->setReadOnly(true);
        setColour(*field, QPalette::Base, field->palette().color(QPalette::Window));
    }
    QObject::connect(field, &QLineEdit::textEdited, [this](const QString& typed) {
        const std::string text = fromQt(typed);
        parent().dispatch([&] {
            // The window text is set first, so that the handler can read it or replace it, as
            // CNumberEdit::store does.
            SetWindowText(text);
            m_onChange(text);
        });
    });
    return field;
}

void CEdit::updateWidget() {
    auto* field = static_cast<QLineEdit*>(widget());
    const QString text = toQt(GetWindowText());
    // Setting the same text would move the caret.
    if (field->text() != text)
        field->setText(text);
}

// Keeps a reference to the caller's number, which must outlive the control. The base class gets a
// handler that uses members not yet constructed, which is fine because it runs only on typing.
CNumberEdit::CNumberEdit(CDialog& parent, int id, Rect rect, int& number, int maximum)
    : CEdit(parent, id, rect, [this](const std::string& text) { store(text); }),
      m_number(number),
      m_numberOnEntry(number),
      m_maximum(maximum) {
    SetWindowText(std::to_string(number));
}

QWidget* CNumberEdit::createWidget(QWidget* parentWidget) {
    QWidget* field = CEdit::createWidget(parentWidget);
    // The field is the connection's context, so the connection to the application ends when the
    // field is deleted.
    QObject::connect(qApp, &QApplication::focusChanged, field,
                     [this, field](QWidget*, QWidget* now) {
                         if (now == field)
                             m_numberOnEntry = m_number;
                     });
    return field;
}

// Runs on each keystroke. With a maximum of 100 and 7 on entry, typing 150 over the old text
// stores 1, then 15, and then refuses 150 and goes back to 7.
void CNumberEdit::store(const std::string& text) {
    bool isInteger = false;
    // Empty text and numbers beyond 64 bits fail to convert, so they get the message without a
    // range. Reading 64 bits lets a number too big for an int still be reported as out of range.
    const qlonglong typed = toQt(text).toLongLong(&isInteger);
    if (isInteger && typed >= 0 && typed <= m_maximum) {
        m_number = static_cast<int>(typed);
        return;
    }
    // The keys so far have stored the start of the refused text, which nobody meant.
    m_number = m_numberOnEntry;
    const std::string range = isInteger ? " between 0 and " + std::to_string(m_maximum) : "";
    MessageBox("Please enter an integer" + range + ".", kApplicationTitle, BoxButtons::Ok,
               BoxIcon::Exclamation);
    SetWindowText(std::to_string(m_number));
    // Comes last, because QLineEdit::setText drops the selection. Later refreshes find equal text
    // and leave the field alone.
    static_cast<QLineEdit*>(widget())->selectAll();
}

CComboBox::CComboBox(CDialog& parent, int id, Rect rect, std::function<bool(int)> onSelchange)
    : CWnd(parent, id, {}, {rect.left, rect.top, rect.width, kComboHeight}),
      m_onSelchange(std::move(onSelchange)) {}

void CComboBox::SetItems(std::vector<std::string> items) {
    m_items = std::move(items);
    // An old index would point at an unrelated entry of the new list. The handler does not run for
    // this.
    SetCurSel(-1);
}

bool CComboBox::SetCurSel(int index) {
    // With three items, 0 to 2 are accepted; -1 and 3 both end as -1 with an empty text.
    const bool exists = index >= 0 && index < std::ssize(m_items);
    m_selection = exists ? index : -1;
    SetWindowText(exists ? m_items[index] : "");
    return exists;
}

bool CComboBox::SelectString(const std::string& text) {
    const auto found = std::find(m_items.begin(), m_items.end(), text);
    // When nothing matches, the index equals the number of items, which SetCurSel rejects and
    // turns into no selection.
    return SetCurSel(static_cast<int>(found - m_items.begin()));
}

QWidget* CComboBox::createWidget(QWidget* parentWidget) {
    auto* box = new WheelProofComboBox(parentWidget);
    // Unlike the default policy of a combo box, this one does not let the wheel take the focus.
    box->setFocusPolicy(Qt::StrongFocus);
    box->setMaxVisibleItems(16);
    QObject::connect(box, &QComboBox::activated,
                     [this](int index) { parent().dispatch([&] { pick(index); }); });
    return box;
}

void CComboBox::updateWidget() {
    auto* box = static_cast<QComboBox*>(widget());
    const QStringList items = toQt(m_items);
    // This runs on every refresh, so the entries are rebuilt only when they differ.
    if (itemsOf(*box) != items) {
        box->clear();
        box->addItems(items);
    }
    // Must follow the refill, since clearing and adding items changes Qt's current index. An index
    // of -1 shows no entry.
    box->setCurrentIndex(m_selection);
}

void CComboBox::pick(int index) {
    const int previous = m_selection;
    // Qt also emits activated when the user picks the entry that is already selected.
    if (index == previous)
        return;
    SetCurSel(index);
    // The previous entry is restored by index, so a handler that returns false must leave the
    // items as they were.
    if (!m_onSelchange(index))
        SetCurSel(previous);
}

}  // namespace vorpin
