#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpin {

// An INI text as the editor reads it. Names match whole and in any letter case, blanks around
// names and values do not count, and of two sections or keys with one name the first counts.
class Profile {
public:
    explicit Profile(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // A section's lines, trimmed and with no blanks around their first "=", without the empty ones
    // and the comments.
    std::vector<std::string> lines(std::string_view section) const;

    bool empty() const { return m_sections.empty(); }

private:
    struct Section {
        std::vector<std::string> lines;
        std::map<std::string, std::string> values;

        void add(std::string_view line);
    };

    std::map<std::string, Section> m_sections;
};

}  // namespace vorpin
