#pragma once

#include "core/model/RunContext.h"
#include "core/model/WizardData.h"
#include "editor/pages/ListPage.h"

namespace vorpin {

// The wizard's first page, on which the engineer ticks the modules that the board carries.
class CWizardPage_HWModuleSelect : public ListPage {
public:
    // The board has been reconciled with the chip and with the module list.
    CWizardPage_HWModuleSelect(const RunContext& run, FigData& fig, DrvData& drv,
                               WizardData& wizard);

private:
    void OnInitDialog() override;
    void OnWizardNext() override;
    void selectAll();
    void readTickedModules();

    const RunContext& m_run;
    WizardData& m_wizard;
    CStatic m_prompt{*this,
                     IDC_STATIC,
                     "Please select which your HW modules base on your schematic",
                     {7, 7, 266, 10}};
    CButton m_selectAll{*this, 1074, "&Select All", {7, 169, 56, 14}, [this] { selectAll(); }};
};

}  // namespace vorpin
