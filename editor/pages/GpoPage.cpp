/*
 * Sets up the shared pin page for output-only pins. The constructor binds it to the GPO data and
 * turns conflict marking off; InitColumns adds mode, output level, name and UEM columns, but none
 * for pulls or direction.
 */
#include "editor/pages/GpoPage.h"

namespace vorpin {

CProPage_GPO::CProPage_GPO(FigData& fig, DrvData& drv)
    : PinPage(fig, drv, "GPO", 1011,
              {.name = "GPO",
               .rows = fig.m_gpo,
               .pins = drv.m_gpo_vec,
               .differences = fig.m_gpo_diff,
               .ApplyRowRules = applyGpoRowRules,
               .nameBlocks = {PinBlock::Gpio, PinBlock::Gpo},
               .marksConflicts = false}) {}

void CProPage_GPO::InitColumns() {
    std::vector<Column> columns{m_list.nameColumn(4), modeColumn(9)};
    addModeColumns(columns, kGpoModeCount);
    columns.push_back(flagColumn(kOutHighFlag, 5));
    addNameColumns(columns, 10);
    columns.push_back(uemColumn(10, "UEM GPO String"));
    m_list.SetColumns(std::move(columns));
}

// The UEM text can be edited just where the row also offers variable names.
bool CProPage_GPO::canEditUem(int row) const {
    return offerAt(row).names;
}

}  // namespace vorpin
