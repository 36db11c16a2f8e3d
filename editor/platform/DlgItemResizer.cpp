/*
 * Moves or stretches a control's rectangle according to its anchors.
 */
#include "editor/platform/DlgItemResizer.h"

namespace vorpin {

Rect CDlgItemResizer::Resize(const CWnd& control, Rect rect, Size growth) const {
    const auto found = m_anchors.find(&control);
    const int anchors = found == m_anchors.end() ? 0 : found->second;
    // With a growth of 50, both side anchors widen 100 to 150; the right one alone moves left from
    // 10 to 60.
    if (anchors & kAnchorRight)
        (anchors & kAnchorLeft ? rect.width : rect.left) += growth.width;
    if (anchors & kAnchorBottom)
        (anchors & kAnchorTop ? rect.height : rect.top) += growth.height;
    return rect;
}

}  // namespace vorpin
