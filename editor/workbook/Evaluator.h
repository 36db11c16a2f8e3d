#pragma once

// The evaluator of formulas: the values that it works with, why it refuses a formula, and its core,
// which works out the steps of a formula and the cells that it refers to. The functions are worked
// out by family, each in a file of its own (Calls.h).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "editor/workbook/Formula.h"
#include "editor/workbook/VolatileReach.h"

namespace vorpin::formula {

enum FunctionNumber : int {
    kSum = 4,
    kMin = 6,
    kMax = 7,
    kRow = 8,
    kColumn = 9,
    kRound = 27,
    kIf = 1,
    kIsNotAvailable = 2,
    kIsError = 3,
    kIsErrorButNotAvailable = 126,
    kAbs = 24,
    kInt = 25,
    kSign = 26,
    kIndex = 29,
    kMid = 31,
    kLength = 32,
    kTrue = 34,
    kFalse = 35,
    kAnd = 36,
    kOr = 37,
    kNot = 38,
    kModulo = 39,
    kMatch = 64,
    kChoose = 100,
    kHorizontalLookup = 101,
    kVerticalLookup = 102,
    kLower = 112,
    kUpper = 113,
    kLeft = 115,
    kRight = 116,
    kTrim = 118,
    kTextOf = 130,
    kNumberOf = 131,
    kFloor = 285,
    kCeiling = 288,
    kConcatenateAll = 336,
    kCountIf = 346,
    kIfError = kFirstNamedFunction,
};

using Place = std::pair<int, int>;

// A cell that holds nothing: an empty text to a text, and 0 to a number.
struct Blank {};

// An empty cell that a lookup finds, or that a unary plus or CHOOSE passes on. It is 0 to a number
// in every program. Of a lookup, LibreOffice shows an empty cell, Excel 0; LibreOffice and Excel
// take it for an empty text, as in VLOOKUP(...)&"", Gnumeric for 0. After a plus or from CHOOSE
// the programs take it for a text each in its own way.
struct PassedEmpty {
    bool lookedUp = false;
};

using Value =
    std::variant<Blank, double, std::string, bool, ErrorValue, AreaReference, PassedEmpty>;

// The outcome of a step: a value, or nothing with the reason in the evaluator.
using Outcome = std::optional<Value>;

using Arguments = std::vector<Expression>;

// A value taken as a T, an error to pass on, or nothing with the reason in the evaluator.
template <class T>
using Coerced = std::optional<std::variant<T, ErrorValue>>;

// What a step gives where it stops at a coerced value: nothing, so that the step goes on, for a
// value; the error to pass on; or nothing, for the refusal.
template <class T>
std::optional<Outcome> stopAt(const Coerced<T>& coerced) {
    if (!coerced)
        return Outcome();
    if (const auto* error = std::get_if<ErrorValue>(&*coerced))
        return Outcome(*error);
    return std::nullopt;
}

// The same for two values, of which the second is coerced only where the first is a value.
template <class T, class U>
std::optional<Outcome> stopAt(const Coerced<T>& first, const Coerced<U>& second) {
    if (!first || !second)
        return Outcome();
    if (auto stop = stopAt(first))
        return stop;
    return stopAt(second);
}

// Why a formula is not worked out, after "it", and whether a saved result of it may still be what
// the programs show.
struct Refusal {
    enum class Kind : uint8_t {
        NotKnownHere,    // A step that is not worked out here: a saved result may be real.
        ProgramsDiffer,  // The programs work it out in different ways: no result is what both show.
        Volatile,        // A function that the programs work out again whenever they open a book.
    };
    std::string reason;
    Kind kind = Kind::NotKnownHere;
};

using Outcome = std::optional<Value>;

// Which value a formula of another cell gives to those that refer to it.
enum class Use {
    WorkedOut,   // Only what is worked out here: the programs recalculate the book.
    SavedFirst,  // Its saved result, or what is worked out where it has none.
};

class Evaluator {
public:
    // The work is that of the passes over the book.
    Evaluator(const Workbook& book, Use use, WorkBudget& work)
        : m_book(book), m_use(use), m_work(work), m_volatiles(book, work) {}

    // What the formula of the cell works out to; nothing, with the reason, when it does not.
    // The formulas that it refers to are worked out first, in the order of their dependencies, so
    // that a long chain of cells costs work but no recursion.
    Outcome workOut(int sheet, Place place, Refusal* refusal = nullptr);

    // Whether the cell's saved result is stale once the programs open the book.
    bool usesVolatile(int sheet, Place place) { return m_volatiles.reaches(sheet, place); }

    // The cell of the formula that is worked out.
    Place place() const { return m_place; }

    // The steps that the functions take ---------------------------------------------------------

    Outcome evaluate(const Expression& expression);

    // The value of a cell, as a formula that refers to it takes it.
    Outcome cellValue(int sheet, Place place);

    // The cells of an area, row by row, that hold a value or a formula. They cost what the area
    // holds, however large it is.
    std::optional<std::vector<std::pair<Place, Value>>> cellsOf(const AreaReference& area);

    // Sets the reason, unless one is set already, which is the first cause.
    std::nullopt_t fail(std::string reason, Refusal::Kind kind = Refusal::Kind::NotKnownHere);

    // Where the programs work a step out in different ways, what one of them saved is not what
    // the other shows.
    std::nullopt_t differ(std::string reason);

    // The same for a fixed text, which becomes a string out of line: a string made in a step's
    // frame would make each frame of a deep recursion through steps and cells larger.
    [[gnu::noinline]] std::nullopt_t fail(const char* reason,
                                          Refusal::Kind kind = Refusal::Kind::NotKnownHere);
    [[gnu::noinline]] std::nullopt_t differ(const char* reason);

    // Takes steps from the work budget; false, with the reason, when it is spent.
    bool spend(size_t steps = 1);

    // Every text that is made or copied counts against one budget, so that no workbook of
    // formulas costs much memory, as every text that a formula gives is kept.
    Outcome text(std::string characters);
    bool fits(size_t textSize);

private:
    using Key = std::tuple<int, int, int>;
    struct Done {
        Outcome value;
        Refusal refusal;
    };

    void prepare(const Key& start);
    std::vector<Key> needsOf(const Key& key);
    Outcome workOutCell(int sheet, Place place, Refusal* refusal = nullptr);
    Outcome final(const Value& value);
    std::nullopt_t newValueEachTime(const std::string& function);

    Outcome step(double number, const Expression&);
    Outcome step(const std::string& characters, const Expression&) { return text(characters); }
    Outcome step(bool boolean, const Expression&) { return boolean; }
    Outcome step(ErrorValue error, const Expression&);
    Outcome step(Missing, const Expression&) { return Blank{}; }
    Outcome step(const Unknown& unknown, const Expression&);
    Outcome step(const CellReference& cell, const Expression&) {
        return cellValue(cell.sheet, {cell.row, cell.column});
    }
    Outcome step(const AreaReference& area, const Expression&);
    Outcome step(const Unary& unary, const Expression& expression);
    Outcome step(const Binary& binary, const Expression& expression);
    Outcome step(const Call& call, const Expression& expression);

    // The function of that number, of the table's functions that are worked out here.
    Outcome function(int number, const Arguments& arguments);

    // True, with the reason, where the call is refused before its function is worked out.
    [[gnu::noinline]] bool refusesCall(const FunctionInfo* info, const Expression& expression);
    // Sets the reason that the function does not work the call out.
    [[gnu::noinline]] void notWorkedOut(const FunctionInfo& info);
    // The refusal of a formula cell that gives no value or an empty cell.
    [[gnu::noinline]] std::nullopt_t refuseFormulaCell(int sheet, Place place, bool isEmpty,
                                                       const Refusal& refusal);

    Outcome fromCell(const Worksheet::Value& value, int sheet, Place place);
    std::string placeName(int sheet, Place place) const;

    static constexpr size_t kTextBudget = 32 << 20;

    const Workbook& m_book;
    Use m_use;
    WorkBudget& m_work;
    size_t m_textLeft = kTextBudget;
    int m_depth = 0;
    int m_sheet = 0;  // The sheet of the formula that is worked out.
    Place m_place;    // Its cell.
    Refusal m_refusal;
    std::map<Key, Done> m_done;
    std::set<Key> m_busy;
    VolatileReach m_volatiles;
};

}  // namespace vorpin::formula
