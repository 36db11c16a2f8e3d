#pragma once

// What the clock-buffer outputs share with the editor's device-tree layout.

#include <array>

#include "core/model/DrvData.h"

namespace vorpin {

// On kHasDrivingCurrent chips the buffers after these are the PMIC's.
inline constexpr int kRfBufferCount = 4;

// A text's position is its code in the device tree.
inline constexpr std::array<std::string_view, 3> kClockBufferStatuses{"DISABLE", "SW_CONTROL",
                                                                      "HW_CONTROL"};
inline constexpr std::array<std::string_view, 4> kDrivingCurrents{"0.4MA", "0.9MA", "1.4MA",
                                                                  "1.9MA"};

// Whether the board has a status, and if asked a driving current, for each of the first `count`
// buffers. When not, gives the cause.
bool checkClockBuffers(const DrvData& board, Output& out, int count, bool withCurrents);

}  // namespace vorpin
