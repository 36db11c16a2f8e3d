#include "core/input/inifile.h"

#include <algorithm>
#include <span>
#include <utility>

namespace vorpin {
namespace {

using std::string_view;

constexpr string_view kLineEnds = "\r\n";
constexpr string_view kBlanks = " \t";
constexpr string_view kWhiteSpace = " \t\r\n\v\f";
constexpr string_view kTextEnds("\0\xFF", 2);

string_view skip(string_view text, string_view characters) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

string_view dropTrailing(string_view text, string_view characters) {
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

// The text's first line with its line end and the empty lines after it.
string_view firstLine(string_view text) {
    const auto end =
        std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
    return text.substr(0, text.find_first_not_of(kLineEnds, end - text.begin()));
}

class PrefixFile final : public ChipFile {
public:
    explicit PrefixFile(std::string text) : m_text(std::move(text)) {
        for (const char end : kTextEnds)
            m_text.resize(std::min(m_text.find(end), m_text.size()));
        for (string_view rest = m_text; !rest.empty();) {
            const string_view line = firstLine(rest);
            addLine(line);
            rest.remove_prefix(line.size());
        }
        for (Section& section : m_sections)
            std::sort(section.keyLines.begin(), section.keyLines.end());
        for (size_t i = 0; i < m_sections.size(); ++i) {
            m_keyHeaders.push_back({skip(m_sections[i].header, kWhiteSpace), i});
            m_bodyHeaders.push_back({m_sections[i].header, i});
        }
        std::sort(m_keyHeaders.begin(), m_keyHeaders.end());
        std::sort(m_bodyHeaders.begin(), m_bodyHeaders.end());
    }

    // Of the sections that begin with the name, the first in the file that has the key.
    std::optional<std::string> value(string_view section, string_view key) const override {
        size_t first = m_sections.size();
        string_view found;
        for (const Header& header : matching(m_keyHeaders, section)) {
            if (header.section > first)
                continue;
            if (const string_view line = m_sections[header.section].find(key); !line.empty()) {
                first = header.section;
                found = line;
            }
        }
        if (first == m_sections.size())
            return std::nullopt;
        return std::string(valueOf(found));
    }

    // Blanks inside a line are dropped, but a separator becomes the first character of a value
    // that has none yet: a list takes no empty or indented lines.
    Strings list(string_view section) const override {
        Strings values;
        std::string open;
        for (const char c : body(section)) {
            if (open.empty() || !contains(" \t\r\n", {&c, 1}))
                open += c;
            else if (c == '\n')
                values.push_back(std::exchange(open, {}));
        }
        if (!open.empty())
            values.push_back(open);
        return values;
    }

    bool hasSections() const override { return !m_sections.empty(); }

    std::string body(string_view section) const override {
        size_t first = m_sections.size();
        for (const Header& header : matching(m_bodyHeaders, section))
            first = std::min(first, header.section);
        if (first == m_sections.size())
            return {};
        const auto found = m_sections.begin() + static_cast<std::ptrdiff_t>(first);
        std::string text;
        for (string_view rest = skip(found->text, kWhiteSpace); !rest.empty();) {
            const string_view line = firstLine(rest);
            if (!line.starts_with(';'))
                text += line;
            rest.remove_prefix(line.size());
        }
        if (text.empty() || found + 1 == m_sections.end())
            return text;
        return std::string(dropTrailing(text, kWhiteSpace)) + '\n';
    }

private:
    struct Section {
        string_view header;  // The header's line after the "[".
        string_view text;    // From after the "]" to the next header.
        std::vector<string_view>
            keyLines;  // Sorted, so that those with one beginning are adjacent.

        // The first line in the file that begins with the key; empty when there is none.
        string_view find(string_view key) const {
            string_view first;
            for (auto line = std::lower_bound(keyLines.begin(), keyLines.end(), key);
                 line != keyLines.end() && line->starts_with(key); ++line) {
                if (first.empty() || line->data() < first.data())
                    first = *line;
            }
            return first;
        }
    };

    // A section's header as one kind of look-up compares it, and where the section stands.
    struct Header {
        string_view name;
        size_t section;

        bool operator<(const Header& other) const { return name < other.name; }
    };

    // The headers that begin with the name, from a sorted list of them, in no particular order.
    static std::span<const Header> matching(const std::vector<Header>& headers, string_view name) {
        const auto first = std::lower_bound(
            headers.begin(), headers.end(), name,
            [](const Header& header, string_view wanted) { return header.name < wanted; });
        auto last = first;
        while (last != headers.end() && last->name.starts_with(name))
            ++last;
        return {first, last};
    }

    static string_view valueOf(string_view line) {
        return dropTrailing(skip(line.substr(line.find('=', 1) + 1), kBlanks), " \t\r\n");
    }

    void addLine(string_view line) {
        if (line.starts_with('[')) {
            const size_t nameEnd = std::min(line.find(']'), line.size() - 1);
            m_sections.push_back({line.substr(1), line.substr(nameEnd + 1)});
            return;
        }
        if (m_sections.empty())
            return;
        Section& section = m_sections.back();
        section.text = {section.text.data(), section.text.size() + line.size()};
        line = skip(line, kBlanks);
        if (!line.starts_with(';') && line.find('=', 1) != string_view::npos)
            section.keyLines.push_back(line);
    }

    std::string m_text;
    std::vector<Section> m_sections;  // Views into m_text.
    // Sorted, so that a look-up finds the sections that begin with a name without passing all.
    // Keys are looked up with the blanks after "[" skipped, section bodies without.
    std::vector<Header> m_keyHeaders;
    std::vector<Header> m_bodyHeaders;
};

}  // namespace

std::unique_ptr<ChipFile> PrefixChipFiles::parse(std::string text) const {
    return std::make_unique<PrefixFile>(std::move(text));
}

}  // namespace vorpin
