// The input is a workbook. Since hardly any change to an archive gets past its checksums, it may
// also be a form feed and the parts of an .xlsx file, each with its name on the first line.

#include <pthread.h>

#include <exception>

#include <zip.h>

#include "core/model/Lists.h"
#include "editor/pages/PinImport.h"
#include "tests/fuzz/targets/Targets.h"
#include "tests/support/Files.h"

namespace vorpin::fuzz {
namespace {

std::string unpack(const std::string& path) {
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, nullptr);
    std::string parts;
    for (const std::string name :
         {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
          "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"}) {
        zip_file_t* part = zip_fopen(archive, name.c_str(), 0);
        if (!part)
            continue;
        std::string text(1 << 16, '\0');
        text.resize(std::max<zip_int64_t>(zip_fread(part, text.data(), text.size()), 0));
        zip_fclose(part);
        parts += kFileBreak + name + '\n' + text;
    }
    zip_discard(archive);
    return parts;
}

void pack(std::string_view parts, const std::string& path) {
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    while (!parts.empty()) {
        std::string_view text = takeUpTo(kFileBreak, &parts);
        const std::string name(takeUpTo('\n', &text));
        zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
        if (index < 0)
            zip_source_free(source);
        else
            zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0)
        zip_discard(archive);
}

Strings seeds() {
    Strings inputs;
    const auto fixture = [](const std::string& name) {
        return test::sourcePath("tests/editor/workbooks/" + name);
    };
    for (const std::string name : {"pins", "formulas", "general-tagged"}) {
        const std::string path = fixture(name);
        inputs.insert(inputs.end(), {test::readFile(path + ".xls"), test::readFile(path + ".xlsx"),
                                     unpack(path + ".xlsx")});
    }
    inputs.push_back(unpack(fixture("date-flag.xlsx")));
    for (const char* name :
         {"shown-calc.xls", "shown-gnumeric.xls", "shown-gnumeric-95.xls", "resaved-flags.xls",
          "embedded.xls", "recalc-lookup-resaved.xls", "recalc-xlwt.xls", "recalc-number-only.xls",
          "recalc-number-only-gnumeric.xls", "near-whole.xls", "protected-calc.xls",
          "protected-xor.xls", "protected-xor-95.xls", "protected-rc4-sha1.xls"})
        inputs.push_back(test::readFile(fixture(name)));
    return inputs;
}

bool import(std::string_view input) {
    static const test::TempFolder folder;
    const std::string path = folder / "book";
    if (input.starts_with(kFileBreak)) {
        std::filesystem::remove(path);
        pack(input.substr(1), path);
    } else {
        test::writeFile(path, input);
    }
    FigData fig{.fig_gModeNum = 4};
    fig.m_gpio.resize(4, {.str_arr = {"0:GPIO", "1:A", "2:B", "3:C", kNotConnected}});
    fig.m_gpio[1] = {{"PAD"}, kModeGpioRow};
    const std::vector<GPIO_Data> before(fig.m_gpio.size(), {.def_mode = 0});
    std::string cause;
    const auto sheet = readFirstWorksheet(path, pinSheetArea(fig, countOf(before)), &cause);
    require(sheet || !cause.empty(), "a file that is refused is refused with its cause");
    if (!sheet)
        return false;

    std::vector<GPIO_Data> pins = before;
    const bool imported = importPinSettings(*sheet, fig, pins, &cause);
    require(imported || pins == before, "a failed import changes no pin");
    require(imported || !cause.empty(), "a failed import says why");
    for (int number = 0; number < countOf(pins); ++number) {
        require(!fig.m_gpio[number].isOrdinary() ||
                    hasIndex(fig.m_gpio[number].str_arr, pins[number].def_mode),
                "an ordinary pin has its default mode");
    }
    return imported;
}

// AddressSanitizer makes each frame of the stack several times larger. The deepest recursion is
// the evaluation of a cycle through cells, which goes as deep as the evaluator's limit of 200 steps
// before it finds the cycle; through a lookup, each step takes some 7 KiB under AddressSanitizer,
// 1.4 MiB in all, where the release build needs less than half of 1 MiB.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kStackScale = 2;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kStackScale = 2;
#else
constexpr size_t kStackScale = 1;
#endif
#else
constexpr size_t kStackScale = 1;
#endif

// The import runs on a thread with a stack of 1 MiB, the least that a system gives one, so that a
// recursion too deep for it shows; under AddressSanitizer, of as much more as its frames take.
bool run(std::string_view input) {
    constexpr size_t kStack = kStackScale << 20;
    struct Work {
        std::string_view input;
        bool imported = false;
        std::exception_ptr failure;
    } work{input};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStack);
    pthread_t thread;
    const auto body = [](void* given) -> void* {
        auto* job = static_cast<Work*>(given);
        try {
            job->imported = import(job->input);
        } catch (...) {
            job->failure = std::current_exception();
        }
        return nullptr;
    };
    require(pthread_create(&thread, &attributes, body, &work) == 0, "a thread starts");
    pthread_attr_destroy(&attributes);
    pthread_join(thread, nullptr);
    if (work.failure)
        std::rethrow_exception(work.failure);
    return work.imported;
}

}  // namespace

const Target kWorkbook{"workbook", seeds, run};

namespace {
const Target* const kWorkbookAlone[] = {&kWorkbook};
}  // namespace
const std::span<const Target* const> kTargets = kWorkbookAlone;

}  // namespace vorpin::fuzz
