#pragma once

#include "core/model/Messages.h"
#include "editor/pages/GpioPageBase.h"
#include "editor/platform/Controls.h"

namespace vorpin {

// The GPIO pins of every chip that does not get CProPage_5G73_GPIO. A chip with an analog die has
// the resistor layout, all others the standard one.
class CProPage_GPIO : public GpioPageBase {
public:
    // A refused import is told in a box and, when there is a log, there too.
    CProPage_GPIO(FigData& fig, DrvData& drv, Messages* log = nullptr);

private:
    void InitColumns() override;
    const Strings& varNames(int row, int slot) const override;
    void FindOrAddVarName(int row, int slot, const std::string& name) override;
    void OnModeSelection(int row, const Option& mode) override;
    void OnLoadExcel();

    std::vector<Column> layoutColumns();

    Messages* m_log;
    CButton m_loadExcel{*this, 1060, "&LoadExcel", {7, 257, 50, 14}, [this] { OnLoadExcel(); }};
};

}  // namespace vorpin
