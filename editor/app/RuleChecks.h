#pragma once

// The checks on the open workspace before it is saved or generated from. Each tells the user what
// it finds and returns whether the command may go on.

#include "core/run/NameCheck.h"

namespace vorpin {

// Asks when a power domain is fed from VIO18.
bool confirmPowerSupplies(Purpose purpose);

// The groups of pins that take the chip's extra mode together or not at all.
bool checkPinGroups(Purpose purpose);

// Every variable name of a GPIO pin is one that the chip lists.
bool checkNamesAreListed(const RunContext& run, Purpose purpose);

// A variable name that a signal needs is on one pin at most.
bool CheckGPIOVarNameRepeat(Purpose purpose);

// A feature phone has a UEM name in each of its three tables.
bool checkUemNames();

}  // namespace vorpin
