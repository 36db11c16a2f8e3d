// Usage: fuzzer TARGET CORPUS [libFuzzer option or folder...]
// Puts the target's seeds into the corpus folder and hands over to libFuzzer. A file in the place
// of the folder is run once. The processes that libFuzzer starts for -fork and -jobs are given the
// options alone; they take the target from VORPIN_FUZZ_TARGET, which this sets.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/fuzz/targets/Targets.h"
#include "tests/support/Files.h"

namespace {

const vorpin::fuzz::Target* g_target = nullptr;

// Changes whole values, lines and sections, which changing single bytes seldom gets to.
void mutateIniText(std::string& text, std::minstd_rand& random) {
    constexpr const char* kValues[] = {"",   "-1", "0",  "1",   "2",          "3",  "9",
                                       "13", "21", "50", "300", "2147483647", "YES"};
    const auto next = [&](char c, size_t from) {
        return std::min(text.find(c, from), text.size());
    };
    const auto endAt = [&](size_t start, char c) { return next(c, start + 1) - start; };
    const size_t at = random() % (text.size() + 1);
    const size_t line = next('\n', at);
    const size_t value = next('=', at);
    const size_t section = next('[', at);
    switch (random() % 6) {
    case 0:
        text.erase(line, endAt(line, '\n'));
        break;
    case 1:
        text.insert(line, text.substr(line, endAt(line, '\n')));
        break;
    case 2:
        text.erase(section, endAt(section, '['));
        break;
    default:
        text.replace(value, endAt(value, '\n'),
                     std::string("= ") + kValues[random() % std::size(kValues)]);
    }
}

const vorpin::fuzz::Target* findTarget(const char* name) {
    for (const vorpin::fuzz::Target* target : vorpin::fuzz::kTargets) {
        if (name && target->name == name)
            return target;
    }
    return nullptr;
}

}  // namespace

// Recording where each block of memory comes from is slow; ASAN_OPTIONS can turn it up again.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=2";
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned seed) {
    std::minstd_rand random(seed);
    if (!g_target->isIniText || random() % 3 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::string text(data, data + size);
    mutateIniText(text, random);
    return text.copy(reinterpret_cast<char*>(data), maxSize);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    constexpr char kInherited[] = "VORPIN_FUZZ_TARGET";
    char** const words = *argv;
    const vorpin::fuzz::Target* named = *argc >= 3 ? findTarget(words[1]) : nullptr;
    g_target = named ? named : findTarget(std::getenv(kInherited));
    if (!g_target) {
        std::fputs("usage: fuzzer TARGET CORPUS [option...], where TARGET is one of:\n", stderr);
        for (const vorpin::fuzz::Target* target : vorpin::fuzz::kTargets)
            std::fprintf(stderr, "  %s\n", std::string(target->name).c_str());
        std::exit(EXIT_FAILURE);
    }
    if (!named)
        return 0;  // One of those processes: its arguments are options and inputs.
    if (const std::filesystem::path corpus = words[2]; !is_regular_file(corpus)) {
        int number = 0;
        for (const std::string& seed : g_target->seeds())
            vorpin::test::writeFile(corpus / ("seed-" + std::to_string(number++)), seed);
    }
    setenv(kInherited, words[1], 1);
    // libFuzzer would take the target's name for a folder.
    words[1] = words[0];
    ++*argv;
    --*argc;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_target->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
