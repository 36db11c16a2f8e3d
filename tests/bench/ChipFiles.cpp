// Times both programs' readers of the chip files, from the .fig file to the reconciled board, on
// chips that hold n, 2n and 4n of one thing. Where a cost grows linearly, each doubling doubles the
// time. Each figure is the best of some rounds, so that a busy machine does not decide it.

#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <stdexcept>

#include "core/input/Readers.h"
#include "editor/app/EditorReaders.h"
#include "editor/app/ProfileChipFiles.h"
#include "tests/core/support/TestChip.h"
#include "tests/core/support/TestRun.h"

namespace vorpin::test {
namespace {

constexpr int kRounds = 5;
constexpr int kDoublings = 2;

using Reader = bool (*)(const RunContext&, DrvData&, FigData&);

// The milliseconds that one program's readers take over the chip files in the folder.
template <class Files>
double millisecondsToRead(Face face, Reader readFig, Reader readBlocks, const TempFolder& folder,
                          const std::string& chip) {
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < kRounds; ++round) {
        resetProcessState();
        Files files(folder / "");
        RecordedMessages messages;
        const RunContext run{face, files, messages};
        DrvData board;
        FigData fig;
        board.setChip(chip);
        const auto start = std::chrono::steady_clock::now();
        const bool read = readFig(run, board, fig) && readBlocks(run, board, fig);
        if (read)
            board.init(run, fig);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        if (!read)
            throw std::runtime_error(chip + ": " + messages.cause());
        best = std::min(best, took.count());
    }
    return best;
}

struct Case {
    const char* what;  // What the chip holds n of.
    int first;         // The smallest n.
    std::function<void(TestChip&, int)> grow;
};

// Every domain names the same section, which lists 16 supplies for each domain.
void addPowerDomains(TestChip& chip, int domains) {
    chip.turnOn({"POWER_Config"}).fig().set("Chip Type", "POWER_COUNT", domains);
    chip.fig()["POWER"] = Strings(domains, "DOMAIN_ALL");
    Strings& supplies = chip.fig()["DOMAIN_ALL"];
    for (int supply = 0; supply < 16 * domains; ++supply)
        supplies.push_back(formatText("VSUPPLY%d", supply));
}

// Internal regulators, each with as many application slots as the chip has applications.
void addRegulators(TestChip& chip, int regulators, int applications) {
    chip.turnOn({"PMIC_Config"}).fig().set("Chip Type", "PMIC_APP_COUNT", applications);
    IniText& pmic = chip.pmic();
    pmic = {};
    pmic.set("PMIC_TABLE", "NUM_LDO", regulators);
    for (int number = 1; number <= regulators; ++number) {
        const std::string n = std::to_string(number);
        pmic.set("LDO_NAME" + n, "LDO_NAME", "VLDO" + n);
        pmic.set("INTERNAL_USE" + n, "INTERNAL", "YES");
        pmic["LDO_VOLTAGE_SEL" + n] = {"1.8", "2.8"};
        pmic.set("INTERNAL_VOLT_SEL" + n, "INT_VOLT_SEL", "1.8");
        pmic.set("INTERNAL_APPLICATION" + n, "INT_APPLICATION", "APP_CORE");
    }
}

// Internal interrupt lines, each named among the interrupts' variables.
void addInternalEints(TestChip& chip, int lines) {
    chip.fig()["EINT_EX_PIN"] = {"0", "1", "2", "3"};
    Strings& pins = chip.fig()["EINT_INT_PIN"];
    Strings& delays = chip.fig()["EINT_INT_TIME_DELAY"];
    Strings& names = chip.block("EINT")["EINT_variables"];
    for (int line = 0; line < lines; ++line) {
        pins.push_back(formatText("%d=EINT_INTERNAL%d", 16 + line, line));
        delays.push_back(formatText("%d=0", 16 + line));
        names.push_back(formatText("EINT_INTERNAL%d", line));
    }
}

const Case kCases[] = {
    {"power domains, each naming one section of 16n supplies", 1024, addPowerDomains},
    {"internal regulators with 256 applications", 256,
     [](TestChip& chip, int n) { addRegulators(chip, n, 256); }},
    {"applications of 256 internal regulators", 256,
     [](TestChip& chip, int n) { addRegulators(chip, 256, n); }},
    {"internal interrupt lines", 15000, addInternalEints},
};

void report() {
    std::printf(
        "Milliseconds from the .fig file to the reconciled board (linear: each doubling "
        "of n doubles the time)\n");
    for (const Case& row : kCases) {
        std::printf("%s:\n", row.what);
        for (int step = 0, n = row.first; step <= kDoublings; ++step, n *= 2) {
            TestChip chip("KX0000", Platform::AndroidPhone, 12);
            row.grow(chip, n);
            const TempFolder folder;
            chip.writeTo(folder.path());
            const double console = millisecondsToRead<PrefixChipFiles>(
                Face::CommandLine, ParseFigFile, ParseCmpFile, folder, chip.name());
            const double editor = millisecondsToRead<ProfileChipFiles>(
                Face::Editor, ParseEditorFigFile, ParseEditorCmpFile, folder, chip.name());
            std::printf("  n = %6d: Vorpin %8.1f ms, Vorpin.exe %8.1f ms\n", n, console, editor);
        }
    }
}

}  // namespace
}  // namespace vorpin::test

int main() {
    vorpin::test::report();
}
