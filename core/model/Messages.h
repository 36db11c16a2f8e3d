#pragma once

#include <string_view>

namespace vorpin {

// Where the core's messages go. Each program decides what becomes of each kind.
class Messages {
public:
    enum class Kind {
        //           Command line                        Editor
        Error,    // console and log, as it stands       ShowError
        Outcome,  // console and log, as it stands       the log
        Report,   // a console line                      ShowError
        Notice,   // a console line                      an information box
        Status,   // a console line                      -
        Note,     // the progress notes                  -
        Log,      // -                                   the log
        Trace,    // -                                   the log of an unattended run
        Cause,    // standard error, if the run fails    -
    };

    virtual ~Messages() = default;

    void error(std::string_view text) { send(Kind::Error, text); }
    // A line that says that a step went well.
    void outcome(std::string_view text) { send(Kind::Outcome, text); }
    void report(std::string_view text) { send(Kind::Report, text); }
    void notice(std::string_view text) { send(Kind::Notice, text); }
    void status(std::string_view text) { send(Kind::Status, text); }
    void note(std::string_view text) { send(Kind::Note, text); }
    void log(std::string_view text) { send(Kind::Log, text); }
    void trace(std::string_view text) { send(Kind::Trace, text); }

    // Says in one line why a step failed, naming the file and the row, key or offset. The last
    // cause given is the run's. Returns false, for the step to return.
    bool fail(std::string_view cause) {
        send(Kind::Cause, cause);
        return false;
    }

    // An error and its cause, as `fail` takes it. Returns false.
    bool failure(std::string_view text, std::string_view cause) { return sendFailure(text, cause); }

    // A report that is also the cause of the step's failure: a generator's words for what it
    // cannot write. Where the failure that follows shows its cause, the text is shown there alone.
    // Returns false.
    bool refusal(std::string_view text) { return sendRefusal(text); }

protected:
    // For a sink that hands messages on to another.
    static void pass(Messages& to, Kind kind, std::string_view text) { to.send(kind, text); }

private:
    virtual void send(Kind kind, std::string_view text) = 0;

    // The command line keeps the cause for its line on standard error; the editor shows it below
    // the error.
    virtual bool sendFailure(std::string_view text, std::string_view cause) {
        send(Kind::Error, text);
        return fail(cause);
    }

    virtual bool sendRefusal(std::string_view text) {
        send(Kind::Report, text);
        return fail(text);
    }
};

}  // namespace vorpin
