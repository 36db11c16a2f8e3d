/*
 * Turns box kinds into Qt's, runs the box and turns its answer back into an id, unless the counter
 * that UnseenBoxes objects raise and lower is above zero, when the answer comes without a window.
 */
#include "editor/platform/MessageBox.h"

#include <QMessageBox>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

// A count and not a flag, so that the end of an inner object does not bring the boxes back while
// an outer one lives.
int g_unseen = 0;  // The UnseenBoxes that live.

QMessageBox::StandardButtons qtButtons(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

UnseenBoxes::UnseenBoxes() {
    ++g_unseen;
}

UnseenBoxes::~UnseenBoxes() {
    --g_unseen;
}

int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons,
               BoxIcon icon) {
    if (g_unseen > 0)
        return buttons == BoxButtons::Ok ? IDOK : IDCANCEL;
    QMessageBox box(qtIcon(icon), toQt(caption), toQt(text), qtButtons(buttons), ownerWindow());
    // Left to guess, Qt could take text with tags for rich text and not show it as written.
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    // Esc ends here as Cancel in a box that has that button.
    default:
        return IDCANCEL;
    }
}

}  // namespace vorpin
