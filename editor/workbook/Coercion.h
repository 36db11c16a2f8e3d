#pragma once

// How the evaluator takes a value for a number, a text or a condition, and how it compares
// values, as far as the programs agree.

#include <optional>
#include <string>
#include <variant>

#include "editor/workbook/Evaluator.h"

namespace vorpin::formula {

// Why a step that wants one value does not take an area.
inline constexpr char kAreaForOneValue[] =
    "takes an area of cells for one value, which each program does in its own way";

// Why a step that wants a text does not take an empty cell that a plus or CHOOSE passes on.
inline constexpr char kEmptyForText[] =
    "takes an empty cell that a plus or CHOOSE passes on for a text, which the programs do in "
    "different ways";

// How far apart, relative to the larger, two numbers may lie where LibreOffice may take them for
// the same: its tolerance of 2^-48, with a margin.
inline constexpr double kNegligible = 0x1p-47;

// Why two numbers are not compared.
inline constexpr char kAllButEqual[] =
    "compares numbers that are all but equal, which the programs compare in different ways";

// A number as both programs write it inside a text, as in "P"&0.1+0.2: as their general format
// shows it, at 15 significant digits. They write an exponent each in its own way, and they
// write numbers below 0.0001, where one writes an exponent, and of 15 whole digits or more, in
// different ways: nothing for those.
std::optional<std::string> numberInText(double number);

// Whether the two texts are the same to the programs, which ignore the case of letters. Nothing
// where they may differ: two texts beyond ASCII, whose case each program changes in its own way.
std::optional<bool> sameText(const std::string& a, const std::string& b);

// The order of two texts where the programs agree on it: letters, without case, and digits.
std::optional<int> textOrder(const std::string& a, const std::string& b);

// The order of two numbers at the 15 digits that a sheet shows.
int shownOrder(double a, double b);

// The order of two numbers where the programs agree on it. One takes them as equal at 15
// significant digits; LibreOffice within a relative tolerance of 2^-48, but two whole numbers only
// when they are the same. Nothing where the two would answer differently, or where the numbers lie
// so near that tolerance that it may answer either way.
std::optional<int> numberOrder(double a, double b);

// The order of a cell's number against one that it is matched with, as COUNTIF and the lookups
// match: Gnumeric matches only the same number, LibreOffice one all but equal, so numbers that
// differ by a little are not matched here.
std::optional<int> matchedOrder(double a, double b);

// The number of a text of digits alone, with a minus sign or not, of at most 15 digits.
std::optional<double> digitsNumber(const std::string& text);

// A number, or an error to pass on. The programs agree on a text of digits alone, such as the
// number that MID cuts from a pin's name; they differ on other texts that may be numbers, with
// a fraction, an exponent or spaces, which depend on the language of the system.
Coerced<double> toNumber(Evaluator& e, const Value& value);

// A text, or an error to pass on. The spreadsheet programs agree on how a number reads inside a
// text only where it reads without an exponent.
Coerced<std::string> toText(Evaluator& e, const Value& value);

// The & of two values.
Outcome concatenate(Evaluator& e, const Value& left, const Value& right);

// +, -, *, / or ^ of two values.
Outcome arithmetic(Evaluator& e, BinaryOperator op, const Value& left, const Value& right);

// Numbers come before texts, and booleans after both; an empty cell is 0 to a number, an
// empty text to a text and FALSE to a boolean.
Outcome compare(Evaluator& e, BinaryOperator op, const Value& left, const Value& right);

// The order of two values as the programs compare them: -1, 0 or 1; where only equality is
// asked, any other number for unequal. Numbers that are `matched`, as by COUNTIF and the lookups,
// only where they are the same or far apart.
std::optional<int> orderOf(Evaluator& e, const Value& left, const Value& right, bool equality,
                           bool matched = false);

// A condition: a number, which is true unless 0, or a boolean.
Coerced<bool> condition(Evaluator& e, const Expression& argument);
Coerced<bool> conditionOf(Evaluator& e, const Value& value);

// A whole number of an argument, such as a column, cut toward zero.
Coerced<double> wholeNumber(Evaluator& e, const Expression& argument);

// An argument that is a reference gives its cells; any other, its value alone.
std::optional<AreaReference> areaOf(const Expression& argument);

}  // namespace vorpin::formula
