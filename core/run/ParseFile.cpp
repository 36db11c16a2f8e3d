/*
 * Carries out one generation run in a fixed order: the workspace comes first because its chip
 * decides which .fig file is parsed, and the .cmp step then works on the description filled from
 * it. After the name check the board is initialised and the output tables are written. A step that
 * fails reports through stop and returns false, which ends the run. The core's messages come back
 * through send, which spreads them over standard output, the log buffer and the stored cause.
 */
#include "core/run/ParseFile.h"

#include "core/input/Disk.h"
#include "core/input/Readers.h"
#include "core/input/Workspace.h"
#include "core/run/NameCheck.h"
#include "core/run/OutputWriter.h"
#include "core/run/Outputs.h"

namespace vorpin {
namespace {

constexpr char kWorkspaceFailure[] = "Fail to Read work spacefile!";
constexpr char kFigFailure[] = "Fail to Parse .Fig File!";

// The text is written by length because a string_view need not end in a null character; the ending
// is an ordinary C string.
void put(std::FILE* file, std::string_view text, const char* ending = "") {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputs(ending, file);
}

// Without an open log the text is dropped, so callers need no check of their own.
void toLog(const std::string& text) {
    if (fd_log)
        fd_log->append(text);
}

}  // namespace

int ParseFile::gencode() {
    if (!readInputs() || !checkNames())
        return kRunFailed;
    m_drvdata.init(m_run, m_figdata);
    return writeOutputs();
}

// Notes are only gathered in log_buf here; writeOutputs decides whether they reach the log. A
// later cause replaces an earlier one.
void ParseFile::send(Kind kind, std::string_view text) {
    switch (kind) {
    case Kind::Error:
    case Kind::Outcome:
        return OutputError(text);
    case Kind::Report:
    case Kind::Notice:
    case Kind::Status:
        return put(stdout, text, "\n");
    case Kind::Note:
        log_buf += text;
        return;
    case Kind::Cause:
        m_cause = text;
        return;
    case Kind::Log:
    case Kind::Trace:
        return;
    }
}

// The line end is added for the log alone. Standard output gets the text as it stands, so a caller
// that wants a line break there must include it.
void ParseFile::OutputError(std::string_view text) {
    put(stdout, text);
    toLog(std::string(text) + '\n');
}

bool ParseFile::ReadWorkSpaceFile(const std::string& path) {
    status(path);
    std::string reason;
    const auto bytes = loadFile(path, &reason);
    if (!bytes) {
        status("Fail to open workspace file");
        OutputError("Fail to open workspace file\n\n");
        fail(reason);
        return stop(kWorkspaceFailure);
    }
    note("open workspace file OK\n\n");
    // The rest of the workspace is laid out by its chip's .fig file, whose faults are its own.
    if (const std::string fault = chipFileFault(*bytes, m_files); !fault.empty()) {
        fail(fault);
        return stop(kFigFailure);
    }
    auto board = readWorkspace(*bytes, m_files, &reason);
    if (!board) {
        status("Fail to read workspace file");
        fail(path + ": " + reason);
        return stop(kWorkspaceFailure);
    }
    // The board is replaced only after a complete read, so a failed one leaves m_drvdata as it
    // was.
    m_drvdata = std::move(*board);
    return true;
}

bool ParseFile::readInputs() {
    status("start to read workspace!");
    if (!ReadWorkSpaceFile(cur_vws))
        return false;
    status("start to parse fig file!");
    if (!ParseFigFile(m_run, m_drvdata, m_figdata))
        return stop(kFigFailure);
    m_drvdata.m_SpecialKey_Config = m_figdata.m_speclKey_config;
    // A mode count of 0 in the workspace skips the comparison. A mismatch, say 8 against 4, is
    // reported but does not stop the run.
    if (m_drvdata.m_gModeNum != 0 && m_drvdata.m_gModeNum != m_figdata.fig_gModeNum)
        OutputError("the Gpio gModeNum in fig is not the same in vws!\n");
    return ParseCmpFile(m_run, m_drvdata, m_figdata) || stop("Fail to Parse .cmp File!");
}

bool ParseFile::checkNames() {
    const std::string findings = CheckGPIOVarName(m_run, m_drvdata, m_figdata, Purpose::Generate);
    if (findings.empty())
        return true;
    OutputError(findings);
    return stop("Gencode GPIO Setting have existed invalidate variable name.\n");
}

int ParseFile::writeOutputs() {
    OutputWriter writer(m_run, m_drvdata, m_figdata,
                        {cur_genfile_path, cur_build_spec, cur_build_command});
    if (cur_build_spec == kContainerBuild && !writer.openContainer())
        return kRunFailed;
    int result = writer.write(commonOutputs(Face::CommandLine, m_drvdata, m_figdata));
    if (result == kRunSucceeded)
        result = writer.write(newerChipOutputs(m_drvdata));
    // The gathered notes enter the log only once both tables are written, ahead of the power
    // header; a run that failed earlier leaves them out.
    if (result == kRunSucceeded) {
        toLog(log_buf);
        result = writer.write({powerHeader(Face::CommandLine, m_drvdata, m_figdata)});
    }
    // Closing comes last on success and failure alike, and a failed close turns even a successful
    // result into kRunFailed.
    return writer.closeContainer() ? result : kRunFailed;
}

bool ParseFile::stop(std::string_view message) {
    OutputError(message);
    return false;
}

}  // namespace vorpin
