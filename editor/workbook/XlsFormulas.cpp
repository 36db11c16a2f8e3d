// The tokens of an .xls formula are in reverse Polish order: operands, then what takes them. They
// become an expression by a stack of the operands read so far.

#include <algorithm>
#include <bit>
#include <vector>

#include "editor/workbook/Readers.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::xls {
namespace {

using formula::Expression;

// The token codes. Those from 0x20 come in three classes, which differ only in 0x60.
enum TokenCode : uint8_t {
    kExpression = 0x01,  // The cell's formula is that of a shared or array formula.
    kTable = 0x02,
    kAdd = 0x03,
    kRange = 0x11,  // The last of the binary operators; from kIntersection on, they take areas.
    kIntersection = 0x0F,
    kUnaryPlus = 0x12,
    kUnaryMinus = 0x13,
    kPercent = 0x14,
    kParenthesis = 0x15,
    kMissing = 0x16,
    kText = 0x17,
    kAttribute = 0x19,
    kError = 0x1C,
    kBoolean = 0x1D,
    kInteger = 0x1E,
    kNumber = 0x1F,
    kArray = 0x20,
    kFunction = 0x21,
    kVariableFunction = 0x22,
    kName = 0x23,
    kReference = 0x24,
    kArea = 0x25,
    kMemoryArea = 0x26,
    kMemoryError = 0x27,
    kMemoryNoMemory = 0x28,
    kMemoryFunction = 0x29,
    kReferenceError = 0x2A,
    kAreaError = 0x2B,
    kRelativeReference = 0x2C,
    kRelativeArea = 0x2D,
    kMemoryRelativeArea = 0x2E,
    kMemoryRelativeNoMemory = 0x2F,
    kExternalName = 0x39,
    kReference3d = 0x3A,
    kArea3d = 0x3B,
    kReferenceError3d = 0x3C,
    kAreaError3d = 0x3D,
};

// The attribute flags of kAttribute.
constexpr uint8_t kAttributeChoose = 0x04, kAttributeSum = 0x10;

// A call of a function by name, such as one of an add-in, or one newer than the format.
constexpr uint16_t kCallByName = 255;

struct Token {
    uint8_t code = 0;  // Of the first class.
    Bytes operand;
};

// The size of a token's operand after its code; nothing for a token that is not known here.
std::optional<size_t> operandSize(uint8_t code, Bytes after, bool since1997) {
    switch (code) {
    case kExpression:
    case kTable:
        return 4;
    case kText: {
        const size_t length = get<uint8_t>(after, 0);
        if (!since1997)
            return 1 + length;
        return 2 + length * (get<uint8_t>(after, 1) & 1 ? 2 : 1);
    }
    case kAttribute:
        return get<uint8_t>(after, 0) & kAttributeChoose
                   ? 3 + 2 * (get<uint16_t>(after, 1) + size_t{1})
                   : 3;
    case kError:
    case kBoolean:
        return 1;
    case kInteger:
    case kFunction:
        return 2;
    case kNumber:
        return 8;
    case kArray:
        return 7;
    case kVariableFunction:
        return 3;
    case kName:
        return since1997 ? 4 : 14;
    case kReference:
    case kRelativeReference:
    case kReferenceError:
        return since1997 ? 4 : 3;
    case kArea:
    case kRelativeArea:
    case kAreaError:
        return since1997 ? 8 : 6;
    case kMemoryArea:
    case kMemoryError:
    case kMemoryNoMemory:
        return 6;
    case kMemoryFunction:
    case kMemoryRelativeArea:
    case kMemoryRelativeNoMemory:
        return since1997 ? 2 : 1;
    case kExternalName:
        return since1997 ? 6 : 24;
    case kReference3d:
    case kReferenceError3d:
        return since1997 ? 6 : 17;
    case kArea3d:
    case kAreaError3d:
        return since1997 ? 10 : 20;
    default:
        // The operators, unary operators, parenthesis and missing argument have no operand.
        return code >= kAdd && code <= kMissing ? std::optional<size_t>(0) : std::nullopt;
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

constexpr int kRows97 = 65536, kRows95 = 16384, kColumns = 256;

// A row and column of a reference, from the row field and the column field, of which one holds
// the flags: since 1997 the column, before the row. Where a part is relative and the tokens are
// shared or relative by their code, it counts from the cell that holds the formula, around the
// edges of the sheet as the programs count.
struct Corner {
    int row = 0;
    int column = 0;
};

Corner corner(uint16_t rowField, uint16_t columnField, bool relative, const Formula& formula) {
    constexpr uint16_t kRowRelative = 0x8000, kColumnRelative = 0x4000, kRowBits95 = 0x3FFF;
    const uint16_t flags = formula.since1997 ? columnField : rowField;
    const int rows = formula.since1997 ? kRows97 : kRows95;
    int row = formula.since1997 ? rowField : rowField & kRowBits95;
    int column = columnField & 0xFF;
    if (relative && (flags & kRowRelative))
        row = ((formula.row + row) % rows + rows) % rows;
    if (relative && (flags & kColumnRelative))
        column = ((formula.column + column) % kColumns + kColumns) % kColumns;
    return {row, column};
}

class Translator {
public:
    Translator(const Formula& formula, const Links& links) : m_formula(formula), m_links(links) {}

    // The depth is checked as the steps are built, so that no tree is deeper than the limit and
    // none takes a deep recursion to work out or to destroy.
    std::optional<Expression> translate() {
        const auto tokens = readTokens(m_formula);
        if (!tokens)
            return std::nullopt;
        for (const Token& token : *tokens) {
            if (!step(token) && !m_tooDeep)
                return std::nullopt;
            if (m_tooDeep)
                return Expression{
                    formula::Unknown{"steps nested more deeply than the import follows"}, {}};
        }
        if (m_stack.size() != 1)
            return std::nullopt;
        // LibreOffice shows Err:520 for the whole formula, also where the value is not reached.
        if (m_unreadError)
            return Expression{formula::Unknown{.what = "an error value written in the formula, "
                                                       "which LibreOffice does not read from an "
                                                       ".xls file",
                                               .readDifferently = true},
                              {}};
        return std::move(m_stack.back());
    }

private:
    bool push(Expression::Node node, std::string name = {}) {
        m_stack.push_back({std::move(node), {}});
        m_depths.push_back(1);
        m_names.push_back(std::move(name));
        return true;
    }

    // The node takes the last `count` operands.
    bool take(Expression::Node node, size_t count) {
        if (count > m_stack.size())
            return false;
        const auto first = m_depths.end() - static_cast<std::ptrdiff_t>(count);
        const int depth = count == 0 ? 0 : *std::max_element(first, m_depths.end());
        if (depth >= kMaxDepth) {
            m_tooDeep = true;
            return false;
        }
        Expression expression{std::move(node), {}};
        for (size_t at = m_stack.size() - count; at < m_stack.size(); ++at)
            expression.operands.push_back(std::move(m_stack[at]));
        m_stack.resize(m_stack.size() - count);
        m_depths.resize(m_depths.size() - count);
        m_names.resize(m_names.size() - count);
        m_stack.push_back(std::move(expression));
        m_depths.push_back(depth + 1);
        m_names.emplace_back();
        return true;
    }

    bool step(const Token& token) {
        constexpr uint8_t kLastBinary = 0x0E;
        const Bytes operand = token.operand;
        const bool since1997 = m_formula.since1997;
        switch (token.code) {
        case kExpression:
            return push(formula::Unknown{"an array formula"});
        case kTable:
            return push(formula::Unknown{"a data table"});
        case kIntersection:
        case 0x10:
        case kRange:
            return take(formula::Unknown{"an operator on areas"}, 2);
        case kUnaryPlus:
        case kUnaryMinus:
        case kPercent: {
            constexpr formula::UnaryOperator kUnary[] = {formula::UnaryOperator::Plus,
                                                         formula::UnaryOperator::Minus,
                                                         formula::UnaryOperator::Percent};
            return take(formula::Unary{kUnary[token.code - kUnaryPlus]}, 1);
        }
        case kParenthesis:
        case kMemoryArea:
        case kMemoryError:
        case kMemoryNoMemory:
        case kMemoryFunction:
        case kMemoryRelativeArea:
        case kMemoryRelativeNoMemory:
            return true;  // The tokens of what they mark follow.
        case kMissing:
            return push(formula::Missing{});
        case kText:
            return text(operand);
        case kAttribute:
            // IF, CHOOSE and their jumps only speed up the calls that follow; spaces change
            // nothing. SUM of one argument is called here.
            return !(get<uint8_t>(operand, 0) & kAttributeSum) || take(formula::Call{4}, 1);
        case kError: {
            const auto error = static_cast<formula::ErrorValue>(get<uint8_t>(operand, 0));
            if (formula::shownError(error).empty())
                return push(formula::Unknown{"an error value that is not known"});
            m_unreadError = m_unreadError || error != formula::ErrorValue::NotAvailable;
            return push(error);
        }
        case kBoolean:
            return push(get<uint8_t>(operand, 0) != 0);
        case kInteger:
            return push(static_cast<double>(get<uint16_t>(operand, 0)));
        case kNumber:
            return push(std::bit_cast<double>(get<uint64_t>(operand, 0)));
        case kArray:
            return push(formula::Unknown{"an array of values"});
        case kFunction:
            return fixedCall(get<uint16_t>(operand, 0));
        case kVariableFunction:
            return variableCall(get<uint16_t>(operand, 1) & 0x7FFF,
                                get<uint8_t>(operand, 0) & 0x7F);
        case kName: {
            // Since 1997 by its index from 1 in the workbook's names.
            const uint16_t index = get<uint16_t>(operand, 0);
            const std::string name = since1997 && index >= 1 && index <= m_links.names.size()
                                         ? m_links.names[index - 1]
                                         : "";
            return push(formula::Unknown{name.empty() ? "a name" : "the name " + name}, name);
        }
        case kExternalName: {
            const uint16_t sheets = get<uint16_t>(operand, 0), index = get<uint16_t>(operand, 2);
            std::string name;
            const size_t book =
                sheets < m_links.sheets.size() ? m_links.sheets[sheets].book : SIZE_MAX;
            if (since1997 && book < m_links.externalNames.size() && index >= 1 &&
                index <= m_links.externalNames[book].size())
                name = m_links.externalNames[book][index - 1];
            return push(formula::Unknown{"a name of another workbook or of an add-in"}, name);
        }
        case kReference:
        case kRelativeReference:
            return push(cell(m_formula.sheet, operand, token.code == kRelativeReference));
        case kArea:
        case kRelativeArea:
            return push(area(m_formula.sheet, operand, token.code == kRelativeArea));
        case kReferenceError:
        case kAreaError:
        case kReferenceError3d:
        case kAreaError3d:
            return push(formula::ErrorValue::Reference);
        case kReference3d:
        case kArea3d:
            return reference3d(operand, token.code == kArea3d);
        default:
            // The arithmetic operators, "&" and the comparisons, in the order of BinaryOperator.
            return token.code >= kAdd && token.code <= kLastBinary &&
                   take(formula::Binary{static_cast<formula::BinaryOperator>(token.code - kAdd)},
                        2);
        }
    }

    bool text(Bytes operand) {
        const size_t length = get<uint8_t>(operand, 0);
        if (!m_formula.since1997) {
            const auto characters = fromCodePage(slice(operand, 1), m_formula.codePage);
            return push(characters ? Expression::Node(*characters)
                                   : formula::Unknown{"a text that cannot be read"});
        }
        const bool isWide = get<uint8_t>(operand, 1) & 1;
        std::u16string characters;
        for (size_t at = 0; at < length; ++at)
            characters +=
                isWide ? get<char16_t>(operand, 2 + 2 * at) : get<uint8_t>(operand, 2 + at);
        return push(utf8FromUtf16(characters));
    }

    // A function of a fixed count of arguments; the count of one that is not known is not known
    // either, so the tokens cannot be read on.
    bool fixedCall(uint16_t number) {
        const formula::FunctionInfo* info = formula::functionInfo(number);
        if (!info || info->fewestArguments != info->mostArguments)
            return false;
        return take(formula::Call{number}, static_cast<size_t>(info->fewestArguments));
    }

    bool variableCall(uint16_t number, size_t count) {
        if (number == kCallByName) {
            // The first argument names the function.
            const std::string name = count > 0 && count <= m_names.size()
                                         ? m_names[m_names.size() - count]
                                         : std::string();
            if (const formula::FunctionInfo* info = formula::functionNamed(name);
                info && info->number >= formula::kFirstNamedFunction) {
                const auto first = static_cast<std::ptrdiff_t>(m_stack.size() - count);
                m_stack.erase(m_stack.begin() + first);
                m_depths.erase(m_depths.begin() + first);
                m_names.erase(m_names.begin() + first);
                return take(formula::Call{info->number}, count - 1);
            }
            return take(formula::Unknown{name.empty() ? "a function that the import does not know"
                                                      : "the function " + name,
                                         formula::newerFunctionGives(name),
                                         formula::isVolatileNewerFunction(name)},
                        count);
        }
        if (!formula::functionInfo(number))
            return take(formula::Unknown{"a function that the import does not know"}, count);
        return take(formula::Call{number}, count);
    }

    Expression::Node cell(int sheet, Bytes at, bool relative) const {
        const bool since1997 = m_formula.since1997;
        const Corner place =
            corner(get<uint16_t>(at, 0), since1997 ? get<uint16_t>(at, 2) : get<uint8_t>(at, 2),
                   relative, m_formula);
        return formula::CellReference{sheet, place.row, place.column};
    }

    Expression::Node area(int sheet, Bytes at, bool relative) const {
        const bool since1997 = m_formula.since1997;
        const uint16_t firstRow = get<uint16_t>(at, 0), lastRow = get<uint16_t>(at, 2);
        const uint16_t firstColumn = since1997 ? get<uint16_t>(at, 4) : get<uint8_t>(at, 4);
        const uint16_t lastColumn = since1997 ? get<uint16_t>(at, 6) : get<uint8_t>(at, 5);
        const Corner first = corner(firstRow, firstColumn, relative, m_formula);
        const Corner last = corner(lastRow, lastColumn, relative, m_formula);
        return formula::AreaReference{
            sheet, std::min(first.row, last.row), std::min(first.column, last.column),
            std::max(first.row, last.row), std::max(first.column, last.column)};
    }

    // Since 1997 a reference to another sheet names an entry of the workbook's list of them;
    // before, the sheets themselves, where the index is negative for a sheet of this workbook.
    bool reference3d(Bytes operand, bool isArea) {
        constexpr uint16_t kDeleted = 0xFFFF;
        std::optional<std::pair<int, int>> sheets;
        Bytes at;
        if (m_formula.since1997) {
            const uint16_t index = get<uint16_t>(operand, 0);
            if (index < m_links.sheets.size())
                sheets = m_links.sheets[index].ownSheets;
            else
                return push(formula::ErrorValue::Reference);
            at = slice(operand, 2);
        } else {
            constexpr size_t kFirstSheet = 10, kLastSheet = 12, kPlace = 14;
            if (get<int16_t>(operand, 0) < 0)
                sheets = std::pair<int, int>{get<uint16_t>(operand, kFirstSheet),
                                             get<uint16_t>(operand, kLastSheet)};
            at = slice(operand, kPlace);
        }
        if (!sheets)
            return push(formula::Unknown{"a cell of another workbook"});
        if (sheets->first == kDeleted || sheets->second == kDeleted)
            return push(formula::ErrorValue::Reference);
        if (sheets->first != sheets->second)
            return push(formula::Unknown{"cells on a range of sheets"});
        return push(isArea ? area(sheets->first, at, m_formula.shared)
                           : cell(sheets->first, at, m_formula.shared));
    }

    const Formula& m_formula;
    const Links& m_links;
    std::vector<Expression> m_stack;
    static constexpr int kMaxDepth = 100;

    bool m_unreadError = false;  // An error value other than #N/A is written in the formula.
    std::vector<int> m_depths;   // Of each expression on the stack.
    bool m_tooDeep = false;
    std::vector<std::string> m_names;  // Of each that is a name, else empty.
};

}  // namespace

std::optional<formula::Expression> translate(const Formula& formula, const Links& links) {
    return Translator(formula, links).translate();
}

}  // namespace vorpin::xls
