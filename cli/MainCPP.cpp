// Vorpin: turns a workspace into C headers, C sources and device-tree fragments.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/input/Disk.h"
#include "core/model/Lists.h"
#include "core/run/OutputRow.h"
#include "core/run/ParseFile.h"

namespace vorpin {
namespace {

constexpr char kUsage[] =
    "usage: Vorpin WORKSPACE [SPEC | OUT SPEC | OUT LOG [-cust | SPEC | COMMAND SPEC]]";

// The names that tell a build spec from a log folder where either could stand.
constexpr std::string_view build_spec[] = {
    "gpio_usage_h", "gpio_boot_h", "pmic_drv_c", "pmic_drv_h", "eint_h",
    "md1_eint_h",   "md2_eint_h",  "i2c_h",      "clk_buf_h",  "adc_h",
    "kpd_h",        "suspend_h",   "power_h",    "eint_ext_h", "eint_dtsi",
    "gpio_dtsi",    "i2c_dtsi",    "adc_dtsi",   "kpd_dtsi",   "md1_eint_dtsi",
    "clk_buf_dtsi", "pinfunc_h",   "pinctrl_h",  "pmic_dtsi",  "cust_dtsi"};

bool is_build_spec(std::string_view name) {
    return hasEntry(build_spec, name);
}

struct Arguments {
    std::string workspace;
    std::optional<std::string> outFolder;  // Without one, the workspace's folder serves.
    std::optional<std::string> logFolder;
    std::string spec = kFullBuild;
    std::string command;
};

std::optional<Arguments> parseArguments(const Strings& words) {
    switch (words.size()) {
    case 1:
        return Arguments{words[0]};
    case 2:
        return Arguments{.workspace = words[0], .spec = words[1]};
    case 3:
        if (is_build_spec(words[2]))
            return Arguments{.workspace = words[0], .outFolder = words[1], .spec = words[2]};
        return Arguments{words[0], words[1], words[2]};
    case 4:
        if (words[3] == kCustCommand)
            return Arguments{words[0], words[1], words[2], kFullBuild, kCustCommand};
        return Arguments{words[0], words[1], words[2], words[3]};
    case 5:
        return Arguments{words[0], words[1], words[2], words[4], words[3]};
    default:
        return std::nullopt;
    }
}

// The one line on standard error.
void explain(const std::string& cause) {
    std::fflush(stdout);
    std::fprintf(stderr, "Vorpin: %s\n", oneLine(cause).c_str());
}

bool is_path_exist(const std::string& path) {
    if (access(path.c_str(), F_OK) == 0)
        return true;
    const std::string cause = path + ": " + std::strerror(errno);
    std::printf("The output file path: \n%s\n", path.c_str());
    std::puts("does not exist, please check your param!!!");
    explain(cause);
    return false;
}

void openLog(LogFile& log, const std::string& path) {
    std::puts("begin to open log file!");
    if (cur_build_spec != kFullBuild) {
        std::puts("BSK gen no log file for AOSP!");
        return;
    }
    if (log.create(path))
        fd_log = &log;
    else
        std::puts("open log file fail!");
}

int runCommandLine(const std::string& program, const Strings& words) {
    const std::optional<Arguments> parsed = parseArguments(words);
    // With a wrong number of arguments the run goes on, to fail at its first step.
    const Arguments given = parsed.value_or(Arguments{.spec = ""});
    BSK_cur_path = folderOf(program);
    cur_vws = given.workspace;
    cur_genfile_path = given.outFolder ? *given.outFolder + '/' : folderOf(cur_vws);
    cur_build_spec = given.spec;
    cur_build_command = given.command;

    const std::string logPath =
        given.logFolder ? prepareLogFolder(*given.logFolder) : folderOf(cur_vws) + kLogName;
    if (given.outFolder && !is_path_exist(cur_genfile_path))
        return kRunAborted;
    LogFile log;
    openLog(log, logPath);

    std::puts("start to gen code!");
    ParseFile run;
    const int result = run.gencode();
    // The log says why as well, below the message that ended the run.
    if (result != kRunSucceeded && fd_log && !run.cause().empty())
        fd_log->append(oneLine(run.cause()) + '\n');
    fd_log = nullptr;
    // A log that is not whole does not fail the run, but is told of.
    if (!log.fault().empty())
        explain(log.fault());
    if (result != kRunSucceeded)
        explain(parsed ? run.cause() : kUsage);
    return result;
}

}  // namespace
}  // namespace vorpin

int main(int argc, char* argv[]) {
    std::puts("Enter main function!");
    for (int i = 0; i < argc; ++i)
        std::printf("The %dth param is: \n%s\n", i, argv[i]);
    if (argc == 0)
        return vorpin::kRunFailed;
    return vorpin::runCommandLine(argv[0], {argv + 1, argv + argc});
}
