#pragma once

#include <functional>

#include "core/model/DrvData.h"
#include "core/output/Banner.h"

namespace vorpin {

// The results of a run. They are the command line's exit statuses.
inline constexpr int kRunSucceeded = 0;
inline constexpr int kRunFailed = 1;
inline constexpr int kRunAborted = -1;

using Generator = std::function<bool(DrvData& board, Output& out, const FigData& fig)>;

// The sections of a block file that stand before and after an output's body.
struct Frame {
    std::string blockFile;  // Empty for an output without sections.
    std::string header;
    std::string trailer;
};

// One output of a run. An empty text is not shown.
struct OutputRow {
    std::string name;
    bool wanted = true;  // The board's chip and switches call for it.
    Generator generate;
    Frame frame;
    Banner banner = Banner::Standard;
    Banner editorBanner = Banner::Editor;
    LineEnd lineEnd = LineEnd::Lf;

    Strings specs;         // The build specs besides "full" that select it; none means all of them.
    std::string specPart;  // A build spec that contains this selects it too.
    bool takesTmp = false;      // With "-cust" its name gets ".tmp".
    bool unlinksFirst = false;  // An existing file is deleted instead of being emptied.
    Strings obsoletes;          // Files that are deleted before it is created.

    // What the run says of the output. OutputWriter::tell sends each text where it goes.
    std::string startLine;
    std::string successLine;
    std::string outcome;
    std::string loggedSuccess;
    std::string loggedFailure;
    std::string cannotCreate = "Fail to gen " + name + "!";
    std::string cannotGenerate = "Fail to gen " + name + "!";
    int failureResult = kRunFailed;

    bool isSelectedBy(const std::string& spec) const;
};

using OutputTable = std::vector<OutputRow>;

}  // namespace vorpin
