#pragma once

#include "core/model/DrvData.h"
#include "core/model/RunContext.h"

namespace vorpin {

// What a check is run for.
enum class Purpose { Generate, Save };

// The first line of a failed check's report.
const char* failureHeading(Purpose purpose);

// The report on the GPIO pins' variable names that the chip does not list; empty when there are
// none.
std::string CheckGPIOVarName(const RunContext& run, const DrvData& board, const FigData& fig,
                             Purpose purpose);

}  // namespace vorpin
