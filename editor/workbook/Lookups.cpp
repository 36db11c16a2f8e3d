// VLOOKUP, HLOOKUP, MATCH, INDEX, ROW and COLUMN.

#include <cmath>

#include "editor/workbook/Calls.h"
#include "editor/workbook/Coercion.h"
#include "editor/workbook/Criteria.h"
#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::formula {
namespace {

// A value to look up: a number or a text, which an exact lookup matches with wildcards.
Coerced<Value> lookedUp(Evaluator& e, const Expression& argument) {
    const Outcome value = e.evaluate(argument);
    if (!value)
        return std::nullopt;
    // An error leaves as the ErrorValue of the result, not wrapped in a Value, which is how
    // lookupOf tells it from a key.
    if (const auto* error = std::get_if<ErrorValue>(&*value))
        return *error;
    if (std::holds_alternative<double>(*value))
        return *value;
    if (std::holds_alternative<std::string>(*value))
        return *value;
    // Booleans, empty cells and whatever else is left stop here, so position and sameKey can count
    // on a key that is a number or a text.
    return e.differ("looks up a value that the programs look up in different ways");
}

// Whether a cell holds a text that the pattern of the value looked up matches.
std::optional<bool> matchesKey(Evaluator& e, const Wildcards& pattern, const Value& value) {
    // These must go first: what is not a text is read as a number below, and std::get would throw
    // for them. Empty cells do not come here, as position passes over them.
    if (std::holds_alternative<ErrorValue>(value) || std::holds_alternative<bool>(value))
        return e.differ(
            "looks up among errors or booleans, which the programs pass in different "
            "ways");
    const std::string* characters = std::get_if<std::string>(&value);
    // A number is tried by its text too, so that a doubtful match is noticed: "1*" against 12
    // matches the digits and stops below, while "2*" against 12 is plainly no match.
    const std::string digits = characters ? std::string() : numberText(std::get<double>(value));
    const std::string& candidate = characters ? *characters : digits;
    if (!isAscii(candidate))
        return e.differ("looks up texts that the programs compare in different ways");
    // Paid by the length of the candidate before the matching starts; where it is refused, the
    // whole lookup ends without a result.
    if (!e.spend(pattern.cost(candidate.size())))
        return std::nullopt;
    const bool matched = pattern.matches(candidate);
    if (matched && !characters)
        return e.differ(
            "matches a number by a text with wildcards, which the programs do in "
            "different ways");
    return matched;
}

// Whether a cell holds the value looked up exactly.
std::optional<bool> sameKey(Evaluator& e, const Value& wanted, const Value& value) {
    if (std::holds_alternative<ErrorValue>(value) || std::holds_alternative<bool>(value))
        return e.differ(
            "looks up among errors or booleans, which the programs pass in different "
            "ways");
    // One is a number and the other a text. They count as different unless the text reads as a
    // number: "abc" against 12 is no match, but "12" against 12, either way round, stops the
    // lookup.
    if (wanted.index() != value.index()) {
        // LibreOffice finds a number by a text of its digits, Excel does not.
        const auto* characters = std::get_if<std::string>(&wanted);
        bool amongNumbers = std::holds_alternative<double>(value);
        // The key is the number here, so the text can only be the cell's, and the two change roles
        // for the test below.
        if (!characters) {
            characters = std::get_if<std::string>(&value);
            amongNumbers = std::holds_alternative<double>(wanted);
        }
        if (characters && amongNumbers && parseNumber(*characters))
            return e.differ(
                "looks up a text of digits among numbers, or a number among such "
                "texts, which the programs match in different ways");
        return false;
    }
    if (const auto* number = std::get_if<double>(&wanted)) {
        // An empty order means doubt and is not the same as 0, which is a match.
        const auto order = matchedOrder(*number, std::get<double>(value));
        if (!order)
            return e.differ(
                "looks up a number all but equal to a cell's, which the programs match in "
                "different ways");
        return *order == 0;
    }
    const auto same = sameText(std::get<std::string>(wanted), std::get<std::string>(value));
    // This asks whether there is an answer, not what it is: texts that plainly differ give false
    // and go on to the return below.
    if (!same)
        return e.differ("looks up texts that the programs compare in different ways");
    return *same;
}

// The position in the line of cells of the value looked up, from 0; nothing inside where it
// is not found. `order` 0 for an exact match, 1 for the largest not above it in ascending
// cells, -1 for the smallest not below it in descending ones. The programs search sorted cells
// by halves, and differ where they are not sorted, so those are looked up only where they are
// sorted indeed, with empty cells only after the others.
std::optional<std::optional<int>> position(Evaluator& e, const Value& wanted,
                                           const AreaReference& line, int order) {
    const auto cells = e.cellsOf(line);
    if (!cells)
        return std::nullopt;
    // A single cell counts as a column, which gives offset 0 either way.
    const bool byRow = line.firstRow == line.lastRow && line.firstColumn != line.lastColumn;
    std::optional<Wildcards> pattern;
    // The pattern stays empty for a number or a text without wildcards, and the cells are then
    // compared by sameKey. Wildcards in a sorted lookup, or a pattern that cannot be made, stop
    // the lookup.
    if (const auto* characters = std::get_if<std::string>(&wanted);
        characters && hasWildcard(*characters)) {
        pattern = Wildcards::of(*characters);
        if (order != 0 || !pattern)
            return e.differ("looks up a value that the programs look up in different ways");
    }
    std::optional<int> found;
    // Counts the cells with a value in a sorted lookup. As each must lie at the next offset, a gap
    // shows: with values at offsets 0, 1 and 3, the third is expected at 2 and stops the lookup.
    // Empty cells at the end do no harm, since they are skipped before the count.
    int next = 0;
    const Value* last = nullptr;
    for (const auto& [place, value] : *cells) {
        const int offset = byRow ? place.second - line.firstColumn : place.first - line.firstRow;
        if (std::holds_alternative<Blank>(value))
            continue;
        if (order == 0) {
            const auto same = pattern ? matchesKey(e, *pattern, value) : sameKey(e, wanted, value);
            if (!same)
                return std::nullopt;
            // The first match ends the search, so errors or booleans after it do not matter, while
            // one before it stops the lookup.
            if (*same)
                return std::optional<std::optional<int>>(std::in_place, offset);
            continue;
        }
        const char* const unsorted =
            "looks up in cells that are not sorted as the programs search them";
        if (value.index() != wanted.index() || offset != next++)
            return e.differ(unsorted);
        if (last) {
            const auto step = orderOf(e, *last, value, false, true);
            if (!step)
                return std::nullopt;
            // Ascending cells need -1 from each to the next, descending ones 1. Equal neighbours
            // give 0 and are refused too, so the position found does not depend on which of
            // several equal cells a search by halves meets.
            if (*step != -order)
                return e.differ(unsorted);
        }
        const auto against = orderOf(e, value, wanted, false, true);
        if (!against)
            return std::nullopt;
        // The last cell that qualifies stays: for 25 in 10, 20, 30 the orders are -1, -1 and 1, so
        // the offset found is 1. The loop goes on past it because the remaining cells must be seen
        // to be sorted as well.
        if (*against == 0 || *against == -order)
            found = offset;
        last = &value;
    }
    // The outer optional is filled even where `found` is empty: that is the answer "not found",
    // which callers turn into #N/A, whereas an empty outer one means that there is no answer.
    return std::optional<std::optional<int>>(std::in_place, found);
}

using Lookup = std::pair<Value, AreaReference>;

// The value looked up and the cells that it is looked up in, of the first two arguments.
Coerced<Lookup> lookupOf(Evaluator& e, const std::vector<Expression>& arguments) {
    const auto wanted = lookedUp(e, arguments[0]);
    const auto cells = areaOf(arguments[1]);
    // Cells that are missing count before an error in the key: with both, the call fails rather
    // than passing the error on.
    if (!wanted || !cells)
        return cells ? std::nullopt : e.fail("looks up in something other than cells");
    if (const auto* error = std::get_if<ErrorValue>(&*wanted))
        return *error;
    return Lookup(std::get<Value>(*wanted), *cells);
}

// LibreOffice goes by the sign of a type of MATCH, Gnumeric cuts it toward zero, and they read a
// text in different ways; so only a whole number, or an empty cell, is taken.
Coerced<double> matchType(Evaluator& e, const Expression& argument) {
    // This is an argument left empty after its comma. A call of just two arguments does not come
    // here, as match then takes 1 by itself.
    if (std::holds_alternative<Missing>(argument.node))
        return e.differ("leaves out the type of MATCH, which the programs read in different ways");
    const Outcome value = e.evaluate(argument);
    if (!value)
        return std::nullopt;
    if (const auto* error = std::get_if<ErrorValue>(&*value))
        return *error;
    if (std::holds_alternative<Blank>(*value))
        return 0.0;
    const auto* number = std::get_if<double>(&*value);
    if (!number)
        return e.differ(
            "looks up by a type of MATCH that is no number, which the programs read in "
            "different ways");
    if (std::trunc(*number) != *number)
        return e.differ(
            "looks up by a type of MATCH that is no whole number, which the programs read in "
            "different ways");
    return *number;
}

// One program gives the error of the key, the other #N/A, however it is looked up; of #N/A each
// checks the other arguments in its own order.
Coerced<Lookup> lookupOfNoError(Evaluator& e, const std::vector<Expression>& arguments) {
    auto looked = lookupOf(e, arguments);
    if (looked && std::holds_alternative<ErrorValue>(*looked))
        return e.differ(
            "looks up an error, which the programs answer in different ways: one gives that "
            "error, the other #N/A or the error of another argument");
    return looked;
}

}  // namespace

// The arguments are judged in order, key and cells, column, then how to look up, and the first
// error among them is the result. Only then is the column held against the table, and only after
// that are the keys searched.
Outcome lookup(Evaluator& e, bool vertical, const std::vector<Expression>& arguments) {
    const auto looked = lookupOfNoError(e, arguments);
    if (const auto stop = stopAt(looked))
        return *stop;
    const auto& [wanted, table] = std::get<Lookup>(*looked);
    const auto column = wholeNumber(e, arguments[2]);
    if (const auto stop = stopAt(column))
        return *stop;
    bool sorted = true;
    if (arguments.size() == 4) {
        if (std::holds_alternative<Missing>(arguments[3].node))
            return e.differ(
                "leaves out how to look up, which the programs read in different "
                "ways");
        const Outcome how = e.evaluate(arguments[3]);
        // The pointer is null for an empty outcome as well as for a value that is no number, so
        // both pass this test and are dealt with below.
        if (const auto* number = how ? std::get_if<double>(&*how) : nullptr;
            number && std::trunc(*number) != *number)
            return e.differ(
                "looks up by a fraction for how to look up, which the programs read in different "
                "ways");
        if (!how)
            return std::nullopt;
        const auto truth = conditionOf(e, *how);
        if (const auto stop = stopAt(truth))
            return *stop;
        sorted = std::get<bool>(*truth);
    }
    // One less than the number of columns or rows: for three columns it is 2, so 3 is still taken
    // and 4 gives #REF!.
    const int width =
        vertical ? table.lastColumn - table.firstColumn : table.lastRow - table.firstRow;
    // Compared as a double, so that a huge number is turned away before the cast to int further
    // down, which could not hold it.
    const double at = std::get<double>(*column);
    if (at < 1)
        return ErrorValue::Value;
    if (at > width + 1)
        return ErrorValue::Reference;
    // The keys are the first column of the table, or its first row for HLOOKUP, which gives
    // position the single line that it needs.
    AreaReference keys = table;
    (vertical ? keys.lastColumn : keys.lastRow) = vertical ? keys.firstColumn : keys.firstRow;
    const auto found = position(e, wanted, keys, sorted ? 1 : 0);
    if (!found)
        return std::nullopt;
    if (!*found)
        return ErrorValue::NotAvailable;
    const int offset = static_cast<int>(at) - 1;
    // For B2:D5, column 3 and a key in B4, both offsets are 2; added to the first row and column,
    // 1 and 1 counted from 0, they lead to D4.
    Outcome value =
        vertical ? e.cellValue(table.sheet, {table.firstRow + **found, table.firstColumn + offset})
                 : e.cellValue(table.sheet, {table.firstRow + offset, table.firstColumn + **found});
    // An empty cell that is found goes on as PassedEmpty instead of Blank; INDEX, by contrast,
    // returns what cellValue gives unchanged.
    if (value && std::holds_alternative<Blank>(*value))
        return PassedEmpty{true};
    return value;
}

Outcome match(Evaluator& e, const std::vector<Expression>& arguments) {
    const auto looked = lookupOfNoError(e, arguments);
    if (const auto stop = stopAt(looked))
        return *stop;
    const auto& [wanted, line] = std::get<Lookup>(*looked);
    // Without a third argument the cells are taken as ascending.
    double order = 1;
    if (arguments.size() == 3) {
        const auto type = matchType(e, arguments[2]);
        if (const auto stop = stopAt(type))
            return *stop;
        order = std::get<double>(*type);
    }
    // Checked after the type, so an error there comes first, and before the search, since position
    // would give cells of one row in a wider area the same offset.
    if (line.firstRow != line.lastRow && line.firstColumn != line.lastColumn)
        return ErrorValue::NotAvailable;
    // Only the sign of the type counts: 2 searches as 1, and -3 as -1.
    const auto found = position(e, wanted, line, (order > 0) - (order < 0));
    if (!found)
        return std::nullopt;
    if (!*found)
        return ErrorValue::NotAvailable;
    return static_cast<double>(**found + 1);
}

Outcome index(Evaluator& e, const std::vector<Expression>& arguments) {
    const auto area = areaOf(arguments[0]);
    if (!area)
        return e.fail("takes INDEX of something other than cells");
    if (arguments.size() == 4)
        return e.fail("takes INDEX of one of several areas, which the import does not work out");
    // The row and then the column, counted from 1. An error in either is returned before any check
    // against the area.
    std::vector<double> at;
    for (size_t argument = 1; argument < arguments.size(); ++argument) {
        if (std::holds_alternative<Missing>(arguments[argument].node))
            return e.fail("leaves out a row or column of INDEX");
        const auto number = wholeNumber(e, arguments[argument]);
        if (const auto stop = stopAt(number))
            return *stop;
        at.push_back(std::get<double>(*number));
    }
    const int rows = area->lastRow - area->firstRow + 1;
    const int columns = area->lastColumn - area->firstColumn + 1;
    // One number goes along the only line there is: 3 in B2:E2 becomes row 1, column 3, and 3 in
    // B2:B5 becomes row 3, column 1.
    if (at.size() == 1) {
        if (rows == 1)
            at.insert(at.begin(), 1);
        else if (columns == 1)
            at.push_back(1);
        else
            return e.differ(
                "takes INDEX of an area by one number, which the programs read in "
                "different ways");
    }
    // Negative numbers come before zeros, so -1 with 0 gives #VALUE! and does not stop as a whole
    // row or column would.
    if (at[0] < 0 || at[1] < 0)
        return ErrorValue::Value;
    if (at[0] == 0 || at[1] == 0)
        return e.differ(
            "takes a whole row or column of INDEX where one value is wanted, which each program "
            "does in its own way");
    // Also keeps the casts below within the range of int, as both numbers are now between 1 and
    // the size of the area.
    if (at[0] > rows || at[1] > columns)
        return ErrorValue::Reference;
    return e.cellValue(area->sheet, {area->firstRow + static_cast<int>(at[0]) - 1,
                                     area->firstColumn + static_cast<int>(at[1]) - 1});
}

Outcome rowOrColumn(Evaluator& e, bool row, const std::vector<Expression>& arguments) {
    // Without an argument it is the place of the formula itself, which counts from 0 where the
    // sheet counts from 1.
    if (arguments.empty())
        return static_cast<double>((row ? e.place().first : e.place().second) + 1);
    const std::string name = row ? "ROW" : "COLUMN";
    const auto area = areaOf(arguments[0]);
    if (!area)
        return e.fail("takes " + name + " of something other than cells");
    // Only the direction asked for must be single: ROW of A3:D3 is 3, while COLUMN of it stops.
    if (row ? area->firstRow != area->lastRow : area->firstColumn != area->lastColumn)
        return e.differ("takes " + name + " of an area of more than one " +
                        (row ? "row" : "column") + ", which each program gives in its own way");
    // Taken from the bounds of the area alone; its cells are not read, so an error in them does
    // not matter.
    return static_cast<double>((row ? area->firstRow : area->firstColumn) + 1);
}

}  // namespace vorpin::formula
