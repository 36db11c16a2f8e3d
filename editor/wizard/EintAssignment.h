#pragma once

#include "core/model/WizardData.h"
#include "editor/pages/EintColumns.h"

namespace vorpin {

// The table in which each EINT name that a module needs is given a line of the main controller, and
// that line its settings. The user types a line's number, which need not be its position.
class EintAssignment : public Table {
public:
    EintAssignment(CDialog& parent, int id, Rect rect, const FigData& fig, DrvData& drv,
                   const WizardData& wizard);

private:
    std::vector<Column> columns();
    Column numberColumn(std::string header);
    Column timeColumn();
    Column uemColumn();

    // The position of the first line that has the row's name.
    std::optional<int> lineOf(int row) const;

    // The number in the name that the chip gives to each of the board's lines.
    std::vector<int> lineNumbers() const;

    void typeNumber(int row, const std::string& text);
    void assign(int row, int line);
    void release(int line);

    const FigData& m_fig;
    DrvData& m_drv;
    const Strings& m_names;
    const std::vector<int> m_numbers = lineNumbers();
};

}  // namespace vorpin
