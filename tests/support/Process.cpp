#include "tests/support/Process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace vorpin::test {
namespace {

constexpr int kCannotRun = 127;

void redirect(int stream, const std::string& path, int flags) {
    const int file = open(path.c_str(), flags | O_CLOEXEC);
    if (file < 0 || dup2(file, stream) < 0)
        _exit(kCannotRun);
}

[[noreturn]] void become(std::vector<std::string> command, const ProcessOptions& options) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    for (const auto& [name, value] : options.environment)
        value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv(command.size() + 1);
    for (size_t i = 0; i < command.size(); ++i)
        argv[i] = command[i].data();
    if (options.folder.empty() || chdir(options.folder.c_str()) == 0)
        execvp(argv[0], argv.data());
    std::perror(argv[0]);
    _exit(kCannotRun);
}

}  // namespace

Process::Process(const std::vector<std::string>& command, const ProcessOptions& options) {
    writeFile(m_streams / "in", options.input);
    writeFile(m_streams / "out", "");
    writeFile(m_streams / "err", "");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot start " + command.front());
    if (m_pid == 0) {
        redirect(STDIN_FILENO, m_streams / "in", O_RDONLY);
        redirect(STDOUT_FILENO, m_streams / "out", O_WRONLY);
        redirect(STDERR_FILENO, m_streams / "err", O_WRONLY);
        become(command, options);
    }
}

Process::~Process() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

bool Process::running() const {
    siginfo_t info{};
    return m_pid > 0 && waitid(P_PID, m_pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

std::string Process::out() const {
    return readFile(m_streams / "out");
}

ProcessResult Process::wait() {
    int status = 0;
    rusage usage{};
    if (m_pid <= 0 || wait4(m_pid, &status, 0, &usage) < 0)
        throw std::runtime_error("no program to wait for");
    m_pid = -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out(),
            readFile(m_streams / "err"), usage.ru_maxrss};
}

ProcessResult Process::stop(int signal) {
    if (m_pid > 0)
        kill(m_pid, signal);
    return wait();
}

ProcessResult runProgram(const std::vector<std::string>& command, const ProcessOptions& options) {
    return Process(command, options).wait();
}

}  // namespace vorpin::test
