/*
 * Formats, converts, parses and checks byte strings by plain character comparisons. Formatting
 * tries a quick pass for the common conversions first and leaves the whole line to the C library
 * when that pass meets another one. The parsing functions accept empty text and answer with 0,
 * false or an empty result.
 */
#include "core/model/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace vorpin {
namespace {

// Only bytes in the 26-letter range that begins at `from` move; digits, signs and bytes of
// multibyte characters stay as they are.
std::string shiftLetters(std::string_view text, char from, char to) {
    std::string result(text);
    for (char& c : result) {
        if (c >= from && c <= from + ('z' - 'a'))
            c = static_cast<char>(c - from + to);
    }
    return result;
}

// Takes "%s" and "%d", which nearly all lines of the outputs are made of, much faster than the
// C library. False at any other conversion.
bool appendSimplyFormatted(std::string& text, const char* format, va_list arguments) {
    while (const char* conversion = std::strchr(format, '%')) {
        text.append(format, conversion - format);
        if (conversion[1] == 's') {
            text += va_arg(arguments, const char*);
        } else if (conversion[1] == 'd') {
            // The longest int, -2147483648, takes 11 characters, so to_chars always has room.
            char digits[16];
            const char* end = std::to_chars(digits, std::end(digits), va_arg(arguments, int)).ptr;
            text.append(digits, end - digits);
        } else {
            // By now the text before this conversion has been appended and some arguments are used
            // up. The caller has to undo both; "%%" ends here too.
            return false;
        }
        format = conversion + 2;
    }
    text += format;
    return true;
}

}  // namespace

std::string formatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text;
    appendFormatted(text, format, arguments);
    va_end(arguments);
    return text;
}

void appendFormatted(std::string& text, const char* format, va_list arguments) {
    const size_t start = text.size();
    va_list attempt;
    // The quick pass consumes its argument list, so it works on a copy. The measuring call below
    // needs another, which leaves `arguments` itself for the final write.
    va_copy(attempt, arguments);
    const bool isSimple = appendSimplyFormatted(text, format, attempt);
    va_end(attempt);
    if (isSimple)
        return;
    va_copy(attempt, arguments);
    const size_t length = std::max(std::vsnprintf(nullptr, 0, format, attempt), 0);
    va_end(attempt);
    // Counting from the old size drops whatever the quick pass had appended. If the measuring call
    // fails, the length is 0 and the text is as it was before.
    text.resize(start + length);
    std::vsnprintf(text.data() + start, length + 1, format, arguments);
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
    // With nothing but white space the search gives npos; the limit to the size keeps substr from
    // throwing.
    size_t at = std::min(text.find_first_not_of(" \t\r\n\v\f"), text.size());
    const bool negative = text.substr(at).starts_with('-');
    if (negative || text.substr(at).starts_with('+'))
        ++at;
    int64_t value = 0;
    // Stopping at 2147483648 keeps the product within 64 bits however many digits follow. That
    // value is also the size of the lowest int, so "-9999999999" gives -2147483648, and
    // "9999999999" gives 2147483647.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kMax + 1);
    return static_cast<int>(negative ? -value : std::min(value, kMax));
}

bool isDecimal(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

Strings StrSplitVector(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    Strings words;
    auto start = std::find_if_not(text.begin(), text.end(), isBlank);
    while (start != text.end()) {
        const auto end = std::find_if(start, text.end(), isBlank);
        words.emplace_back(start, end);
        start = std::find_if_not(end, text.end(), isBlank);
    }
    return words;
}

std::string oneLine(std::string_view text) {
    std::string line(text);
    // Where char is signed, bytes from 0x80 up are negative. The test for 0 or more keeps them,
    // and so UTF-8 text, unchanged.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c >= 0 && c < ' '; }, '?');
    return line;
}

bool isPlainName(std::string_view name) {
    // The length is given because the third separator is a null byte, at which a plain literal
    // would end.
    constexpr std::string_view kSeparators("/\\\0", 3);
    return name.find_first_of(kSeparators) == std::string_view::npos && !contains(name, "..");
}

}  // namespace vorpin
