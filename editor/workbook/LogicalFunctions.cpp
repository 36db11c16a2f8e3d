// IF, CHOOSE, AND, OR, NOT, ISNA, ISERROR and ISERR.

#include <cmath>

#include "editor/workbook/Calls.h"
#include "editor/workbook/Coercion.h"

namespace vorpin::formula {
namespace {

// An argument left out gives 0.
Outcome branch(Evaluator& e, const Expression& argument) {
    if (std::holds_alternative<Missing>(argument.node))
        return 0.0;
    return e.evaluate(argument);
}

}  // namespace

// Here an error is what the function asks about, so it is turned into TRUE or FALSE and not passed
// on. Only an argument that could not be worked out leaves the call without a result.
Outcome isError(Evaluator& e, int number, const Expression& argument) {
    const Outcome value = e.evaluate(argument);
    if (!value)
        return std::nullopt;
    if (std::holds_alternative<AreaReference>(*value))
        return e.differ(kAreaForOneValue);
    const auto* error = std::get_if<ErrorValue>(&*value);
    if (number == kIsError)
        return error != nullptr;
    const bool notAvailable = error && *error == ErrorValue::NotAvailable;
    // Any number other than the two named ones is handled as ISERR. For #DIV/0! ISERROR and ISERR
    // give TRUE and ISNA gives FALSE; for #N/A ISERROR and ISNA give TRUE and ISERR gives FALSE.
    return number == kIsNotAvailable ? notAvailable : error && !notAvailable;
}

// Only the branch taken is evaluated, so an error or an unknown part in the other one does not
// affect the result.
Outcome ifThen(Evaluator& e, const std::vector<Expression>& arguments) {
    const auto truth = condition(e, arguments[0]);
    if (const auto stop = stopAt(truth))
        return *stop;
    const size_t taken = std::get<bool>(*truth) ? 1 : 2;
    // IF(A1,5) with a false A1 takes index 2 of 2 arguments and gives FALSE. IF(A1,5,) does have a
    // third argument, a left-out one, and gives 0 through branch.
    if (taken >= arguments.size())
        return false;
    return branch(e, arguments[taken]);
}

Outcome choose(Evaluator& e, const std::vector<Expression>& arguments) {
    const Outcome chosen = e.evaluate(arguments[0]);
    if (!chosen)
        return std::nullopt;
    if (std::holds_alternative<std::string>(*chosen) || std::holds_alternative<bool>(*chosen) ||
        std::holds_alternative<PassedEmpty>(*chosen))
        return e.differ(
            "chooses by a text, TRUE or FALSE, which the programs read in different ways");
    const auto number = toNumber(e, *chosen);
    if (const auto stop = stopAt(number))
        return *stop;
    // Cuts off the fraction before the range is tested: 2.9 chooses the second value, and 0.9
    // becomes 0 and gives #VALUE!.
    const double at = std::trunc(std::get<double>(*number));
    // The index itself is arguments[0], so the choices have the indexes 1 to size - 1. The test
    // also has to precede the cast below, as a double out of the range of size_t must not be cast.
    if (at < 1 || at >= static_cast<double>(arguments.size()))
        return ErrorValue::Value;
    // Gnumeric takes an empty cell that CHOOSE gives for 0 in a text, as in TRIM(CHOOSE(1,A9)).
    Outcome chosenValue = branch(e, arguments[static_cast<size_t>(at)]);
    if (chosenValue && std::holds_alternative<Blank>(*chosenValue))
        return PassedEmpty{};
    return chosenValue;
}

Outcome logical(Evaluator& e, bool all, const std::vector<Expression>& arguments) {
    // Starts as TRUE for AND and FALSE for OR, the value that leaves the first operand's truth
    // unchanged.
    bool result = all;
    int counted = 0;
    for (const Expression& argument : arguments) {
        if (const auto area = areaOf(argument)) {
            const auto cells = e.cellsOf(*area);
            if (!cells)
                return std::nullopt;
            for (const auto& [place, value] : *cells) {
                // The loop does not stop once the result is settled, so an error behind a FALSE in
                // an AND still becomes the result. The first error met wins.
                if (const auto* error = std::get_if<ErrorValue>(&value))
                    return *error;
                if (std::holds_alternative<std::string>(value))
                    return e.differ(
                        "finds a text among the cells of an AND or OR, which the "
                        "programs take in different ways");
                // Empty cells are not counted either, so an area of nothing but empty cells ends
                // at the test of `counted` below.
                if (std::holds_alternative<Blank>(value))
                    continue;
                // Errors, texts and empty cells have been dealt with above, and reading the number
                // without a test relies on that.
                const bool truth = std::get<double>(*toNumber(e, value)) != 0;
                result = all ? result && truth : result || truth;
                ++counted;
            }
            continue;
        }
        // A left-out argument is FALSE to both.
        const Outcome value =
            std::holds_alternative<Missing>(argument.node) ? Outcome(false) : e.evaluate(argument);
        if (!value)
            return std::nullopt;
        // An empty cell that IF or CHOOSE passes on: LibreOffice leaves it out, Gnumeric takes it
        // for FALSE.
        if (std::holds_alternative<Blank>(*value) || std::holds_alternative<PassedEmpty>(*value))
            return e.differ(
                "takes an empty cell that a function passes on among the values of an AND or OR, "
                "which one program leaves out and the other takes for FALSE");
        const auto truth = conditionOf(e, *value);
        if (const auto stop = stopAt(truth))
            return *stop;
        result = all ? result && std::get<bool>(*truth) : result || std::get<bool>(*truth);
        ++counted;
    }
    if (counted == 0)
        return e.differ("has no TRUE or FALSE to take, which each program shows in its own way");
    return result;
}

Outcome ifError(Evaluator& e, const std::vector<Expression>& arguments) {
    const char* const empty =
        "gives an empty cell through IFERROR, which the programs show in different ways";
    const Outcome value = e.evaluate(arguments[0]);
    if (!value)
        return std::nullopt;
    if (std::holds_alternative<AreaReference>(*value))
        return e.differ(kAreaForOneValue);
    const bool isError = std::holds_alternative<ErrorValue>(*value);
    // Tested before the second argument is evaluated, because a left-out one has no value to work
    // out.
    if (isError && std::holds_alternative<Missing>(arguments[1].node))
        return e.differ(empty);
    // The second argument is worked out only for an error: IFERROR(1/0,7) gives 7. If it gives an
    // error itself, that one is the result.
    Outcome result = isError ? e.evaluate(arguments[1]) : value;
    if (result &&
        (std::holds_alternative<Blank>(*result) || std::holds_alternative<PassedEmpty>(*result)))
        return e.differ(empty);
    return result;
}

Outcome negation(Evaluator& e, const Expression& argument) {
    const auto truth = condition(e, argument);
    // An error or a condition that cannot be worked out is returned as it is; only a real truth
    // value is turned round.
    if (const auto stop = stopAt(truth))
        return *stop;
    return !std::get<bool>(*truth);
}

}  // namespace vorpin::formula
