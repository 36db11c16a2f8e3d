#include "core/input/ChipValues.h"

#include <algorithm>

#include "core/model/Lists.h"

namespace vorpin {
namespace {

// Takes the leading characters that are among these off the text.
std::string_view takeRun(std::string_view* text, std::string_view characters) {
    const std::string_view run = text->substr(0, text->find_first_not_of(characters));
    text->remove_prefix(run.size());
    return run;
}

}  // namespace

bool failIn(const RunContext& run, const ChipFile& file, std::string_view section,
            std::string_view fault) {
    if (!file.exists())
        return run.messages.fail(file.error());
    return run.messages.fail(file.path() + ": [" + std::string(section) + "] " +
                             std::string(fault));
}

void remark(const RunContext& run, const std::string& text, const char* noteEnding) {
    if (run.isEditor())
        run.messages.error(text);
    else
        run.messages.note(text + noteEnding);
}

bool readCount(const RunContext& run, const ChipFile& file, const CountKey& key, int* count) {
    const int value = file.number(key.section, key.key, key.fallback);
    const bool sound = value >= 0 && value <= key.maximum;
    *count = sound ? value : 0;
    return sound || failIn(run, file, key.section,
                           formatText("%s = %d is outside 0 to %d",
                                      StrSplitVector(key.key).front().c_str(), value, key.maximum));
}

bool readRequiredList(const RunContext& run, const ChipFile& file, std::string_view section,
                      Strings* list) {
    *list = file.list(section);
    return !list->empty() || failIn(run, file, section, "is missing or empty");
}

bool checkPlainName(const RunContext& run, const ChipFile& file, std::string_view section,
                    const std::string& name) {
    return isPlainName(name) ||
           failIn(run, file, section, '"' + name + "\" holds a path separator or \"..\"");
}

Strings startingWith(std::string first, Strings list) {
    list.insert(list.begin(), std::move(first));
    return list;
}

int scaledDecimal(std::string_view text, int places) {
    constexpr std::string_view kDigits = "0123456789";
    constexpr int kMaxExponent = 99;
    takeRun(&text, " \t\r\n\v\f");
    const std::string sign(takeRun(&text, "+-"));
    std::string digits(takeRun(&text, kDigits));
    int length = countOf(digits) + places;
    if (takeRun(&text, ".").size() == 1)
        digits += takeRun(&text, kDigits);
    if (takeRun(&text, "eE").size() == 1)
        length += std::clamp(leadingInt(text), -kMaxExponent, kMaxExponent);
    digits.resize(std::max(length, 0), '0');
    return leadingInt(sign + digits);
}

}  // namespace vorpin
