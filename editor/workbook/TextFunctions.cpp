// T, N, CONCATENATE, LOWER, UPPER, TRIM, LEN, LEFT, RIGHT and MID.

#include <algorithm>
#include <cmath>

#include "editor/workbook/Calls.h"
#include "editor/workbook/Coercion.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::formula {
namespace {

// The programs count characters, not halves of the pairs that stand for those beyond the
// first 65,536, and change the case of letters beyond ASCII each in its own way; so such texts
// are left to them.
Coerced<std::u32string> wide(Evaluator& e, const Value& value, bool asciiOnly = false) {
    const auto characters = toText(e, value);
    if (!characters)
        return std::nullopt;
    if (const auto* error = std::get_if<ErrorValue>(&*characters))
        return *error;
    const std::string& bytes = std::get<std::string>(*characters);
    if (asciiOnly && !isAscii(bytes))
        return e.differ(
            "changes the case of letters beyond ASCII, which each program does in "
            "its own way");
    std::u32string wideText = charactersOfUtf8(bytes);
    constexpr char32_t kBeyondPairs = 0x10000;
    if (std::any_of(wideText.begin(), wideText.end(), [](char32_t c) { return c >= kBeyondPairs; }))
        return e.differ(
            "counts the characters of a text that the programs count in different "
            "ways");
    return wideText;
}

// A count of characters, or a position from `least`: a whole number no larger than a cell's
// text. The programs round fractions and treat large counts differently.
Coerced<size_t> characterCount(Evaluator& e, const Value& value, double least = 0) {
    constexpr double kMaxCount = 32767;
    const auto number = toNumber(e, value);
    if (!number)
        return std::nullopt;
    if (const auto* error = std::get_if<ErrorValue>(&*number))
        return *error;
    const double count = std::get<double>(*number);
    if (count < least)
        return ErrorValue::Value;
    if (count > kMaxCount || std::trunc(count) != count)
        return e.differ("takes a count of characters that the programs read in different ways");
    return static_cast<size_t>(count);
}

// Spaces at either end go, and a run of spaces inside becomes one. The programs differ on
// other blanks, such as tabs and no-break spaces, so a text with one is not trimmed here.
Outcome trimmed(Evaluator& e, const std::u32string& all) {
    if (std::any_of(all.begin(), all.end(), [](char32_t c) { return isBlank(c) && c != U' '; }))
        return e.differ(
            "trims blanks other than spaces, which the programs trim in different "
            "ways");
    std::string result;
    for (const char c : utf8Of(all)) {
        if (c != ' ' || (!result.empty() && result.back() != ' '))
            result += c;
    }
    if (!result.empty() && result.back() == ' ')
        result.pop_back();
    return e.text(std::move(result));
}

}  // namespace

Outcome textOrNumberOf(Evaluator& e, bool textOnly, const Value& value) {
    if (const auto* error = std::get_if<ErrorValue>(&value)) {
        // LibreOffice makes another error of T(#N/A), Gnumeric passes it on.
        if (textOnly && *error == ErrorValue::NotAvailable)
            return e.differ(
                "takes T of #N/A, which one program passes on and the other makes "
                "another error of");
        return *error;
    }
    // LibreOffice takes the cell of the formula's own row or column, a newer Excel the area.
    if (std::holds_alternative<AreaReference>(value))
        return e.differ(kAreaForOneValue);
    if (textOnly)
        return std::holds_alternative<std::string>(value) ? value : Value(std::string());
    if (std::holds_alternative<std::string>(value))
        return 0.0;
    return std::get<double>(*toNumber(e, value));
}

Outcome textFunction(Evaluator& e, int number, const std::vector<Value>& values) {
    if (number == kConcatenateAll) {
        std::string joined;
        for (const Value& value : values) {
            const auto piece = toText(e, value);
            if (const auto stop = stopAt(piece))
                return *stop;
            joined += std::get<std::string>(*piece);
            if (!e.fits(joined.size()))
                return std::nullopt;
        }
        return e.text(std::move(joined));
    }
    // An error beside a count that fails: one program gives the error, the other the count's.
    if (std::holds_alternative<ErrorValue>(values[0]) &&
        (number == kLeft || number == kRight || number == kMid)) {
        for (size_t at = 1; at < values.size(); ++at) {
            const auto count = characterCount(e, values[at], number == kMid && at == 1 ? 1 : 0);
            if (!count || std::holds_alternative<ErrorValue>(*count))
                return e.differ(
                    "takes an error beside a count of characters that fails, which one program "
                    "answers with the error and the other with the count's");
        }
    }
    const auto characters = wide(e, values[0], number == kLower || number == kUpper);
    if (const auto stop = stopAt(characters))
        return *stop;
    const std::u32string& all = std::get<std::u32string>(*characters);
    switch (number) {
    case kLower:
        return e.text(asciiLower(utf8Of(all)));
    case kUpper:
        return e.text(asciiUpper(utf8Of(all)));
    case kTrim:
        return trimmed(e, all);
    case kLength:
        return static_cast<double>(all.size());
    case kLeft:
    case kRight: {
        // An empty cell or a left-out argument for the count is 0 to LibreOffice and 1, as a
        // count left out, to Gnumeric.
        if (values.size() == 2 && (std::holds_alternative<Blank>(values[1]) ||
                                   std::holds_alternative<PassedEmpty>(values[1])))
            return e.differ(
                "takes an empty or left-out count of characters, which one program reads as 0 "
                "and the other as 1");
        const auto count = values.size() == 2 ? characterCount(e, values[1])
                                              : std::variant<size_t, ErrorValue>(size_t{1});
        if (const auto stop = stopAt(count))
            return *stop;
        const size_t n = std::min(std::get<size_t>(*count), all.size());
        return e.text(utf8Of(number == kLeft ? all.substr(0, n) : all.substr(all.size() - n)));
    }
    default: {
        const auto start = characterCount(e, values[1], 1);
        const auto count = start ? characterCount(e, values[2]) : std::nullopt;
        if (const auto stop = stopAt(start, count))
            return *stop;
        const size_t from = std::min(std::get<size_t>(*start) - 1, all.size());
        return e.text(utf8Of(all.substr(from, std::get<size_t>(*count))));
    }
    }
}

}  // namespace vorpin::formula
