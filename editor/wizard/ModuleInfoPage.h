#pragma once

#include "core/model/WizardData.h"
#include "editor/pages/ListPage.h"

namespace vorpin {

// One module's page: a column of check boxes for each of its information items.
class CWizPage_BT_Info : public ListPage {
public:
    // `moduleIndex` is a position among the wizard's modules, which the board's choices match.
    CWizPage_BT_Info(FigData& fig, DrvData& drv, WizardData& wizard, int moduleIndex);

private:
    void OnInitDialog() override;
    void OnWizardNext() override;
    Column itemColumn(int item);
    Cell choiceCell(int item, int choice) const;

    WizardData& m_wizard;
    int m_moduleIndex;
    const Module_data& m_module;
    Drv_Mod_DATA& m_choices;
};

}  // namespace vorpin
