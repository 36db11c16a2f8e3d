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
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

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
    // A failure comes with its cause: the path and the system's reason, or the generator's.
    void tell(const OutputRow& row, Moment moment, std::string_view cause = {});
    void announce(const std::string& line);

    // Hands every message on to the run's, and keeps the last cause, for the failure that follows.
    class CauseKeeper final : public Messages {
    public:
        CauseKeeper(Messages& messages, Face face) : m_messages(messages), m_face(face) {}

        const std::string& last() const { return m_last; }
        void forget() { m_last.clear(); }

    private:
        void send(Kind kind, std::string_view text) override;
        bool sendFailure(std::string_view text, std::string_view cause) override {
            return m_messages.failure(text, cause);
        }
        bool sendRefusal(std::string_view text) override;

        Messages& m_messages;
        Face m_face;
        std::string m_last;
    };

    CauseKeeper m_causes;
    RunContext m_run;  // Its messages go through m_causes.
    DrvData& m_board;
    const FigData& m_fig;
    OutputRequest m_request;
    std::optional<Container> m_container;
};

}  // namespace vorpin
