#pragma once

#include <string>

#include "core/model/DrvData.h"
#include "core/model/FigData.h"
#include "editor/pages/Table.h"
#include "editor/platform/PropertySheet.h"

namespace vorpin {

struct ListPageLayout {
    std::string caption;
    Size size;
    int listId = 0;
    Rect listRect;
};

// A page that edits one block of the board, in place, in a table. The table stretches with the
// sheet, so a control below it needs m_resizer.Add(control, kAnchorBottom).
class ListPage : public CPropertyPage {
protected:
    ListPage(FigData& fig, DrvData& drv, const ListPageLayout& layout);

    // False, after a message, for a typed text that is too long to be a name.
    bool checkTextLength(const std::string& text) const;

    FigData& m_fig;
    DrvData& m_drv;
    Table m_list;
};

// Shows a rule's message in a box; false when there is none.
bool showMessage(const std::string& message);

}  // namespace vorpin
