#pragma once

#include "editor/platform/PropertySheet.h"
#include "editor/wizard/EintAssignment.h"
#include "editor/wizard/GpioAssignment.h"

namespace vorpin {

// The wizard's last page, on which the names that a module needs get their pins and interrupts.
class CWiz_GpioEintSetting : public CPropertyPage {
public:
    // The wizard's names have been collected.
    CWiz_GpioEintSetting(const FigData& fig, DrvData& drv, const WizardData& wizard);

private:
    void OnInitDialog() override;

    CStatic m_gpioLabel;
    GpioAssignment m_gpioList;
    CStatic m_eintLabel;
    EintAssignment m_eintList;
};

}  // namespace vorpin
