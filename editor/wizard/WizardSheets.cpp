#include "editor/wizard/WizardSheets.h"

namespace vorpin {

Wizard_CMySheet::Wizard_CMySheet(std::string caption, CPropertyPage& page)
    : CPropertySheet(std::move(caption)) {
    AddPage(page);
    SetWizardMode();
}

CWizard_TabSheet::CWizard_TabSheet(std::string caption) : CPropertySheet(std::move(caption)) {
    GetDlgItem(IDOK)->SetWindowText("Save to vws");
}

}  // namespace vorpin
