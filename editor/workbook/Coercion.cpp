/*
 * Turns evaluated values into numbers, texts and conditions, and calculates and compares with
 * them, giving an answer only where the spreadsheet programs agree on it. A result has three
 * forms: a value, an ErrorValue that the formula itself gives, or nothing, for which e.differ or
 * e.fail takes the reason. The operators coerce both sides with toNumber or toText and stop when
 * either has no plain value. Comparisons go through orderOf, which picks numberOrder, matchedOrder
 * or textOrder by the kinds of the two sides. A function that gets nothing from a step that was
 * handed the evaluator passes it on without a second reason.
 */
#include "editor/workbook/Coercion.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::formula {

namespace {

// Whether the number lies exactly halfway between two of 15 significant digits, as
// 617283945061716.5, which one program rounds to even and the other away from 0.
bool isShownHalfway(double number) {
    // Prints one digit, a point and 59 more, then drops the point, so that mantissa[15] is the
    // 16th significant digit. The sign goes first, as it would shift every index. The 16 spare
    // bytes hold the point, the exponent and the terminating zero.
    constexpr int kHeldDigits = 60;
    char buffer[kHeldDigits + 16];
    std::snprintf(buffer, sizeof buffer, "%.*e", kHeldDigits - 1, std::abs(number));
    const std::string text(buffer);
    const std::string mantissa = text.substr(0, 1) + text.substr(2, kHeldDigits - 1);
    // 617283945061716.5 has 5 as its 16th digit and zeros after it, so it is halfway; 0.5 has 0
    // there and is not.
    return mantissa[kShownDigits] == '5' &&
           mantissa.find_first_not_of('0', kShownDigits + 1) == std::string::npos;
}

}  // namespace

std::optional<std::string> numberInText(double number) {
    if (!std::isfinite(number) || isShownHalfway(number))
        return std::nullopt;
    // For 0.1+0.2, which is 0.30000000000000004, the digits are 0.3. They are the same for the
    // numbers one bit below and above it, so the next check lets it through.
    std::string digits = numberText(number);
    // A number one bit from the edge of its 15 digits, as 0.49999999999999994^0.5: a program that
    // works it out in its own way, a bit apart, writes other digits.
    if (shownNumber(number) != number && (numberText(std::nextafter(number, -HUGE_VAL)) != digits ||
                                          numberText(std::nextafter(number, HUGE_VAL)) != digits))
        return std::nullopt;
    // The exponent is looked for in the finished digits, so the limits at which one appears are
    // kept in numberText alone.
    if (digits.find('e') != std::string::npos)
        return std::nullopt;
    return digits;
}

std::optional<bool> sameText(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    // Folds ASCII letters only, so "Pin" and "PIN" are the same.
    if (asciiUpper(a) == asciiUpper(b))
        return true;
    // Two unequal texts that both go beyond ASCII may still differ by case alone, as an accented
    // letter in its two cases, which the folding above does not settle. Where one of them or
    // neither goes beyond ASCII, they are unequal.
    if (!isAscii(a) && !isAscii(b))
        return std::nullopt;
    return false;
}

std::optional<int> textOrder(const std::string& a, const std::string& b) {
    const auto plain = [](const std::string& text) {
        // An empty text passes, as all_of holds for no characters, and so comes before any other
        // text.
        return std::all_of(text.begin(), text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (asciiUpper(c) >= 'A' && asciiUpper(c) <= 'Z');
        });
    };
    if (!plain(a) || !plain(b))
        return std::nullopt;
    // Compares character by character, so digits come before letters, and "A10" before "a2", as 1
    // is below 2. Only the sign of what compare gives has a meaning, hence the cut to -1, 0 or 1.
    const int order = asciiUpper(a).compare(asciiUpper(b));
    return (order > 0) - (order < 0);
}

int shownOrder(double a, double b) {
    // Showing moves a number by less than 5E-15 of it, which cannot turn a larger gap round.
    constexpr double kShownGap = 1e-14;
    // 0.1+0.2 and 0.3 lie about 5.6E-17 apart, below the limit of 3E-15, so both are rounded, to
    // 0.3, and the order is 0. Infinite numbers skip this test, since their difference may be no
    // number at all.
    if (std::isfinite(a) && std::isfinite(b) &&
        std::abs(a - b) > kShownGap * std::max(std::abs(a), std::abs(b)))
        return (a > b) - (a < b);
    const double x = shownNumber(a), y = shownNumber(b);
    return (x > y) - (x < y);
}

std::optional<int> numberOrder(double a, double b) {
    if (a == b)
        return 0;
    constexpr double kTolerance = 0x1p-48;
    const double apart = std::abs(a - b), least = std::min(std::abs(a), std::abs(b));
    // Two different whole numbers are not within LibreOffice's tolerance, however large they are.
    const bool whole = std::trunc(a) == a && std::trunc(b) == b;
    bool withinTolerance = false;
    // Nothing but 0 itself is within a relative tolerance of 0, so a pair with a 0 leaves this out
    // and is ordered by shownOrder.
    if (least != 0 && std::isfinite(apart) && apart < 2 * kTolerance * least) {
        // From half the tolerance to twice it the answer is left open. Beside 1 that is a gap
        // between about 1.8E-15 and 7.1E-15.
        if (apart > kTolerance * least / 2)
            return std::nullopt;
        withinTolerance = !whole;
    }
    const int order = shownOrder(a, b);
    // Both rules must say the same. For 0.1+0.2 and 0.3 both say equal, giving 0. 1E15 and 1E15+1
    // look the same at 15 digits, but as whole numbers they are outside the tolerance, so there is
    // no answer.
    if ((order == 0) != withinTolerance)
        return std::nullopt;
    return order;
}

std::optional<int> matchedOrder(double a, double b) {
    const auto order = numberOrder(a, b);
    // 0.1+0.2 against 0.3 has the order 0 from numberOrder but is not the same number, so it gives
    // nothing here.
    if (!order || (*order == 0 && a != b))
        return std::nullopt;
    return order;
}

std::optional<double> digitsNumber(const std::string& text) {
    // The length is counted without the sign, so "-123456789012345" passes and a lone "-" does
    // not. A double holds every whole number of up to 15 digits exactly.
    const size_t first = text.starts_with('-') ? 1 : 0;
    const size_t digits = text.size() - first;
    if (digits == 0 || digits > kShownDigits ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return parseNumber(text);
}

Coerced<double> toNumber(Evaluator& e, const Value& value) {
    // Both kinds of empty cell are 0 here, while toText has to tell them apart.
    if (std::holds_alternative<Blank>(value) || std::holds_alternative<PassedEmpty>(value))
        return 0.0;
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* boolean = std::get_if<bool>(&value))
        return *boolean ? 1.0 : 0.0;
    if (const auto* error = std::get_if<ErrorValue>(&value))
        return *error;
    if (const auto* characters = std::get_if<std::string>(&value)) {
        if (const auto number = digitsNumber(*characters))
            return *number;
        return e.differ("takes a text for a number, which each program does in its own way");
    }
    return e.differ(kAreaForOneValue);
}

Coerced<std::string> toText(Evaluator& e, const Value& value) {
    if (std::holds_alternative<Blank>(value))
        return std::string();
    if (const auto* characters = std::get_if<std::string>(&value))
        return *characters;
    if (const auto* error = std::get_if<ErrorValue>(&value))
        return *error;
    if (const auto* number = std::get_if<double>(&value)) {
        if (auto digits = numberInText(*number))
            return *digits;
        return e.differ("makes a text of a number that the programs write in different ways");
    }
    if (std::holds_alternative<bool>(value))
        return e.differ("makes a text of TRUE or FALSE, which each program writes in its own way");
    // LibreOffice and Excel take the empty cell that a lookup finds for an empty text, as in
    // VLOOKUP(...)&"", and Gnumeric for 0.
    if (const auto* empty = std::get_if<PassedEmpty>(&value))
        return empty->lookedUp ? Coerced<std::string>(std::string()) : e.differ(kEmptyForText);
    return e.differ(kAreaForOneValue);
}

Outcome concatenate(Evaluator& e, const Value& left, const Value& right) {
    const auto a = toText(e, left);
    // The right side is not coerced when the left gave nothing. An error on the left is a result
    // too, so then the right is still coerced.
    const auto b = a ? toText(e, right) : std::nullopt;
    if (const auto stop = stopAt(a, b))
        return *stop;
    // Past stopAt both sides hold texts, which the two std::get rely on.
    return e.text(std::get<std::string>(*a) + std::get<std::string>(*b));
}

Outcome arithmetic(Evaluator& e, BinaryOperator op, const Value& left, const Value& right) {
    const auto a = toNumber(e, left);
    const auto b = a ? toNumber(e, right) : std::nullopt;
    if (const auto stop = stopAt(a, b))
        return *stop;
    const double x = std::get<double>(*a), y = std::get<double>(*b);
    double result = 0;
    switch (op) {
    case BinaryOperator::Add:
    case BinaryOperator::Subtract:
        // With 0.3-0.2 as x and 0.1 as y, the difference is about -2.8E-17, far below 1E-13 of
        // 0.1, and is refused. An exact 0, as of 5-5, passes, since no rest of rounding is left to
        // show.
        result = op == BinaryOperator::Add ? x + y : x - y;
        // Where a sum all but cancels out, one program shows the rest of the rounding and the
        // other 0.
        if (result != 0 && std::abs(result) < 1e-13 * std::max(std::abs(x), std::abs(y)))
            return e.differ(
                "subtracts numbers that all but cancel out, which the programs show "
                "in different ways");
        // Where one number is below LibreOffice's tolerance beside the other, it gives the larger
        // (10-6E-15 is 10 there), and Gnumeric the sum of the two.
        if (const double smaller = std::min(std::abs(x), std::abs(y));
            smaller != 0 && smaller < kNegligible * std::max(std::abs(x), std::abs(y)))
            return e.differ(
                "adds a number so small beside the other that the programs work the result out "
                "in different ways");
        // An operand of exactly 0 is exempt from the check above, so 5+0 gives 5.
        break;
    case BinaryOperator::Multiply:
        result = x * y;
        break;
    case BinaryOperator::Divide:
        // Tested before the division, whose infinite or undefined quotient would otherwise end as
        // ErrorValue::Number below. 0/0 is caught here too.
        if (y == 0)
            return ErrorValue::DivisionByZero;
        result = x / y;
        break;
    case BinaryOperator::Power: {
        // 2^31, shifted as unsigned because a signed int would turn negative. (-2)^3 goes on to
        // give -8, while (-8)^0.5, 0^0 and 0^-1 are refused.
        constexpr double kMaxNegativePower = 1U << 31;
        if ((x == 0 && y <= 0) ||
            (x < 0 && (std::trunc(y) != y || std::abs(y) > kMaxNegativePower)))
            return e.differ(
                "raises a number to a power that the programs work out in "
                "different ways");
        // For 10^-400 pow gives 0 and for 10^-310 a number below DBL_MIN, and both are refused
        // next. A base of 0 is exempt, as 0^2 is truly 0.
        result = std::pow(x, y);
        // One program shows 0 or the smallest numbers where another shows #NUM!.
        if (x != 0 && std::isfinite(result) && std::abs(result) < DBL_MIN)
            return e.differ(
                "raises a number to a power too small for a number of a sheet, which the "
                "programs show in different ways");
        break;
    }
    default:
        return e.fail("is in a form that the import does not read");
    }
    // An overflow of any of the operators ends here: 1E200*1E200 is infinite and gives
    // ErrorValue::Number.
    if (!std::isfinite(result))
        return ErrorValue::Number;
    return result;
}

Outcome compare(Evaluator& e, BinaryOperator op, const Value& left, const Value& right) {
    // Errors are taken out before orderOf, which has no case of its own for them. Where both sides
    // are errors, the left one is the result.
    if (const auto* error = std::get_if<ErrorValue>(&left))
        return *error;
    if (const auto* error = std::get_if<ErrorValue>(&right))
        return *error;
    // Whether two texts are the same can be known where their order is not, so orderOf is told
    // which of the two is asked.
    const bool equality = op == BinaryOperator::Equal || op == BinaryOperator::NotEqual;
    const auto order = orderOf(e, left, right, equality);
    if (!order)
        return std::nullopt;
    switch (op) {
    case BinaryOperator::Less:
        return *order < 0;
    case BinaryOperator::LessOrEqual:
        return *order <= 0;
    case BinaryOperator::Equal:
        return *order == 0;
    case BinaryOperator::GreaterOrEqual:
        return *order >= 0;
    case BinaryOperator::Greater:
        return *order > 0;
    default:
        // NotEqual comes here, where the 2 that orderOf gives for unequal texts serves as well as
        // -1 or 1.
        return *order != 0;
    }
}

std::optional<int> orderOf(Evaluator& e, const Value& left, const Value& right, bool equality,
                           bool matched) {
    if (std::holds_alternative<AreaReference>(left) || std::holds_alternative<AreaReference>(right))
        return e.differ("compares an area of cells, which each program does in its own way");
    if (std::holds_alternative<PassedEmpty>(left) || std::holds_alternative<PassedEmpty>(right)) {
        // 0 to a number; with a text or a boolean each program compares it its own way.
        const auto zero = [](const Value& value) -> std::optional<Value> {
            if (std::holds_alternative<PassedEmpty>(value) || std::holds_alternative<Blank>(value))
                return 0.0;
            if (std::holds_alternative<double>(value))
                return value;
            return std::nullopt;
        };
        // A Blank beside a PassedEmpty becomes 0 as well, so the two are equal.
        const auto a = zero(left), b = zero(right);
        if (!a || !b)
            return e.differ(
                "compares an empty cell that a lookup finds, or that a plus passes on, with a "
                "text or with TRUE or FALSE, which the programs do in different ways");
        // Both sides are plain numbers now, so this goes one level deep and no further.
        return orderOf(e, *a, *b, equality, matched);
    }
    const auto kind = [](const Value& value, const Value& other) {
        // A Blank takes the kind of the other side, and two Blanks count as numbers. So a Blank
        // equals FALSE beside a boolean, and an empty text beside a text.
        if (!std::holds_alternative<Blank>(value))
            return value.index();
        return std::holds_alternative<Blank>(other) ? Value(0.0).index() : other.index();
    };
    const size_t a = kind(left, right), b = kind(right, left);
    const auto number = [](const Value& value) {
        if (const auto* boolean = std::get_if<bool>(&value))
            return *boolean ? 1.0 : 0.0;
        return std::holds_alternative<double>(value) ? std::get<double>(value) : 0.0;
    };
    const auto characters = [](const Value& value) {
        return std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                          : std::string();
    };
    const size_t numberKind = Value(0.0).index(), textKind = Value(std::string()).index();
    const size_t booleanKind = Value(false).index();
    // Booleans are compared as 1 and 0, so FALSE comes before TRUE.
    if ((a == numberKind && b == numberKind) || (a == booleanKind && b == booleanKind)) {
        const auto order = matched ? matchedOrder(number(left), number(right))
                                   : numberOrder(number(left), number(right));
        if (!order)
            return e.differ(kAllButEqual);
        return *order;
    }
    if (a == textKind && b == textKind) {
        const std::string x = characters(left), y = characters(right);
        const auto same = sameText(x, y);
        if (!same)
            return e.differ(
                "compares texts beyond ASCII, which the programs compare in "
                "different ways");
        // Answers before textOrder can refuse: "a-b"="a_b" is false, while "a-b"<"a_b" has no
        // agreed answer.
        if (*same || equality)
            return *same ? 0 : 2;
        if (const auto order = textOrder(x, y))
            return *order;
        return e.differ(
            "orders texts with characters other than letters and digits, which the "
            "programs order in different ways");
    }
    // A Blank does not get here, having taken the kind of the other side, so an empty text found
    // below is a real one.
    if ((a == numberKind && b == textKind) || (a == textKind && b == numberKind)) {
        // One program takes an empty text for an empty cell there, the other for a text.
        if (characters(a == textKind ? left : right).empty())
            return e.differ(
                "compares an empty text with a number, which the programs do in different ways");
        return a == numberKind ? -1 : 1;
    }
    return e.differ(
        "compares TRUE or FALSE with another kind of value, which the programs do in "
        "different ways");
}

Coerced<bool> condition(Evaluator& e, const Expression& argument) {
    const Outcome value = e.evaluate(argument);
    if (!value)
        return std::nullopt;
    return conditionOf(e, *value);
}

Coerced<bool> conditionOf(Evaluator& e, const Value& value) {
    if (const auto* error = std::get_if<ErrorValue>(&value))
        return *error;
    // Has to come before toNumber, which would take the text "1" for the number 1 and so for TRUE.
    if (std::holds_alternative<std::string>(value))
        return e.differ("takes a text for TRUE or FALSE, which each program does in its own way");
    const auto number = toNumber(e, value);
    if (!number)
        return std::nullopt;
    // toNumber gives an error only for an error, and those have returned above, so a double is
    // there to get.
    return std::get<double>(*number) != 0;
}

Coerced<double> wholeNumber(Evaluator& e, const Expression& argument) {
    const Outcome value = e.evaluate(argument);
    const auto number = value ? toNumber(e, *value) : std::nullopt;
    if (!number)
        return std::nullopt;
    if (const auto* error = std::get_if<ErrorValue>(&*number))
        return *error;
    const double whole = std::trunc(std::get<double>(*number));
    // Keeps the result within 2^30 on either side of 0, which a 32-bit int can hold. 2.9 gives 2,
    // -2.9 gives -2, and 2E9 gives ErrorValue::Value.
    constexpr double kMaxWhole = 1 << 30;
    if (std::abs(whole) > kMaxWhole)
        return ErrorValue::Value;
    return whole;
}

std::optional<AreaReference> areaOf(const Expression& argument) {
    // Looks at the argument as it is written, without evaluating it. A single cell becomes an area
    // whose first and last corners are the same.
    if (const auto* cell = std::get_if<CellReference>(&argument.node))
        return AreaReference{cell->sheet, cell->row, cell->column, cell->row, cell->column};
    if (const auto* area = std::get_if<AreaReference>(&argument.node))
        return *area;
    return std::nullopt;
}

}  // namespace vorpin::formula
