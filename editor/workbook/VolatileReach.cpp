/*
 * Searches depth first for a volatile function, from a formula through the cells that it refers
 * to. A formula is searched step by step, and a step that refers to a cell or an area goes back to
 * the search of cells, so the two call each other. Settled answers are kept for the life of the
 * object and hold only while the book's formulas stay as they are.
 */
#include "editor/workbook/VolatileReach.h"

#include <algorithm>

namespace vorpin::formula {

bool VolatileReach::reaches(int sheet, std::pair<int, int> place) {
    const Key key{sheet, place.first, place.second};
    if (const auto known = m_known.find(key); known != m_known.end())
        return known->second;
    const auto formula = m_book.sheets[sheet].formulas.find(place);
    if (formula == m_book.sheets[sheet].formulas.end() || !formula->second.expression)
        return false;
    if (!m_busy.insert(key).second) {
        m_metBusy = true;  // A cycle reaches nothing new, but what it passes is not settled.
        return false;
    }
    const bool outerMetBusy = std::exchange(m_metBusy, false);
    const bool found = uses(*formula->second.expression);
    m_busy.erase(key);
    // With A1 = B1 + NOW() and B1 = A1, B1 finds nothing while A1 is busy, yet reaches NOW through
    // it. So a no that met a busy cell is not kept, while a yes is.
    if (found || !m_metBusy)
        m_known[key] = found;
    // Hands the flag on to the cell that asked, whose own no may rest on the same cycle.
    m_metBusy = m_metBusy || outerMetBusy;
    return found;
}

bool VolatileReach::uses(const Expression& expression) {
    if (m_depth >= kMaxDepth || !m_work.spend())
        return true;
    ++m_depth;
    const bool found = usesHere(expression);
    --m_depth;
    return found;
}

bool VolatileReach::usesHere(const Expression& expression) {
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
        bool found = false;
        const bool whole = forEachIn(
            m_book.sheets[area->sheet].formulas, *area, [&] { return m_work.spend(); },
            [&](const auto& formula) {
                found = reaches(area->sheet, formula.first);
                return !found;
            });
        return found || !whole;
    }
    return std::any_of(expression.operands.begin(), expression.operands.end(),
                       [&](const Expression& operand) { return uses(operand); });
}

}  // namespace vorpin::formula
