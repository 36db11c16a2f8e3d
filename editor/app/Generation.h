#pragma once

#include <optional>
#include <string>

#include "core/model/RunContext.h"

namespace vorpin {

struct GenerationRequest {
    std::string workspace;
    std::optional<std::string> outFolder;  // Without one, the workspace's folder serves.
    std::string command;
};

// Checks the open workspace, reconciles it with its chip and writes its outputs. False, after a
// message, unless all of them were written.
bool gencode(const RunContext& run, const GenerationRequest& request);

}  // namespace vorpin
