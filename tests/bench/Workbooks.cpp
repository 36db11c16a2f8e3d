// Usage: workbooks [-v] [file...]
// How long the pin import takes, and how much memory, for each workbook: by default the fuzzer's
// hostile cases and the big honest table that scripts/bench makes. Each file is read in a process
// of its own, as the GPIO page reads it, on a thread with a stack of 1 MiB, within 4 GB of address
// space and two minutes; the bound that every file of 2 MB or less must keep is 5 s and 512 MB.
// With -v, the start of each cause of a refusal follows.

#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "core/model/Lists.h"
#include "core/model/Text.h"
#include "editor/pages/PinImport.h"
#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

constexpr double kBoundSeconds = 5;
constexpr long kBoundKilobytes = 512 << 10;
constexpr uintmax_t kBoundFileSize = 2 << 20;
constexpr rlim_t kAddressSpace = rlim_t{4} << 30;
constexpr unsigned kTimeLimit = 120;
constexpr size_t kStack = 1 << 20;

struct Outcome {
    double seconds = 0;
    bool imported = false;
    char cause[100] = {};  // The start of the cause of a refusal.
};

// As the GPIO page of a chip with 4 modes and 300 pins reads it.
void* importFile(void* path) {
    FigData fig{.fig_gModeNum = 4};
    fig.m_gpio.resize(300, {.str_arr = {"0:GPIO", "1:A", "2:B", "3:C", kNotConnected}});
    std::vector<GPIO_Data> pins(fig.m_gpio.size());
    const auto start = std::chrono::steady_clock::now();
    std::string cause;
    const auto sheet = readFirstWorksheet(*static_cast<const std::string*>(path),
                                          pinSheetArea(fig, countOf(pins)), &cause);
    const bool imported = sheet && importPinSettings(*sheet, fig, pins, &cause);
    auto* outcome = new Outcome{
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), imported};
    cause.copy(outcome->cause, sizeof outcome->cause - 1);
    return outcome;
}

// In the child: the time, or 1 when the thread could not run.
[[noreturn]] void measureInChild(const std::string& path, int pipe) {
    // What the C++ library says of a failed allocation is reported below.
    (void)!std::freopen("/dev/null", "w", stderr);
    const rlimit space{kAddressSpace, kAddressSpace};
    setrlimit(RLIMIT_AS, &space);
    alarm(kTimeLimit);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStack);
    pthread_t thread;
    std::string name = path;
    void* result = nullptr;
    if (pthread_create(&thread, &attributes, importFile, &name) != 0 ||
        pthread_join(thread, &result) != 0)
        _exit(1);
    const Outcome outcome = *static_cast<Outcome*>(result);
    (void)!write(pipe, &outcome, sizeof outcome);
    _exit(0);
}

std::string failure(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGALRM)
            return formatText("over %u s", kTimeLimit);
        if (signal == SIGSEGV)
            return "stack overflow";
        if (signal == SIGABRT)
            return "out of memory (4 GB)";
        return formatText("signal %d", signal);
    }
    return formatText("exit status %d", WEXITSTATUS(status));
}

void measure(const std::string& path, bool verbose) {
    int pipes[2];
    if (pipe(pipes) != 0)
        return;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        measureInChild(path, pipes[1]);
    }
    close(pipes[1]);
    Outcome outcome;
    const bool reported = read(pipes[0], &outcome, sizeof outcome) == sizeof outcome;
    close(pipes[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const uintmax_t size = std::filesystem::file_size(path);
    const std::string name = std::filesystem::path(path).filename();
    if (!reported) {
        std::printf("  %-48s %9.1f KB  %s\n", name.c_str(), static_cast<double>(size) / 1024,
                    failure(status).c_str());
        return;
    }
    const bool bound = size > kBoundFileSize ||
                       (outcome.seconds <= kBoundSeconds && usage.ru_maxrss <= kBoundKilobytes);
    std::printf("  %-48s %9.1f KB %8.3f s %8.1f MB  %-8s%s\n", name.c_str(),
                static_cast<double>(size) / 1024, outcome.seconds,
                static_cast<double>(usage.ru_maxrss) / 1024,
                outcome.imported ? "imported" : "refused", bound ? "" : "  over the bound");
    if (verbose && *outcome.cause)
        std::printf("      %.96s\n", outcome.cause);
}

}  // namespace
}  // namespace vorpin::test

int main(int argc, char** argv) {
    using namespace vorpin::test;
    std::vector<std::string> files(argv + 1, argv + argc);
    const bool verbose = !files.empty() && files[0] == "-v";
    if (verbose)
        files.erase(files.begin());
    if (files.empty()) {
        const auto cases = sourcePath("tests/fuzz/cases/workbook");
        for (const std::string& name : listFolder(cases))
            files.push_back(cases / name);
    }
    std::printf("pin import (bound for files of 2 MB or less: %.0f s, %ld MB, 1 MiB of stack)\n",
                kBoundSeconds, kBoundKilobytes / 1024);
    for (const std::string& file : files)
        measure(file, verbose);
}
