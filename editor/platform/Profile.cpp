/*
 * Reads an INI text once, in the constructor, into a map of sections under their folded names; the
 * lookups then only search it. Lines are cut off the front of the text one by one, and a pointer
 * to the open section says where they go. Each section keeps its lines in order for lines() and a
 * map of folded keys for value().
 */
#include "editor/platform/Profile.h"

#include <algorithm>

namespace vorpin {
namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\v\f";
    // In a text of blanks alone the search gives npos, which min turns into the full length; npos
    // + 1 below is then 0.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// The form in which names are compared.
std::string folded(std::string_view name) {
    std::string result(trimmed(name));
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return result;
}

std::string_view takeLine(std::string_view* text) {
    const auto end =
        std::find_if(text->begin(), text->end(), [](char c) { return c == '\r' || c == '\n'; });
    const std::string_view line(text->begin(), end);
    // A "\r\n" yields an extra empty line, which the constructor skips. The last line may have no
    // end to remove, hence min.
    text->remove_prefix(std::min(line.size() + 1, text->size()));
    return trimmed(line);
}

}  // namespace

Profile::Profile(std::string_view text) {
    Section* open = nullptr;
    while (!text.empty()) {
        const std::string_view line = takeLine(&text);
        if (line.starts_with('[')) {
            // Without a "]" the whole rest of the line is the name.
            const std::string name = folded(line.substr(1, line.find(']') - 1));
            const auto [section, isNew] = m_sections.try_emplace(name);
            // Null drops the lines of a repeated section. Map nodes do not move, so the pointer
            // outlasts later insertions.
            open = isNew ? &section->second : nullptr;
        } else if (open && !line.empty() && !line.starts_with(';')) {
            open->add(line);
        }
    }
}

std::optional<std::string> Profile::value(std::string_view section, std::string_view key) const {
    const auto found = m_sections.find(folded(section));
    if (found == m_sections.end())
        return std::nullopt;
    const auto entry = found->second.values.find(folded(key));
    if (entry == found->second.values.end())
        return std::nullopt;
    return entry->second;
}

std::vector<std::string> Profile::lines(std::string_view section) const {
    const auto found = m_sections.find(folded(section));
    return found == m_sections.end() ? std::vector<std::string>{} : found->second.lines;
}

void Profile::Section::add(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        lines.emplace_back(line);
        return;
    }
    const std::string key(trimmed(line.substr(0, equals)));
    const std::string value(trimmed(line.substr(equals + 1)));
    lines.push_back(key + '=' + value);
    // From "A=1" and "a=2", lines keeps both and values keeps "1".
    values.try_emplace(folded(key), value);
}

}  // namespace vorpin
