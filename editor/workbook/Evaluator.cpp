// Works formulas out as Excel and LibreOffice do when they open a workbook, as far as the two
// agree. Where they differ, or where a step is not known here, the formula is not worked out, and
// the reason is kept for the cause that the import gives.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

#include "editor/workbook/Formula.h"
#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::formula {
namespace {

// The function numbers that are worked out here.
enum FunctionNumber : int {
    kSum = 4,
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
};

using Place = std::pair<int, int>;

// A cell that holds nothing: an empty text to a text, and 0 to a number.
struct Blank {};

using Value = std::variant<Blank, double, std::string, bool, ErrorValue, AreaReference>;

// The digits that the programs compare and show.
constexpr int kShownDigits = 15;

// The number as it is shown at 15 significant digits.
double shown(double number) {
    if (!std::isfinite(number) || number == 0)
        return number;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*e", kShownDigits - 1, number);
    return std::strtod(digits, nullptr);
}

// A number as both programs write it inside a text, as in "P"&0.1+0.2: as their general format
// shows it, at 15 significant digits. They write an exponent each in its own way, and they
// write numbers below 0.0001, where one writes an exponent, and of 15 whole digits or more, in
// different ways: nothing for those.
std::optional<std::string> numberInText(double number) {
    if (!std::isfinite(number))
        return std::nullopt;
    std::string digits = numberText(number);
    if (digits.find('e') != std::string::npos)
        return std::nullopt;
    return digits;
}

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0; });
}

std::string asciiUpper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string asciiLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Whether the two texts are the same to the programs, which ignore the case of letters. Nothing
// where they may differ: two texts beyond ASCII, whose case each program changes in its own way.
std::optional<bool> sameText(const std::string& a, const std::string& b) {
    if (a == b)
        return true;
    if (asciiUpper(a) == asciiUpper(b))
        return true;
    if (!isAscii(a) && !isAscii(b))
        return std::nullopt;
    return false;
}

// The order of two texts where the programs agree on it: letters, without case, and digits.
std::optional<int> textOrder(const std::string& a, const std::string& b) {
    const auto plain = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    };
    if (!plain(a) || !plain(b))
        return std::nullopt;
    const int order = asciiUpper(a).compare(asciiUpper(b));
    return (order > 0) - (order < 0);
}

// The order of two numbers as the programs compare them, at 15 digits.
int numberOrder(double a, double b) {
    const double x = shown(a), y = shown(b);
    return (x > y) - (x < y);
}

bool hasWildcard(const std::string& text) {
    return text.find_first_of("*?~") != std::string::npos;
}

// A text to match with wildcards, as both programs match the criteria of COUNTIF and the values
// that VLOOKUP, HLOOKUP and MATCH look up exactly, in an .xls file: "*" stands for any characters,
// "?" for one, and "~" makes the next of the three stand for itself. Letters match without case.
class Wildcards {
public:
    // Nothing where the programs may read the pattern in different ways: a "~" before another
    // character, letters beyond ASCII, or more characters than a criterion holds.
    static std::optional<Wildcards> of(const std::string& pattern) {
        constexpr size_t kMaxPattern = 255;
        if (pattern.size() > kMaxPattern || !isAscii(pattern))
            return std::nullopt;
        Wildcards result;
        for (size_t at = 0; at < pattern.size(); ++at) {
            const char c = pattern[at];
            if (c == '~') {
                if (++at == pattern.size() || !hasWildcard(std::string(1, pattern[at])))
                    return std::nullopt;
                result.m_steps.push_back({Kind::Character, pattern[at]});
            } else if (c == '*' || c == '?') {
                result.m_steps.push_back({c == '*' ? Kind::Any : Kind::One, c});
                result.m_stars += c == '*';
            } else {
                result.m_steps.push_back({Kind::Character, upper(c)});
            }
        }
        return result;
    }

    // The work that matching a text of that length costs, at most.
    size_t cost(size_t textSize) const { return (m_stars + 1) * (textSize + 1); }

    // Whether the whole text matches: at each "*" the shortest run that lets the rest match.
    bool matches(const std::string& text) const {
        size_t step = 0, at = 0;
        std::optional<std::pair<size_t, size_t>> star;  // After the last "*", and its text.
        while (at < text.size()) {
            if (step < m_steps.size() && m_steps[step].kind == Kind::Any) {
                star = {++step, at};
            } else if (step < m_steps.size() && (m_steps[step].kind == Kind::One ||
                                                 m_steps[step].character == upper(text[at]))) {
                ++step;
                ++at;
            } else if (star) {
                step = star->first;
                at = ++star->second;
            } else {
                return false;
            }
        }
        while (step < m_steps.size() && m_steps[step].kind == Kind::Any)
            ++step;
        return step == m_steps.size();
    }

private:
    enum class Kind : uint8_t { Character, One, Any };
    struct Step {
        Kind kind;
        char character;
    };

    static char upper(char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }

    std::vector<Step> m_steps;
    size_t m_stars = 0;
};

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

class Evaluator;

// Which formula cells call a volatile function or use a cell whose formula does, through any
// chain of references: the programs work those out again whenever they open a book, so their
// saved results are stale.
class VolatileReach {
public:
    explicit VolatileReach(const Workbook& book) : m_book(book) {
        size_t formulas = 0;
        for (const Sheet& sheet : book.sheets)
            formulas += sheet.formulas.size();
        constexpr size_t kBaseSteps = 1 << 16, kStepsPerFormula = 64;
        m_steps = kBaseSteps + kStepsPerFormula * formulas;
    }

    // Also true where the search runs out of depth or work: the formula is then worked out, not
    // taken as saved, and the evaluator says why where it cannot be.
    bool reaches(int sheet, std::pair<int, int> place) {
        const Key key{sheet, place.first, place.second};
        if (const auto known = m_known.find(key); known != m_known.end())
            return known->second;
        const auto formula = m_book.sheets[sheet].formulas.find(place);
        if (formula == m_book.sheets[sheet].formulas.end() || !formula->second.expression)
            return false;
        constexpr int kMaxDepth = 200;
        if (m_depth >= kMaxDepth)
            return true;
        if (!m_busy.insert(key).second) {
            m_metBusy = true;  // A cycle reaches nothing new, but what it passes is not settled.
            return false;
        }
        const bool outerMetBusy = std::exchange(m_metBusy, false);
        ++m_depth;
        const bool found = uses(*formula->second.expression);
        --m_depth;
        m_busy.erase(key);
        if (found || !m_metBusy)
            m_known[key] = found;
        m_metBusy = m_metBusy || outerMetBusy;
        return found;
    }

private:
    using Key = std::tuple<int, int, int>;

    bool uses(const Expression& expression) {
        if (m_steps == 0)
            return true;
        --m_steps;
        if (const auto* unknown = std::get_if<Unknown>(&expression.node); unknown)
            return unknown->isVolatile;
        if (const auto* call = std::get_if<Call>(&expression.node)) {
            const FunctionInfo* info = functionInfo(call->function);
            if (info && info->isVolatile)
                return true;
        }
        if (const auto* cell = std::get_if<CellReference>(&expression.node))
            return onSheet(cell->sheet) && reaches(cell->sheet, {cell->row, cell->column});
        if (const auto* area = std::get_if<AreaReference>(&expression.node)) {
            if (!onSheet(area->sheet))
                return false;
            const auto& formulas = m_book.sheets[area->sheet].formulas;
            for (auto at = formulas.lower_bound({area->firstRow, area->firstColumn});
                 at != formulas.end() && at->first.first <= area->lastRow; ++at) {
                if (m_steps == 0)
                    return true;
                --m_steps;
                const auto [row, column] = at->first;
                if (column >= area->firstColumn && column <= area->lastColumn &&
                    reaches(area->sheet, {row, column}))
                    return true;
            }
            return false;
        }
        return std::any_of(expression.operands.begin(), expression.operands.end(),
                           [&](const Expression& operand) { return uses(operand); });
    }

    bool onSheet(int sheet) const { return sheet >= 0 && sheet < std::ssize(m_book.sheets); }

    const Workbook& m_book;
    size_t m_steps = 0;
    int m_depth = 0;
    bool m_metBusy = false;
    std::map<Key, bool> m_known;
    std::set<Key> m_busy;
};

// The outcome of a step: a value, or nothing with the reason in the evaluator.
using Outcome = std::optional<Value>;

// Which value a formula of another cell gives to those that refer to it.
enum class Use {
    WorkedOut,   // Only what is worked out here: the programs recalculate the book.
    SavedFirst,  // Its saved result, or what is worked out where it has none.
};

class Evaluator {
public:
    Evaluator(const Workbook& book, Use use) : m_book(book), m_use(use), m_volatiles(book) {
        size_t cells = 0;
        for (const Sheet& sheet : book.sheets)
            cells += sheet.cells.cells().size() + sheet.formulas.size();
        constexpr size_t kBaseSteps = 1 << 20, kStepsPerCell = 64;
        m_steps = kBaseSteps + kStepsPerCell * cells;
    }

    // What the formula of the cell works out to; nothing, with the reason, when it does not.
    Outcome workOut(int sheet, Place place, Refusal* refusal = nullptr) {
        const Key key{sheet, place.first, place.second};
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
            const Refusal outer = std::exchange(m_refusal, {});
            const int outerSheet = std::exchange(m_sheet, sheet);
            result.value = evaluate(*formula.expression);
            if (result.value)
                result.value = final(*result.value);
            result.refusal = result.value ? Refusal{} : std::exchange(m_refusal, outer);
            m_refusal = outer;
            m_sheet = outerSheet;
            m_busy.erase(key);
        }
        if (refusal)
            *refusal = result.refusal;
        return m_done.emplace(key, std::move(result)).first->second.value;
    }

    // Whether the cell's saved result is stale once the programs open the book.
    bool usesVolatile(int sheet, Place place) { return m_volatiles.reaches(sheet, place); }

private:
    using Key = std::tuple<int, int, int>;
    struct Done {
        Outcome value;
        Refusal refusal;
    };

    // The value that a cell shows: an area gives no value of its own.
    Outcome final(const Value& value) {
        if (std::holds_alternative<AreaReference>(value))
            return differ("gives an area of cells, which each program shows in its own way");
        if (const auto* number = std::get_if<double>(&value); number && !std::isfinite(*number))
            return ErrorValue::Number;
        return value;
    }

    // Sets the reason, unless one is set already, which is the first cause.
    std::nullopt_t fail(std::string reason, Refusal::Kind kind = Refusal::Kind::NotKnownHere) {
        if (m_refusal.reason.empty())
            m_refusal = {std::move(reason), kind};
        return std::nullopt;
    }

    // Where the programs work a step out in different ways, what one of them saved is not what
    // the other shows.
    std::nullopt_t differ(std::string reason) {
        return fail(std::move(reason), Refusal::Kind::ProgramsDiffer);
    }

    std::nullopt_t newValueEachTime(const std::string& function) {
        return fail(function + ", which gives a new value whenever the sheet is recalculated",
                    Refusal::Kind::Volatile);
    }

    bool spend(size_t steps = 1) {
        if (m_steps < steps) {
            m_steps = 0;
            fail("needs more work than the import gives the formulas of a workbook");
            return false;
        }
        m_steps -= steps;
        return true;
    }

    // Every text that is made counts against one budget, so that no workbook of formulas costs
    // much memory.
    Outcome text(std::string characters) {
        if (!fits(characters.size()))
            return std::nullopt;
        return characters;
    }

    bool fits(size_t textSize) {
        constexpr size_t kMaxText = 3 * 32767;  // The most characters of a cell, in UTF-8.
        if (textSize > kMaxText) {
            fail("gives a text longer than a cell holds");
            return false;
        }
        return spend(textSize / 64 + 1);
    }

    // Expressions ---------------------------------------------------------------------------------

    Outcome evaluate(const Expression& expression) {
        constexpr int kMaxDepth = 200;
        if (!spend())
            return std::nullopt;
        if (m_depth >= kMaxDepth)
            return fail("is nested too deeply, through its own steps and the cells it refers to");
        ++m_depth;
        Outcome result =
            std::visit([&](const auto& node) { return step(node, expression); }, expression.node);
        --m_depth;
        return result;
    }

    Outcome step(double number, const Expression&) {
        if (!std::isfinite(number))
            return fail("holds a number that no sheet shows");
        return number;
    }
    Outcome step(const std::string& characters, const Expression&) { return text(characters); }
    Outcome step(bool boolean, const Expression&) { return boolean; }
    Outcome step(ErrorValue error, const Expression&) { return error; }
    Outcome step(Missing, const Expression&) { return Blank{}; }
    Outcome step(const Unknown& unknown, const Expression&) {
        if (unknown.isVolatile)
            return newValueEachTime("uses " + unknown.what);
        return fail("uses " + unknown.what + ", which the import does not work out");
    }
    Outcome step(const CellReference& cell, const Expression&) {
        return cellValue(cell.sheet, {cell.row, cell.column});
    }
    Outcome step(const AreaReference& area, const Expression&) {
        if (area.sheet < 0 || area.sheet >= std::ssize(m_book.sheets))
            return ErrorValue::Reference;
        return area;
    }

    Outcome step(const Unary& unary, const Expression& expression) {
        if (expression.operands.size() != 1)
            return fail("is in a form that the import does not read");
        Outcome operand = evaluate(expression.operands[0]);
        if (!operand || unary.op == UnaryOperator::Plus)
            return operand;
        const auto number = toNumber(*operand);
        if (!number)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*number))
            return *error;
        const double x = std::get<double>(*number);
        return unary.op == UnaryOperator::Minus ? -x : x / 100;
    }

    Outcome step(const Binary& binary, const Expression& expression) {
        if (expression.operands.size() != 2)
            return fail("is in a form that the import does not read");
        const Outcome left = evaluate(expression.operands[0]);
        const Outcome right = left ? evaluate(expression.operands[1]) : std::nullopt;
        if (!left || !right)
            return std::nullopt;
        switch (binary.op) {
        case BinaryOperator::Concatenate:
            return concatenate(*left, *right);
        case BinaryOperator::Less:
        case BinaryOperator::LessOrEqual:
        case BinaryOperator::Equal:
        case BinaryOperator::GreaterOrEqual:
        case BinaryOperator::Greater:
        case BinaryOperator::NotEqual:
            return compare(binary.op, *left, *right);
        default:
            return arithmetic(binary.op, *left, *right);
        }
    }

    Outcome step(const Call& call, const Expression& expression) {
        const FunctionInfo* info = functionInfo(call.function);
        if (!info)
            return fail("calls a function that the import does not know");
        const std::string name(info->name);
        if (info->isVolatile)
            return newValueEachTime("calls " + name);
        const int count = static_cast<int>(expression.operands.size());
        if (count < info->fewestArguments || count > info->mostArguments)
            return fail("calls " + name + " with a number of arguments that it does not take");
        Outcome result = function(call.function, expression.operands);
        if (!result && m_refusal.reason.empty())
            fail("calls " + name + ", which the import does not work out");
        return result;
    }

    // Values --------------------------------------------------------------------------------------

    Outcome cellValue(int sheet, Place place) {
        if (sheet < 0 || sheet >= std::ssize(m_book.sheets))
            return ErrorValue::Reference;
        const Sheet& on = m_book.sheets[sheet];
        if (const auto formula = on.formulas.find(place); formula != on.formulas.end()) {
            if (m_use == Use::SavedFirst && formula->second.saved &&
                !m_volatiles.reaches(sheet, place))
                return fromCell(*formula->second.saved, sheet, place);
            Refusal refusal;
            Outcome value = workOut(sheet, place, &refusal);
            const std::string& reason = refusal.reason;
            if (!value)
                return fail(reason.starts_with("uses ") || reason.starts_with("refers to its own")
                                ? reason
                                : "uses " + placeName(sheet, place) + ", whose formula " + reason,
                            refusal.kind);
            // It shows 0, but one program passes on an empty cell.
            if (std::holds_alternative<Blank>(*value))
                return differ("uses " + placeName(sheet, place) +
                              ", whose formula gives an empty cell, which the programs pass on in "
                              "different ways");
            return value;
        }
        const Worksheet::Value* value = on.cells.find(place.first, place.second);
        if (!value)
            return Blank{};
        return fromCell(*value, sheet, place);
    }

    Outcome fromCell(const Worksheet::Value& value, int sheet, Place place) {
        if (const auto* number = std::get_if<double>(&value); number && std::isfinite(*number))
            return *number;
        if (const auto* characters = std::get_if<std::string>(&value))
            return *characters;
        if (const auto* boolean = std::get_if<Worksheet::Boolean>(&value))
            return boolean->value;
        const auto* error = std::get_if<Worksheet::Error>(&value);
        if (const auto shownError = error ? errorValueOf(error->shown) : std::nullopt;
            shownError && error->kind == Worksheet::Error::Kind::Shown)
            return *shownError;
        return fail("uses " + placeName(sheet, place) + ", whose value the import cannot read");
    }

    std::string placeName(int sheet, Place place) const {
        const std::string cell = cellName(place.first, place.second);
        return sheet == m_sheet ? cell : m_book.sheets[sheet].name + "!" + cell;
    }

    // A number, or an error to pass on. The programs agree on a text of digits alone, such as the
    // number that MID cuts from a pin's name; they differ on other texts that may be numbers, with
    // a fraction, an exponent or spaces, which depend on the language of the system.
    std::optional<std::variant<double, ErrorValue>> toNumber(const Value& value) {
        if (std::holds_alternative<Blank>(value))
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
            return differ("takes a text for a number, which each program does in its own way");
        }
        return differ(
            "takes an area of cells for one value, which each program does in its own "
            "way");
    }

    static std::optional<double> digitsNumber(const std::string& text) {
        const size_t first = text.starts_with('-') ? 1 : 0;
        const size_t digits = text.size() - first;
        if (digits == 0 || digits > kShownDigits ||
            !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(first), text.end(),
                         [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return parseNumber(text);
    }

    // The spreadsheet programs agree on how a number reads inside a text only where it reads
    // without an exponent.
    std::optional<std::variant<std::string, ErrorValue>> toText(const Value& value) {
        if (std::holds_alternative<Blank>(value))
            return std::string();
        if (const auto* characters = std::get_if<std::string>(&value))
            return *characters;
        if (const auto* error = std::get_if<ErrorValue>(&value))
            return *error;
        if (const auto* number = std::get_if<double>(&value)) {
            if (auto digits = numberInText(*number))
                return *digits;
            return differ("makes a text of a number that the programs write in different ways");
        }
        if (std::holds_alternative<bool>(value))
            return differ(
                "makes a text of TRUE or FALSE, which each program writes in its own way");
        return differ(
            "takes an area of cells for one value, which each program does in its own "
            "way");
    }

    Outcome concatenate(const Value& left, const Value& right) {
        const auto a = toText(left);
        const auto b = a ? toText(right) : std::nullopt;
        if (!a || !b)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*a))
            return *error;
        if (const auto* error = std::get_if<ErrorValue>(&*b))
            return *error;
        return text(std::get<std::string>(*a) + std::get<std::string>(*b));
    }

    Outcome arithmetic(BinaryOperator op, const Value& left, const Value& right) {
        const auto a = toNumber(left);
        const auto b = a ? toNumber(right) : std::nullopt;
        if (!a || !b)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*a))
            return *error;
        if (const auto* error = std::get_if<ErrorValue>(&*b))
            return *error;
        const double x = std::get<double>(*a), y = std::get<double>(*b);
        double result = 0;
        switch (op) {
        case BinaryOperator::Add:
        case BinaryOperator::Subtract:
            result = op == BinaryOperator::Add ? x + y : x - y;
            // Where a sum all but cancels out, one program shows the rest of the rounding and the
            // other 0.
            if (result != 0 && std::abs(result) < 1e-13 * std::max(std::abs(x), std::abs(y)))
                return differ(
                    "subtracts numbers that all but cancel out, which the programs show "
                    "in different ways");
            break;
        case BinaryOperator::Multiply:
            result = x * y;
            break;
        case BinaryOperator::Divide:
            if (y == 0)
                return ErrorValue::DivisionByZero;
            result = x / y;
            break;
        case BinaryOperator::Power:
            if ((x == 0 && y <= 0) || (x < 0 && std::trunc(y) != y))
                return differ(
                    "raises a number to a power that the programs work out in "
                    "different ways");
            result = std::pow(x, y);
            break;
        default:
            return fail("is in a form that the import does not read");
        }
        if (!std::isfinite(result))
            return ErrorValue::Number;
        return result;
    }

    // Numbers come before texts, and booleans after both; an empty cell is 0 to a number, an
    // empty text to a text and FALSE to a boolean.
    Outcome compare(BinaryOperator op, const Value& left, const Value& right) {
        if (const auto* error = std::get_if<ErrorValue>(&left))
            return *error;
        if (const auto* error = std::get_if<ErrorValue>(&right))
            return *error;
        const bool equality = op == BinaryOperator::Equal || op == BinaryOperator::NotEqual;
        const auto order = orderOf(left, right, equality);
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
            return *order != 0;
        }
    }

    // -1, 0 or 1; where only equality is asked, any other number for unequal.
    std::optional<int> orderOf(const Value& left, const Value& right, bool equality) {
        if (std::holds_alternative<AreaReference>(left) ||
            std::holds_alternative<AreaReference>(right))
            return differ("compares an area of cells, which each program does in its own way");
        const auto kind = [](const Value& value, const Value& other) {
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
        if ((a == numberKind && b == numberKind) || (a == booleanKind && b == booleanKind))
            return numberOrder(number(left), number(right));
        if (a == textKind && b == textKind) {
            const std::string x = characters(left), y = characters(right);
            const auto same = sameText(x, y);
            if (!same)
                return differ(
                    "compares texts beyond ASCII, which the programs compare in "
                    "different ways");
            if (*same || equality)
                return *same ? 0 : 2;
            if (const auto order = textOrder(x, y))
                return *order;
            return differ(
                "orders texts with characters other than letters and digits, which the "
                "programs order in different ways");
        }
        if ((a == numberKind && b == textKind) || (a == textKind && b == numberKind))
            return a == numberKind ? -1 : 1;
        return differ(
            "compares TRUE or FALSE with another kind of value, which the programs do in "
            "different ways");
    }

    // Functions -----------------------------------------------------------------------------------

    Outcome function(int number, const std::vector<Expression>& arguments) {
        switch (number) {
        case kIf:
            return ifThen(arguments);
        case kChoose:
            return choose(arguments);
        case kTrue:
            return true;
        case kFalse:
            return false;
        case kAnd:
        case kOr:
            return logical(number == kAnd, arguments);
        case kNot: {
            const auto truth = condition(arguments[0]);
            if (!truth)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*truth))
                return *error;
            return !std::get<bool>(*truth);
        }
        case kSum:
            return sum(arguments);
        case kCountIf:
            return countIf(arguments);
        case kVerticalLookup:
        case kHorizontalLookup:
            return lookup(number == kVerticalLookup, arguments);
        case kMatch:
            return match(arguments);
        case kIndex:
            return index(arguments);
        case kIsNotAvailable:
        case kIsError:
        case kIsErrorButNotAvailable:
            return isError(number, arguments[0]);
        default:
            break;
        }
        std::vector<Value> values;
        for (const Expression& argument : arguments) {
            Outcome value = evaluate(argument);
            if (!value)
                return std::nullopt;
            values.push_back(std::move(*value));
        }
        if (number == kTextOf || number == kNumberOf)
            return textOrNumberOf(number == kTextOf, values[0]);
        if (number == kConcatenateAll || number == kLower || number == kUpper || number == kTrim ||
            number == kLength || number == kLeft || number == kRight || number == kMid)
            return textFunction(number, values);
        return numberFunction(number, values);
    }

    // ISNA, ISERROR or ISERR of one value.
    Outcome isError(int number, const Expression& argument) {
        const Outcome value = evaluate(argument);
        if (!value)
            return std::nullopt;
        if (std::holds_alternative<AreaReference>(*value))
            return differ(
                "takes an area of cells for one value, which each program does in its own way");
        const auto* error = std::get_if<ErrorValue>(&*value);
        if (number == kIsError)
            return error != nullptr;
        const bool notAvailable = error && *error == ErrorValue::NotAvailable;
        return number == kIsNotAvailable ? notAvailable : error && !notAvailable;
    }

    // A condition: a number, which is true unless 0, or a boolean.
    std::optional<std::variant<bool, ErrorValue>> condition(const Expression& argument) {
        const Outcome value = evaluate(argument);
        if (!value)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*value))
            return *error;
        if (std::holds_alternative<std::string>(*value))
            return differ("takes a text for TRUE or FALSE, which each program does in its own way");
        const auto number = toNumber(*value);
        if (!number)
            return std::nullopt;
        return std::get<double>(*number) != 0;
    }

    // Only the branch that is taken is worked out, as the programs do.
    Outcome ifThen(const std::vector<Expression>& arguments) {
        const auto truth = condition(arguments[0]);
        if (!truth)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*truth))
            return *error;
        const size_t taken = std::get<bool>(*truth) ? 1 : 2;
        if (taken >= arguments.size())
            return false;
        return branch(arguments[taken]);
    }

    // An argument left out gives 0.
    Outcome branch(const Expression& argument) {
        if (std::holds_alternative<Missing>(argument.node))
            return 0.0;
        return evaluate(argument);
    }

    Outcome choose(const std::vector<Expression>& arguments) {
        const Outcome chosen = evaluate(arguments[0]);
        if (!chosen)
            return std::nullopt;
        const auto number = toNumber(*chosen);
        if (!number)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*number))
            return *error;
        const double at = std::trunc(std::get<double>(*number));
        if (at < 1 || at >= static_cast<double>(arguments.size()))
            return ErrorValue::Value;
        return branch(arguments[static_cast<size_t>(at)]);
    }

    // The cells of an area, row by row, that hold a value or a formula.
    std::optional<std::vector<std::pair<Place, Value>>> cellsOf(const AreaReference& area) {
        if (area.sheet < 0 || area.sheet >= std::ssize(m_book.sheets))
            return std::vector<std::pair<Place, Value>>{};
        const Sheet& sheet = m_book.sheets[area.sheet];
        std::set<Place> places;
        const auto gather = [&](const auto& cells) {
            for (auto cell = cells.lower_bound({area.firstRow, area.firstColumn});
                 cell != cells.end() && cell->first.first <= area.lastRow; ++cell) {
                if (!spend())
                    return false;
                if (cell->first.second >= area.firstColumn && cell->first.second <= area.lastColumn)
                    places.insert(cell->first);
            }
            return true;
        };
        if (!gather(sheet.cells.cells()) || !gather(sheet.formulas))
            return std::nullopt;
        std::vector<std::pair<Place, Value>> values;
        for (const Place& place : places) {
            Outcome value = cellValue(area.sheet, place);
            if (!value)
                return std::nullopt;
            values.emplace_back(place, std::move(*value));
        }
        return values;
    }

    // An argument that is a reference gives its cells; any other, its value alone.
    std::optional<AreaReference> areaOf(const Expression& argument) {
        if (const auto* cell = std::get_if<CellReference>(&argument.node))
            return AreaReference{cell->sheet, cell->row, cell->column, cell->row, cell->column};
        if (const auto* area = std::get_if<AreaReference>(&argument.node))
            return *area;
        return std::nullopt;
    }

    // In the cells of a reference, only numbers and booleans count; a value given directly counts
    // as a number.
    Outcome logical(bool all, const std::vector<Expression>& arguments) {
        bool result = all;
        int counted = 0;
        for (const Expression& argument : arguments) {
            if (const auto area = areaOf(argument)) {
                const auto cells = cellsOf(*area);
                if (!cells)
                    return std::nullopt;
                for (const auto& [place, value] : *cells) {
                    if (const auto* error = std::get_if<ErrorValue>(&value))
                        return *error;
                    if (std::holds_alternative<std::string>(value))
                        return differ(
                            "finds a text among the cells of an AND or OR, which the "
                            "programs take in different ways");
                    if (std::holds_alternative<Blank>(value))
                        continue;
                    const bool truth = std::get<double>(*toNumber(value)) != 0;
                    result = all ? result && truth : result || truth;
                    ++counted;
                }
                continue;
            }
            const auto truth = condition(argument);
            if (!truth)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*truth))
                return *error;
            result = all ? result && std::get<bool>(*truth) : result || std::get<bool>(*truth);
            ++counted;
        }
        if (counted == 0)
            return differ("has no TRUE or FALSE to take, which each program shows in its own way");
        return result;
    }

    // A cell that holds TRUE or FALSE counts to one program and not to the other.
    Outcome sum(const std::vector<Expression>& arguments) {
        double total = 0;
        std::optional<ErrorValue> firstError;
        for (const Expression& argument : arguments) {
            if (const auto area = areaOf(argument)) {
                const auto cells = cellsOf(*area);
                if (!cells)
                    return std::nullopt;
                for (const auto& [place, value] : *cells) {
                    if (const auto* error = std::get_if<ErrorValue>(&value)) {
                        if (firstError && *firstError != *error)
                            return differ(
                                "sums cells with different errors, of which each "
                                "program shows its own");
                        firstError = *error;
                    } else if (std::holds_alternative<bool>(value)) {
                        return differ(
                            "sums a cell that holds TRUE or FALSE, which the programs "
                            "count in different ways");
                    } else if (const auto* number = std::get_if<double>(&value)) {
                        total += *number;
                    }
                }
                continue;
            }
            const Outcome value = evaluate(argument);
            if (value && std::holds_alternative<std::string>(*value))
                return differ("sums a text, which the programs take in different ways");
            const auto number = value ? toNumber(*value) : std::nullopt;
            if (!number)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*number))
                return *error;
            total += std::get<double>(*number);
        }
        if (firstError)
            return *firstError;
        return total;
    }

    // A criterion is a number, or a text that may start with a comparison ("<=", ">=", "<>", "<",
    // ">" or "="), followed by a number or a text, which "=" and "<>" match with wildcards. The
    // programs differ on cells that hold TRUE or FALSE, texts that look like numbers, numbers that
    // a wildcard matches (one matches their digits), and empty texts where an empty criterion
    // asks for empty cells.
    Outcome countIf(const std::vector<Expression>& arguments) {
        const auto area = areaOf(arguments[0]);
        if (!area)
            return fail("counts in something other than cells");
        const Outcome criterion = evaluate(arguments[1]);
        if (!criterion)
            return std::nullopt;
        const char* const unread = "counts by a criterion that the programs read in different ways";
        BinaryOperator op = BinaryOperator::Equal;
        bool opWritten = false;
        std::optional<double> wanted;
        std::string wantedText;
        if (const auto* number = std::get_if<double>(&*criterion)) {
            wanted = *number;
        } else if (const auto* characters = std::get_if<std::string>(&*criterion)) {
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
            if (!isAscii(*characters) || rest.find(' ') != std::string_view::npos)
                return differ(unread);
            wanted = parseNumber(rest);
            if (wanted && !std::isfinite(*wanted))
                return differ(unread);
            wantedText = rest;
        } else {
            return differ(unread);
        }
        const bool ordering = op != BinaryOperator::Equal && op != BinaryOperator::NotEqual;
        std::optional<Wildcards> pattern;
        if (!wanted && !wantedText.empty()) {
            if (!ordering)
                pattern = Wildcards::of(wantedText);
            if (ordering ? hasWildcard(wantedText) : !pattern)
                return differ(unread);
        }
        if (!wanted && wantedText.empty() && ordering)
            return differ(unread);
        const auto cells = cellsOf(*area);
        if (!cells)
            return std::nullopt;
        const double all = (static_cast<double>(area->lastRow) - area->firstRow + 1) *
                           (static_cast<double>(area->lastColumn) - area->firstColumn + 1);
        const double blanks = all - static_cast<double>(cells->size());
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
        for (const auto& [place, value] : *cells) {
            if (std::holds_alternative<bool>(value))
                return differ(
                    "counts among cells that hold TRUE or FALSE, which the programs "
                    "count in different ways");
            if (std::holds_alternative<ErrorValue>(value)) {
                if (unequal)
                    return differ(
                        "counts errors as unequal, which the programs do in different ways");
                continue;
            }
            if (const auto* number = std::get_if<double>(&value)) {
                if (wanted) {
                    count += holds(numberOrder(*number, *wanted));
                } else if (pattern) {
                    if (!spend(pattern->cost(kShownDigits + 8)))
                        return std::nullopt;
                    if (pattern->matches(numberText(*number)))
                        return differ(
                            "matches a number by a text with wildcards, which the programs "
                            "do in different ways");
                    count += unequal;
                } else {
                    count += unequal;
                }
                continue;
            }
            const auto* characters = std::get_if<std::string>(&value);
            if (!characters)
                continue;
            if (parseNumber(*characters))
                return differ(
                    "counts among texts that look like numbers, which the programs "
                    "count in different ways");
            if (wanted) {
                count += unequal;
            } else if (wantedText.empty()) {
                // "" counts empty cells and empty texts; "=" and "<>" are read in different
                // ways where there is an empty text.
                if (characters->empty() && opWritten)
                    return differ(unread);
                count += characters->empty() != unequal;
            } else if (ordering) {
                const auto order = textOrder(*characters, wantedText);
                if (!order)
                    return differ(
                        "orders texts with characters other than letters and digits, which the "
                        "programs order in different ways");
                count += holds(*order);
            } else {
                if (!isAscii(*characters))
                    return differ(
                        "matches texts beyond ASCII, which the programs compare in different "
                        "ways");
                if (!spend(pattern->cost(characters->size())))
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

    // A value to look up: a number or a text, which an exact lookup matches with wildcards.
    std::optional<std::variant<Value, ErrorValue>> lookedUp(const Expression& argument) {
        const Outcome value = evaluate(argument);
        if (!value)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*value))
            return *error;
        if (std::holds_alternative<double>(*value))
            return *value;
        if (std::holds_alternative<std::string>(*value))
            return *value;
        return differ("looks up a value that the programs look up in different ways");
    }

    // A whole number of an argument, such as a column, cut toward zero.
    std::optional<std::variant<double, ErrorValue>> wholeNumber(const Expression& argument) {
        const Outcome value = evaluate(argument);
        const auto number = value ? toNumber(*value) : std::nullopt;
        if (!number)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*number))
            return *error;
        const double whole = std::trunc(std::get<double>(*number));
        constexpr double kMaxWhole = 1 << 30;
        if (std::abs(whole) > kMaxWhole)
            return ErrorValue::Value;
        return whole;
    }

    // The position in the line of cells of the value looked up, from 0; nothing inside where it
    // is not found. `order` 0 for an exact match, 1 for the largest not above it in ascending
    // cells, -1 for the smallest not below it in descending ones. The programs search sorted cells
    // by halves, and differ where they are not sorted, so those are looked up only where they are
    // sorted indeed, with empty cells only after the others.
    std::optional<std::optional<int>> position(const Value& wanted, const AreaReference& line,
                                               int order) {
        const auto cells = cellsOf(line);
        if (!cells)
            return std::nullopt;
        const bool byRow = line.firstRow == line.lastRow && line.firstColumn != line.lastColumn;
        std::optional<Wildcards> pattern;
        if (const auto* characters = std::get_if<std::string>(&wanted);
            characters && hasWildcard(*characters)) {
            pattern = Wildcards::of(*characters);
            if (order != 0 || !pattern)
                return differ("looks up a value that the programs look up in different ways");
        }
        std::optional<int> found;
        int next = 0;
        const Value* last = nullptr;
        for (const auto& [place, value] : *cells) {
            const int offset =
                byRow ? place.second - line.firstColumn : place.first - line.firstRow;
            if (std::holds_alternative<Blank>(value))
                continue;
            if (order == 0) {
                const auto same = pattern ? matchesKey(*pattern, value) : sameKey(wanted, value);
                if (!same)
                    return std::nullopt;
                if (*same)
                    return std::optional<std::optional<int>>(std::in_place, offset);
                continue;
            }
            const char* const unsorted =
                "looks up in cells that are not sorted as the programs search them";
            if (value.index() != wanted.index() || offset != next++)
                return differ(unsorted);
            if (last) {
                const auto step = orderOf(*last, value, false);
                if (!step || *step != -order)
                    return differ(unsorted);
            }
            const auto against = orderOf(value, wanted, false);
            if (!against)
                return std::nullopt;
            if (*against == 0 || *against == -order)
                found = offset;
            last = &value;
        }
        return std::optional<std::optional<int>>(std::in_place, found);
    }

    // Whether a cell holds a text that the pattern of the value looked up matches.
    std::optional<bool> matchesKey(const Wildcards& pattern, const Value& value) {
        if (std::holds_alternative<ErrorValue>(value) || std::holds_alternative<bool>(value))
            return differ(
                "looks up among errors or booleans, which the programs pass in different "
                "ways");
        const std::string* characters = std::get_if<std::string>(&value);
        const std::string digits = characters ? std::string() : numberText(std::get<double>(value));
        const std::string& candidate = characters ? *characters : digits;
        if (!isAscii(candidate))
            return differ("looks up texts that the programs compare in different ways");
        if (!spend(pattern.cost(candidate.size())))
            return std::nullopt;
        const bool matched = pattern.matches(candidate);
        if (matched && !characters)
            return differ(
                "matches a number by a text with wildcards, which the programs do in "
                "different ways");
        return matched;
    }

    // Whether a cell holds the value looked up exactly.
    std::optional<bool> sameKey(const Value& wanted, const Value& value) {
        if (std::holds_alternative<ErrorValue>(value) || std::holds_alternative<bool>(value))
            return differ(
                "looks up among errors or booleans, which the programs pass in different "
                "ways");
        if (wanted.index() != value.index()) {
            // LibreOffice finds a number by a text of its digits, Excel does not.
            const auto* characters = std::get_if<std::string>(&wanted);
            bool amongNumbers = std::holds_alternative<double>(value);
            if (!characters) {
                characters = std::get_if<std::string>(&value);
                amongNumbers = std::holds_alternative<double>(wanted);
            }
            if (characters && amongNumbers && parseNumber(*characters))
                return differ(
                    "looks up a text of digits among numbers, or a number among such "
                    "texts, which the programs match in different ways");
            return false;
        }
        if (const auto* number = std::get_if<double>(&wanted))
            return numberOrder(*number, std::get<double>(value)) == 0;
        const auto same = sameText(std::get<std::string>(wanted), std::get<std::string>(value));
        if (!same)
            return differ("looks up texts that the programs compare in different ways");
        return *same;
    }

    Outcome lookup(bool vertical, const std::vector<Expression>& arguments) {
        const auto wanted = lookedUp(arguments[0]);
        const auto table = areaOf(arguments[1]);
        if (!wanted || !table)
            return table ? std::nullopt : fail("looks up in something other than cells");
        if (const auto* error = std::get_if<ErrorValue>(&*wanted))
            return *error;
        const auto column = wholeNumber(arguments[2]);
        if (!column)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*column))
            return *error;
        bool sorted = true;
        if (arguments.size() == 4) {
            if (std::holds_alternative<Missing>(arguments[3].node))
                return differ(
                    "leaves out how to look up, which the programs read in different "
                    "ways");
            const auto truth = condition(arguments[3]);
            if (!truth)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*truth))
                return *error;
            sorted = std::get<bool>(*truth);
        }
        const int width =
            vertical ? table->lastColumn - table->firstColumn : table->lastRow - table->firstRow;
        const double at = std::get<double>(*column);
        if (at < 1)
            return ErrorValue::Value;
        if (at > width + 1)
            return ErrorValue::Reference;
        AreaReference keys = *table;
        (vertical ? keys.lastColumn : keys.lastRow) = vertical ? keys.firstColumn : keys.firstRow;
        const auto found = position(std::get<Value>(*wanted), keys, sorted ? 1 : 0);
        if (!found)
            return std::nullopt;
        if (!*found)
            return ErrorValue::NotAvailable;
        const int offset = static_cast<int>(at) - 1;
        return vertical ? cellValue(table->sheet,
                                    {table->firstRow + **found, table->firstColumn + offset})
                        : cellValue(table->sheet,
                                    {table->firstRow + offset, table->firstColumn + **found});
    }

    Outcome match(const std::vector<Expression>& arguments) {
        const auto wanted = lookedUp(arguments[0]);
        const auto line = areaOf(arguments[1]);
        if (!wanted || !line)
            return line ? std::nullopt : fail("looks up in something other than cells");
        if (const auto* error = std::get_if<ErrorValue>(&*wanted))
            return *error;
        double order = 1;
        if (arguments.size() == 3) {
            const auto type = wholeNumber(arguments[2]);
            if (!type)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*type))
                return *error;
            order = std::get<double>(*type);
        }
        if (line->firstRow != line->lastRow && line->firstColumn != line->lastColumn)
            return ErrorValue::NotAvailable;
        const auto found = position(std::get<Value>(*wanted), *line, (order > 0) - (order < 0));
        if (!found)
            return std::nullopt;
        if (!*found)
            return ErrorValue::NotAvailable;
        return static_cast<double>(**found + 1);
    }

    Outcome index(const std::vector<Expression>& arguments) {
        const auto area = areaOf(arguments[0]);
        if (!area)
            return fail("takes INDEX of something other than cells");
        if (arguments.size() == 4)
            return fail("takes INDEX of one of several areas, which the import does not work out");
        std::vector<double> at;
        for (size_t argument = 1; argument < arguments.size(); ++argument) {
            if (std::holds_alternative<Missing>(arguments[argument].node))
                return fail("leaves out a row or column of INDEX");
            const auto number = wholeNumber(arguments[argument]);
            if (!number)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*number))
                return *error;
            at.push_back(std::get<double>(*number));
        }
        const int rows = area->lastRow - area->firstRow + 1;
        const int columns = area->lastColumn - area->firstColumn + 1;
        if (at.size() == 1) {
            if (rows == 1)
                at.insert(at.begin(), 1);
            else if (columns == 1)
                at.push_back(1);
            else
                return differ(
                    "takes INDEX of an area by one number, which the programs read in "
                    "different ways");
        }
        if (at[0] < 0 || at[1] < 0)
            return ErrorValue::Value;
        if (at[0] == 0 || at[1] == 0)
            return fail("takes a whole row or column of INDEX");
        if (at[0] > rows || at[1] > columns)
            return ErrorValue::Reference;
        return cellValue(area->sheet, {area->firstRow + static_cast<int>(at[0]) - 1,
                                       area->firstColumn + static_cast<int>(at[1]) - 1});
    }

    Outcome textOrNumberOf(bool textOnly, const Value& value) {
        if (const auto* error = std::get_if<ErrorValue>(&value))
            return *error;
        if (textOnly)
            return std::holds_alternative<std::string>(value) ? value : Value(std::string());
        if (std::holds_alternative<std::string>(value))
            return 0.0;
        if (std::holds_alternative<AreaReference>(value))
            return fail("takes N of an area of cells");
        return std::get<double>(*toNumber(value));
    }

    // The programs count characters, not halves of the pairs that stand for those beyond the
    // first 65,536, and change the case of letters beyond ASCII each in its own way; so such texts
    // are left to them.
    std::optional<std::variant<std::u32string, ErrorValue>> wide(const Value& value,
                                                                 bool asciiOnly = false) {
        const auto characters = toText(value);
        if (!characters)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*characters))
            return *error;
        const std::string& bytes = std::get<std::string>(*characters);
        if (asciiOnly && !isAscii(bytes))
            return differ(
                "changes the case of letters beyond ASCII, which each program does in "
                "its own way");
        std::u32string wideText = charactersOfUtf8(bytes);
        constexpr char32_t kBeyondPairs = 0x10000;
        if (std::any_of(wideText.begin(), wideText.end(),
                        [](char32_t c) { return c >= kBeyondPairs; }))
            return differ(
                "counts the characters of a text that the programs count in different "
                "ways");
        return wideText;
    }

    // A count of characters, or a position from `least`: a whole number no larger than a cell's
    // text. The programs round fractions and treat large counts differently.
    std::optional<std::variant<size_t, ErrorValue>> characterCount(const Value& value,
                                                                   double least = 0) {
        constexpr double kMaxCount = 32767;
        const auto number = toNumber(value);
        if (!number)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*number))
            return *error;
        const double count = std::get<double>(*number);
        if (count < least)
            return ErrorValue::Value;
        if (count > kMaxCount || std::trunc(count) != count)
            return differ("takes a count of characters that the programs read in different ways");
        return static_cast<size_t>(count);
    }

    Outcome textFunction(int number, const std::vector<Value>& values) {
        if (number == kConcatenateAll) {
            std::string joined;
            for (const Value& value : values) {
                const auto piece = toText(value);
                if (!piece)
                    return std::nullopt;
                if (const auto* error = std::get_if<ErrorValue>(&*piece))
                    return *error;
                joined += std::get<std::string>(*piece);
                if (!fits(joined.size()))
                    return std::nullopt;
            }
            return text(std::move(joined));
        }
        const auto characters = wide(values[0], number == kLower || number == kUpper);
        if (!characters)
            return std::nullopt;
        if (const auto* error = std::get_if<ErrorValue>(&*characters))
            return *error;
        const std::u32string& all = std::get<std::u32string>(*characters);
        switch (number) {
        case kLower:
            return text(asciiLower(utf8Of(all)));
        case kUpper:
            return text(asciiUpper(utf8Of(all)));
        case kTrim:
            return trimmed(all);
        case kLength:
            return static_cast<double>(all.size());
        case kLeft:
        case kRight: {
            const auto count = values.size() == 2 ? characterCount(values[1])
                                                  : std::variant<size_t, ErrorValue>(size_t{1});
            if (!count)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*count))
                return *error;
            const size_t n = std::min(std::get<size_t>(*count), all.size());
            return text(utf8Of(number == kLeft ? all.substr(0, n) : all.substr(all.size() - n)));
        }
        default: {
            const auto start = characterCount(values[1], 1);
            const auto count = start ? characterCount(values[2]) : std::nullopt;
            if (!start || !count)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*start))
                return *error;
            if (const auto* error = std::get_if<ErrorValue>(&*count))
                return *error;
            const size_t from = std::min(std::get<size_t>(*start) - 1, all.size());
            return text(utf8Of(all.substr(from, std::get<size_t>(*count))));
        }
        }
    }

    // Spaces at either end go, and a run of spaces inside becomes one. The programs differ on
    // other blanks, such as tabs and no-break spaces, so a text with one is not trimmed here.
    Outcome trimmed(const std::u32string& all) {
        if (std::any_of(all.begin(), all.end(), [](char32_t c) { return isBlank(c) && c != U' '; }))
            return differ(
                "trims blanks other than spaces, which the programs trim in different "
                "ways");
        std::string result;
        for (const char c : utf8Of(all)) {
            if (c != ' ' || (!result.empty() && result.back() != ' '))
                result += c;
        }
        if (!result.empty() && result.back() == ' ')
            result.pop_back();
        return text(std::move(result));
    }

    Outcome numberFunction(int number, const std::vector<Value>& values) {
        constexpr int kNumberFunctions[] = {kAbs, kSign, kInt, kRound, kModulo, kFloor, kCeiling};
        if (std::find(std::begin(kNumberFunctions), std::end(kNumberFunctions), number) ==
            std::end(kNumberFunctions))
            return std::nullopt;
        std::vector<double> numbers;
        for (const Value& value : values) {
            const auto converted = toNumber(value);
            if (!converted)
                return std::nullopt;
            if (const auto* error = std::get_if<ErrorValue>(&*converted))
                return *error;
            numbers.push_back(std::get<double>(*converted));
        }
        const double x = numbers[0];
        switch (number) {
        case kAbs:
            return std::abs(x);
        case kSign:
            return static_cast<double>((x > 0) - (x < 0));
        case kInt:
            return whole(x, std::floor(x));
        case kRound:
            return round(x, numbers[1]);
        case kModulo:
            return modulo(x, numbers[1]);
        default:
            return multiple(number == kCeiling, x, numbers[1]);
        }
    }

    // A number cut to a whole one, unless it lies so near a whole one that it shows as one, where
    // one program cuts what it shows and the other what it holds.
    Outcome whole(double x, double cut) {
        if (cut != x && shown(x) == std::round(shown(x)))
            return differ(
                "cuts a number that is all but whole, which the programs do in different "
                "ways");
        return cut;
    }

    // Half away from 0, at the digits of the number as it is shown.
    Outcome round(double x, double digitsAsked) {
        constexpr double kMaxDigits = 300;
        const double digits = std::trunc(digitsAsked);
        if (std::abs(digits) > kMaxDigits)
            return differ("rounds to a number of digits that the programs read in different ways");
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.*e", kShownDigits - 1, std::abs(x));
        std::string mantissa =
            std::string(1, buffer[0]) + std::string(buffer + 2, kShownDigits - 1);
        const int exponent = std::atoi(buffer + kShownDigits + 2);
        const double kept = exponent + 1 + digits;
        if (x == 0 || kept >= kShownDigits)
            return shown(x);
        if (kept < 0)
            return 0.0;
        const auto keep = static_cast<size_t>(kept);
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
        const std::string written = (x < 0 ? "-" : "") + rounded + "e" +
                                    std::to_string(exponent + 1 - static_cast<int>(keep));
        return std::strtod(written.c_str(), nullptr);
    }

    Outcome modulo(double x, double y) {
        if (y == 0)
            return ErrorValue::DivisionByZero;
        const double quotient = x / y;
        constexpr double kMaxQuotient = 1 << 26;
        if (std::abs(quotient) >= kMaxQuotient)
            return differ("takes MOD of a quotient so large that the programs differ on it");
        const auto floored = whole(quotient, std::floor(quotient));
        if (!floored)
            return std::nullopt;
        return x - y * std::get<double>(*floored);
    }

    // FLOOR or CEILING. The programs differ where the signs differ, and on a multiple of 0.
    Outcome multiple(bool up, double x, double significance) {
        if (x == 0)
            return 0.0;
        if (significance == 0 || (x < 0) != (significance < 0))
            return differ(std::string("takes ") + (up ? "CEILING" : "FLOOR") +
                          " of a number and a multiple that the programs work out in different "
                          "ways");
        const double quotient = x / significance;
        const auto cut = whole(quotient, up ? std::ceil(quotient) : std::floor(quotient));
        if (!cut)
            return std::nullopt;
        return std::get<double>(*cut) * significance;
    }

    const Workbook& m_book;
    Use m_use;
    size_t m_steps = 0;
    int m_depth = 0;
    int m_sheet = 0;  // The sheet of the formula that is worked out.
    Refusal m_refusal;
    std::map<Key, Done> m_done;
    std::set<Key> m_busy;
    VolatileReach m_volatiles;
};

// Resolving ---------------------------------------------------------------------------------------

// Whether the formula may give a text, whatever its cells hold.
bool mayGiveText(const Expression& expression) {
    if (const auto* unknown = std::get_if<Unknown>(&expression.node))
        return unknown->gives == Gives::Any || unknown->gives == Gives::Text;
    if (std::holds_alternative<std::string>(expression.node) ||
        std::holds_alternative<CellReference>(expression.node) ||
        std::holds_alternative<AreaReference>(expression.node))
        return true;
    if (const auto* unary = std::get_if<Unary>(&expression.node))
        return unary->op == UnaryOperator::Plus && !expression.operands.empty() &&
               mayGiveText(expression.operands[0]);
    if (const auto* binary = std::get_if<Binary>(&expression.node))
        return binary->op == BinaryOperator::Concatenate;
    const auto* call = std::get_if<Call>(&expression.node);
    if (!call)
        return false;
    const FunctionInfo* info = functionInfo(call->function);
    if (!info || info->gives == Gives::Text)
        return true;
    if (info->gives != Gives::Any)
        return false;
    if (call->function != kIf && call->function != kChoose)
        return true;
    return std::any_of(expression.operands.begin() + (expression.operands.empty() ? 0 : 1),
                       expression.operands.end(), mayGiveText);
}

// A saved result that may not be the formula's: a number 0 or an empty text where the formula may
// give a text, which some programs save in place of a text or of any result, or a text where it
// gives none.
bool isStandIn(const FormulaCell& formula) {
    if (!formula.saved)
        return false;
    const bool text = !formula.expression || mayGiveText(*formula.expression);
    if (const auto* number = std::get_if<double>(&*formula.saved))
        return *number == 0 && text;
    if (const auto* characters = std::get_if<std::string>(&*formula.saved))
        return characters->empty() || !text;
    return false;
}

std::string shownValue(const Worksheet::Value& value) {
    if (const auto* number = std::get_if<double>(&value))
        return numberText(*number);
    if (const auto* characters = std::get_if<std::string>(&value)) {
        constexpr size_t kShown = 40;
        size_t end = std::min(characters->size(), kShown);
        while (end < characters->size() && end > 0 &&
               (static_cast<unsigned char>((*characters)[end]) & 0xC0) == 0x80)
            --end;
        return '"' + characters->substr(0, end) + (end < characters->size() ? "...\"" : "\"");
    }
    if (const auto* boolean = std::get_if<Worksheet::Boolean>(&value))
        return boolean->value ? "TRUE" : "FALSE";
    return std::get<Worksheet::Error>(value).shown;
}

Worksheet::Value cellValue(const Value& value, FileFormat format) {
    if (std::holds_alternative<Blank>(value))
        return 0.0;  // A formula that gives an empty cell shows 0.
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* characters = std::get_if<std::string>(&value))
        return *characters;
    if (const auto* boolean = std::get_if<bool>(&value))
        return Worksheet::Boolean{*boolean, format == FileFormat::Xls};
    return Worksheet::Error{Worksheet::Error::Kind::Shown,
                            std::string(shownError(std::get<ErrorValue>(value)))};
}

// Whether a saved result is what the formula works out to, as the programs show both.
bool sameResult(const Worksheet::Value& saved, const Worksheet::Value& worked) {
    const auto number = [](const Worksheet::Value& value) -> std::optional<double> {
        if (const auto* n = std::get_if<double>(&value))
            return *n;
        if (const auto* boolean = std::get_if<Worksheet::Boolean>(&value))
            return boolean->value ? 1 : 0;
        return std::nullopt;
    };
    if (number(saved) && number(worked))
        return numberOrder(*number(saved), *number(worked)) == 0;
    if (std::holds_alternative<std::string>(saved) && std::holds_alternative<std::string>(worked))
        return std::get<std::string>(saved) == std::get<std::string>(worked);
    if (std::holds_alternative<Worksheet::Error>(saved) &&
        std::holds_alternative<Worksheet::Error>(worked))
        return std::get<Worksheet::Error>(saved).shown == std::get<Worksheet::Error>(worked).shown;
    return false;
}

// Some programs that save real numbers save a text formula with 0 in place of its text; that says
// nothing of the book's other results.
bool isTextSavedAsZero(const Worksheet::Value& saved, const Worksheet::Value& worked) {
    const auto* number = std::get_if<double>(&saved);
    return number && *number == 0 && std::holds_alternative<std::string>(worked);
}

std::string advice(FileFormat format) {
    return format == FileFormat::Xls
               ? " Saving the workbook as .xlsx in a spreadsheet program keeps the results."
               : " Opening the workbook in a spreadsheet program and saving it there saves the "
                 "results.";
}

Worksheet::Error unsaved(std::string cause) {
    return {Worksheet::Error::Kind::Unsaved, "", std::move(cause)};
}

}  // namespace

void resolveFormulas(Workbook& book) {
    const Use use = book.recalculatedOnOpen ? Use::WorkedOut : Use::SavedFirst;
    Evaluator evaluator(book, use);
    struct Resolved {
        int sheet;
        Place place;
        Worksheet::Value value;
    };
    std::vector<Resolved> resolved;
    // The first formula whose saved result is not what it works out to.
    std::optional<std::string> falseResult;
    std::vector<std::tuple<int, Place, Refusal>> unworked;
    for (int sheet = 0; sheet < std::ssize(book.sheets); ++sheet) {
        for (const auto& [place, formula] : book.sheets[sheet].formulas) {
            if (use == Use::SavedFirst && formula.saved && !evaluator.usesVolatile(sheet, place)) {
                resolved.push_back({sheet, place, *formula.saved});
                continue;
            }
            Refusal refusal;
            const auto value = evaluator.workOut(sheet, place, &refusal);
            if (!value) {
                unworked.emplace_back(sheet, place, refusal);
                continue;
            }
            Worksheet::Value worked = cellValue(*value, book.format);
            if (!falseResult && formula.saved && !sameResult(*formula.saved, worked) &&
                !isTextSavedAsZero(*formula.saved, worked))
                falseResult = (sheet == 0 ? "" : book.sheets[sheet].name + "!") +
                              cellName(place.first, place.second) + " with " +
                              shownValue(*formula.saved) + ", where its formula gives " +
                              shownValue(worked);
            resolved.push_back({sheet, place, std::move(worked)});
        }
    }
    for (const auto& [sheet, place, refusal] : unworked) {
        const FormulaCell& formula = book.sheets[sheet].formulas.at(place);
        const std::string why =
            " holds a formula that the import cannot work out: it " + refusal.reason;
        Worksheet::Value value;
        if (!formula.saved)
            value =
                unsaved(why + "; and its result was not saved in the file." + advice(book.format));
        else if (refusal.kind == Refusal::Kind::Volatile)
            value = unsaved(why +
                            "; and Excel and LibreOffice work it out again whenever they open the "
                            "file, so the result saved in it is not what either shows. Replacing "
                            "the formula by a value in a spreadsheet program gives the import one "
                            "to take.");
        else if (refusal.kind == Refusal::Kind::ProgramsDiffer && use == Use::WorkedOut)
            value = unsaved(why +
                            "; and Excel and LibreOffice work it out again when they open the "
                            "file, so the result saved in it is not what both show." +
                            advice(book.format));
        else if (falseResult)
            value = unsaved(why +
                            "; and the program that wrote the file saved no real results "
                            "of formulas, such as " +
                            *falseResult + "." + advice(book.format));
        else if (use == Use::WorkedOut && std::holds_alternative<Worksheet::Error>(*formula.saved))
            value = unsaved(why + "; and the file has " + shownValue(*formula.saved) +
                            " as its result, which Excel and LibreOffice work out again when "
                            "they open the file, each in its own way." +
                            advice(book.format));
        else if (isStandIn(formula))
            value = unsaved(why + "; and the file has " + shownValue(*formula.saved) +
                            " in place of its result, as some programs save " +
                            (std::holds_alternative<double>(*formula.saved)
                                 ? "a formula that gives a text."
                                 : "any formula.") +
                            advice(book.format));
        else
            value = *formula.saved;
        resolved.push_back({sheet, place, std::move(value)});
    }
    for (auto& [sheet, place, value] : resolved)
        book.sheets[sheet].cells.set(place.first, place.second, std::move(value));
}

}  // namespace vorpin::formula
