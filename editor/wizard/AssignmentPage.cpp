/*
 * Stacks the GPIO table above the EINT table on one wizard page and shows Finish in place of Next
 * when the page is initialised.
 */
#include "editor/wizard/AssignmentPage.h"

namespace vorpin {

CWiz_GpioEintSetting::CWiz_GpioEintSetting(const FigData& fig, DrvData& drv,
                                           const WizardData& wizard)
    : CPropertyPage("", {560, 260}),
      m_gpioLabel(*this, IDC_STATIC, "GPIO", {7, 7, 40, 10}),
      m_gpioList(*this, 1048, {7, 19, 546, 135}, fig, drv, wizard),
      m_eintLabel(*this, IDC_STATIC, "EINT", {7, 161, 40, 10}),
      m_eintList(*this, 1047, {7, 173, 546, 80}, fig, drv, wizard) {
    // The upper table takes the extra height; the lower one and its label follow the bottom edge.
    m_resizer.Add(m_gpioList, kAnchorAll);
    m_resizer.Add(m_eintLabel, kAnchorBottom);
    m_resizer.Add(m_eintList, kAnchorLeft | kAnchorRight | kAnchorBottom);
}

void CWiz_GpioEintSetting::OnInitDialog() {
    GetParent()->GetDlgItem(ID_WIZFINISH)->ShowWindow(true);
    GetParent()->GetDlgItem(ID_WIZNEXT)->ShowWindow(false);
}

}  // namespace vorpin
