#pragma once

// What the interrupt outputs share with the UEM tables and with the editor's device-tree layouts.
// A function that fails has reported why.

#include <functional>
#include <optional>

#include "core/model/DrvData.h"

namespace vorpin {

// The values are the device tree's codes.
enum Trigger : int {
    kNoTrigger = 0,
    kRisingEdge = 1,
    kFallingEdge = 2,
    kHighLevel = 4,
    kLowLevel = 8
};

// The number that a feature phone's drivers use for the main interrupt at this position.
std::optional<int> featurePhoneLine(Output& out, const FigData& fig, int position);

// Whether the chip gives a name for each of its internal interrupts.
bool checkInternalEintNames(Output& out, const FigData& fig);

// A main interrupt as the device tree describes it.
struct EintNode {
    std::string name;
    int line = 0;
    int gpio = 0;
    Trigger trigger = kNoTrigger;  // The editor's nodes always have one.
    long debounceMicroseconds = 0;
};

// Has `write` print each interrupt that gets a node in this program's device tree.
bool writeEintNodes(const DrvData& board, Output& out, const FigData& fig,
                    const std::function<void(const EintNode&)>& write);

// An interrupt of modem 1 as the device tree describes it.
struct ModemEintNode {
    std::string name;
    int position = 0;
    int trigger = kUnset;
    long debounceMicroseconds = 0;
    int dedicated = 0;
    int sourcePin = 0;
    int socketType = 0;
};

// An interrupt without a trigger or a known source pin takes those of the one before it.
std::optional<std::vector<ModemEintNode>> modemEintNodes(const DrvData& board, Output& out,
                                                         const FigData& fig);

// Prints a node's numeric properties, which both layouts spell alike.
void writeModemEintProperties(Output& out, const ModemEintNode& node);

inline constexpr char kEintDtsiHeading[] =
    "/*************************\n * EINT DTSI File\n*************************/\n\n";
inline constexpr char kModemEintDtsiHeading[] =
    "/*********************************************\n *MD EINT DTSI File\n"
    "*********************************************/\n\n";

}  // namespace vorpin
