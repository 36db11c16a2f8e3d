// Compares all that the programs write for the sample boards with tests/golden/. scripts/golden
// runs this test with VORPIN_WRITE_GOLDEN set, which replaces those files first.

#include <cstdlib>
#include <regex>

#include "tests/samples/SampleRun.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;

// Only a banner or the head of a log has a time, so the search ends there.
std::string withoutTime(const std::string& text) {
    constexpr size_t kHead = 200;
    static const std::regex time(R"(\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4})");
    const std::string head = text.substr(0, kHead);
    return std::regex_replace(head, time, "<time>") + text.substr(head.size());
}

std::string withoutFolder(std::string text, const std::string& folder) {
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), "<chips>/");
    return text;
}

// Makes the output folder what its golden folder should be: with log and console, and without
// what differs from run to run.
void gather(const SampleRun& run) {
    const fs::path out = run.out();
    if (const std::string log = run / "log/custom/drv/Drv_Tool/BSK.log"; fs::exists(log))
        fs::copy(log, out);
    if (!run.result.out.empty())
        writeFile(out / "console.txt", run.result.out);
    for (const std::string& name : run.outputs())
        writeFile(out / name, withoutFolder(withoutTime(readFile(out / name)), run.chips()));
}

TEST(Golden, TheSampleBoardsGiveTheFilesThatAreCheckedIn) {
    std::vector<Sample> samples = fullRuns();
    samples.push_back(kContainerRun);
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.folder());
        const SampleRun run(sample);
        gather(run);
        const fs::path golden = sourcePath("tests/golden") / sample.folder();
        if (std::getenv("VORPIN_WRITE_GOLDEN") && run.result.status == 0) {
            fs::remove_all(golden);
            fs::create_directories(golden);
            fs::copy(run.out(), golden);
        }
        const ProcessResult diff = runProgram({"diff", "-ru", golden, run.out()});
        EXPECT_EQ(diff.status, 0) << diff.out << diff.err
                                  << "If this change is intended, run scripts/golden.";
    }
}

}  // namespace
}  // namespace vorpin::test
