#pragma once

#include "core/model/Records.h"

namespace vorpin {

// The working memory of the hardware-module wizard. None of it is stored in the workspace.
struct WizardData {
    Strings HW_Module;  // The modules on offer, in the order of the module list.

    void clear() { *this = {}; }
};

}  // namespace vorpin
