#pragma once

#include "editor/pages/ListPage.h"

namespace vorpin {

// Each clock buffer's status and, where the chip can set it, its driving current.
class CProPage_CLOCKBUF : public ListPage {
public:
    CProPage_CLOCKBUF(FigData& fig, DrvData& drv);

private:
    void OnInitDialog() override;

    bool hasDrivingCurrent() const;
    std::string bufferName(int row) const;
};

}  // namespace vorpin
