#pragma once

// What the pages of a board's PMIC and of its GPIO extender have in common.

#include "core/model/Text.h"
#include "editor/platform/Controls.h"

namespace vorpin {

// The drop-down that names the board's part. It asks before the part's settings are given up.
class PartBox : public CComboBox {
public:
    // Makes the part the board's; false when the user backs out after all.
    using ChangePart = std::function<bool(const std::string& part)>;

    // The question calls the part by its `kind`. `boardsPart` is the board's own member.
    PartBox(CDialog& parent, int id, Rect rect, const char* kind, const std::string& boardsPart,
            ChangePart changePart);

    // Lists the parts that have a file. When the board's is not among them it shows the message and
    // selects none; the board keeps its part.
    void offer(Strings parts, const char* notFound);

    bool offersBoardsPart() const;

private:
    bool onPick();

    const char* m_kind;
    const std::string& m_boardsPart;
    ChangePart m_changePart;
};

// Shows a warning with OK and Cancel; true for OK.
bool confirmLoss(const std::string& warning);

void reportDuplicate(const std::string& option);

}  // namespace vorpin
