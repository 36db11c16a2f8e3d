/*
 * Supplies what the table pages share: a main table that stretches with the sheet, a length check
 * for typed names, and a message helper whose result tells the caller to stop.
 */
#include "editor/pages/ListPage.h"

#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {

ListPage::ListPage(FigData& fig, DrvData& drv, const ListPageLayout& layout)
    : CPropertyPage(layout.caption, layout.size),
      m_fig(fig),
      m_drv(drv),
      m_list(*this, layout.listId, layout.listRect) {
    m_resizer.Add(m_list, kAnchorAll);
}

bool ListPage::checkTextLength(const std::string& text) const {
    // The limit itself is refused: with m_name_len at 32, a count of 31 passes and 32 does not.
    if (countOf(text) < m_fig.m_name_len)
        return true;
    MessageBox("Invalid Text Length!");
    return false;
}

bool showMessage(const std::string& message) {
    if (message.empty())
        return false;
    MessageBox(message);
    return true;
}

}  // namespace vorpin
