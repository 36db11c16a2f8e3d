/*
 * Runs a drop-down whose pick takes effect only after the user accepts the loss of the old part's
 * settings. A pick goes to onPick(), through confirmLoss() and on to the page's callback, and the
 * outcome returns to the combo box as a boolean.
 */
#include "editor/pages/PartBox.h"

#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {

PartBox::PartBox(CDialog& parent, int id, Rect rect, const char* kind,
                 const std::string& boardsPart, ChangePart changePart)
    : CComboBox(parent, id, rect, [this](int) { return onPick(); }),
      m_kind(kind),
      m_boardsPart(boardsPart),
      m_changePart(std::move(changePart)) {}

void PartBox::offer(Strings parts, const char* notFound) {
    SetItems(std::move(parts));
    if (!SelectString(m_boardsPart))
        MessageBox(notFound);
}

bool PartBox::offersBoardsPart() const {
    return hasEntry(GetItems(), m_boardsPart);
}

bool PartBox::onPick() {
    const std::string part = GetWindowText();
    // Built before m_changePart runs, while m_boardsPart, a reference, still names the old part.
    const std::string warning = formatText(
        "Now you want to change to %s, and you will lose the configuation of %s %s, \n"
        "YES to change %s, NO to go back",
        part.c_str(), m_boardsPart.c_str(), m_kind, m_kind);
    // On Cancel the callback is not called at all.
    return confirmLoss(warning) && m_changePart(part);
}

bool confirmLoss(const std::string& warning) {
    return MessageBox(warning, "WARNING", BoxButtons::OkCancel, BoxIcon::Exclamation) == IDOK;
}

void reportDuplicate(const std::string& option) {
    MessageBox("Duplicate selection of \"" + option + "\"");
}

}  // namespace vorpin
