#pragma once

// What the I2C outputs share with the editor's device-tree layout.

#include "core/model/DrvData.h"

namespace vorpin {

// The devices on a channel that get a node. One whose address is detected at run time gets none.
std::vector<I2C_DATA> addressedDevices(const DrvData& board, int channel);

// Prints a device's node up to, not including, its status and its closing brace.
void openI2cNode(Output& out, const std::string& name, const std::string& address);

inline constexpr char kI2cDtsiHeading[] =
    "/*************************\n * I2C DTSI File\n*************************/\n\n";

}  // namespace vorpin
