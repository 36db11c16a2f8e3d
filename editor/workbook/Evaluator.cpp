// Works formulas out as Excel and LibreOffice do when they open a workbook, as far as the two
// agree. Where they differ, or where a step is not known here, the formula is not worked out, and
// the reason is kept for the cause that the import gives.

#include "editor/workbook/Evaluator.h"

#include <algorithm>
#include <cmath>

#include "editor/workbook/Calls.h"
#include "editor/workbook/Coercion.h"

namespace vorpin::formula {

namespace {

// Functions whose arguments are arrays, which are not worked out here.
bool takesArrays(std::string_view function) {
    // The match is exact, so these must be spelled as FunctionInfo::name spells them, since that
    // is what refusesCall passes in.
    constexpr std::string_view kArrays[] = {"SUMPRODUCT", "SUMXMY2", "SUMX2MY2", "SUMX2PY2",
                                            "MMULT"};
    return std::find(std::begin(kArrays), std::end(kArrays), function) != std::end(kArrays);
}

}  // namespace

// Only the outermost call prepares. While a formula is being evaluated m_depth is above 0, so the
// calls that cellValue makes go straight to workOutCell, which mostly finds the value that prepare
// has left in m_done.
Outcome Evaluator::workOut(int sheet, Place place, Refusal* refusal) {
    if (m_depth == 0)
        prepare({sheet, place.first, place.second});
    return workOutCell(sheet, place, refusal);
}

// Works out each formula that the cell's formula needs, through any chain of references, by a
// work list of its own: a formula after those that it refers to. One that refers back to a formula
// on the list is left to the evaluation, which finds the cycle.
void Evaluator::prepare(const Key& start) {
    // A formula on the list, the formula cells that it waits for, and the index of the next of
    // them to look at. The list takes the place of the call stack in a depth-first walk.
    struct Step {
        Key key;
        std::vector<Key> needs;
        size_t next = 0;
    };
    std::vector<Step> list;
    // The keys that are on the list at this moment, as each is erased when it is popped. A key
    // that can't be inserted therefore closes a cycle.
    std::set<Key> listed{start};
    list.push_back({start, needsOf(start)});
    while (!list.empty()) {
        Step& last = list.back();
        if (last.next < last.needs.size()) {
            // Copied, because push_back may move the elements of the list and leave `last`
            // dangling. The loop takes a new reference after each push.
            const Key need = last.needs[last.next++];
            // With A1 as =B1 and B1 as =A1, B1 is listed after A1, and its need of A1 is skipped
            // here. B1 is then popped and evaluated, which recurses into A1 and back to B1, where
            // m_busy shows the cycle.
            if (!m_done.contains(need) && listed.insert(need).second)
                list.push_back({need, needsOf(need)});
            continue;
        }
        // Copied before pop_back destroys the element that `last` refers to.
        const Key key = last.key;
        list.pop_back();
        listed.erase(key);
        // The start is left to workOut, which works it out next and passes on its refusal.
        if (key != start)
            workOutCell(std::get<0>(key), {std::get<1>(key), std::get<2>(key)});
    }
}

// The formula cells that a cell's formula refers to, directly or through an area, and whose values
// it would take worked out; none once the work is spent.
std::vector<Evaluator::Key> Evaluator::needsOf(const Key& key) {
    const auto& [sheet, row, column] = key;
    std::vector<Key> needs;
    // The key must be that of a formula cell. Those that `need` adds are, as it looks them up
    // first.
    const FormulaCell& formula = m_book.sheets[sheet].formulas.at({row, column});
    if (!formula.expression)
        return needs;
    const auto need = [&](int on, Place place) {
        const auto& formulas = m_book.sheets[on].formulas;
        const auto found = formulas.find(place);
        if (found == formulas.end())
            return;
        // The same condition as in cellValue, and the two must stay in step. A formula that is
        // listed here but read from its saved result there costs work for nothing, and one that is
        // missing here is worked out by recursion, which counts towards the depth limit.
        const bool saved =
            m_use == Use::SavedFirst && found->second.saved && !m_volatiles.reaches(on, place);
        if (!saved && !m_done.contains({on, place.first, place.second}))
            needs.emplace_back(on, place.first, place.second);
    };
    // A reference to a sheet that is not there needs no cell: evaluating it gives the reference
    // error.
    const auto onBook = [&](int on) { return on >= 0 && on < std::ssize(m_book.sheets); };
    forEachStep(*formula.expression, [&](const Expression::Node& node) {
        // Taken from m_work directly, so that no reason is set in m_refusal while only looking for
        // references.
        if (!m_work.spend())
            return;
        if (const auto* cell = std::get_if<CellReference>(&node); cell && onBook(cell->sheet)) {
            need(cell->sheet, {cell->row, cell->column});
        } else if (const auto* area = std::get_if<AreaReference>(&node);
                   area && onBook(area->sheet)) {
            forEachIn(
                m_book.sheets[area->sheet].formulas, *area, [&] { return m_work.spend(); },
                [&](const auto& found) {
                    need(area->sheet, found.first);
                    return true;
                });
        }
    });
    return needs;
}

Outcome Evaluator::workOutCell(int sheet, Place place, Refusal* refusal) {
    const Key key{sheet, place.first, place.second};
    // Refusals are kept like values, so a formula that was refused is not tried again, and whoever
    // asks later gets the same reason.
    if (const auto done = m_done.find(key); done != m_done.end()) {
        if (refusal)
            *refusal = done->second.refusal;
        return done->second.value;
    }
    const FormulaCell& formula = m_book.sheets[sheet].formulas.at(place);
    Done result;
    if (!formula.expression) {
        result.refusal = {"is in a form that the import does not read"};
    } else if (!m_busy.insert(key).second) {
        // LibreOffice shows an error, Excel 0.
        result.refusal = {"refers to its own cell, through other cells or not",
                          Refusal::Kind::ProgramsDiffer};
    } else {
        // Evaluation may come back here for another cell, so the state of the formula that refers
        // to this one is put aside. The reason has to start empty, because fail keeps the first
        // one that it is given.
        const Refusal outer = std::exchange(m_refusal, {});
        const int outerSheet = std::exchange(m_sheet, sheet);
        const Place outerPlace = std::exchange(m_place, place);
        result.value = evaluate(*formula.expression);
        if (result.value)
            result.value = final(*result.value);
        // A value clears any reason that was set on the way. Otherwise the reason moves into the
        // result and the outer one is put back, so that the referring formula can word its own in
        // refuseFormulaCell.
        result.refusal = result.value ? Refusal{} : std::exchange(m_refusal, outer);
        m_refusal = outer;
        m_sheet = outerSheet;
        m_place = outerPlace;
        // The key is busy only while its expression is evaluated. Left in the set, it would make a
        // later visit look like a cycle.
        m_busy.erase(key);
    }
    if (refusal)
        *refusal = result.refusal;
    // emplace keeps an entry that is already there. In a cycle the inner visit to this cell has
    // stored its refusal first, and the value of that entry is the one returned.
    return m_done.emplace(key, std::move(result)).first->second.value;
}

// The value that a cell shows: an area gives no value of its own.
Outcome Evaluator::final(const Value& value) {
    // Areas are refused only here, at the end of a formula. Within it they stay values, so that
    // functions can take them as arguments.
    if (std::holds_alternative<AreaReference>(value))
        return differ("gives an area of cells, which each program shows in its own way");
    // An infinity or NaN left by the steps becomes an error value, so the numbers kept in m_done
    // are finite.
    if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number))
        return ErrorValue::Number;
    return value;
}

std::nullopt_t Evaluator::fail(std::string reason, Refusal::Kind kind) {
    // The step that fails first is the most specific. Callers may fail again on the way out with a
    // more general reason, which then changes nothing.
    if (m_refusal.reason.empty())
        m_refusal = {std::move(reason), kind};
    return std::nullopt;
}

std::nullopt_t Evaluator::differ(std::string reason) {
    return fail(std::move(reason), Refusal::Kind::ProgramsDiffer);
}

std::nullopt_t Evaluator::fail(const char* reason, Refusal::Kind kind) {
    // The explicit string selects the other overload. Passing `reason` as it is would call this
    // function again without end.
    return fail(std::string(reason), kind);
}

std::nullopt_t Evaluator::differ(const char* reason) {
    return fail(std::string(reason), Refusal::Kind::ProgramsDiffer);
}

std::nullopt_t Evaluator::newValueEachTime(const std::string& function) {
    return fail(function + ", which gives a new value whenever the sheet is recalculated",
                Refusal::Kind::Volatile);
}

bool Evaluator::spend(size_t steps) {
    if (!m_work.spend(steps)) {
        fail("needs more work than the import gives the formulas of a workbook");
        return false;
    }
    return true;
}

Outcome Evaluator::text(std::string characters) {
    if (!fits(characters.size()))
        return std::nullopt;
    return characters;
}

bool Evaluator::fits(size_t textSize) {
    constexpr size_t kMaxText = 3 * 32767;  // The most characters of a cell, in UTF-8.
    if (textSize > kMaxText) {
        fail("gives a text longer than a cell holds");
        return false;
    }
    // Compared before subtracting, as m_textLeft is unsigned and would wrap round to a huge
    // budget.
    if (textSize > m_textLeft) {
        fail("makes more text than the import gives the formulas of a workbook");
        return false;
    }
    m_textLeft -= textSize;
    // Text also costs work, a step for each 64 bytes and one more: 200 bytes cost 200 / 64 + 1 = 4
    // steps.
    return spend(textSize / 64 + 1);
}

Outcome Evaluator::evaluate(const Expression& expression) {
    constexpr int kMaxDepth = 200;
    if (!spend())
        return std::nullopt;
    // workOutCell does not reset m_depth, so this limit covers the steps of a formula together
    // with those of the cells that it recurses into. Both early returns come before the increment,
    // which keeps the count balanced.
    if (m_depth >= kMaxDepth)
        return fail("is nested too deeply, through its own steps and the cells it refers to");
    ++m_depth;
    // The type of the node selects the overload of step. Those for operators and calls evaluate
    // their operands through this function again.
    Outcome result =
        std::visit([&](const auto& node) { return step(node, expression); }, expression.node);
    --m_depth;
    return result;
}

Outcome Evaluator::step(double number, const Expression&) {
    if (!std::isfinite(number))
        return fail("holds a number that no sheet shows");
    return number;
}

// LibreOffice reads no error value written in an .xls formula but #N/A: it shows Err:520.
Outcome Evaluator::step(ErrorValue error, const Expression&) {
    if (m_book.format == FileFormat::Xls && error != ErrorValue::NotAvailable)
        return differ(
            "uses an error value written in the formula, which LibreOffice does not "
            "read from an .xls file");
    return error;
}

Outcome Evaluator::step(const Unknown& unknown, const Expression&) {
    // Tested first, so that a step that is both volatile and read differently is reported as
    // volatile.
    if (unknown.isVolatile)
        return newValueEachTime("uses " + unknown.what);
    if (unknown.readDifferently)
        return differ("uses " + unknown.what);
    return fail("uses " + unknown.what + ", which the import does not work out");
}

Outcome Evaluator::step(const AreaReference& area, const Expression&) {
    // An error value, not a refusal: the formula goes on with it.
    if (area.sheet < 0 || area.sheet >= std::ssize(m_book.sheets))
        return ErrorValue::Reference;
    return area;
}

Outcome Evaluator::step(const Unary& unary, const Expression& expression) {
    if (expression.operands.size() != 1)
        return fail("is in a form that the import does not read");
    Outcome operand = evaluate(expression.operands[0]);
    // A plus leaves other values as they are, so a text stays a text. Only a blank changes, to the
    // kind of empty value that records that it was passed on.
    if (operand && unary.op == UnaryOperator::Plus && std::holds_alternative<Blank>(*operand))
        return PassedEmpty{};
    if (!operand || unary.op == UnaryOperator::Plus)
        return operand;
    const auto number = toNumber(*this, *operand);
    // Past this point the coerced value is known to hold a number, so std::get can't throw.
    if (const auto stop = stopAt(number))
        return *stop;
    const double x = std::get<double>(*number);
    // The remaining operator is percent: 50% gives 50 / 100 = 0.5.
    return unary.op == UnaryOperator::Minus ? -x : x / 100;
}

Outcome Evaluator::step(const Binary& binary, const Expression& expression) {
    if (expression.operands.size() != 2)
        return fail("is in a form that the import does not read");
    const Outcome left = evaluate(expression.operands[0]);
    // A refusal on the left leaves the right side unevaluated. An error value on the left does
    // not: the right side is still evaluated, and its refusal refuses the whole step.
    const Outcome right = left ? evaluate(expression.operands[1]) : std::nullopt;
    if (!left || !right)
        return std::nullopt;
    switch (binary.op) {
    case BinaryOperator::Concatenate:
        return concatenate(*this, *left, *right);
    case BinaryOperator::Less:
    case BinaryOperator::LessOrEqual:
    case BinaryOperator::Equal:
    case BinaryOperator::GreaterOrEqual:
    case BinaryOperator::Greater:
    case BinaryOperator::NotEqual:
        return compare(*this, binary.op, *left, *right);
    default:
        return arithmetic(*this, binary.op, *left, *right);
    }
}

Outcome Evaluator::step(const Call& call, const Expression& expression) {
    const FunctionInfo* info = functionInfo(call.function);
    // This also returns true for a null `info`, which is why it can be dereferenced below. It
    // checks the number of arguments too, on which function() relies where it indexes them.
    if (refusesCall(info, expression))
        return std::nullopt;
    Outcome result = function(call.function, expression.operands);
    // A function may give nothing without saying why, and this general reason then stands in, so
    // that a refused call has one.
    if (!result && m_refusal.reason.empty())
        notWorkedOut(*info);
    return result;
}

// The texts of refusals are made out of line, here and in cellValue, so that the frames of the
// recursion through steps and cells stay small.
bool Evaluator::refusesCall(const FunctionInfo* info, const Expression& expression) {
    if (!info) {
        fail("calls a function that the import does not know");
        return true;
    }
    const std::string name(info->name);
    const int count = static_cast<int>(expression.operands.size());
    // The order decides which reason is given: a volatile function is reported as volatile even
    // where its number of arguments is wrong.
    if (info->isVolatile)
        newValueEachTime("calls " + name);
    else if (count < info->fewestArguments || count > info->mostArguments)
        fail("calls " + name + " with a number of arguments that it does not take");
    // Their areas are arrays, which the programs take element by element, alike; but a volatile
    // step among them still says so.
    else if (takesArrays(name) && !m_volatiles.within(expression))
        notWorkedOut(*info);
    else
        return false;
    return true;
}

void Evaluator::notWorkedOut(const FunctionInfo& info) {
    fail("calls " + std::string(info.name) + ", which the import does not work out");
}

Outcome Evaluator::cellValue(int sheet, Place place) {
    if (sheet < 0 || sheet >= std::ssize(m_book.sheets))
        return ErrorValue::Reference;
    const Sheet& on = m_book.sheets[sheet];
    if (const auto formula = on.formulas.find(place); formula != on.formulas.end()) {
        // A saved result is passed over where a volatile function reaches the cell, and the
        // formula is worked out instead.
        if (m_use == Use::SavedFirst && formula->second.saved && !m_volatiles.reaches(sheet, place))
            return fromCell(*formula->second.saved, sheet, place);
        Refusal refusal;
        Outcome value = workOut(sheet, place, &refusal);
        // With B1 empty and A1 as =B1, A1 itself works out to a blank, but a formula that refers
        // to A1 is refused here.
        if (!value || std::holds_alternative<Blank>(*value) ||
            std::holds_alternative<PassedEmpty>(*value))
            return refuseFormulaCell(sheet, place, value.has_value(), refusal);
        return value;
    }
    const Worksheet::Value* value = on.cells.find(place.first, place.second);
    if (!value)
        return Blank{};
    return fromCell(*value, sheet, place);
}

std::nullopt_t Evaluator::refuseFormulaCell(int sheet, Place place, bool isEmpty,
                                            const Refusal& refusal) {
    const std::string& reason = refusal.reason;
    // It shows 0, but one program passes on an empty cell.
    if (isEmpty)
        return differ("uses " + placeName(sheet, place) +
                      ", whose formula gives an empty cell, which the programs pass on in "
                      "different ways");
    // Only the first link of a chain is named. If A1 calls an unknown function, B1 as =A1 gets
    // "uses A1, whose formula calls a function that the import does not know", and C1 as =B1 gets
    // that same text, since it already starts with "uses ". The kind is passed on in both cases.
    return fail(reason.starts_with("uses ") || reason.starts_with("refers to its own")
                    ? reason
                    : "uses " + placeName(sheet, place) + ", whose formula " + reason,
                refusal.kind);
}

Outcome Evaluator::fromCell(const Worksheet::Value& value, int sheet, Place place) {
    // A number that is not finite matches none of the cases below and ends in the refusal at the
    // end.
    if (const auto* number = std::get_if<double>(&value); number && std::isfinite(*number))
        return *number;
    // A copy of a cell's text counts as a text that is made.
    if (const auto* characters = std::get_if<Text>(&value))
        return fits(characters->size()) ? Outcome(characters->str()) : std::nullopt;
    if (const auto* boolean = std::get_if<Worksheet::Boolean>(&value))
        return boolean->value;
    // `error` is null for other kinds of value. shownError is then empty too, so error->kind is
    // read only where there is an error.
    const auto* error = std::get_if<Worksheet::Error>(&value);
    if (const auto shownError = error ? errorValueOf(error->shown) : std::nullopt;
        shownError && error->kind == Worksheet::Error::Kind::Shown)
        return *shownError;
    return fail("uses " + placeName(sheet, place) + ", whose value the import cannot read");
}

std::string Evaluator::placeName(int sheet, Place place) const {
    // The sheet is named only where it is not that of the formula being worked out, as in
    // Sheet2!B3.
    const std::string cell = cellName(place.first, place.second);
    return sheet == m_sheet ? cell : m_book.sheets[sheet].name + "!" + cell;
}

std::optional<std::vector<std::pair<Place, Value>>> Evaluator::cellsOf(const AreaReference& area) {
    if (area.sheet < 0 || area.sheet >= std::ssize(m_book.sheets))
        return std::vector<std::pair<Place, Value>>{};
    const Sheet& sheet = m_book.sheets[area.sheet];
    // Formulas and stored cells are kept apart, so this collects the places of the formulas first
    // and then merges them with the cells by place. Both must come in ascending order, for the
    // merge and for the binary search.
    std::vector<Place> formulas;
    const auto step = [&] { return spend(); };
    if (!forEachIn(sheet.formulas, area, step, [&](const auto& formula) {
            formulas.push_back(formula.first);
            return true;
        }))
        return std::nullopt;
    std::vector<std::pair<Place, Value>> values;
    auto nextFormula = formulas.begin();
    // Formula cells, in their order among the others, give what they work out to.
    const auto formulasUpTo = [&](std::optional<Place> place) {
        // With values in A1 and A3 and formulas in A2 and A4, nothing is due at A1, A2 is worked
        // out just before A3 is added, and the final call without a place works out A4.
        for (; nextFormula != formulas.end() && (!place || *nextFormula <= *place); ++nextFormula) {
            Outcome value = cellValue(area.sheet, *nextFormula);
            if (!value)
                return false;
            values.emplace_back(*nextFormula, std::move(*value));
        }
        return true;
    };
    bool sound = true;
    const bool whole = forEachIn(sheet.cells.cells(), area, step, [&](const auto& cell) {
        // A formula cell may have a stored value as well. formulasUpTo has already added what it
        // works out to, so adding the stored one would count the cell twice.
        const bool isFormula = std::binary_search(formulas.begin(), formulas.end(), cell.first);
        sound = formulasUpTo(cell.first);
        if (sound && !isFormula) {
            Outcome value = fromCell(cell.second, area.sheet, cell.first);
            sound = value.has_value();
            if (sound)
                values.emplace_back(cell.first, std::move(*value));
        }
        // False ends the walk early. The reason has been set by then, by cellValue or fromCell.
        return sound;
    });
    // The last call adds the formulas that come after the last stored cell, or all of them where
    // the area has no stored cells.
    if (!whole || !sound || !formulasUpTo(std::nullopt))
        return std::nullopt;
    return values;
}

Outcome Evaluator::function(int number, const Arguments& arguments) {
    // The functions in this switch that take arguments get them as unevaluated expressions, and
    // decide themselves which to evaluate and how, as IF must for its branches.
    switch (number) {
    case kIf:
        return ifThen(*this, arguments);
    case kChoose:
        return choose(*this, arguments);
    case kTrue:
        return true;
    case kFalse:
        return false;
    case kAnd:
    case kOr:
        return logical(*this, number == kAnd, arguments);
    case kNot:
        return negation(*this, arguments[0]);
    case kSum:
        return sum(*this, arguments);
    case kCountIf:
        return countIf(*this, arguments);
    case kVerticalLookup:
    case kHorizontalLookup:
        return lookup(*this, number == kVerticalLookup, arguments);
    case kMatch:
        return match(*this, arguments);
    case kIndex:
        return index(*this, arguments);
    case kIsNotAvailable:
    case kIsError:
    case kIsErrorButNotAvailable:
        return isError(*this, number, arguments[0]);
    case kIfError:
        return ifError(*this, arguments);
    case kRow:
    case kColumn:
        return rowOrColumn(*this, number == kRow, arguments);
    case kMax:
    case kMin:
        return extreme(*this, number == kMax, arguments);
    default:
        break;
    }
    // The other functions need all their arguments, which are evaluated from left to right up to
    // the first refusal. An error value among them does not stop this and reaches the function.
    std::vector<Value> values;
    for (const Expression& argument : arguments) {
        Outcome value = evaluate(argument);
        if (!value)
            return std::nullopt;
        values.push_back(std::move(*value));
    }
    if (number == kTextOf || number == kNumberOf)
        return textOrNumberOf(*this, number == kTextOf, values[0]);
    if (number == kConcatenateAll || number == kLower || number == kUpper || number == kTrim ||
        number == kLength || number == kLeft || number == kRight || number == kMid)
        return textFunction(*this, number, values);
    // Any number not handled above ends up here. Where this gives nothing and no reason, the step
    // for calls adds one.
    return numberFunction(*this, number, values);
}

}  // namespace vorpin::formula
