#pragma once

#include "editor/pages/PinPage.h"

namespace vorpin {

// The pins that are only outputs.
class CProPage_GPO : public PinPage {
public:
    CProPage_GPO(FigData& fig, DrvData& drv);

private:
    void InitColumns() override;
    bool canEditUem(int row) const override;
};

}  // namespace vorpin
