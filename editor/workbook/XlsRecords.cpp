// The records of an .xls workbook's stream and their texts. Every read is bounded by the bytes
// that the file has.

#include "editor/workbook/XlsRecords.h"

#include <iconv.h>

#include <algorithm>

#include "editor/workbook/Unicode.h"

namespace vorpin::xls {

// The size field does not count the four header bytes: with a size of 10, the data are bytes 4 to
// 13 and the rest starts at byte 14.
std::optional<Record> readRecord(Bytes bytes) {
    if (bytes.size() < 4)
        return std::nullopt;
    const size_t size = get<uint16_t>(bytes, 2);
    return Record{get<uint16_t>(bytes, 0), slice(bytes, 4, size), slice(bytes, 4 + size)};
}

std::optional<std::string> readText97(Pieces& pieces) {
    constexpr uint8_t kWide = 1, kPhonetic = 4, kFormatted = 8;
    constexpr size_t kRunSize = 4;
    const auto length = pieces.number<uint16_t>();
    const auto flags = pieces.number<uint8_t>();
    if (!length || !flags)
        return std::nullopt;
    // A count that the flags leave out is 0, so an empty optional here means only that the bytes
    // ran out.
    const auto runs = *flags & kFormatted ? pieces.number<uint16_t>() : uint16_t{0};
    const auto phonetic = *flags & kPhonetic ? pieces.number<uint32_t>() : uint32_t{0};
    std::u16string text;
    // The order is that of the stream. The skips leave `pieces` just after this text, where a next
    // one can be read; with 2 runs, 8 bytes are passed over.
    if (!runs || !phonetic || !pieces.takeCharacters(*length, *flags & kWide, text) ||
        !pieces.take(kRunSize * *runs) || !pieces.take(*phonetic))
        return std::nullopt;
    return utf8FromUtf16(text);
}

std::optional<std::string> readText95(Pieces& pieces, int codePage) {
    const auto length = pieces.number<uint16_t>();
    std::string bytes;
    // The length counts bytes, not characters, which matters in code pages with characters of
    // several bytes.
    if (!length || !pieces.take(*length, &bytes))
        return std::nullopt;
    return fromCodePage(bytes, codePage);
}

Worksheet::Value textValue(std::optional<std::string> text) {
    if (!text)
        return Worksheet::Error{Worksheet::Error::Kind::Unreadable, ""};
    return std::move(*text);
}

std::optional<std::string> fromCodePage(Bytes bytes, int codePage) {
    // ASCII or empty bytes return unchanged before a converter is opened, so they stay readable
    // even when iconv does not know the code page.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= 0; }))
        return std::string(bytes);
    constexpr int kMac = 0x8000, kOldMac = 10000, kOldWindows = 0x8001, kWindows = 1252;
    const std::string name = codePage == kMac || codePage == kOldMac ? "MACINTOSH"
                             : codePage == kOldWindows ? "CP" + std::to_string(kWindows)
                                                       : "CP" + std::to_string(codePage);
    const iconv_t converter = iconv_open("UTF-8", name.c_str());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open returns (iconv_t)-1 on failure.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // UTF-8 takes at most four bytes for a character, so the buffer has room for one character
    // from each input byte.
    constexpr size_t kMaxGrowth = 4;
    std::string text(bytes.size() * kMaxGrowth, '\0');
    char* in = const_cast<char*>(bytes.data());
    char* out = text.data();
    size_t inLeft = bytes.size(), outLeft = text.size();
    const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // An invalid or cut-off sequence fails the whole text, rather than returning the part
    // converted so far.
    if (converted == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    // iconv lowers `outLeft` by what it writes: 3 bytes in give a buffer of 12, and with 8 left
    // the text is 4 bytes long.
    text.resize(text.size() - outLeft);
    return text;
}

}  // namespace vorpin::xls
