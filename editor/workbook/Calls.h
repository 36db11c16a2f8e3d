#pragma once

// The functions of the table that are worked out here, by family; each family has a file of its
// own. Each takes the call's arguments, whose count the table has checked, and gives nothing, with
// the reason in the evaluator, where it does not work the call out.

#include <vector>

#include "editor/workbook/Evaluator.h"

namespace vorpin::formula {

// Logical functions ------------------------------------------------------------------------------

// Only the branch that is taken is worked out, as the programs do.
Outcome ifThen(Evaluator& e, const std::vector<Expression>& arguments);

// Only the branch that is chosen is worked out.
Outcome choose(Evaluator& e, const std::vector<Expression>& arguments);

// AND, or OR unless `all`. In the cells of a reference, only numbers and booleans count; a value
// given directly counts as a number.
Outcome logical(Evaluator& e, bool all, const std::vector<Expression>& arguments);

// NOT.
Outcome negation(Evaluator& e, const Expression& argument);

// ISNA, ISERROR or ISERR of one value.
Outcome isError(Evaluator& e, int number, const Expression& argument);

// The value, or the second where it is an error. The programs differ on an empty cell: one shows
// 0, another an empty cell.
Outcome ifError(Evaluator& e, const std::vector<Expression>& arguments);

// Number functions -------------------------------------------------------------------------------

// A cell that holds TRUE or FALSE counts to one program and not to the other.
Outcome sum(Evaluator& e, const std::vector<Expression>& arguments);

// MAX, or MIN unless `largest`, of numbers; in the cells of a reference texts and empty cells do
// not count, and of nothing to count it is 0. The programs take TRUE or FALSE, texts given
// directly and arguments left out each in its own way.
Outcome extreme(Evaluator& e, bool largest, const std::vector<Expression>& arguments);

// ABS, SIGN, INT, ROUND, MOD, FLOOR or CEILING of the values; nothing, with no reason, for
// another function.
Outcome numberFunction(Evaluator& e, int number, const std::vector<Value>& values);

// Criteria ---------------------------------------------------------------------------------------

// A criterion is a number, or a text that may start with a comparison ("<=", ">=", "<>", "<",
// ">" or "="), followed by a number or a text, which "=" and "<>" match with wildcards. The
// programs differ on cells that hold TRUE or FALSE, texts that look like numbers, numbers that
// a wildcard matches (one matches their digits), and empty texts where an empty criterion
// asks for empty cells.
Outcome countIf(Evaluator& e, const std::vector<Expression>& arguments);

// Lookups ----------------------------------------------------------------------------------------

// VLOOKUP, or HLOOKUP unless `vertical`.
Outcome lookup(Evaluator& e, bool vertical, const std::vector<Expression>& arguments);

// MATCH.
Outcome match(Evaluator& e, const std::vector<Expression>& arguments);

// INDEX of one area.
Outcome index(Evaluator& e, const std::vector<Expression>& arguments);

// ROW, or COLUMN unless `row`, of the formula's own cell or of a reference. Of an area of more
// than one row or column, LibreOffice gives the first, and a newer Excel all of them.
Outcome rowOrColumn(Evaluator& e, bool row, const std::vector<Expression>& arguments);

// Text functions ---------------------------------------------------------------------------------

// T, or N unless `textOnly`.
Outcome textOrNumberOf(Evaluator& e, bool textOnly, const Value& value);

// CONCATENATE, LOWER, UPPER, TRIM, LEN, LEFT, RIGHT or MID of the values.
Outcome textFunction(Evaluator& e, int number, const std::vector<Value>& values);

}  // namespace vorpin::formula
