// LibreOffice shows the number of an .xlsx file's formula in a cell of the general format in a
// format that it takes from the formula: a percentage for "=50%", a date for "=C1+1" where C1 is a
// date. Excel shows a file's formula in the cell's own format, 0.5 and 45001. LibreOffice's own
// files save the format that it took with the cell.

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "editor/workbook/Readers.h"

namespace vorpin {
namespace {

using formula::Expression;

// The functions whose number LibreOffice shows in the format of their arguments, where it knows
// it; others, such as ROUND, SUM, MOD or VLOOKUP, give a plain number.
bool passesFormatOn(std::string_view function) {
    constexpr std::string_view kPassing[] = {"IF", "CHOOSE", "INDEX", "MIN", "MAX", "IFERROR"};
    return std::ranges::find(kPassing, function) != std::end(kPassing);
}

// The first of the call's operands whose format LibreOffice passes on, or nothing for a function
// that passes none on.
std::optional<std::vector<Expression>::const_iterator> passedOn(const formula::Call& call,
                                                                const Expression& expression) {
    const formula::FunctionInfo* info = formula::functionInfo(call.function);
    if (!info || !passesFormatOn(info->name))
        return std::nullopt;
    // The condition of IF and the index of CHOOSE are not shown.
    const bool skipsFirst = info->name == "IF" || info->name == "CHOOSE";
    return expression.operands.begin() + (skipsFirst && !expression.operands.empty());
}

// Whether LibreOffice may show the number of a formula in a format that it takes from it. A step
// or cell beyond the depth or work that the search follows counts as one that does.
class FormatFinder {
public:
    FormatFinder(const formula::Workbook& book, formula::WorkBudget& work)
        : m_book(book), m_work(work) {}

    bool takesFormat(int sheet, std::pair<int, int> place) {
        const Key key{sheet, place.first, place.second};
        if (const auto found = m_done.find(key); found != m_done.end())
            return found->second;
        // A cell on the way is counted as not formatted.
        m_done[key] = false;
        const formula::FormulaCell& cell = m_book.sheets[sheet].formulas.at(place);
        // A formula that cannot be read may be anything.
        const bool takes = !cell.expression || passes(*cell.expression);
        return m_done[key] = takes;
    }

    // Whether LibreOffice may show the number of the cell's formula as TRUE or FALSE: it keeps the
    // format of a boolean under a sign and through the functions that pass a format on, though not
    // through other operators (-TRUE is TRUE there, -TRUE+0 is -1).
    bool showsAsBoolean(int sheet, std::pair<int, int> place) {
        const Key key{sheet, place.first, place.second};
        if (const auto found = m_shownAsBoolean.find(key); found != m_shownAsBoolean.end())
            return found->second;
        m_shownAsBoolean[key] = false;  // A cell on the way is counted as not shown so.
        const formula::FormulaCell& cell = m_book.sheets[sheet].formulas.at(place);
        const bool shows =
            !cell.expression || deeper(&FormatFinder::showsAsBooleanHere, *cell.expression);
        return m_shownAsBoolean[key] = shows;
    }

private:
    using Key = std::tuple<int, int, int>;
    // The steps of formulas followed, through the cells that they refer to.
    static constexpr int kMaxDepth = 200;

    // Runs a search of one step deeper; true beyond the depth or the work.
    template <class Search>
    bool deeper(Search search, const Expression& expression) {
        if (m_depth >= kMaxDepth || !m_work.spend())
            return true;
        ++m_depth;
        const bool found = (this->*search)(expression);
        --m_depth;
        return found;
    }

    bool passes(const Expression& expression) {
        return deeper(&FormatFinder::passesHere, expression);
    }

    bool passesHere(const Expression& expression) {
        const auto any = [&](auto first) {
            return std::any_of(first, expression.operands.end(),
                               [&](const Expression& operand) { return passes(operand); });
        };
        const auto& node = expression.node;
        if (const auto* unary = std::get_if<formula::Unary>(&node))
            return unary->op == formula::UnaryOperator::Percent ||
                   (unary->op == formula::UnaryOperator::Minus && !expression.operands.empty() &&
                    mayGiveBoolean(expression.operands[0])) ||
                   any(expression.operands.begin());
        if (const auto* binary = std::get_if<formula::Binary>(&node))
            return (binary->op == formula::BinaryOperator::Add ||
                    binary->op == formula::BinaryOperator::Subtract) &&
                   any(expression.operands.begin());
        if (const auto* call = std::get_if<formula::Call>(&node)) {
            const auto first = passedOn(*call, expression);
            return first && any(*first);
        }
        if (std::holds_alternative<formula::Unknown>(node))
            return true;
        if (const auto* cell = std::get_if<formula::CellReference>(&node))
            return isFormatted({cell->sheet, cell->row, cell->column, cell->row, cell->column});
        if (const auto* area = std::get_if<formula::AreaReference>(&node))
            return isFormatted(*area);
        return false;
    }

    bool showsAsBooleanHere(const Expression& expression) {
        const auto any = [&](auto first) {
            return std::any_of(first, expression.operands.end(), [&](const Expression& operand) {
                return deeper(&FormatFinder::showsAsBooleanHere, operand);
            });
        };
        const auto& node = expression.node;
        if (const auto* unary = std::get_if<formula::Unary>(&node)) {
            if (unary->op == formula::UnaryOperator::Percent || expression.operands.empty())
                return false;
            return (unary->op == formula::UnaryOperator::Minus &&
                    mayGiveBoolean(expression.operands[0])) ||
                   any(expression.operands.begin());
        }
        if (const auto* call = std::get_if<formula::Call>(&node)) {
            const auto first = passedOn(*call, expression);
            return first && any(*first);
        }
        if (std::holds_alternative<formula::Unknown>(node))
            return true;
        if (const auto* cell = std::get_if<formula::CellReference>(&node))
            return showsAsBoolean({cell->sheet, cell->row, cell->column, cell->row, cell->column});
        if (const auto* area = std::get_if<formula::AreaReference>(&node))
            return showsAsBoolean(*area);
        return false;
    }

    // Whether a formula of the area may be shown as TRUE or FALSE; true beyond the work.
    bool showsAsBoolean(const formula::AreaReference& area) {
        if (area.sheet < 0 || area.sheet >= std::ssize(m_book.sheets))
            return false;
        bool found = false;
        const bool whole = formula::forEachIn(
            m_book.sheets[area.sheet].formulas, area, [&] { return m_work.spend(); },
            [&](const auto& formula) {
                found = showsAsBoolean(area.sheet, formula.first);
                return !found;
            });
        return found || !whole;
    }

    // Whether the expression may give TRUE or FALSE, whose format LibreOffice keeps under a minus:
    // it shows -TRUE as TRUE, where Excel shows -1.
    bool mayGiveBoolean(const Expression& expression) {
        return deeper(&FormatFinder::mayGiveBooleanHere, expression);
    }

    bool mayGiveBooleanHere(const Expression& expression) {
        const auto& node = expression.node;
        if (std::holds_alternative<bool>(node) || std::holds_alternative<formula::Unknown>(node))
            return true;
        if (const auto* binary = std::get_if<formula::Binary>(&node))
            return binary->op >= formula::BinaryOperator::Less;
        if (std::holds_alternative<formula::Unary>(node))
            return !expression.operands.empty() && mayGiveBoolean(expression.operands[0]);
        if (const auto* call = std::get_if<formula::Call>(&node)) {
            const formula::FunctionInfo* info = formula::functionInfo(call->function);
            if (!info || info->gives == formula::Gives::Boolean)
                return true;
            if (info->name != "IF" && info->name != "CHOOSE" && info->name != "IFERROR")
                return info->gives == formula::Gives::Any;
            // IF without its else gives FALSE where the condition fails.
            if (info->name == "IF" && expression.operands.size() < 3)
                return true;
            const bool skipsFirst = info->name != "IFERROR" && !expression.operands.empty();
            return std::any_of(expression.operands.begin() + skipsFirst, expression.operands.end(),
                               [&](const Expression& operand) { return mayGiveBoolean(operand); });
        }
        if (const auto* cell = std::get_if<formula::CellReference>(&node))
            return holdsBoolean(cell->sheet, {cell->row, cell->column});
        return false;
    }

    // Whether the cell holds TRUE or FALSE, or a formula that may give one.
    bool holdsBoolean(int sheet, std::pair<int, int> place) {
        if (sheet < 0 || sheet >= std::ssize(m_book.sheets))
            return false;
        const formula::Sheet& on = m_book.sheets[sheet];
        const auto formula = on.formulas.find(place);
        if (formula == on.formulas.end()) {
            const Worksheet::Value* value = on.cells.find(place.first, place.second);
            return value && std::holds_alternative<Worksheet::Boolean>(*value);
        }
        const Key key{sheet, place.first, place.second};
        if (const auto found = m_booleans.find(key); found != m_booleans.end())
            return found->second;
        m_booleans[key] = false;  // A cell on the way is counted as giving none.
        const bool gives =
            !formula->second.expression || mayGiveBoolean(*formula->second.expression);
        return m_booleans[key] = gives;
    }

    // Whether a cell of the area shows its number in a format of its own or takes one. Only
    // formatted cells and formulas are visited, however large the area.
    bool isFormatted(const formula::AreaReference& area) {
        if (area.sheet < 0 || area.sheet >= std::ssize(m_book.sheets))
            return false;
        const formula::Sheet& on = m_book.sheets[area.sheet];
        bool found = false;
        const auto step = [&] { return m_work.spend(); };
        if (!formula::forEachIn(on.cells.formattedCells(), area, step, [&](const auto&) {
                found = true;
                return false;
            }))
            return true;
        if (found)
            return true;
        const bool whole = formula::forEachIn(on.formulas, area, step, [&](const auto& formula) {
            found = takesFormat(area.sheet, formula.first);
            return !found;
        });
        return found || !whole;
    }

    const formula::Workbook& m_book;
    formula::WorkBudget& m_work;
    std::map<Key, bool> m_done;
    std::map<Key, bool> m_booleans;
    std::map<Key, bool> m_shownAsBoolean;
    int m_depth = 0;
};

}  // namespace

void markTakenFormats(formula::Workbook& book) {
    formula::WorkBudget own =
        book.work.isStarted() ? formula::WorkBudget() : formula::workFor(book);
    FormatFinder finder(book, book.work.isStarted() ? book.work : own);
    for (int sheet = 0; sheet < std::ssize(book.sheets); ++sheet) {
        formula::Sheet& on = book.sheets[sheet];
        for (auto& [place, formula] : on.formulas) {
            if (on.cells.isFormatted(place.first, place.second) ||
                !finder.takesFormat(sheet, place))
                continue;
            on.cells.setFormatted(place.first, place.second);
            formula.mayShowAsBoolean = finder.showsAsBoolean(sheet, place);
        }
    }
}

}  // namespace vorpin
