#pragma once

#include "core/input/inifile.h"
#include "core/model/DrvData.h"
#include "core/model/RunContext.h"

namespace vorpin {

// One run of the command line, as the process-wide state describes it. Its messages go to standard
// output and, in a full run, to the log.
class ParseFile final : private Messages {
public:
    // Reads the workspace and its chip's files and writes the outputs, up to the first failure.
    // Returns one of the results of OutputRow.h.
    int gencode();

    // Why the run failed.
    const std::string& cause() const { return m_cause; }

private:
    void send(Kind kind, std::string_view text) override;
    void OutputError(std::string_view text);

    // Reports its own failure, which may be that of the chip's .fig file.
    bool ReadWorkSpaceFile(const std::string& path);
    bool readInputs();
    bool checkNames();
    int writeOutputs();
    bool stop(std::string_view message);

    PrefixChipFiles m_files{BSK_cur_path};
    RunContext m_run{Face::CommandLine, m_files, *this};
    FigData m_figdata;
    DrvData m_drvdata;
    std::string m_cause;
};

}  // namespace vorpin
