#pragma once

#include "core/input/Disk.h"
#include "core/run/OutputRow.h"

namespace vorpin {

// What was asked of a run.
struct OutputRequest {
    std::string folder;  // Empty, or ends in "/".
    std::string spec = kFullBuild;
    std::string command;
};

// Writes the outputs of a reconciled board. An output that fails is reported and deleted.
class OutputWriter {
public:
    OutputWriter(const RunContext& run, DrvData& board, const FigData& fig, OutputRequest request);

    // Writes the rows that are wanted and selected, in order, up to the first that fails. Returns
    // the run's result.
    int write(const OutputTable& table);

    // Between these two, the fragments that "cust_dtsi" selects go into one cust.dtsi. A fragment
    // that fails takes that file with it.
    bool openContainer();
    bool closeContainer();

private:
    struct Container {
        explicit Container(const RunContext& run) : out(run) {}

        NewFile file;
        Output out;
    };

    // The moments at which a run speaks of an output.
    enum class Moment { Starting, Written, CannotCreate, CannotGenerate };

    bool writeFragment(const OutputRow& row);
    bool writeFile(const OutputRow& row);
    std::string clearPathFor(const OutputRow& row) const;
    bool print(const OutputRow& row, Output& out);
    bool fail(const std::string& message, const std::string& cause);
    void tell(const OutputRow& row, Moment moment);
    void announce(const std::string& line);

    RunContext m_run;
    DrvData& m_board;
    const FigData& m_fig;
    OutputRequest m_request;
    std::optional<Container> m_container;
};

}  // namespace vorpin
