#pragma once

// What the PMIC outputs share with the editor's device-tree layout.

#include "core/model/DrvData.h"

namespace vorpin {

// The names of the applications that a regulator feeds.
Strings usedApplications(const std::vector<PmicApplication>& applications);

std::string withoutUnderscores(std::string name);

// Prints a regulator node's name and default state, each line after `indent`.
void writeRegulatorProperties(Output& out, const char* indent, const std::string& name,
                              const CLDO_save_data& setting);

inline constexpr char kPmicDtsiHeading[] =
    "/*************************\n * PMIC DTSI File\n*************************/\n\n";

}  // namespace vorpin
