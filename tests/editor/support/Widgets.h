#pragma once

#include <vector>

#include "editor/platform/Dialog.h"

// For the driver's sources only.

namespace vorpin::test {

// The innermost open dialog. Throws when there is none.
CDialog& activeDialog();

// Its controls, those of its page on display first.
std::vector<CWnd*> activeControls();

}  // namespace vorpin::test
