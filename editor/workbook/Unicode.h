#pragma once

// The conversions between the encodings that the workbook engine meets, and what it asks of
// characters and letters.

#include <string>
#include <string_view>

namespace vorpin {

// UTF-8 of UTF-16. A half of a pair that stands alone becomes "?".
std::string utf8FromUtf16(std::u16string_view text);

// The characters of UTF-8. A byte that starts no sequence of the encoding's shortest form becomes
// U+FFFD, and reading goes on at the next one; a byte order mark at the start is dropped.
std::u32string charactersOfUtf8(std::string_view text);

// UTF-8 of characters.
std::string utf8Of(std::u32string_view characters);

// Whether the character is a blank: a space, a control of white space, or a separator of
// Unicode's spaces, lines and paragraphs.
bool isBlank(char32_t character);

// Whether every character of the text is one of ASCII.
bool isAscii(std::string_view text);

// The letter in capitals; any other character as it is. Only letters of ASCII change.
char asciiUpper(char c);
std::string asciiUpper(std::string text);

// The letters in small letters; only those of ASCII change.
std::string asciiLower(std::string text);

// Whether the texts are the same but for the case of letters of ASCII.
bool sameLetters(std::string_view a, std::string_view b);

}  // namespace vorpin
