#pragma once

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "editor/workbook/Formula.h"

namespace vorpin::formula {

// Which formula cells call a volatile function or use a cell whose formula does, through any
// chain of references: the programs work those out again whenever they open a book, so their
// saved results are stale.
class VolatileReach {
public:
    // The work is that of the passes over the book.
    VolatileReach(const Workbook& book, WorkBudget& work) : m_book(book), m_work(work) {}

    // Also true where the search runs out of depth or work: the formula is then worked out, not
    // taken as saved, and the evaluator says why where it cannot be.
    bool reaches(int sheet, std::pair<int, int> place);

    // Whether a step of a formula calls a volatile function, or uses a cell that reaches one.
    bool within(const Expression& expression) { return uses(expression); }

private:
    using Key = std::tuple<int, int, int>;
    // The steps of formulas followed, through the cells that they refer to.
    static constexpr int kMaxDepth = 200;

    bool uses(const Expression& expression);
    bool usesHere(const Expression& expression);
    bool onSheet(int sheet) const { return sheet >= 0 && sheet < std::ssize(m_book.sheets); }

    const Workbook& m_book;
    WorkBudget& m_work;
    int m_depth = 0;
    bool m_metBusy = false;
    std::map<Key, bool> m_known;
    std::set<Key> m_busy;
};

}  // namespace vorpin::formula
