// The formulas of an .xlsx file are texts, as a user types them in an English spreadsheet program:
// "," between arguments, references such as B2, $B$2:$C$9, Codes!A1 or 'My sheet'!A:A.

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>

#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::xlsx {
namespace {

using formula::Expression;

constexpr int kLastRow = (1 << 20) - 1;
constexpr int kLastColumn = (1 << 14) - 1;

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A corner of a reference as the text has it: a row or column left out is a whole column or row.
struct Corner {
    std::optional<int> row, column;  // From 0.
    bool fixedRow = false, fixedColumn = false;
};

// The binary operators, by rank from the lowest; the two-character operators first, so that "<="
// is not "<".
struct Operator {
    std::string_view text;
    formula::BinaryOperator op;
    int rank;
};
constexpr int kRanks = 5;
constexpr Operator kOperators[] = {
    {"<=", formula::BinaryOperator::LessOrEqual, 0},
    {">=", formula::BinaryOperator::GreaterOrEqual, 0},
    {"<>", formula::BinaryOperator::NotEqual, 0},
    {"<", formula::BinaryOperator::Less, 0},
    {">", formula::BinaryOperator::Greater, 0},
    {"=", formula::BinaryOperator::Equal, 0},
    {"&", formula::BinaryOperator::Concatenate, 1},
    {"+", formula::BinaryOperator::Add, 2},
    {"-", formula::BinaryOperator::Subtract, 2},
    {"*", formula::BinaryOperator::Multiply, 3},
    {"/", formula::BinaryOperator::Divide, 3},
    {"^", formula::BinaryOperator::Power, 4},
};

// Reads a formula by precedence climbing over the ranks of binary operators (comparisons, "&",
// "+" and "-", "*" and "/", "^"), then signs, "%", the operators on areas and what they join. A
// level of parentheses or arguments costs a few frames of the stack, however many ranks it has.
class Parser {
public:
    Parser(std::string_view text, const FormulaContext& context) : m_text(text), m_at(context) {}

    // Nothing when the text is no formula.
    std::optional<Expression> parse() {
        auto expression = operators(0);
        skipBlanks();
        if (m_tooDeep)
            return node(formula::Unknown{"steps nested more deeply than the import follows"});
        if (!expression || m_pos != m_text.size())
            return std::nullopt;
        return expression;
    }

private:
    using Result = std::optional<Expression>;

    static Expression node(Expression::Node value, std::vector<Expression> operands = {}) {
        return {std::move(value), std::move(operands)};
    }

    // The steps that the recursion through parentheses and arguments makes are built out of line,
    // as are the operands that it reads, so that its frames of the stack stay small.
    [[gnu::noinline]] static Result binary(formula::BinaryOperator op, Result left, Result right) {
        if (!left || !right)
            return std::nullopt;
        return node(formula::Binary{op}, {std::move(*left), std::move(*right)});
    }

    [[gnu::noinline]] static Result unary(formula::UnaryOperator op, Result operand) {
        if (!operand)
            return std::nullopt;
        return node(formula::Unary{op}, {std::move(*operand)});
    }

    [[gnu::noinline]] static Result onAreas(Result left, Result right) {
        if (!left || !right)
            return std::nullopt;
        return node(formula::Unknown{"an operator on areas"},
                    {std::move(*left), std::move(*right)});
    }

    void skipBlanks() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }

    char peek(size_t ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }

    // Takes the operator after any blanks, if it is there.
    bool take(std::string_view op) {
        skipBlanks();
        if (!m_text.substr(m_pos).starts_with(op))
            return false;
        m_pos += op.size();
        return true;
    }

    // The binary operators of the rank and above, left to right, each rank over the next, with the
    // operand of each operator read by the ranks above it. Each operator nests the tree one step
    // deeper, as parentheses do, up to the next operator of a lower rank.
    Result operators(int lowest) {
        Result left = operand();
        const int depth = m_depth;
        std::array<int, kRanks> counts{};
        while (left) {
            skipBlanks();
            const auto found = std::ranges::find_if(kOperators, [&](const Operator& op) {
                return m_text.substr(m_pos).starts_with(op.text);
            });
            if (found == std::end(kOperators) || found->rank < lowest)
                break;
            m_pos += found->text.size();
            std::fill(counts.begin() + found->rank + 1, counts.end(), 0);
            m_depth = depth + std::accumulate(counts.begin(), counts.end(), 0);
            if (!deeper()) {
                left.reset();
                break;
            }
            ++counts[found->rank];
            left = binary(found->op, std::move(left), operators(found->rank + 1));
        }
        m_depth = depth;
        return left;
    }

    // False, with the rest of the text given up, beyond the depth that the import follows.
    bool deeper() {
        constexpr int kMaxDepth = 200;
        if (m_depth >= kMaxDepth) {
            m_tooDeep = true;
            m_pos = m_text.size();
            return false;
        }
        ++m_depth;
        return true;
    }

    // Signs, then what they take: the operators on areas, then "%". A sign binds closer than "^"
    // (-2^2 is 4) and less closely than "%". Each sign and "%" nests the tree one step deeper.
    Result operand() {
        const int depth = m_depth;
        std::vector<formula::UnaryOperator> signs;
        for (bool minus = take("-"); minus || take("+"); minus = take("-")) {
            if (!deeper()) {
                m_depth = depth;
                return std::nullopt;
            }
            signs.push_back(minus ? formula::UnaryOperator::Minus : formula::UnaryOperator::Plus);
        }
        Result result = areas();
        while (result && take("%")) {
            result =
                deeper() ? unary(formula::UnaryOperator::Percent, std::move(result)) : std::nullopt;
        }
        for (auto sign = signs.rbegin(); result && sign != signs.rend(); ++sign)
            result = unary(*sign, std::move(result));
        m_depth = depth;
        return result;
    }

    // The operators on areas: ":" between references that are not one area, and a blank between
    // two, their intersection.
    Result areas() {
        Result left = primary();
        const int depth = m_depth;
        while (left) {
            const size_t before = m_pos;
            skipBlanks();
            const bool range = peek() == ':';
            const bool intersection = m_pos > before && startsOperand();
            if (!range && !intersection) {
                m_pos = before;
                break;
            }
            m_pos += range ? 1 : 0;
            Result right = deeper() ? primary() : std::nullopt;
            left = onAreas(std::move(left), std::move(right));
        }
        m_depth = depth;
        return left;
    }

    bool startsOperand() const {
        const char c = peek();
        return isLetter(c) || isDigit(c) || c == '$' || c == '\'' || c == '(' || c == '_' ||
               c == '[' || c == '"' || c == '#' || c == '.' || c == '{';
    }

    // A formula in parentheses or an argument, which reads every rank of operators again. Their
    // nesting is held to the 64 levels of functions that Excel takes, so that reading them takes
    // little stack.
    Result enclosed() {
        constexpr int kMaxNesting = 64;
        if (m_nesting >= kMaxNesting) {
            m_tooDeep = true;
            m_pos = m_text.size();
            return std::nullopt;
        }
        if (!deeper())
            return std::nullopt;
        ++m_nesting;
        Result result = operators(0);
        --m_nesting;
        --m_depth;
        return result;
    }

    Result primary() {
        skipBlanks();
        const char c = peek();
        if (c == '(')
            return parenthesis();
        if (c == '"')
            return text();
        if (c == '#')
            return errorValue();
        if (c == '{')
            return array();
        if (isDigit(c) || c == '.') {
            if (auto reference = this->reference(m_at.sheet))
                return reference;
            return number();
        }
        if (c == '\'' || c == '[')
            return qualified();
        if (isLetter(c) || c == '_' || c == '$' || c == '\\')
            return word();
        return std::nullopt;
    }

    Result parenthesis() {
        ++m_pos;
        Result inner = enclosed();
        // A list in parentheses is the union of areas.
        while (inner && take(",")) {
            Result next = enclosed();
            if (!next)
                return std::nullopt;
            inner = onAreas(std::move(inner), std::move(next));
        }
        if (!inner || !take(")"))
            return std::nullopt;
        return inner;
    }

    [[gnu::noinline]] Result text() {
        std::string characters;
        for (++m_pos; m_pos < m_text.size(); ++m_pos) {
            if (m_text[m_pos] == '"') {
                if (peek(1) != '"') {
                    ++m_pos;
                    return node(std::move(characters));
                }
                ++m_pos;
            }
            characters += m_text[m_pos];
        }
        return std::nullopt;
    }

    [[gnu::noinline]] Result errorValue() {
        for (const char* shown :
             {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"}) {
            if (m_text.substr(m_pos).starts_with(shown)) {
                m_pos += std::string_view(shown).size();
                return node(*formula::errorValueOf(shown));
            }
        }
        if (m_text.substr(m_pos).starts_with("#GETTING_DATA")) {
            m_pos += std::string_view("#GETTING_DATA").size();
            return node(formula::Unknown{"an error value that is not known"});
        }
        return std::nullopt;
    }

    // An array of constants, such as {1,2;3,4}, which is not worked out.
    [[gnu::noinline]] Result array() {
        const size_t end = m_text.find('}', m_pos);
        if (end == std::string_view::npos)
            return std::nullopt;
        m_pos = end + 1;
        return node(formula::Unknown{"an array of values"});
    }

    // Digits with a point and an exponent, each of which may be left out: 1, 0.5, .5, 1E-3.
    [[gnu::noinline]] Result number() {
        const size_t start = m_pos;
        while (isDigit(peek()))
            ++m_pos;
        if (peek() == '.') {
            ++m_pos;
            while (isDigit(peek()))
                ++m_pos;
        }
        const bool signedExponent = (peek(1) == '+' || peek(1) == '-') && isDigit(peek(2));
        if (asciiUpper(peek()) == 'E' && (isDigit(peek(1)) || signedExponent)) {
            m_pos += signedExponent ? 2 : 1;
            while (isDigit(peek()))
                ++m_pos;
        }
        const auto value = parseNumber("0" + std::string(m_text.substr(start, m_pos - start)));
        if (!value || (m_pos == start + 1 && m_text[start] == '.'))
            return std::nullopt;
        return node(*value);
    }

    // A sheet's name in quotes, where '' stands for one ', or a workbook in brackets before it.
    [[gnu::noinline]] Result qualified() {
        std::string name;
        bool otherBook = false;
        if (peek() == '\'') {
            for (++m_pos;; ++m_pos) {
                if (m_pos >= m_text.size())
                    return std::nullopt;
                if (m_text[m_pos] == '\'' && peek(1) != '\'')
                    break;
                if (m_text[m_pos] == '\'')
                    ++m_pos;
                name += m_text[m_pos];
            }
            ++m_pos;
            otherBook = name.starts_with('[');
        } else {
            const size_t end = m_text.find(']', m_pos);
            if (end == std::string_view::npos)
                return std::nullopt;
            m_pos = end + 1;
            otherBook = true;
            while (isLetter(peek()) || isDigit(peek()) || peek() == '_' || peek() == '.' ||
                   peek() == ':')
                name += m_text[m_pos++];
        }
        if (!take("!"))
            return otherBook ? std::optional(node(formula::Unknown{"a cell of another workbook"}))
                             : std::nullopt;
        return onSheet(name, otherBook);
    }

    // What follows "!": a reference on the named sheet, or a name of it.
    [[gnu::noinline]] Result onSheet(const std::string& name, bool otherBook) {
        if (m_text.substr(m_pos).starts_with("#REF!")) {
            m_pos += std::string_view("#REF!").size();
            return node(formula::ErrorValue::Reference);
        }
        const auto sheet = sheetNamed(name);
        Result reference = this->reference(sheet.value_or(0));
        if (!reference) {
            const size_t start = m_pos;
            while (isLetter(peek()) || isDigit(peek()) || peek() == '_' || peek() == '.' ||
                   peek() == '\\')
                ++m_pos;
            if (m_pos == start)
                return std::nullopt;
            return node(
                formula::Unknown{"the name " + std::string(m_text.substr(start, m_pos - start))});
        }
        if (otherBook)
            return node(formula::Unknown{"a cell of another workbook"});
        if (name.find(':') != std::string::npos)
            return node(formula::Unknown{"cells on a range of sheets"});
        if (!sheet)
            return node(
                formula::Unknown{"the sheet " + name + ", which the workbook does not have"});
        return reference;
    }

    // The sheet of that name; the programs match names in any case.
    std::optional<int> sheetNamed(std::string_view name) const {
        const auto& names = m_at.sheetNames;
        auto found = std::ranges::find(names, name);
        if (found == names.end())
            found = std::ranges::find_if(
                names, [&](const std::string& sheet) { return sameLetters(sheet, name); });
        if (found == names.end())
            return std::nullopt;
        return static_cast<int>(found - names.begin());
    }

    // A function, a name, TRUE or FALSE, a reference, or a sheet's name before "!".
    Result word() {
        const size_t start = m_pos;
        if (auto reference = this->reference(m_at.sheet))
            return reference;
        while (isLetter(peek()) || isDigit(peek()) || peek() == '_' || peek() == '.' ||
               peek() == '\\')
            ++m_pos;
        const std::string word(m_text.substr(start, m_pos - start));
        if (peek() == '(') {
            ++m_pos;
            return call(word);
        }
        return named(word);
    }

    // What a word that calls no function stands for.
    [[gnu::noinline]] Result named(const std::string& word) {
        if (peek() == '!' || (peek() == ':' && isLetter(peek(1)))) {
            // Sheet1!A1, or a range of sheets such as Sheet1:Sheet3!A1.
            std::string name = word;
            if (peek() == ':') {
                name += m_text[m_pos++];
                while (isLetter(peek()) || isDigit(peek()) || peek() == '_' || peek() == '.')
                    name += m_text[m_pos++];
            }
            if (!take("!"))
                return std::nullopt;
            return onSheet(name, false);
        }
        if (peek() == '[')
            return structured(word);
        if (sameLetters(word, "TRUE") || sameLetters(word, "FALSE"))
            return node(sameLetters(word, "TRUE"));
        if (word.empty())
            return std::nullopt;
        return node(formula::Unknown{"the name " + word});
    }

    // A reference into a table by the names of its columns, such as Pins[Mode].
    [[gnu::noinline]] Result structured(const std::string& table) {
        int depth = 0;
        for (; m_pos < m_text.size(); ++m_pos) {
            depth += m_text[m_pos] == '[' ? 1 : m_text[m_pos] == ']' ? -1 : 0;
            if (depth == 0) {
                ++m_pos;
                return node(formula::Unknown{"the table " + table});
            }
        }
        return std::nullopt;
    }

    // A function's arguments, any of which may be left out, up to ")".
    Result call(const std::string& name) {
        std::vector<Expression> arguments;
        skipBlanks();
        if (!take(")")) {
            do {
                skipBlanks();
                if (peek() == ',' || peek() == ')') {
                    arguments.push_back(node(formula::Missing{}));
                    continue;
                }
                Result argument = enclosed();
                if (!argument)
                    return std::nullopt;
                arguments.push_back(std::move(*argument));
            } while (take(","));
            if (!take(")"))
                return std::nullopt;
        }
        return called(name, std::move(arguments));
    }

    [[gnu::noinline]] static Result called(const std::string& name,
                                           std::vector<Expression> arguments) {
        if (const formula::FunctionInfo* info = formula::functionNamed(name))
            return node(formula::Call{info->number}, std::move(arguments));
        return node(formula::Unknown{"the function " + name, formula::newerFunctionGives(name),
                                     formula::isVolatileNewerFunction(name)},
                    std::move(arguments));
    }

    // A cell or area on the sheet, when one stands at the reading point; else nothing, with the
    // reading point where it was.
    [[gnu::noinline]] Result reference(int sheet) {
        const size_t start = m_pos;
        const auto first = corner();
        std::optional<Corner> last;
        if (first && peek() == ':') {
            const size_t colon = m_pos++;
            last = corner();
            if (!last || last->row.has_value() != first->row.has_value() ||
                last->column.has_value() != first->column.has_value()) {
                last.reset();
                m_pos = colon;
            }
        }
        // A whole row or column stands only in a pair, such as A:A or 1:3; and a reference ends
        // where a name or a call would go on, as in A1B or LOG10(.
        const bool whole = first && (!first->row || !first->column);
        if (!first || (whole && !last) || isLetter(peek()) || isDigit(peek()) || peek() == '(' ||
            peek() == '_' || peek() == '.' || peek() == '!' || peek() == '\\') {
            m_pos = start;
            return std::nullopt;
        }
        const auto from = moved(*first, true), to = moved(last.value_or(*first), false);
        if (!from || !to)
            return node(formula::ErrorValue::Reference);
        if (!last)
            return node(formula::CellReference{sheet, from->first, from->second});
        return node(formula::AreaReference{
            sheet, std::min(from->first, to->first), std::min(from->second, to->second),
            std::max(from->first, to->first), std::max(from->second, to->second)});
    }

    // A corner at the reading point: letters of a column, digits of a row or both, each with "$"
    // before it when it is fixed.
    std::optional<Corner> corner() {
        Corner corner;
        corner.fixedColumn = peek() == '$' && isLetter(peek(1));
        m_pos += corner.fixedColumn ? 1 : 0;
        int column = 0, letters = 0;
        for (; isLetter(peek()) && letters < 4; ++letters)
            column = column * 26 + (asciiUpper(m_text[m_pos++]) - 'A' + 1);
        if (letters > 3 || column - 1 > kLastColumn)
            return std::nullopt;
        if (letters > 0)
            corner.column = column - 1;
        corner.fixedRow = peek() == '$' && isDigit(peek(1));
        m_pos += corner.fixedRow ? 1 : 0;
        int row = 0, digits = 0;
        for (; isDigit(peek()) && digits < 8; ++digits)
            row = row * 10 + (m_text[m_pos++] - '0');
        if (digits > 7 || (digits > 0 && (row < 1 || row - 1 > kLastRow)))
            return std::nullopt;
        if (digits > 0)
            corner.row = row - 1;
        if (!corner.row && !corner.column)
            return std::nullopt;
        return corner;
    }

    // The row and column of a corner in the cell that holds the formula, where the relative parts
    // of a shared formula's references move with it; a whole column runs from the first row to
    // the last, a whole row from the first column to the last. Nothing for a cell off the sheet.
    std::optional<std::pair<int, int>> moved(const Corner& corner, bool isFirst) const {
        const int row = !corner.row       ? (isFirst ? 0 : kLastRow)
                        : corner.fixedRow ? *corner.row
                                          : *corner.row + m_at.rowShift;
        const int column = !corner.column       ? (isFirst ? 0 : kLastColumn)
                           : corner.fixedColumn ? *corner.column
                                                : *corner.column + m_at.columnShift;
        if (row < 0 || row > kLastRow || column < 0 || column > kLastColumn)
            return std::nullopt;
        return std::pair{row, column};
    }

    std::string_view m_text;
    const FormulaContext& m_at;
    size_t m_pos = 0;
    int m_depth = 0;
    bool m_tooDeep = false;
    int m_nesting = 0;  // Of parentheses and arguments.
};

}  // namespace

std::optional<Expression> parseFormula(std::string_view text, const FormulaContext& context) {
    return Parser(text, context).parse();
}

}  // namespace vorpin::xlsx
