#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/Files.h"

namespace vorpin::test {

struct ProcessResult {
    int status = 0;  // The exit status, or 128 plus the signal that ended the program.
    std::string out;
    std::string err;
    long peakKiB = 0;
};

struct ProcessOptions {
    std::string folder;                              // Empty: the test's own.
    std::map<std::string, std::string> environment;  // An empty value removes the variable.
    std::string input;
};

// A running program, found on the search path unless it is named by a path. It is killed when the
// object goes.
class Process {
public:
    explicit Process(const std::vector<std::string>& command, const ProcessOptions& options = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return m_pid; }
    bool running() const;

    // What the program has written to standard output so far.
    std::string out() const;

    ProcessResult wait();
    ProcessResult stop(int signal);

private:
    TempFolder m_streams;
    pid_t m_pid = -1;
};

// Runs a program to its end.
ProcessResult runProgram(const std::vector<std::string>& command,
                         const ProcessOptions& options = {});

}  // namespace vorpin::test
