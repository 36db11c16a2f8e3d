#include "editor/workbook/VolatileReach.h"

#include <algorithm>

namespace vorpin::formula {

VolatileReach::VolatileReach(const Workbook& book) : m_book(book) {
    size_t formulas = 0;
    for (const Sheet& sheet : book.sheets)
        formulas += sheet.formulas.size();
    constexpr size_t kBaseSteps = 1 << 16, kStepsPerFormula = 64;
    m_steps = kBaseSteps + kStepsPerFormula * formulas;
}

bool VolatileReach::reaches(int sheet, std::pair<int, int> place) {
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

bool VolatileReach::uses(const Expression& expression) {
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

}  // namespace vorpin::formula
