/*
 * Builds the pin table for the PMIC's GPIOs by handing PinPage the records, rows, names and
 * presets to work on, then choosing the columns. The page can be locked: the records are reset,
 * the table is disabled and a hint takes the strip below it. OnInitDialog works out the lock from
 * the stored part; after that, OnLockMessage has to be called for each change.
 */
#include "editor/pages/PmicGpioPage.h"

namespace vorpin {
namespace {

Strings& pmicVarNames(FigData& fig, int slot) {
    return slot == 0   ? fig.m_gpiopmic_name1_var
           : slot == 1 ? fig.m_gpiopmic_name2_var
                       : fig.m_gpiopmic_name3_var;
}

}  // namespace

CProPage_GPIO_PMIC::CProPage_GPIO_PMIC(FigData& fig, DrvData& drv)
    : PinPage(fig, drv, "GPIO_EXT", 1080,
              {.name = "GPIOEXT",
               .rows = fig.m_gpiopmic,
               .pins = drv.m_gpiopmic_vec,
               .differences = fig.m_gpiopmic_diff,
               .ApplyRowRules = applyPmicGpioRowRules,
               .nameBlocks = {PinBlock::PmicGpio, PinBlock::Gpio},
               .chipNames = pmicVarNames,
               .presets = &fig.m_gpiopmic_setting}) {
    m_hint.ShowWindow(false);
    m_resizer.Add(m_hint, kAnchorLeft | kAnchorRight | kAnchorBottom);
}

void CProPage_GPIO_PMIC::OnInitDialog() {
    // The base call comes first, because OnLockMessage may fill, move and disable the list.
    PinPage::OnInitDialog();
    OnLockMessage(pmicLocksGpios(m_drv.m_chip_str, m_drv.m_pmic_id));
}

void CProPage_GPIO_PMIC::OnLockMessage(bool locked) {
    if (locked) {
        // The records are reset before the rows are filled, so that the locked table shows the
        // reset state.
        resetPmicGpios(m_fig, m_drv);
        FillRows();
    }
    m_list.MoveWindow(locked ? pinListRectAbove(m_hint) : kPinListRect);
    m_list.EnableWindow(!locked);
    m_hint.ShowWindow(locked);
}

void CProPage_GPIO_PMIC::InitColumns() {
    std::vector<Column> columns{m_list.nameColumn(Width::pixels(70)), modeColumn(6)};
    addModeColumns(columns, gModeNum);
    columns.insert(columns.end(),
                   {flagColumn(kPullFlag, 5), flagColumn(kPullSelectFlag, 8), directionColumn(5),
                    flagColumn(kInFlag, 3), flagColumn(kOutFlag, 3), flagColumn(kInversionFlag, 3),
                    flagColumn(kOutHighFlag, 5)});
    addNameColumns(columns, 12);
    columns.insert(columns.end(), {uemColumn(3), m_list.nameColumn(3)});
    m_list.SetColumns(std::move(columns));
}

}  // namespace vorpin
