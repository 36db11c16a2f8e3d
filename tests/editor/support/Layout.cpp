/*
 * Measures the visible controls of the active dialog against their parents, each other and their
 * own texts, and describes each fault in a string. Driver::layoutFaults does this at an enlarged
 * size and again at the size it found, with both passes adding to one list. The checks read live
 * widget geometry, so a pass holds only for the size set by the resize before it.
 */
#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "editor/platform/QtSupport.h"
#include "tests/editor/support/Driver.h"
#include "tests/editor/support/Widgets.h"

namespace vorpin::test {
namespace {

constexpr int kButtonMargins = 8;
constexpr int kGroupTitleMargins = 20;
constexpr int kComboArrowAndMargins = 26;

std::string describe(const CWnd& control) {
    return std::to_string(control.GetDlgCtrlID()) + " \"" + control.GetWindowText() + "\"";
}

// A group box and what it surrounds are siblings here, not parent and child, so framing is judged
// by their geometry in the common parent.
bool frames(const QWidget& outer, const QWidget& inner) {
    return qobject_cast<const QGroupBox*>(&outer) && outer.geometry().contains(inner.geometry());
}

// geometry() is relative to the parent, so rectangles of widgets with different parents cannot be
// compared.
bool overlap(const QWidget& a, const QWidget& b) {
    return a.parentWidget() == b.parentWidget() && a.geometry().intersects(b.geometry()) &&
           !frames(a, b) && !frames(b, a);
}

bool hasCutHeader(const QHeaderView& header) {
    for (int i = 0; i < header.count(); ++i) {
        const bool titled = !header.model()->headerData(i, Qt::Horizontal).toString().isEmpty();
        if (titled && !header.isSectionHidden(i) &&
            header.sectionSize(i) < header.sectionSizeHint(i))
            return true;
    }
    return false;
}

bool isCutOff(const QWidget& widget) {
    const auto lacksRoomFor = [&](const QString& text, int margins) {
        // TextShowMnemonic leaves the "&" out of the width. A button text 80 wide needs a button
        // of 88 with kButtonMargins.
        const QSize size = widget.fontMetrics().size(Qt::TextShowMnemonic, text);
        return size.width() + margins > widget.width() || size.height() > widget.height();
    };
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                 : lacksRoomFor(label->text(), 0);
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget))
        return lacksRoomFor(button->text(), kButtonMargins);
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget))
        return box->sizeHint().width() > box->width();
    if (const auto* box = qobject_cast<const QGroupBox*>(&widget))
        return lacksRoomFor(box->title(), kGroupTitleMargins);
    // Only the entry on display is measured, not the rest of the list.
    if (const auto* box = qobject_cast<const QComboBox*>(&widget))
        return lacksRoomFor(box->currentText(), kComboArrowAndMargins);
    const auto* table = qobject_cast<const QTableView*>(&widget);
    return table && hasCutHeader(*table->horizontalHeader());
}

void collectFaults(Texts& faults) {
    const auto add = [&](const std::string& fault) {
        // A fault that shows at both sizes is listed once.
        if (std::find(faults.begin(), faults.end(), fault) == faults.end())
            faults.push_back(fault);
    };
    std::vector<CWnd*> controls = activeControls();
    std::erase_if(controls, [](const CWnd* control) { return !control->widget()->isVisible(); });
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        const QWidget& widget = *(*control)->widget();
        if (!widget.parentWidget()->rect().contains(widget.geometry()))
            add(describe(**control) + " leaves the page");
        if (isCutOff(widget))
            add(describe(**control) + " is cut off");
        // Starting after control takes each pair once.
        for (auto other = control + 1; other != controls.end(); ++other)
            if (overlap(widget, *(*other)->widget()))
                add(describe(**other) + " covers " + describe(**control));
    }
}

}  // namespace

Texts Driver::layoutFaults() {
    const QSize size = activeDialog().widget()->size();
    Texts faults;
    resize(size.width() + 400, size.height() + 300);
    collectFaults(faults);
    // The second resize also puts the window back to the size the caller had.
    resize(size.width(), size.height());
    collectFaults(faults);
    return faults;
}

}  // namespace vorpin::test
