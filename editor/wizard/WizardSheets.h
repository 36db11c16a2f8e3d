#pragma once

#include "editor/platform/PropertySheet.h"

namespace vorpin {

// The sheet of the wizard's first or last page: no tabs, and Next or Finish.
class Wizard_CMySheet : public CPropertySheet {
public:
    // The page must live until DoModal has returned.
    Wizard_CMySheet(std::string caption, CPropertyPage& page);
};

// The sheet with a tab for each module. "Save to vws" ends it with IDOK; Next goes to the page on
// display.
class CWizard_TabSheet : public CPropertySheet {
public:
    explicit CWizard_TabSheet(std::string caption);

private:
    CButton m_next{*this, 102, "&Next", {}, [this] { GetActivePage()->OnWizardNext(); }};
};

}  // namespace vorpin
