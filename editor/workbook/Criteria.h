#pragma once

// The criteria of COUNTIF, and the wildcards that they and exact lookups match texts with.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/workbook/Unicode.h"

namespace vorpin::formula {

// Whether a text may be a number to one program or another: digits among signs, points, commas,
// currency, percent, exponents and brackets alone.
bool looksLikeNumber(std::string_view text);

// The number that both programs read in a criterion's text: a number as a sheet writes it, after a
// plus sign or with a percent sign after it. Nothing for any other text.
std::optional<double> criterionNumber(std::string_view text);

// Whether the text has a character that stands for others in a pattern.
inline bool hasWildcard(const std::string& text) {
    return text.find_first_of("*?~") != std::string::npos;
}

// A text to match with wildcards, as both programs match the criteria of COUNTIF and the values
// that VLOOKUP, HLOOKUP and MATCH look up exactly, in an .xls file: "*" stands for any characters,
// "?" for one, and "~" makes the next of the three stand for itself. Letters match without case.
class Wildcards {
public:
    // Nothing where the programs may read the pattern in different ways: a "~" before another
    // character, letters beyond ASCII, or more characters than a criterion holds.
    static std::optional<Wildcards> of(const std::string& pattern) {
        constexpr size_t kMaxPattern = 255;
        if (pattern.size() > kMaxPattern || !isAscii(pattern))
            return std::nullopt;
        Wildcards result;
        for (size_t at = 0; at < pattern.size(); ++at) {
            const char c = pattern[at];
            if (c == '~') {
                if (++at == pattern.size() || !hasWildcard(std::string(1, pattern[at])))
                    return std::nullopt;
                result.m_steps.push_back({Kind::Character, pattern[at]});
            } else if (c == '*' || c == '?') {
                result.m_steps.push_back({c == '*' ? Kind::Any : Kind::One, c});
                result.m_stars += c == '*';
            } else {
                result.m_steps.push_back({Kind::Character, asciiUpper(c)});
            }
        }
        return result;
    }

    // The work that matching a text of that length costs, at most.
    size_t cost(size_t textSize) const { return (m_stars + 1) * (textSize + 1); }

    // Whether the whole text matches: at each "*" the shortest run that lets the rest match.
    bool matches(const std::string& text) const {
        size_t step = 0, at = 0;
        std::optional<std::pair<size_t, size_t>> star;  // After the last "*", and its text.
        while (at < text.size()) {
            if (step < m_steps.size() && m_steps[step].kind == Kind::Any) {
                star = {++step, at};
            } else if (step < m_steps.size() && (m_steps[step].kind == Kind::One ||
                                                 m_steps[step].character == asciiUpper(text[at]))) {
                ++step;
                ++at;
            } else if (star) {
                step = star->first;
                at = ++star->second;
            } else {
                return false;
            }
        }
        while (step < m_steps.size() && m_steps[step].kind == Kind::Any)
            ++step;
        return step == m_steps.size();
    }

private:
    enum class Kind : uint8_t { Character, One, Any };
    struct Step {
        Kind kind;
        char character;
    };

    std::vector<Step> m_steps;
    size_t m_stars = 0;
};

}  // namespace vorpin::formula
