#include "keyd/Settings.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "keyd/Fatal.h"
#include "keyd/platform/Properties.h"

namespace keyd {
namespace {

constexpr size_t kDefaultKeyLength = 27;
constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
constexpr std::string_view kUpperCase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// More than a valid secrets file holds with CR LF line ends and a few empty lines at its end.
constexpr size_t kSecretsLimit = 256;

// Some editors begin a file that they save as UTF-8 with this mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One byte more than the limit, so that a longer file is refused without reading it all.
std::string readSecrets(const std::string& path) {
    std::string text(kSecretsLimit + 1, '\0');
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file)
        text.resize(std::fread(text.data(), 1, text.size(), file));
    if (!file || std::ferror(file))
        fatal("cannot read the secrets file " + path + ": " + std::strerror(errno));
    std::fclose(file);
    return text;
}

// The lines of the text, without their LF or CR LF ends.
std::vector<std::string_view> splitLines(std::string_view text) {
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// What is wrong with a line that should be `length` of the `allowed` characters, or nothing. It
// names no character of the line, which holds a secret.
std::string flaw(const std::vector<std::string_view>& lines, size_t index, size_t length,
                 std::string_view allowed) {
    if (index >= lines.size())
        return "the file ends before this line";
    const std::string_view line = lines[index];
    if (line.empty())
        return "the line is empty";
    if (const size_t bad = line.find_first_not_of(allowed); bad != std::string_view::npos)
        return "character " + std::to_string(bad + 1) + " is not one";
    if (line.size() != length)
        return "the line has " + std::to_string(line.size()) + " characters";
    return "";
}

// The 32 digits, which flaw has found sound.
Block parseKey(std::string_view digits) {
    Block key;
    for (size_t i = 0; i < key.size(); ++i)
        std::from_chars(digits.data() + 2 * i, digits.data() + 2 * i + 2, key[i], 16);
    return key;
}

// Decimal digits alone, up to the largest offset. Signs, blanks, other bases, exponents and
// anything after the digits are refused: the record would land on bytes that are not ours.
std::optional<int32_t> parseOffset(std::string_view text) {
    int32_t value = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int32_t loadOffset() {
    const std::string text = property_get("ro.qkvd.offset", "0");
    const std::optional<int32_t> offset = parseOffset(text);
    if (!offset)
        fatal("the property ro.qkvd.offset is not a decimal number from 0 to " +
              std::to_string(INT32_MAX) + ": " + text);
    return *offset;
}

void loadSecrets(const std::string& path) {
    if (path.empty())
        fatal("the property ro.qkvd.secrets must name the secrets file");
    const std::string text = readSecrets(path);
    // Before the lines: the last line read from a longer file is cut, and its length is not known.
    if (text.size() > kSecretsLimit)
        fatal(path + ": the secrets file is longer than " + std::to_string(kSecretsLimit) +
              " bytes; it must hold only the two lines");
    const std::vector<std::string_view> lines = splitLines(text);
    if (const std::string why = flaw(lines, 0, 2 * temp_key.size(), kHexDigits); !why.empty())
        fatal(path + ":1: the first-stage key must be 32 hexadecimal digits; " + why);
    if (const std::string why = flaw(lines, 1, kDefaultKeyLength, kUpperCase); !why.empty())
        fatal(path + ":2: the default key text must be 27 upper-case letters; " + why);
    for (size_t index = 2; index < lines.size(); ++index) {
        if (!lines[index].empty())
            fatal(path + ":" + std::to_string(index + 1) +
                  ": the secrets file must have only two lines");
    }
    temp_key = parseKey(lines[0]);
    gDefaultKeyText = lines[1];
}

}  // namespace

void loadSettings() {
    gkey_loc = property_get("ro.qkvd.session", "/data/misc/velk");
    goffset = loadOffset();
    const std::string address = property_get("ro.qkvd.address", "0.0.0.0");
    if (inet_pton(AF_INET, address.c_str(), &gAddress) != 1)
        fatal("the property ro.qkvd.address is not an IPv4 address: " + address);
    loadSecrets(property_get("ro.qkvd.secrets", ""));
}

}  // namespace keyd
