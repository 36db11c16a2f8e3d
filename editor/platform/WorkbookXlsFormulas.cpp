// The tokens of an .xls formula are in reverse Polish order: operands, then what takes them.

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include <QString>

#include "editor/platform/WorkbookFormats.h"

namespace vorpin::xls {
namespace {

// The token codes. Those from 0x20 come in three classes, which differ only in 0x60.
enum TokenCode : uint8_t {
    kShared = 0x01,
    kAdd = 0x03,
    kSubtract = 0x04,
    kMultiply = 0x05,
    kDivide = 0x06,
    kConcatenate = 0x08,
    kMinus = 0x13,
    kParenthesis = 0x15,
    kText = 0x17,
    kAttribute = 0x19,
    kBoolean = 0x1D,
    kInteger = 0x1E,
    kNumber = 0x1F,
    kFunction = 0x21,
    kVariableFunction = 0x22,
    kReference = 0x24,
    kRelativeReference = 0x2C,
};

// The functions by their numbers in the format.
enum FunctionId : uint16_t {
    kDollar = 13,
    kFixed = 14,
    kRepeat = 30,
    kMid = 31,
    kLength = 32,
    kFormatText = 48,
    kCharacter = 111,
    kLower = 112,
    kUpper = 113,
    kProper = 114,
    kLeft = 115,
    kRight = 116,
    kTrim = 118,
    kReplace = 119,
    kSubstitute = 120,
    kTextOf = 130,
    kClean = 162,
    kConcatenateAll = 336,
};

struct Token {
    uint8_t code = 0;  // Of the first class.
    Bytes operand;
};

// The function that a step calls; nothing for a step that calls none.
std::optional<uint16_t> calledFunction(const Token& token) {
    if (token.code == kFunction)
        return get<uint16_t>(token.operand, 0);
    if (token.code == kVariableFunction)
        return get<uint16_t>(token.operand, 1) & 0x7FFF;
    return std::nullopt;
}

// Whether the last step of a formula calls one of the functions.
template <size_t Count>
bool callsOneOf(const Token& last, const uint16_t (&functions)[Count]) {
    const auto id = calledFunction(last);
    return id && std::find(std::begin(functions), std::end(functions), *id) != std::end(functions);
}

// The size of a token's operand after its code; nothing for a token that is not known here.
std::optional<size_t> operandSize(uint8_t code, Bytes after, bool since1997) {
    constexpr uint8_t kChoose = 0x04;
    switch (code) {
    case kShared:
        return 4;
    case kText: {
        const size_t length = get<uint8_t>(after, 0);
        if (!since1997)
            return 1 + length;
        return 2 + length * (get<uint8_t>(after, 1) & 1 ? 2 : 1);
    }
    case kAttribute:
        return get<uint8_t>(after, 0) & kChoose ? 3 + 2 * (get<uint16_t>(after, 1) + size_t{1}) : 3;
    case 0x1C:  // An error value
    case kBoolean:
        return 1;
    case kInteger:
        return 2;
    case kNumber:
        return 8;
    case kFunction:
        return 2;
    case kVariableFunction:
        return 3;
    case kReference:
    case kRelativeReference:
    case 0x2A:  // A reference to a deleted cell
        return since1997 ? 4 : 3;
    case 0x23:  // A name
        return since1997 ? 4 : 14;
    case 0x25:  // An area
    case 0x2B:
    case 0x2D:
        return since1997 ? 8 : 6;
    case 0x39:  // A name in another workbook
        return since1997 ? 6 : 24;
    case 0x3A:  // A cell of another sheet
    case 0x3C:
        return since1997 ? 6 : 17;
    case 0x3B:  // An area of another sheet
    case 0x3D:
        return since1997 ? 10 : 20;
    default:
        // The operators, unary operators, parenthesis and missing argument have no operand.
        return code >= 0x03 && code <= 0x16 ? std::optional<size_t>(0) : std::nullopt;
    }
}

// Nothing when a token is not known or runs past the end.
std::optional<std::vector<Token>> readTokens(const Formula& formula) {
    std::vector<Token> tokens;
    for (Bytes rest = formula.tokens; !rest.empty();) {
        const uint8_t raw = get<uint8_t>(rest, 0);
        const uint8_t code = raw >= 0x20 ? (raw & 0x1F) | 0x20 : raw;
        const auto size = operandSize(code, slice(rest, 1), formula.since1997);
        if (!size || 1 + *size > rest.size())
            return std::nullopt;
        tokens.push_back({code, slice(rest, 1, *size)});
        rest.remove_prefix(1 + *size);
    }
    return tokens;
}

// Spaces and the like, which change nothing.
bool isLayout(const Token& token) {
    constexpr uint8_t kSpace = 0x40, kVolatile = 0x01;
    return token.code == kParenthesis ||
           (token.code == kAttribute &&
            (get<uint8_t>(token.operand, 0) & ~(kSpace | kVolatile)) == 0);
}

// The cell that a reference names. The parts of a shared formula's references that are relative
// count from the cell that holds the formula; elsewhere the flags that say so do not matter.
std::pair<int, int> referredCell(const Token& token, const Formula& formula) {
    constexpr uint16_t kRowRelative = 0x8000, kColumnRelative = 0x4000, kRowBits = 0x3FFF;
    constexpr int kRowSign = 0x2000;
    const Bytes operand = token.operand;
    // Since 1997 the flags stand with the column, before with the row.
    const uint16_t flags = get<uint16_t>(operand, formula.since1997 ? 2 : 0);
    int row = formula.since1997 ? get<uint16_t>(operand, 0) : get<uint16_t>(operand, 0) & kRowBits;
    int column = get<uint8_t>(operand, 2);
    if (token.code != kRelativeReference)
        return {row, column};
    if (flags & kRowRelative)
        row = formula.row +
              (formula.since1997 ? static_cast<int16_t>(row) : (row ^ kRowSign) - kRowSign);
    if (flags & kColumnRelative)
        column = formula.column + static_cast<int8_t>(column);
    return {row, column};
}

// A cell that holds nothing is an empty text to a text, and 0 to a number.
struct Blank {};

using Operand = std::variant<double, std::string, Blank>;

// The spreadsheet programs agree on how a number reads inside a text only where it has at most 15
// digits and no exponent; elsewhere they differ, so the formula is not worked out.
std::optional<std::string> textOf(const Operand& operand) {
    if (std::holds_alternative<Blank>(operand))
        return "";
    if (const auto* text = std::get_if<std::string>(&operand))
        return *text;
    return agreedNumberText(std::get<double>(operand));
}

// The programs differ on which texts count as numbers, so only an empty cell is taken for one.
std::optional<double> numberOf(const Operand& operand) {
    if (std::holds_alternative<Blank>(operand))
        return 0;
    if (const auto* number = std::get_if<double>(&operand))
        return *number;
    return std::nullopt;
}

// The programs count characters, not halves of the pairs that stand for those beyond the first
// 65,536, and change the case of letters beyond ASCII each in its own way; so such texts are left
// to them.
std::optional<QString> wide(const Operand& operand, bool asciiOnly = false) {
    const auto text = textOf(operand);
    if (!text ||
        (asciiOnly && !std::all_of(text->begin(), text->end(), [](char c) { return c >= 0; })))
        return std::nullopt;
    QString characters = QString::fromStdString(*text);
    if (std::any_of(characters.begin(), characters.end(), [](QChar c) { return c.isSurrogate(); }))
        return std::nullopt;
    return characters;
}

// Spaces at either end go, and a run of spaces inside becomes one. The programs differ on other
// blanks, such as tabs and no-break spaces, so a text with one is not trimmed here.
std::optional<std::string> trimmed(const Operand& operand) {
    const auto characters = wide(operand);
    if (!characters || std::any_of(characters->begin(), characters->end(),
                                   [](QChar c) { return c.isSpace() && c != u' '; }))
        return std::nullopt;
    std::string result;
    for (const char c : characters->toStdString()) {
        if (c != ' ' || (!result.empty() && result.back() != ' '))
            result += c;
    }
    if (!result.empty() && result.back() == ' ')
        result.pop_back();
    return result;
}

// A count of characters, or a position from `least`: a whole number no larger than a cell's
// text. The programs round fractions and treat large counts differently.
std::optional<qsizetype> characterCount(const Operand& operand, double least = 0) {
    constexpr double kMaxCount = 32767;
    const auto number = numberOf(operand);
    if (!number || *number < least || *number > kMaxCount || std::trunc(*number) != *number)
        return std::nullopt;
    return static_cast<qsizetype>(*number);
}

std::optional<Operand> text(const std::optional<QString>& characters) {
    if (!characters)
        return std::nullopt;
    return characters->toStdString();
}

std::optional<Operand> callFunction(uint16_t id, const std::vector<Operand>& arguments) {
    const size_t count = arguments.size();
    const auto part = [&](auto cut) -> std::optional<Operand> {
        const auto length = count == 2 ? characterCount(arguments[1]) : qsizetype{1};
        const auto characters = wide(arguments[0]);
        if (!length || !characters)
            return std::nullopt;
        return cut(*characters, *length).toStdString();
    };
    switch (id) {
    case kConcatenateAll: {
        std::string joined;
        for (const Operand& argument : arguments) {
            const auto piece = textOf(argument);
            if (!piece)
                return std::nullopt;
            joined += *piece;
        }
        return joined;
    }
    case kLower:
    case kUpper: {
        const auto characters = count == 1 ? wide(arguments[0], true) : std::nullopt;
        if (!characters)
            return std::nullopt;
        return text(id == kLower ? characters->toLower() : characters->toUpper());
    }
    case kTrim: {
        const auto result = count == 1 ? trimmed(arguments[0]) : std::nullopt;
        if (!result)
            return std::nullopt;
        return *result;
    }
    case kLength: {
        const auto characters = count == 1 ? wide(arguments[0]) : std::nullopt;
        if (!characters)
            return std::nullopt;
        return static_cast<double>(characters->size());
    }
    case kLeft:
    case kRight:
        if (count != 1 && count != 2)
            return std::nullopt;
        return id == kLeft ? part([](const QString& all, qsizetype n) { return all.left(n); })
                           : part([](const QString& all, qsizetype n) { return all.right(n); });
    case kMid: {
        const auto start = count == 3 ? characterCount(arguments[1], 1) : std::nullopt;
        const auto length = count == 3 ? characterCount(arguments[2]) : std::nullopt;
        const auto characters = count == 3 ? wide(arguments[0]) : std::nullopt;
        if (!start || !length || !characters)
            return std::nullopt;
        return characters->mid(*start - 1, *length).toStdString();
    }
    default:
        return std::nullopt;
    }
}

// How many arguments a function of fixed arguments takes.
size_t fixedArgumentCount(uint16_t id) {
    return id == kMid ? 3 : 1;
}

using Place = std::pair<int, int>;

// Works each formula out once, however often others refer to its cell.
class Evaluator {
public:
    Evaluator(const Worksheet& sheet, const Formulas& formulas)
        : m_sheet(sheet), m_formulas(formulas) {}

    // Nothing for a formula that cannot be worked out, or that refers to itself.
    std::optional<Operand> valueAt(Place place, const Formula& formula, int depth = 0) {
        if (const auto done = m_done.find(place); done != m_done.end())
            return done->second;
        if (!m_busy.insert(place).second)
            return std::nullopt;
        auto value = evaluate(formula, depth);
        m_busy.erase(place);
        m_done[place] = value;
        return value;
    }

private:
    std::optional<Operand> evaluate(const Formula& formula, int depth) {
        constexpr int kMaxDepth = 64;
        const auto tokens = readTokens(formula);
        if (!tokens || depth > kMaxDepth)
            return std::nullopt;
        std::vector<Operand> stack;
        for (const Token& token : *tokens) {
            if (isLayout(token))
                continue;
            if (!step(token, formula, depth, stack) || stack.empty() || !spend(stack.back()))
                return std::nullopt;
        }
        if (stack.size() != 1)
            return std::nullopt;
        return stack.back();
    }

    // Every text that a step makes counts against one budget, so that no sheet of formulas costs
    // much time or memory.
    bool spend(const Operand& operand) {
        constexpr size_t kMaxText = 3 * 32767;  // The most characters of a cell, in UTF-8.
        constexpr size_t kBudget = 64 << 20;
        const auto* text = std::get_if<std::string>(&operand);
        if (!text)
            return true;
        m_spent += text->size();
        return text->size() <= kMaxText && m_spent <= kBudget;
    }

    bool step(const Token& token, const Formula& formula, int depth, std::vector<Operand>& stack) {
        const Bytes operand = token.operand;
        switch (token.code) {
        case kText: {
            const size_t length = get<uint8_t>(operand, 0);
            if (!formula.since1997) {
                const auto text = fromCodePage(slice(operand, 1), formula.codePage);
                return text && push(stack, *text);
            }
            const bool isWide = get<uint8_t>(operand, 1) & 1;
            std::u16string text;
            for (size_t at = 0; at < length; ++at)
                text += isWide ? get<char16_t>(operand, 2 + 2 * at) : get<uint8_t>(operand, 2 + at);
            return push(stack, fromUtf16(text));
        }
        case kBoolean:
            return push(stack, get<uint8_t>(operand, 0) ? 1.0 : 0.0);
        case kInteger:
            return push(stack, static_cast<double>(get<uint16_t>(operand, 0)));
        case kNumber:
            return push(stack, std::bit_cast<double>(get<uint64_t>(operand, 0)));
        case kReference:
        case kRelativeReference:
            return reference(token, formula, depth, stack);
        case kMinus: {
            const auto number = stack.empty() ? std::nullopt : numberOf(stack.back());
            if (!number)
                return false;
            stack.back() = -*number;
            return true;
        }
        case kFunction:
            return call(get<uint16_t>(operand, 0), fixedArgumentCount(get<uint16_t>(operand, 0)),
                        stack);
        case kVariableFunction:
            return call(*calledFunction(token), get<uint8_t>(operand, 0) & 0x7F, stack);
        default:
            return binary(token.code, stack);
        }
    }

    static bool push(std::vector<Operand>& stack, double number) {
        stack.emplace_back(std::in_place_type<double>, number);
        return true;
    }

    static bool push(std::vector<Operand>& stack, std::string text) {
        stack.emplace_back(std::in_place_type<std::string>, std::move(text));
        return true;
    }

    static bool push(std::vector<Operand>& stack, const Operand& operand) {
        stack.push_back(operand);
        return true;
    }

    bool reference(const Token& token, const Formula& formula, int depth,
                   std::vector<Operand>& stack) {
        const auto [row, column] = referredCell(token, formula);
        if (!m_sheet.area().covers(row, column))
            return false;
        if (const auto held = m_formulas.find({row, column}); held != m_formulas.end()) {
            const auto value = valueAt(held->first, held->second, depth + 1);
            return value && push(stack, *value);
        }
        const Worksheet::Value* value = m_sheet.find(row, column);
        if (!value)
            return push(stack, Operand(Blank{}));
        if (const auto* number = std::get_if<double>(value))
            return push(stack, *number);
        if (const auto* text = std::get_if<std::string>(value))
            return push(stack, *text);
        return false;
    }

    static bool call(uint16_t id, size_t count, std::vector<Operand>& stack) {
        if (count > stack.size())
            return false;
        const std::vector<Operand> arguments(stack.end() - static_cast<ptrdiff_t>(count),
                                             stack.end());
        stack.resize(stack.size() - count);
        const auto result = callFunction(id, arguments);
        return result && push(stack, *result);
    }

    // A number that the programs' arithmetic holds exactly.
    static std::optional<double> wholeNumber(std::optional<double> number) {
        constexpr double kExactLimit = 9007199254740992.0;  // 2 to the 53rd
        if (!number || std::abs(*number) >= kExactLimit || std::trunc(*number) != *number)
            return std::nullopt;
        return number;
    }

    static bool setWhole(Operand& operand, double number) {
        if (!wholeNumber(number))
            return false;
        operand = number;
        return true;
    }

    static bool binary(uint8_t code, std::vector<Operand>& stack) {
        if (stack.size() < 2)
            return false;
        const Operand right = std::move(stack.back());
        stack.pop_back();
        Operand& left = stack.back();
        if (code == kConcatenate) {
            const auto first = textOf(left), second = textOf(right);
            if (!first || !second)
                return false;
            left = *first + *second;
            return true;
        }
        // Only whole numbers, so that no rounding of the programs' arithmetic can show.
        const auto a = wholeNumber(numberOf(left)), b = wholeNumber(numberOf(right));
        if (!a || !b)
            return false;
        switch (code) {
        case kAdd:
            return setWhole(left, *a + *b);
        case kSubtract:
            return setWhole(left, *a - *b);
        case kMultiply:
            return setWhole(left, *a * *b);
        case kDivide: {
            // A quotient is taken only when it is exact, such as 3 / 2.
            const double quotient = *b == 0 ? 0 : *a / *b;
            if (*b == 0 || std::fma(quotient, *b, -*a) != 0)
                return false;
            left = quotient;
            return true;
        }
        default:
            return false;
        }
    }

    const Worksheet& m_sheet;
    const Formulas& m_formulas;
    std::map<Place, std::optional<Operand>> m_done;
    std::set<Place> m_busy;
    size_t m_spent = 0;
};

// The last step of a formula that is not layout; nothing when there is none or a token is not
// known.
std::optional<Token> lastStep(const Formula& formula) {
    const auto tokens = readTokens(formula);
    if (!tokens)
        return std::nullopt;
    const auto last = std::find_if_not(tokens->rbegin(), tokens->rend(), isLayout);
    if (last == tokens->rend())
        return std::nullopt;
    return *last;
}

}  // namespace

bool givesNumber(const Formula& formula) {
    constexpr uint8_t kSum = 0x10;
    constexpr uint16_t kNumberFunctions[] = {0,  4,  5,  6,  7,  8,  9,   24,  25, 27,
                                             32, 33, 36, 37, 38, 39, 197, 212, 213};
    const auto last = lastStep(formula);
    if (!last)
        return false;
    switch (last->code) {
    case kAttribute:
        return get<uint8_t>(last->operand, 0) & kSum;
    case kBoolean:
    case kInteger:
    case kNumber:
        return true;
    default:
        // The operators of numbers and the comparisons, unary minus and percent; not "&", the
        // operators of areas, nor unary plus, which leaves a text a text.
        return (last->code >= kAdd && last->code <= 0x0E && last->code != kConcatenate) ||
               last->code == kMinus || last->code == 0x14 || callsOneOf(*last, kNumberFunctions);
    }
}

bool givesText(const Formula& formula) {
    constexpr uint16_t kTextFunctions[] = {
        kDollar,  kFixed,      kRepeat, kMid,   kFormatText,    kCharacter,
        kLower,   kUpper,      kProper, kLeft,  kRight,         kTrim,
        kReplace, kSubstitute, kTextOf, kClean, kConcatenateAll};
    const auto last = lastStep(formula);
    return last &&
           (last->code == kText || last->code == kConcatenate || callsOneOf(*last, kTextFunctions));
}

std::map<std::pair<int, int>, Worksheet::Value> evaluate(const Formulas& formulas,
                                                         const Worksheet& sheet) {
    Evaluator evaluator(sheet, formulas);
    std::map<Place, Worksheet::Value> values;
    for (const auto& [place, formula] : formulas) {
        const auto value = evaluator.valueAt(place, formula);
        if (const auto* number = value ? std::get_if<double>(&*value) : nullptr)
            values[place] = *number;
        else if (value && std::holds_alternative<Blank>(*value))
            values[place] = 0.0;  // A reference to an empty cell shows 0.
        else if (const auto text = value ? textOf(*value) : std::nullopt)
            values[place] = *text;
        else
            values[place] = Worksheet::Error{Worksheet::Error::Kind::Unsaved, ""};
    }
    return values;
}

}  // namespace vorpin::xls
