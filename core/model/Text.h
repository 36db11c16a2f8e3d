#pragma once

// Texts are byte strings. Nothing here depends on the locale.

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace vorpin {

using Strings = std::vector<std::string>;

constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
void appendFormatted(std::string& text, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

// The text without its first `front` and its last `back` characters; empty when it is too short.
std::string cut(std::string_view text, size_t front, size_t back = 0);

// The decimal number at the start of the text, after white space and a sign; 0 when there is none.
// A number beyond the range of int gives the nearest int.
int leadingInt(std::string_view text);

// Whether the text is one or more decimal digits and nothing else.
bool isDecimal(std::string_view text);

// The runs of characters other than blank and tab.
Strings StrSplitVector(std::string_view text);

// Whether a name from a file can be part of a file name without leading to another folder.
bool isPlainName(std::string_view name);

// The text with every control byte, line ends included, written as "?". A name from a damaged or
// hostile file must not break a message's line, nor forge one in a log or on a console.
std::string oneLine(std::string_view text);

}  // namespace vorpin
