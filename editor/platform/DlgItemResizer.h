#pragma once

#include <map>

#include "editor/platform/Window.h"

namespace vorpin {

// The edges of the dialog to which a control keeps its distance. One that keeps it to two opposite
// edges stretches.
enum Anchor {
    kAnchorLeft = 1,
    kAnchorRight = 2,
    kAnchorTop = 4,
    kAnchorBottom = 8,
    kAnchorAll = 15,
};

// Says where controls stand in a dialog that is larger than its template.
class CDlgItemResizer {
public:
    // Sets or replaces the control's Anchor flags. A control without any stays where it is.
    void Add(const CWnd& control, int anchors) { m_anchors[&control] = anchors; }

    // The control's rectangle once the dialog has grown by so much, all in one unit.
    Rect Resize(const CWnd& control, Rect rect, Size growth) const;

private:
    std::map<const CWnd*, int> m_anchors;
};

}  // namespace vorpin
