#pragma once

// The readers of the files that describe a board's PMIC and its GPIO extender. Each replaces the
// part's descriptions in the chip description; the PMIC's also replace the list of applications
// and the board's internal regulators. What was read before a failure stays.
//
// A part is read at three occasions, each with rules of its own that stored boards rely on.

#include "core/model/DrvData.h"
#include "core/model/RunContext.h"

namespace vorpin {

// Whether the chip's external regulators carry an enable status (none, on, off or skip) in place of
// an enable flag. The part's file says of each regulator whether its status can be set.
bool hasEnableStatus(const FigData& fig);

// With the block files: the chip's default parts.
bool Parse_PMICCmp_File(const RunContext& run, const std::string& part, DrvData& board,
                        FigData& fig);
bool Parse_GPIO_EXTCmp_File(const RunContext& run, const std::string& part, FigData& fig);

// In the reconciliation: the parts that the board names. Its settings for them stay.
bool ReParsePmicCmpFile(const RunContext& run, const std::string& part, DrvData& board,
                        FigData& fig);
bool ReParseGpioExtCmpFile(const RunContext& run, const std::string& part, FigData& fig);

// When the user picks another part. It becomes the board's part and the description's default, and
// the board gets new settings for it: one for each regulator or pin that is described.
bool changePmicPart(const RunContext& run, const std::string& part, DrvData& board, FigData& fig);
bool changeExtenderPart(const RunContext& run, const std::string& part, DrvData& board,
                        FigData& fig);

// Replace the board's part and its settings by the description's default part and new settings.
void adoptDefaultPmic(DrvData& board, const FigData& fig, int applicationCount);
void adoptDefaultExtender(DrvData& board, const FigData& fig);

// Fails when a part's file has a count that no part can have. For callers that pass over the other
// failures of the readers above. An empty name stands for no part.
bool checkPartCounts(const RunContext& run, const std::string& pmic, const std::string& extender);

}  // namespace vorpin
