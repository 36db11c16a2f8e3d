// COUNTIF, as both programs count.

#include "editor/workbook/Criteria.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <tuple>

#include "editor/workbook/Calls.h"
#include "editor/workbook/Coercion.h"
#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::formula {

// A loose test that errs toward yes: "1,000", "(5)" and even "E5" pass, having a digit and no
// character outside the set, while "-" has no digit and "A5" has a letter too many. Callers use it
// to refuse a text, not to read its number.
bool looksLikeNumber(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return std::ranges::any_of(text, digit) && std::ranges::all_of(text, [&](char c) {
               return digit(c) || std::string_view("+-.,$%eE() ").find(c) != std::string_view::npos;
           });
}

std::optional<double> criterionNumber(std::string_view text) {
    // Both signs are noted before either is cut, and "+5%" with both is refused. The view is a
    // copy, so the caller's text keeps its ends.
    const bool plus = text.starts_with('+'), percent = text.ends_with('%');
    if (plus && percent)
        return std::nullopt;
    text.remove_prefix(plus ? 1 : 0);
    text.remove_suffix(percent ? 1 : 0);
    // What is left after the cuts must not bring a second sign or percent: "++5", "+-5" and "5%%"
    // give nothing, as does a lone "+" or "%".
    if (text.empty() || text.starts_with('+') || (plus && text.starts_with('-')) ||
        text.find_first_of(" %") != std::string_view::npos)
        return std::nullopt;
    const auto number = parseNumber(text);
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    constexpr double kPercent = 100;
    // "50%" gives 0.5 and "-5%" gives -0.05.
    return percent ? *number / kPercent : *number;
}

namespace {

// A criterion of COUNTIF as the programs read it.
struct Criterion {
    // A criterion without an operator, as "5" or the number 5, asks for equality.
    BinaryOperator op = BinaryOperator::Equal;
    // Tells "=" from "", which are otherwise the same criterion but count empty texts differently.
    bool opWritten = false;
    // When set, it decides alone. wantedText may then hold the digits as well, or be empty for a
    // criterion given as a number, so an empty criterion is one where both are missing.
    std::optional<double> wanted;
    std::string wantedText;
    bool ordering = false;
    // Set for a text that is matched by = or <>, with wildcards or not; counted relies on that
    // when it uses the pattern without a test.
    std::optional<Wildcards> pattern;
};

constexpr const char* kUnreadCriterion =
    "counts by a criterion that the programs read in different ways";

// The criterion, or nothing, with the reason, where the programs read it in different ways. This
// and the count are out of line, so that the frame of COUNTIF, which its cells may reach again
// through a cycle, stays small.
[[gnu::noinline]] std::optional<Criterion> criterionOf(Evaluator& e, const Value& value) {
    const char* const unread = kUnreadCriterion;
    Criterion criterion;
    auto& [op, opWritten, wanted, wantedText, ordering, pattern] = criterion;
    if (const auto* number = std::get_if<double>(&value)) {
        wanted = *number;
    } else if (const auto* characters = std::get_if<std::string>(&value)) {
        // The longer operators come first, since "<=5" also starts with "<" and would leave "=5"
        // as its text.
        constexpr std::pair<std::string_view, BinaryOperator> kComparisons[] = {
            {"<=", BinaryOperator::LessOrEqual}, {">=", BinaryOperator::GreaterOrEqual},
            {"<>", BinaryOperator::NotEqual},    {"<", BinaryOperator::Less},
            {">", BinaryOperator::Greater},      {"=", BinaryOperator::Equal},
        };
        std::string_view rest = *characters;
        for (const auto& [written, comparison] : kComparisons) {
            if (rest.starts_with(written)) {
                op = comparison;
                opWritten = true;
                rest.remove_prefix(written.size());
                break;
            }
        }
        // LibreOffice counts the cells of 1 or 0 for "TRUE" or "FALSE", Gnumeric none.
        if (!isAscii(*characters) || rest.find(' ') != std::string_view::npos ||
            sameLetters(rest, "TRUE") || sameLetters(rest, "FALSE"))
            return e.differ(unread);
        wanted = criterionNumber(rest);
        // A text that may be a number but that criterionNumber refuses, as "+5%" or "1,000", must
        // not go on as a plain text, which would count other cells.
        if (!wanted && (looksLikeNumber(rest) || parseNumber(rest)))
            return e.differ(rest.find_first_of("$,") != std::string_view::npos
                                ? "counts by a criterion with a currency or a thousands "
                                  "separator, which the programs read by the language of the "
                                  "system"
                                : unread);
        wantedText = rest;
    } else {
        // Blanks, booleans, errors and areas end here.
        return e.differ(unread);
    }
    ordering = op != BinaryOperator::Equal && op != BinaryOperator::NotEqual;
    if (!wanted && !wantedText.empty()) {
        // An ordering compares with the text as it stands, so "<b" gets no pattern, and ">a*" is
        // refused because of its wildcard.
        if (!ordering)
            pattern = Wildcards::of(wantedText);
        if (ordering ? hasWildcard(wantedText) : !pattern)
            return e.differ(unread);
    }
    // A lone "<" or ">=" has nothing to order against. "", "=" and "<>" pass and ask about
    // emptiness.
    if (!wanted && wantedText.empty() && ordering)
        return e.differ(unread);
    return criterion;
}

// How many of the area's cells, of which `cells` hold a value, meet the criterion.
[[gnu::noinline]] Outcome counted(Evaluator& e, const Criterion& criterion,
                                  const AreaReference& area,
                                  const std::vector<std::pair<Place, Value>>& cells) {
    const BinaryOperator op = criterion.op;
    const auto& [wanted, wantedText, pattern] =
        std::tie(criterion.wanted, criterion.wantedText, criterion.pattern);
    const bool opWritten = criterion.opWritten, ordering = criterion.ordering;
    const char* const unread = kUnreadCriterion;
    // Worked out in double, so that the product of rows and columns of a large area cannot
    // overflow an integer.
    const double all = (static_cast<double>(area.lastRow) - area.firstRow + 1) *
                       (static_cast<double>(area.lastColumn) - area.firstColumn + 1);
    // Needs at most one entry for each place in `cells`. An area of 2 columns and 10 rows with 4
    // entries has 16 blanks.
    const double blanks = all - static_cast<double>(cells.size());
    const bool unequal = op == BinaryOperator::NotEqual;
    // What the comparison gives for the order of a cell against the criterion.
    const auto holds = [op](int order) {
        switch (op) {
        case BinaryOperator::Less:
            return order < 0;
        case BinaryOperator::LessOrEqual:
            return order <= 0;
        case BinaryOperator::Greater:
            return order > 0;
        case BinaryOperator::GreaterOrEqual:
            return order >= 0;
        case BinaryOperator::NotEqual:
            return order != 0;
        default:
            return order == 0;
        }
    };
    double count = 0;
    for (const auto& [place, value] : cells) {
        if (std::holds_alternative<bool>(value))
            return e.differ(
                "counts among cells that hold TRUE or FALSE, which the programs "
                "count in different ways");
        if (std::holds_alternative<ErrorValue>(value)) {
            if (unequal)
                return e.differ(
                    "counts errors as unequal, which the programs do in different ways");
            // An error meets no criterion but could meet "<>", which is refused above.
            continue;
        }
        if (const auto* number = std::get_if<double>(&value)) {
            // The number has to be tested before the pattern and the text, as wantedText is also
            // filled for a criterion such as ">5".
            if (wanted) {
                const auto order = matchedOrder(*number, *wanted);
                if (!order)
                    return e.differ(
                        "counts numbers all but equal to its criterion, which the programs count "
                        "in different ways");
                count += holds(*order);
            } else if (pattern) {
                // The cost is charged before the match is made, for a fixed length rather than
                // that of the number's own text. When the budget does not allow it, the whole
                // count stops.
                if (!e.spend(pattern->cost(kShownDigits + 8)))
                    return std::nullopt;
                if (pattern->matches(numberText(*number)))
                    return e.differ(
                        "matches a number by a text with wildcards, which the programs "
                        "do in different ways");
                // No match, so the number counts for "<>a*" and not for "a*".
                count += unequal;
            } else {
                // The criterion is empty or orders texts here. A number counts for "<>", but not
                // for "", "=" or ">a".
                count += unequal;
            }
            continue;
        }
        const auto* characters = std::get_if<std::string>(&value);
        // A value of any other kind adds nothing, though it has its entry in `cells` and so is not
        // among the blanks either.
        if (!characters)
            continue;
        // Stands before the criterion is looked at, so one cell with the text "12" stops the count
        // whatever is asked.
        if (parseNumber(*characters) || looksLikeNumber(*characters))
            return e.differ(
                "counts among texts that look like numbers, which the programs "
                "count in different ways");
        if (wanted) {
            // A text is never equal to a number, so it counts for "<>5" alone and for no ordering.
            count += unequal;
        } else if (wantedText.empty()) {
            // "" counts empty cells and empty texts; "=" and "<>" are read in different
            // ways where there is an empty text.
            if (characters->empty() && opWritten)
                return e.differ(unread);
            // The != turns the answer round for "<>": a text "a" gives false != true and counts,
            // while for "" it gives false != false and does not.
            count += characters->empty() != unequal;
        } else if (ordering) {
            const auto order = textOrder(*characters, wantedText);
            if (!order)
                return e.differ(
                    "orders texts with characters other than letters and digits, which the "
                    "programs order in different ways");
            count += holds(*order);
        } else {
            if (!isAscii(*characters))
                return e.differ(
                    "matches texts beyond ASCII, which the programs compare in different "
                    "ways");
            // Charged for each text by its own length, since the matching over a large area is
            // what takes the time.
            if (!e.spend(pattern->cost(characters->size())))
                return std::nullopt;
            count += pattern->matches(*characters) != unequal;
        }
    }
    // Empty cells count only for an empty criterion and for "<>" a value.
    if (wantedText.empty() && !wanted)
        count += unequal ? 0 : blanks;
    else if (unequal)
        count += blanks;
    return count;
}

}  // namespace

Outcome countIf(Evaluator& e, const std::vector<Expression>& arguments) {
    // The caller has to see to it that there are two arguments. The first must be written as a
    // cell or an area, as areaOf does not evaluate it.
    const auto area = areaOf(arguments[0]);
    if (!area)
        return e.fail("counts in something other than cells");
    const Outcome value = e.evaluate(arguments[1]);
    if (!value)
        return std::nullopt;
    // Gnumeric matches nothing by an empty text that a formula gives, such as T(3); LibreOffice
    // counts the empty cells and texts, as by the criterion "".
    if (const auto* text = std::get_if<std::string>(&*value);
        text && text->empty() && !std::holds_alternative<std::string>(arguments[1].node))
        return e.differ(
            "counts by an empty text that a formula gives, which one program takes as the "
            "criterion \"\" and the other as matching nothing");
    const auto criterion = criterionOf(e, *value);
    if (!criterion)
        return std::nullopt;
    // The cells are fetched last, so a criterion that is refused costs no reading of the area.
    const auto cells = e.cellsOf(*area);
    if (!cells)
        return std::nullopt;
    return counted(e, *criterion, *area, *cells);
}

}  // namespace vorpin::formula
