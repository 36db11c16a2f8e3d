#pragma once

#include "editor/pages/PinPage.h"
#include "editor/platform/Controls.h"

namespace vorpin {

// The GPIO pins of the board's PMIC.
class CProPage_GPIO_PMIC : public PinPage {
public:
    CProPage_GPIO_PMIC(FigData& fig, DrvData& drv);

    // For the PMIC page, when the board gets another part; see pmicLocksGpios. Locking resets the
    // records at once, whether or not this page has been shown. Unlocking does not bring them back.
    void OnLockMessage(bool locked);

private:
    void OnInitDialog() override;
    void InitColumns() override;

    CHint m_hint{*this,
                 1099,
                 "PMIC selected as KX4K39, GPIO_EXT can not be edited now!\n",
                 {7, 251, 560, 20}};
};

}  // namespace vorpin
