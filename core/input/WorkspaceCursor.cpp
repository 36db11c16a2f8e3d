#include "core/input/WorkspaceCursor.h"

#include <cstdint>

namespace vorpin {
namespace {

constexpr size_t kNumberSize = 4;

size_t skip(std::string_view text, size_t from, std::string_view characters) {
    return std::min(text.find_first_not_of(characters, from), text.size());
}

// The length of the decimal count at the start of the bytes; 0 when none stands there.
size_t textCountLength(std::string_view bytes) {
    size_t first = skip(bytes, 0, " \t\r\n\v\f");
    if (first < bytes.size() && (bytes[first] == '+' || bytes[first] == '-'))
        ++first;
    const size_t end = skip(bytes, first, "0123456789");
    if (end == first)
        return 0;
    // A binary number follows. From 48 to 57 it is a digit and three zero bytes.
    const bool lastDigitIsNextField =
        end - first > 1 && bytes.substr(end).starts_with(std::string_view("\0\0\0", 3));
    return lastDigitIsNextField ? end - 1 : end;
}

}  // namespace

void WorkspaceCursor::fail(std::string_view why) {
    if (!ok())
        return;
    m_error = formatText("byte %zu, ", m_fieldOffset);
    for (const auto& [list, index] : m_path)
        m_error += formatText("%s[%d] ", list, index);
    m_error.append(m_field).append(": ").append(why);
}

void WorkspaceCursor::signature(const char* field, std::string_view bytes) {
    if (!begin(field))
        return;
    if (!isReading())
        m_output += bytes;
    else if (take(bytes.size()) != bytes)
        fail("this is not a workspace");
}

void WorkspaceCursor::number(const char* field, int& value) {
    if (!begin(field))
        return;
    if (!isReading()) {
        for (size_t i = 0; i < kNumberSize; ++i)
            m_output += static_cast<char>(static_cast<uint32_t>(value) >> 8 * i);
    } else if (const auto bytes = take(kNumberSize)) {
        uint32_t bits = 0;
        for (size_t i = 0; i < kNumberSize; ++i)
            bits |= uint32_t{static_cast<uint8_t>((*bytes)[i])} << 8 * i;
        value = static_cast<int>(bits);
    }
}

void WorkspaceCursor::flag(const char* field, bool& value) {
    if (!begin(field))
        return;
    if (!isReading())
        m_output += static_cast<char>(value);
    else if (const auto bytes = take(1))
        value = bytes->front() != 0;
}

void WorkspaceCursor::text(const char* field, std::string& value) {
    int size = countOf(value) + 1;
    number(field, size);
    if (!ok())
        return;
    if (!isReading())
        m_output.append(value.c_str(), size);
    else if (size < 1)
        fail(formatText("a text cannot take %d bytes", size));
    else if (const auto bytes = take(size))
        value = bytes->substr(0, size - 1);
}

void WorkspaceCursor::name(const char* field, std::string& value) {
    text(field, value);
    if (!isPlainName(value))
        fail("the name would lead to another folder");
}

void WorkspaceCursor::count(const char* field, int& value) {
    number(field, value);
    checkCount(value);
}

void WorkspaceCursor::textCount(const char* field, int& value) {
    if (!begin(field))
        return;
    if (!isReading()) {
        m_output += std::to_string(value);
    } else if (const size_t length = textCountLength(unread())) {
        value = leadingInt(unread().substr(0, length));
        m_offset += length;
        checkCount(value);
    } else {
        fail("a count in decimal digits is missing");
    }
}

void WorkspaceCursor::list(const char* field, Strings& texts) {
    list(field, texts, [this](std::string& entry) { text("text", entry); });
}

bool WorkspaceCursor::begin(const char* field) {
    m_field = field;
    m_fieldOffset = isReading() ? m_offset : m_output.size();
    return ok();
}

std::optional<std::string_view> WorkspaceCursor::take(size_t size) {
    const std::string_view rest = unread();
    if (size > rest.size()) {
        fail(formatText("it takes %zu bytes, and the file ends after %zu", size, rest.size()));
        return std::nullopt;
    }
    m_offset += size;
    return rest.substr(0, size);
}

void WorkspaceCursor::checkCount(int value) {
    if (isReading() && (value < 0 || static_cast<size_t>(value) > unread().size()))
        fail(formatText("%d entries cannot stand in the %zu bytes left", value, unread().size()));
}

}  // namespace vorpin
