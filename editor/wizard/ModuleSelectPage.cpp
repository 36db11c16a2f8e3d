#include "editor/wizard/ModuleSelectPage.h"

#include <deque>

#include "core/model/Lists.h"
#include "editor/platform/MessageBox.h"
#include "editor/wizard/ModuleChoices.h"
#include "editor/wizard/ModuleFile.h"
#include "editor/wizard/ModuleInfoPage.h"
#include "editor/wizard/WizardSheets.h"

namespace vorpin {

CWizardPage_HWModuleSelect::CWizardPage_HWModuleSelect(const RunContext& run, FigData& fig,
                                                       DrvData& drv, WizardData& wizard)
    : ListPage(fig, drv, {"HW Module Select", {280, 190}, 1050, {7, 21, 266, 143}}),
      m_run(run),
      m_wizard(wizard) {
    m_resizer.Add(m_selectAll, kAnchorBottom);
}

void CWizardPage_HWModuleSelect::OnInitDialog() {
    std::vector<HW_MODULE_DATA>& modules = m_drv.m_hwMod_vec;
    m_list.SetRows({.count = [&] { return countOf(modules); },
                    .name = [&](int row) { return modules[row].str_hwMod_name; }});
    const auto cell = [&](int row) {
        return Cell::check(modules[row].isSelect == 1, modules[row].str_hwMod_name);
    };
    const auto tick = [&](int row, bool ticked) { modules[row].isSelect = ticked; };
    m_list.SetColumns({{.header = "HW Moudule",
                        .width = kRest,
                        .toolTip = ": HW Module Select",
                        .cell = cell,
                        .OnCheckboxClicked = tick}});
}

void CWizardPage_HWModuleSelect::selectAll() {
    for (HW_MODULE_DATA& module : m_drv.m_hwMod_vec)
        module.isSelect = 1;
}

void CWizardPage_HWModuleSelect::readTickedModules() {
    m_wizard.m_module_data.clear();
    for (const HW_MODULE_DATA& entry : m_drv.m_hwMod_vec) {
        if (entry.isSelect != 1)
            continue;
        ModuleFile file = ReadModuleFile(m_run.files, entry.str_hwMod_name);
        if (file.cause.empty())
            showMessage(file.message);
        else
            m_run.messages.failure(file.message, file.cause);
        if (file.module)
            m_wizard.m_module_data.push_back(std::move(*file.module));
    }
}

void CWizardPage_HWModuleSelect::OnWizardNext() {
    readTickedModules();
    matchChoices(m_drv, m_wizard.m_module_data);
    if (m_wizard.m_module_data.empty()) {
        MessageBox("Please select one or more module!");
        return;
    }
    std::deque<CWizPage_BT_Info> pages;
    CWizard_TabSheet sheet("HW Module Information Setting ");
    for (int module = 0; module < countOf(m_wizard.m_module_data); ++module)
        sheet.AddPage(pages.emplace_back(m_fig, m_drv, m_wizard, module));
    if (sheet.DoModal() == IDOK)
        GetParent()->EndDialog(IDCANCEL);
}

}  // namespace vorpin
