#include "editor/workbook/Formula.h"

#include <set>

namespace vorpin::formula {

std::vector<int> referencedSheets(const Expression& expression) {
    std::set<int> sheets;
    forEachStep(expression, [&](const Expression::Node& node) {
        if (const auto* cell = std::get_if<CellReference>(&node))
            sheets.insert(cell->sheet);
        else if (const auto* area = std::get_if<AreaReference>(&node))
            sheets.insert(area->sheet);
    });
    return {sheets.begin(), sheets.end()};
}

void redirectSheets(Workbook& book, const std::vector<int>& sameAs) {
    const auto redirect = [&](int& sheet) {
        if (sheet >= 0 && sheet < std::ssize(sameAs) && sameAs[sheet] >= 0)
            sheet = sameAs[sheet];
    };
    for (Sheet& sheet : book.sheets) {
        for (auto& [place, formula] : sheet.formulas) {
            if (!formula.expression)
                continue;
            forEachStep(*formula.expression, [&](Expression::Node& node) {
                if (auto* cell = std::get_if<CellReference>(&node))
                    redirect(cell->sheet);
                else if (auto* area = std::get_if<AreaReference>(&node))
                    redirect(area->sheet);
            });
        }
    }
}

WorkBudget workFor(const Workbook& book) {
    size_t cells = 0;
    for (const Sheet& sheet : book.sheets)
        cells += sheet.cells.cells().size() + sheet.formulas.size();
    // Enough for a table of pins that looks each setting up in a table of its own, but a few
    // seconds at most for a file that asks for work without end.
    constexpr size_t kBaseSteps = 2 << 20, kStepsPerCell = 16;
    WorkBudget work;
    work.start(kBaseSteps + kStepsPerCell * cells);
    return work;
}

}  // namespace vorpin::formula
