// SUM, ABS, SIGN, INT, ROUND, MOD, FLOOR and CEILING.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/workbook/Calls.h"
#include "editor/workbook/Coercion.h"
#include "editor/workbook/Readers.h"

namespace vorpin::formula {
namespace {

// A number cut to a whole one, unless it lies so near a whole one that it shows as one, where
// one program cuts what it shows and the other what it holds.
Outcome whole(Evaluator& e, double x, double cut) {
    // LibreOffice takes a number within a few of its last bits of a whole one for that, as
    // INT(9.999999999999995), which is 10 there and 9 in Gnumeric.
    constexpr double kAllButWhole = 0x1p-50;
    const bool nearWhole = std::abs(x - std::round(x)) < kAllButWhole * std::max(1.0, std::abs(x));
    if (cut != x && (nearWhole || shownNumber(x) == std::round(shownNumber(x))))
        return e.differ(
            "cuts a number that is all but whole, which the programs do in different "
            "ways");
    return cut;
}

// Half away from 0, at the digits of the number as it is shown.
Outcome round(Evaluator& e, double x, double digitsAsked) {
    constexpr double kMaxDigits = 300;
    // A count of digits all but whole is that whole number to one program, cut to the next to
    // another.
    const auto cut = whole(e, digitsAsked, std::trunc(digitsAsked));
    if (!cut)
        return std::nullopt;
    const double digits = std::get<double>(*cut);
    if (std::abs(digits) > kMaxDigits)
        return e.differ("rounds to a number of digits that the programs read in different ways");
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kShownDigits - 1, std::abs(x));
    std::string mantissa = std::string(1, buffer[0]) + std::string(buffer + 2, kShownDigits - 1);
    const int exponent = std::atoi(buffer + kShownDigits + 2);
    const double kept = exponent + 1 + digits;
    // One program scales the number by a power of ten and back, which changes it where the
    // scaled number is not held exactly, as for ROUND(123456789012345,17).
    constexpr double kMaxExactPower = 22;
    if (kept > kShownDigits && digits > 0 &&
        (digits > kMaxExactPower ||
         std::fma(x, std::pow(10.0, digits), -(x * std::pow(10.0, digits))) != 0))
        return e.differ(
            "rounds a number to more digits than the 15 that a sheet shows, which the programs "
            "do in different ways");
    if (x == 0 || kept == kShownDigits || (kept > kShownDigits && shownNumber(x) == x))
        return shownNumber(x);
    if (kept > kShownDigits)
        return e.differ(
            "rounds a number to more digits than the 15 that a sheet shows, which the programs "
            "do in different ways");
    if (kept < 0)
        return 0.0;
    const auto keep = static_cast<size_t>(kept);
    // Shown as halfway but held below or above it, as 0.49999999999999994: a program may round
    // what it holds, not what it shows.
    if (mantissa[keep] == '5' && mantissa.find_first_not_of('0', keep + 1) == std::string::npos &&
        shownNumber(x) != x)
        return e.differ(
            "rounds a number that is all but halfway, which the programs do in different ways");
    const bool up = mantissa[keep] >= '5';
    std::string rounded = "0" + mantissa.substr(0, keep);
    for (size_t at = rounded.size(); up && at-- > 0;) {
        if (rounded[at] == '9') {
            rounded[at] = '0';
        } else {
            ++rounded[at];
            break;
        }
    }
    const std::string written =
        (x < 0 ? "-" : "") + rounded + "e" + std::to_string(exponent + 1 - static_cast<int>(keep));
    return std::strtod(written.c_str(), nullptr);
}

// Whether x - y * whole, as the numbers give it, needs no rounding.
bool isExactRemainder(double x, double y, double whole) {
    const double product = y * whole;
    const double productError = std::fma(y, whole, -product);
    const double difference = x - product;
    const double back = difference - x;
    const double differenceError = (x - (difference - back)) + (-product - back);
    return differenceError == productError;
}

Outcome modulo(Evaluator& e, double x, double y) {
    if (y == 0)
        return ErrorValue::DivisionByZero;
    const double quotient = x / y;
    constexpr double kMaxQuotient = 1 << 26;
    if (std::abs(quotient) >= kMaxQuotient)
        return e.differ("takes MOD of a quotient so large that the programs differ on it");
    const auto floored = whole(e, quotient, std::floor(quotient));
    if (!floored)
        return std::nullopt;
    // One program takes the remainder that the numbers leave exactly, another x - y * INT(x / y);
    // where the two differ, as for MOD(1,0.2), or where x is lost beside y, they show their own.
    const double result = x - y * std::get<double>(*floored);
    // A remainder rounded onto a whole number, as MOD(0.9999999999999999,-2), is held as that
    // number by one program and just beside it by the other.
    if (!isExactRemainder(x, y, std::get<double>(*floored)) && result == std::round(result))
        return e.differ(
            "takes MOD whose remainder is rounded onto a whole number, which the programs hold "
            "in different ways");
    double remainder = std::fmod(x, y);
    if (remainder != 0 && (remainder < 0) != (y < 0))
        remainder += y;
    if (remainder != result || (result == y && x != 0 && std::get<double>(*floored) != 0))
        return e.differ(
            "takes MOD where the quotient is all but whole, or the number is lost beside the "
            "divisor, which the programs work out in different ways");
    return result;
}

// FLOOR or CEILING. The programs differ where the signs differ, and on a multiple of 0.
Outcome multiple(Evaluator& e, bool up, double x, double significance) {
    if (x == 0)
        return 0.0;
    if (significance == 0 || (x < 0) != (significance < 0))
        return e.differ(std::string("takes ") + (up ? "CEILING" : "FLOOR") +
                        " of a number and a multiple that the programs work out in different "
                        "ways");
    const double quotient = x / significance;
    // Beyond 2^52 every number is whole, though the quotient that a program works out in more
    // digits may not be.
    constexpr double kMaxQuotient = 0x1p52;
    if (std::abs(quotient) >= kMaxQuotient)
        return e.differ(std::string("takes ") + (up ? "CEILING" : "FLOOR") +
                        " by a multiple so small beside the number that the programs work it "
                        "out in different ways");
    const auto cut = whole(e, quotient, up ? std::ceil(quotient) : std::floor(quotient));
    if (!cut)
        return std::nullopt;
    return std::get<double>(*cut) * significance;
}

}  // namespace

Outcome sum(Evaluator& e, const std::vector<Expression>& arguments) {
    double total = 0;
    std::optional<ErrorValue> firstError;
    for (const Expression& argument : arguments) {
        if (const auto area = areaOf(argument)) {
            const auto cells = e.cellsOf(*area);
            if (!cells)
                return std::nullopt;
            for (const auto& [place, value] : *cells) {
                if (const auto* error = std::get_if<ErrorValue>(&value)) {
                    if (firstError && *firstError != *error)
                        return e.differ(
                            "sums cells with different errors, of which each "
                            "program shows its own");
                    firstError = *error;
                } else if (std::holds_alternative<bool>(value)) {
                    return e.differ(
                        "sums a cell that holds TRUE or FALSE, which the programs "
                        "count in different ways");
                } else if (const auto* number = std::get_if<double>(&value)) {
                    total += *number;
                }
            }
            continue;
        }
        const Outcome value = e.evaluate(argument);
        if (value && std::holds_alternative<std::string>(*value))
            return e.differ("sums a text, which the programs take in different ways");
        const auto number = value ? toNumber(e, *value) : std::nullopt;
        if (const auto stop = stopAt(number))
            return *stop;
        total += std::get<double>(*number);
    }
    if (firstError)
        return *firstError;
    return total;
}

Outcome extreme(Evaluator& e, bool largest, const std::vector<Expression>& arguments) {
    const std::string name = largest ? "MAX" : "MIN";
    std::optional<double> found;
    std::optional<ErrorValue> firstError;
    // False where the value is not one that both programs take.
    const auto take = [&](const Value& value, bool inCells) {
        if (const auto* error = std::get_if<ErrorValue>(&value)) {
            if (firstError && *firstError != *error) {
                e.differ("takes cells with different errors, of which each program shows its own");
                return false;
            }
            firstError = *error;
        } else if (const auto* number = std::get_if<double>(&value)) {
            if (!found || (largest ? *number > *found : *number < *found))
                found = *number;
        } else if (std::holds_alternative<bool>(value)) {
            e.differ("takes TRUE or FALSE among the values of " + name +
                     ", which the programs take in different ways");
            return false;
        } else if (std::holds_alternative<AreaReference>(value)) {
            e.differ(kAreaForOneValue);
            return false;
        } else if (!inCells || !(std::holds_alternative<std::string>(value) ||
                                 std::holds_alternative<Blank>(value))) {
            const bool text = std::holds_alternative<std::string>(value);
            e.differ(std::string("takes ") + (text ? "a text" : "an empty cell") +
                     " among the values of " + name +
                     ", which the programs take in different ways");
            return false;
        }
        return true;
    };
    for (const Expression& argument : arguments) {
        if (const auto area = areaOf(argument)) {
            const auto cells = e.cellsOf(*area);
            if (!cells)
                return std::nullopt;
            for (const auto& [place, value] : *cells) {
                if (!take(value, true))
                    return std::nullopt;
            }
            continue;
        }
        if (std::holds_alternative<Missing>(argument.node))
            return e.differ("leaves out a value of " + name +
                            ", which the programs take in different ways");
        const Outcome value = e.evaluate(argument);
        if (!value || !take(*value, false))
            return std::nullopt;
    }
    if (firstError)
        return *firstError;
    return found.value_or(0.0);
}

Outcome numberFunction(Evaluator& e, int number, const std::vector<Value>& values) {
    constexpr int kNumberFunctions[] = {kAbs, kSign, kInt, kRound, kModulo, kFloor, kCeiling};
    if (std::find(std::begin(kNumberFunctions), std::end(kNumberFunctions), number) ==
        std::end(kNumberFunctions))
        return std::nullopt;
    // LibreOffice gives #DIV/0! for MOD of an error by 0, Gnumeric the error.
    if (number == kModulo && std::holds_alternative<ErrorValue>(values[0])) {
        const auto divisor = toNumber(e, values[1]);
        if (divisor && std::holds_alternative<double>(*divisor) && std::get<double>(*divisor) == 0)
            return e.differ("takes MOD of an error by 0, which the programs give as other errors");
    }
    std::vector<double> numbers;
    for (const Value& value : values) {
        const auto converted = toNumber(e, value);
        if (const auto stop = stopAt(converted))
            return *stop;
        numbers.push_back(std::get<double>(*converted));
    }
    const double x = numbers[0];
    switch (number) {
    case kAbs:
        return std::abs(x);
    case kSign:
        return static_cast<double>((x > 0) - (x < 0));
    case kInt:
        return whole(e, x, std::floor(x));
    case kRound:
        return round(e, x, numbers[1]);
    case kModulo:
        return modulo(e, x, numbers[1]);
    default:
        return multiple(e, number == kCeiling, x, numbers[1]);
    }
}

}  // namespace vorpin::formula
