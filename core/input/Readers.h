#pragma once

// The readers of the chip files. Each gives the cause of a failure to the run's messages.

#include "core/input/ChipFiles.h"
#include "core/model/DrvData.h"
#include "core/model/RunContext.h"

namespace vorpin {

// Builds the chip description anew from the .fig file of the board's chip. Also sets the
// process-wide platform flags and mode count, and the board's key switches.
bool ParseFigFile(const RunContext& run, DrvData& board, FigData& fig);

// Adds what the block files offer to a description that ParseFigFile has filled.
bool ParseCmpFile(const RunContext& run, DrvData& board, FigData& fig);

// The steps of ParseCmpFile, one for each block file, which the editor takes in an order of its
// own. Each replaces the lists that it fills. The steps for a board's parts are in PartFiles.h.
bool Parse_GPIOCmp_File(const RunContext& run, FigData& fig);
bool Parse_EINTCmp_File(const RunContext& run, FigData& fig);
bool Parse_ADCCmp_File(const RunContext& run, FigData& fig);
bool Parse_KeypadCmp_File(const RunContext& run, FigData& fig);
void Parse_GPIO_ProtectCmp_File(const RunContext& run, FigData& fig);
void Parse_UemCmp_File(const RunContext& run, FigData& fig);

// The PROTECT_<n> keys that are read from GPIO_protect.cmp or from a wizard module's file.
inline constexpr int kMaxPresets = 200;

// The preset in the value of such a key; nothing when it has too few words.
std::optional<GPIO_PinSetting> parsePreset(const std::string& value);

}  // namespace vorpin
