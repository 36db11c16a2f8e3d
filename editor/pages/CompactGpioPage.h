#pragma once

#include "editor/pages/GpioPageBase.h"

namespace vorpin {

// The compact GPIO page, for the kHasEintMode chips: a pin can be an interrupt line, and on some
// chips it has a sleep state.
class CProPage_5G73_GPIO : public GpioPageBase {
public:
    CProPage_5G73_GPIO(FigData& fig, DrvData& drv);

private:
    void OnInitDialog() override;
    void InitColumns() override;
    void OnModeSelection(int row, const Option& mode) override;
    void OnModeClicked(int row, int mode, bool checked) override;
    void OnNameSelection(int row, int slot, const std::string& option) override;

    Column suspendColumn();
    Cell suspendCell(int row) const;
    bool needsPullUp(int row) const;

    std::vector<Strings> m_suspendChoices;  // By pin.
};

}  // namespace vorpin
