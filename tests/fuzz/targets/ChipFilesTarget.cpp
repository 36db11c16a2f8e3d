// The input is a line with a chip's name, that chip's .fig file, and any number of block files,
// each with its name on the first line. The block files that it lacks are the samples.

#include <map>

#include "core/input/Workspace.h"
#include "core/input/inifile.h"
#include "core/model/ProcessState.h"
#include "editor/app/ProfileChipFiles.h"
#include "tests/fuzz/targets/Programs.h"
#include "tests/fuzz/targets/Targets.h"

namespace vorpin::fuzz {
namespace {

// The name becomes part of a file name, so run turns a longer one away before it writes anything.
constexpr size_t kMaxChipNameLength = 64;

// Read once and kept, because it serves twice: as the list of names that an input may replace, and
// as the texts that LaidFiles puts back.
const std::map<std::string, std::string>& sampleBlockFiles() {
    static const auto files = [] {
        std::map<std::string, std::string> texts;
        for (const std::string& name : test::listFolder(test::sourcePath("samples/chips"))) {
            if (name.ends_with(".cmp"))
                texts[name] = sample("chips/" + name);
        }
        return texts;
    }();
    return files;
}

DrvData sampleBoard(const std::string& name) {
    PrefixChipFiles files(test::sourcePath("samples/chips/"));
    std::string error;
    return readWorkspace(sample("boards/" + name), files, &error).value();
}

// Read with the samples' own chip files, not those in the programs' folder, so the input at hand
// has no part in these boards.
const DrvData& configuredBoard(Platform platform) {
    static const std::map<Platform, DrvData> boards{
        {Platform::FeaturePhone, sampleBoard("featurephone.vws")},
        {Platform::SmartPhone, sampleBoard("smartphone.vws")},
        {Platform::AndroidPhone, sampleBoard("android.vws")}};
    return boards.at(platform);
}

Strings seeds() {
    const std::string featurePhone = "KX4J16\n" + sample("chips/KX4J16.fig");
    const std::string smartPhone = "KX5F12\n" + sample("chips/KX5F12.fig");
    const std::string android = "KX5H46\n" + smallAndroidFig();
    Strings inputs{"KX5H46\n" + sample("chips/KX5H46.fig")};
    for (const std::string& chip : androidChips())
        inputs.push_back(chip + '\n' + smallAndroidFig());
    for (const auto& [name, text] : sampleBlockFiles()) {
        // Picks the chip whose .fig goes with the block file. The six characters after the last
        // underscore are looked up in the Android seed: a name ending in _KX5H46.cmp gives KX5H46,
        // which that seed begins with.
        const bool isAndroid = contains(name, "_Vexa") || contains(name, "protect") ||
                               contains(android, name.substr(name.rfind('_') + 1, 6));
        const std::string& chip = isAndroid               ? android
                                  : contains(name, "_SP") ? smartPhone
                                                          : featurePhone;
        inputs.push_back(chip + kFileBreak + name + '\n' + text);
    }
    return inputs;
}

// The input's files in the programs' folder, for as long as the object lives.
class LaidFiles {
public:
    LaidFiles(std::string folder, const std::string& chip, std::string_view input)
        : m_folder(std::move(folder)), m_fig(m_folder + chip + ".fig") {
        test::writeFile(m_fig, takeUpTo(kFileBreak, &input));
        while (!input.empty()) {
            std::string_view text = takeUpTo(kFileBreak, &input);
            // A section whose name is not a sample's is dropped, so each block file written has a
            // text to go back to. When a name comes twice, the later section wins.
            if (const std::string name(takeUpTo('\n', &text)); sampleBlockFiles().contains(name))
                test::writeFile(m_folder + m_replaced.emplace_back(name), text);
        }
    }

    // Runs also when a broken promise throws, so the next input finds the sample block files
    // again. The .fig goes even if the samples had one of that name, since each run writes its
    // own.
    ~LaidFiles() {
        std::filesystem::remove(m_fig);
        for (const std::string& name : m_replaced)
            test::writeFile(m_folder + name, sampleBlockFiles().at(name));
    }

private:
    std::string m_folder;
    std::string m_fig;
    Strings m_replaced;
};

// The workspace as the editor saves it; empty when it refuses.
std::string save(const DrvData& board, const std::string& chipFolder, std::string* error) {
    ProfileChipFiles files(chipFolder);
    return writeWorkspace(board, files, error).value_or("");
}

// Generates for two boards over the same files: a new one that edit fills in, and a configured one
// that is only given this chip's name. Either one getting through makes the input accepted.
bool run(std::string_view input) {
    static const Programs programs;
    const std::string chip(takeUpTo('\n', &input));
    if (chip.empty() || chip.size() > kMaxChipNameLength || !isPlainName(chip))
        return false;
    const LaidFiles files(programs.chipFolder(), chip, input);

    DrvData board;
    board.setChip(chip);
    std::string error;
    bool generated = false;
    if (const auto edited = programs.edit(board)) {
        const std::string workspace = save(*edited, programs.chipFolder(), &error);
        require(!workspace.empty() || contains(error, "PMU"), "a new board is saved: " + error);
        generated = programs.generate(workspace);
    }
    // A board from before the files changed. The editor has just found the platform kind.
    board = configuredBoard(currentPlatform());
    board.setChip(chip);
    // generate stands on the left so that it runs even when the first board succeeded; the other
    // way round, || would skip it.
    return programs.generate(save(board, programs.chipFolder(), &error)) || generated;
}

}  // namespace

const Target kChipFiles{"chip_files", seeds, run, /*isIniText=*/true};

}  // namespace vorpin::fuzz
