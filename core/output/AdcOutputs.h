#pragma once

// What the ADC outputs share with the UEM tables and with the editor's device-tree layout. A
// function that fails has given the cause.

#include <optional>

#include "core/model/DrvData.h"

namespace vorpin {

// The channel number of the board's ADC input at this position.
std::optional<int> adcChannel(Output& out, const FigData& fig, int position);

// Whether the chip gives a channel for each of its internal inputs.
bool checkInternalAdcChannels(Output& out, const FigData& fig);

struct AdcInput {
    std::string name;
    int channel = 0;
};

// The board's connected inputs. Fails when the chip has no channel for one.
std::optional<std::vector<AdcInput>> adcInputs(const DrvData& board, Output& out,
                                               const FigData& fig);

inline constexpr char kAdcDtsiHeading[] =
    "/********************************************\n *ADC DTSI File\n"
    "********************************************/\n\n";

}  // namespace vorpin
