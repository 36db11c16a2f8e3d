#include "core/input/inifile.h"

#include <algorithm>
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
    }

    std::optional<std::string> value(string_view section, string_view key) const override {
        for (const Section& candidate : m_sections) {
            if (!skip(candidate.header, kWhiteSpace).starts_with(section))
                continue;
            if (const string_view line = candidate.find(key); !line.empty())
                return std::string(valueOf(line));
        }
        return std::nullopt;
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
        const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                        [=](auto& s) { return s.header.starts_with(section); });
        if (found == m_sections.end())
            return {};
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
};

}  // namespace

std::unique_ptr<ChipFile> PrefixChipFiles::parse(std::string text) const {
    return std::make_unique<PrefixFile>(std::move(text));
}

}  // namespace vorpin
