#pragma once

// The choices that a board stores for its modules, and the variable names that they call for.

#include "core/model/DrvData.h"
#include "core/model/WizardData.h"

namespace vorpin {

// The board's choices for the module, or null.
Drv_Mod_DATA* findChoices(DrvData& drv, const std::string& moduleName);

// Drops the choices of the modules that are not ticked, and gives each of these modules a row with
// the items and choices of its file. A choice that was ticked stays ticked.
void matchChoices(DrvData& drv, const std::vector<Module_data>& modules);

// Ticking a choice of a single-choice item clears its others. `choices` must match the module.
void tickChoice(Drv_Mod_DATA& choices, const Module_data& module, int item, int choice,
                bool ticked);

// Makes the module at this position the one that is being assigned, with the names that the choices
// call for. Returns the message that says why it cannot; empty when it did.
std::string collectNames(WizardData& wizard, int moduleIndex, const Drv_Mod_DATA& choices);

}  // namespace vorpin
