#pragma once

#include "editor/pages/ListPage.h"

namespace vorpin {

// Each power domain's supply, picked from the domain's own list.
class CProPage_POWER : public ListPage {
public:
    CProPage_POWER(FigData& fig, DrvData& drv);

private:
    void OnInitDialog() override;

    Column supplyColumn();
};

}  // namespace vorpin
