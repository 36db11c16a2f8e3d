#include "editor/wizard/ModuleInfoPage.h"

#include <algorithm>

#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"
#include "editor/wizard/AssignmentPage.h"
#include "editor/wizard/ModuleChoices.h"
#include "editor/wizard/WizardSheets.h"

namespace vorpin {
namespace {

constexpr Colour kEvenItemColour = 0xFFFF00;
constexpr Width kItemWidth{36, 128};

}  // namespace

CWizPage_BT_Info::CWizPage_BT_Info(FigData& fig, DrvData& drv, WizardData& wizard, int moduleIndex)
    : ListPage(
          fig, drv,
          {wizard.m_module_data[moduleIndex].m_module_name, {360, 170}, 1051, {7, 7, 346, 156}}),
      m_wizard(wizard),
      m_moduleIndex(moduleIndex),
      m_module(wizard.m_module_data[moduleIndex]),
      m_choices(*findChoices(drv, m_module.m_module_name)) {}

void CWizPage_BT_Info::OnInitDialog() {
    std::vector<Column> columns;
    int rows = 0;
    for (int item = 0; item < countOf(m_module.info); ++item) {
        columns.push_back(itemColumn(item));
        rows = std::max(rows, countOf(m_module.info[item].info_conten_vec));
    }
    m_list.SetRows({.count = [rows] { return rows; }});
    m_list.SetColumns(std::move(columns));
}

Column CWizPage_BT_Info::itemColumn(int item) {
    return {.header = m_module.info[item].str_info_name,
            .width = item + 1 < countOf(m_module.info) ? kItemWidth : kRest,
            .cell = [this, item](int row) { return choiceCell(item, row); },
            .OnCheckboxClicked =
                [this, item](int row, bool ticked) {
                    tickChoice(m_choices, m_module, item, row, ticked);
                }};
}

Cell CWizPage_BT_Info::choiceCell(int item, int choice) const {
    const std::vector<STR_INT_PAIR>& choices = m_choices.info_data_vec[item];
    if (!hasIndex(choices, choice))
        return {.background = kWhite};
    Cell cell = Cell::check(choices[choice].second, choices[choice].first);
    cell.background = item % 2 == 1 ? kOddRowColour : kEvenItemColour;
    cell.toolTip = cell.text + ": BT chip type Select";
    return cell;
}

void CWizPage_BT_Info::OnWizardNext() {
    if (showMessage(collectNames(m_wizard, m_moduleIndex, m_choices)))
        return;
    CWiz_GpioEintSetting page(m_fig, m_drv, m_wizard);
    Wizard_CMySheet("bt gpio eint setting", page).DoModal();
}

}  // namespace vorpin
