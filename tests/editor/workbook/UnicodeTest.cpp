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
    };
    for (const auto& [wide, utf8] : cases)
        EXPECT_EQ(utf8FromUtf16(wide), utf8) << utf8;
}

TEST(Unicode, EachByteThatStartsNoSequenceOfUtf8IsOneReplacementCharacter) {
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
    };
    for (const auto& [utf8, characters] : cases) {
        EXPECT_EQ(charactersOfUtf8(utf8), characters) << utf8;
        EXPECT_EQ(charactersOfUtf8(utf8Of(characters)), characters) << utf8;
    }
}

TEST(Unicode, BlanksAreSpacesWhiteControlsAndSeparators) {
    for (const char32_t blank : std::u32string_view(U" \t\n\r\u00A0\u2003\u2028\u3000"))
        EXPECT_TRUE(isBlank(blank)) << std::hex << static_cast<int>(blank);
    for (const char32_t other : std::u32string_view(U"a_\u200B\uFEFF\u00AD"))
        EXPECT_FALSE(isBlank(other)) << std::hex << static_cast<int>(other);
}

}  // namespace
}  // namespace vorpin
