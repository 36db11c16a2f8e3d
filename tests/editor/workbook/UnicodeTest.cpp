/*
 * Checks the conversions between UTF-16, UTF-8 and code points, the test for blanks and the ASCII
 * case functions, mostly by running tables of inputs beside their expected results. The tests
 * share no state, so their order does not matter. Inputs cluster at the edges: both sides of each
 * change in encoded length, unpaired surrogates, sequences cut short and embedded nulls.
 */
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "editor/workbook/Unicode.h"

namespace vorpin {
namespace {

TEST(Unicode, Utf16BecomesUtf8WithAStrayHalfOfAPairAsAQuestionMark) {
    const std::pair<std::u16string, std::string> cases[] = {
        {u"Pin", "Pin"},
        {u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {{u'a', char16_t(0xD800), u'b'}, "a?b"},
        {{char16_t(0xDC00), u'x'}, "?x"},
        {{char16_t(0xD800), char16_t(0xD800), char16_t(0xDC00)}, "?\xF0\x90\x80\x80"},
        // The last character of each length, and the first of the next.
        {u"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"},
        {{char16_t(0xDBFF), char16_t(0xDFFF)}, "\xF4\x8F\xBF\xBF"},
        {{char16_t(0xDC00), char16_t(0xD800)}, "??"},  // The halves in the wrong order.
        {{u'x', char16_t(0xDBFF)}, "x?"},
        {{u'a', u'\0', u'b'}, std::string("a\0b", 3)},
    };
    for (const auto& [wide, utf8] : cases)
        EXPECT_EQ(utf8FromUtf16(wide), utf8) << utf8;
}

TEST(Unicode, EachByteThatStartsNoSequenceOfUtf8IsOneReplacementCharacter) {
    // A sequence that fails is not replaced as a whole: E2 82 gives two replacements, and in E2 28
    // A1 the valid 28 survives as "(". Some literals are split because a hex escape takes in every
    // hex digit after it, so "\xFFb" would be one escape.
    const std::pair<std::string, std::u32string> cases[] = {
        {"LED_2", U"LED_2"},
        {"\xC3\xA9\xF0\x9F\x98\x80", U"\u00E9\U0001F600"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"\xC3", U"\uFFFD"},
        {"\xE2\x82", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // A half of a pair.
        {"\xC0\x80", U"\uFFFD\uFFFD"},                      // Longer than need be.
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // Beyond Unicode.
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
        {"\xEF\xBB\xBFPin\xEF\xBB\xBF", U"Pin\uFEFF"},  // Only the first mark goes.
        {"\xEF\xBB\xBF", U""},
        {"\x80", U"\uFFFD"},
        {"\xF5\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x9F\x98", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF0\x9F\x98"
         "A",
         U"\uFFFD\uFFFD\uFFFDA"},
        {"\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},            // Longer than need be.
        {"\xF0\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // Longer than need be.
        // The last character of each length, and the first of the next.
        {"\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80"
         "\xF4\x8F\xBF\xBF",
         U"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const auto& [utf8, characters] : cases) {
        EXPECT_EQ(charactersOfUtf8(utf8), characters) << utf8;
        // The way back is compared as characters, not bytes, since replaced bytes are lost: C3
        // becomes U+FFFD, which encodes as EF BF BD.
        EXPECT_EQ(charactersOfUtf8(utf8Of(characters)), characters) << utf8;
    }
}

TEST(Unicode, BlanksAreSpacesWhiteControlsAndSeparators) {
    for (const char32_t blank : std::u32string_view(U" \t\n\r\u00A0\u2003\u2028\u3000\v\f\u0085"
                                                    U"\u1680\u2000\u200A\u2029\u202F\u205F"))
        EXPECT_TRUE(isBlank(blank)) << std::hex << static_cast<int>(blank);
    // Null has its own check because a view made from a bare literal ends at the first null.
    EXPECT_FALSE(isBlank(U'\0'));
    // Several of these sit right beside a blank: U+0008 before the tab, U+000E after the carriage
    // return, U+0084 before U+0085 and U+200B after U+200A.
    for (const char32_t other :
         std::u32string_view(U"a_\u200B\uFEFF\u00AD\u0008\u000E\u001F\u0084\u180E\u200C\u2060"))
        EXPECT_FALSE(isBlank(other)) << std::hex << static_cast<int>(other);
}

TEST(Unicode, OnlyLettersOfAsciiChangeTheirCase) {
    // The signs @, [, ` and { are the direct neighbours of A to Z and a to z, so a range that is
    // off by one shows here.
    EXPECT_EQ(asciiUpper("pin_az@[`{AZ\xC3\xA9\xFF"), "PIN_AZ@[`{AZ\xC3\xA9\xFF");
    EXPECT_EQ(asciiLower("PIN_AZ@[`{az\xC3\x89\xFF"), "pin_az@[`{az\xC3\x89\xFF");
    // Both signs in "@" and "`", and in "[" and "{", differ only in bit 0x20, as the two cases of
    // a letter do, so ignoring that bit alone would wrongly match them.
    const std::tuple<std::string, std::string, bool> pairs[] = {
        {"Gpio_Led", "gPIO_lED", true},  {"", "", true},    {"a", "ab", false},
        {"\xC3\xA9", "\xC3\x89", false}, {"@", "`", false}, {"[", "{", false},
    };
    for (const auto& [a, b, same] : pairs)
        EXPECT_EQ(sameLetters(a, b), same) << a << " " << b;
}

}  // namespace
}  // namespace vorpin
