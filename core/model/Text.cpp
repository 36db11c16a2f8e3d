#include "core/model/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace vorpin {
namespace {

std::string shiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        if (c >= from && c <= from + ('z' - 'a'))
            c = static_cast<char>(c - from + to);
    }
    return result;
}

}  // namespace

std::string formatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = formatTextV(format, arguments);
    va_end(arguments);
    return text;
}

std::string formatTextV(const char* format, va_list arguments) {
    char line[256];
    va_list again;
    va_copy(again, arguments);
    const size_t length = std::max(std::vsnprintf(line, sizeof line, format, arguments), 0);
    std::string text(line, std::min(length, sizeof line - 1));
    if (length >= sizeof line) {
        text.resize(length);
        std::vsnprintf(text.data(), length + 1, format, again);
    }
    va_end(again);
    return text;
}

std::string toLower(std::string_view text) {
    return shiftLetters(text, 'A', 'a');
}

std::string toUpper(std::string_view text) {
    return shiftLetters(text, 'a', 'A');
}

std::string cut(std::string_view text, size_t front, size_t back) {
    if (text.size() <= front + back)
        return {};
    return std::string(text.substr(front, text.size() - front - back));
}

int leadingInt(std::string_view text) {
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    size_t at = std::min(text.find_first_not_of(" \t\r\n\v\f"), text.size());
    const bool negative = text.substr(at).starts_with('-');
    if (negative || text.substr(at).starts_with('+'))
        ++at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kMax + 1);
    return static_cast<int>(negative ? -value : std::min(value, kMax));
}

bool isDecimal(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

Strings StrSplitVector(std::string_view text) {
    Strings words;
    for (size_t start = text.find_first_not_of(" \t"); start != std::string_view::npos;) {
        const size_t end = text.find_first_of(" \t", start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(" \t", end);
    }
    return words;
}

bool isPlainName(std::string_view name) {
    constexpr std::string_view kSeparators("/\\\0", 3);
    return name.find_first_of(kSeparators) == std::string_view::npos && !contains(name, "..");
}

}  // namespace vorpin
