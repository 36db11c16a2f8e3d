/*
 * Converts texts between UTF-16, UTF-8 and whole characters, and compares or changes letters of
 * ASCII. Both ways into UTF-8 end in one routine that writes the bytes of a single character,
 * while the way out of it tests a sequence before taking it. The functions share no state and
 * report no failure: what cannot be read is replaced. Those for letters go byte by byte, which
 * leaves other characters whole, since the bytes of their UTF-8 are all 0x80 or more.
 */
#include "editor/workbook/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace vorpin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstSurrogate = 0xD800, kFirstLowSurrogate = 0xDC00, kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCharacter = 0x10FFFF;

void appendUtf8(std::string& text, char32_t character) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (character < 0x80) {
        text += byte(character);
    } else if (character < 0x800) {
        // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
        text += {byte(0xC0 | character >> 6), byte(0x80 | (character & 0x3F))};
    } else if (character < 0x10000) {
        text += {byte(0xE0 | character >> 12), byte(0x80 | (character >> 6 & 0x3F)),
                 byte(0x80 | (character & 0x3F))};
    } else {
        text += {byte(0xF0 | character >> 18), byte(0x80 | (character >> 12 & 0x3F)),
                 byte(0x80 | (character >> 6 & 0x3F)), byte(0x80 | (character & 0x3F))};
    }
}

// The length of the sequence that the byte starts; 0 for one that starts none.
size_t sequenceLength(uint8_t first) {
    if (first < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start a longer form of an ASCII character, and 0x80 to 0xBF only
    // continue a sequence, so these give 0.
    if (first >= 0xC2 && first < 0xE0)
        return 2;
    if (first >= 0xE0 && first < 0xF0)
        return 3;
    return first >= 0xF0 && first < 0xF5 ? 4 : 0;
}

}  // namespace

std::string utf8FromUtf16(std::u16string_view text) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        const char32_t unit = text[at];
        if (unit < kFirstSurrogate || unit > kLastSurrogate) {
            appendUtf8(result, unit);
        } else if (unit < kFirstLowSurrogate && at + 1 < text.size() &&
                   text[at + 1] >= kFirstLowSurrogate && text[at + 1] <= kLastSurrogate) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++at takes the low
            // half too, so that the loop does not meet it again as a lone one.
            constexpr int kHalfBits = 10;
            appendUtf8(result, 0x10000 + ((unit - kFirstSurrogate) << kHalfBits) +
                                   (text[++at] - kFirstLowSurrogate));
        } else {
            result += '?';
        }
    }
    return result;
}

std::u32string charactersOfUtf8(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::u32string result;
    for (size_t at = 0; at < text.size();) {
        const auto byte = [&](size_t offset) { return static_cast<uint8_t>(text[at + offset]); };
        const size_t length = sequenceLength(byte(0));
        // A sequence that the end of the text cuts off is refused here, before the loop reads its
        // later bytes.
        bool valid = length != 0 && at + length <= text.size();
        // The bits of the first byte that are the character's: all of an ASCII one.
        char32_t character = !valid ? 0 : length == 1 ? byte(0) : byte(0) & (0x7F >> length);
        for (size_t offset = 1; valid && offset < length; ++offset) {
            valid = (byte(offset) & 0xC0) == 0x80;
            character = character << 6 | (byte(offset) & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};  // By length: no longer form.
        // The bytes E0 80 80 decode to 0, below the 0x800 that a length of 3 needs, and are
        // refused.
        valid = valid && character >= kLeast[length] && character <= kLastCharacter &&
                (character < kFirstSurrogate || character > kLastSurrogate);
        result += valid ? character : kReplacement;
        // After a bad sequence only one byte is skipped, so E2 41 gives U+FFFD and then "A", not
        // one replacement for both.
        at += valid ? length : 1;
    }
    return result;
}

std::string utf8Of(std::u32string_view characters) {
    std::string result;
    for (const char32_t character : characters)
        appendUtf8(result, character);
    return result;
}

bool isBlank(char32_t character) {
    constexpr char32_t kBlanks[] = {0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085,
                                    0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                    0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                    0x2029, 0x202F, 0x205F, 0x3000};
    return std::find(std::begin(kBlanks), std::end(kBlanks), character) != std::end(kBlanks);
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0; });
}

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string asciiUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return asciiUpper(c); });
    return text;
}

std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool sameLetters(std::string_view a, std::string_view b) {
    // Texts of different lengths are never the same. "É" and "é" differ too, as their bytes are
    // not letters of ASCII.
    return std::ranges::equal(a, b, [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

}  // namespace vorpin
