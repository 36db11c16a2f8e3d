// Times full runs of Vorpin on boards with 8 modes and three names a pin, against copying what they
// write. Each figure is the best of many rounds, so that a busy machine does not decide it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <limits>

#include "tests/core/support/TestBoard.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 300;
constexpr int kModes = 8;
constexpr int kPinCounts[] = {20, 160,
                              300};  // In equal steps, up to the most that a chip can have.
constexpr int kTargetTimesCopy = 4;
constexpr int kTargetMiB = 16;

// The shortest time and the most memory that a command has taken.
struct Cost {
    double milliseconds = std::numeric_limits<double>::infinity();
    long peakKiB = 0;

    // Unlike runProgram, this adds no files of its own to the time.
    void measure(Strings command) {
        std::vector<char*> argv(command.size() + 1);
        for (size_t i = 0; i < command.size(); ++i)
            argv[i] = command[i].data();
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

        pid_t child = 0;
        int status = 0;
        rusage usage{};
        const auto start = std::chrono::steady_clock::now();
        if (posix_spawnp(&child, argv[0], &quiet, nullptr, argv.data(), environ) != 0 ||
            wait4(child, &status, 0, &usage) != child || status != 0)
            throw std::runtime_error(command.front() + " failed");
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;

        posix_spawn_file_actions_destroy(&quiet);
        milliseconds = std::min(milliseconds, took.count());
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
};

std::string variableName(int pin, int position) {
    return formatText("GPIO_DEVICE%d_SIGNAL%d_PIN", pin, position);
}

TestChip chipOf(int pins) {
    TestChip chip("KX5H26", Platform::AndroidPhone, pins, kModes);
    chip.turnAllOn();
    IniText& block = chip.block("GPIO");
    for (int pin = 0; pin < pins; ++pin) {
        for (const int position : {1, 2, 3})
            block["GPIO_variables"].push_back(variableName(pin, position));
    }
    block["GPIO_MODE"] = {"GPIO = _M_GPIO", "CLKM = _M_CLK",  "EINT = _M_EINT",
                          "PWM = _M_PWM",   "KROW = _M_KROW", "KCOL = _M_KCOL"};
    return chip;
}

void useEveryPin(DrvData& board) {
    for (int number = 0; number < countOf(board.m_gpio_vec); ++number) {
        GPIO_Data& pin = board.m_gpio_vec[number];
        pin.def_mode = number % kModes;
        std::fill_n(pin.UseMode_Arr.begin(), kModes, 1);
        pin.name1 = variableName(number, 1);
        pin.name2 = variableName(number, 2);
        pin.name3 = variableName(number, 3);
    }
}

struct Board {
    explicit Board(int pins) : workspace(saveBoard(home, chipOf(pins), useEveryPin)) {}

    // Both commands create their files anew.
    void measureRound() {
        fs::remove_all(home.out());
        fs::remove_all(home / "copy");
        fs::create_directory(home.out());
        run.measure({home.program("Vorpin"), workspace, home.out(), home / "log"});
        copy.measure({"cp", "-r", home.out(), home / "copy"});
    }

    Installation home;
    std::string workspace;
    Cost run;
    Cost copy;
};

void report() {
    Board small(kPinCounts[0]);
    Board medium(kPinCounts[1]);
    Board large(kPinCounts[2]);
    for (int round = 0; round < kRounds; ++round) {
        for (Board* board : {&small, &medium, &large})
            board->measureRound();
    }
    const auto microsecondsPerPin = [](const Board& from, const Board& to) {
        return 1000 * (to.run.milliseconds - from.run.milliseconds) /
               (kPinCounts[1] - kPinCounts[0]);
    };
    std::printf(
        "full run, %d pins: %.2f ms, %.1f times the %.2f ms of cp -r (target: at most %d)\n",
        kPinCounts[2], large.run.milliseconds, large.run.milliseconds / large.copy.milliseconds,
        large.copy.milliseconds, kTargetTimesCopy);
    std::printf("peak memory: %.1f MiB (target: under %d)\n", large.run.peakKiB / 1024.0,
                kTargetMiB);
    std::printf("each further pin: %.1f us up to %d pins, %.1f us up to %d (target: the same)\n",
                microsecondsPerPin(small, medium), kPinCounts[1], microsecondsPerPin(medium, large),
                kPinCounts[2]);
}

}  // namespace
}  // namespace vorpin::test

int main() {
    vorpin::test::report();
}
