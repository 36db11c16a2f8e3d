/*
 * Pairs a chooser for the extender part with a table of its pins. A pick in the chooser runs
 * OnSelchangeGpioExtend, and its bool answer goes back to the chooser.
 */
#pragma once

#include "core/model/RunContext.h"
#include "editor/pages/ListPage.h"
#include "editor/pages/PartBox.h"

namespace vorpin {

// The board's GPIO extender: its part, and each pin's initial value and variable name.
class CProPage_GPIO_EXTEND : public ListPage {
public:
    CProPage_GPIO_EXTEND(FigData& fig, DrvData& drv, const RunContext& run);

private:
    void OnInitDialog() override;
    bool OnSelchangeGpioExtend(const std::string& part);

    int pinCount() const;
    void setColumns();
    Column valueColumn();
    Column variableColumn();
    void pickVariable(int row, const std::string& name);

    // Held by reference, so the RunContext given to the constructor must outlive the page.
    const RunContext& m_run;
    CStatic m_partLabel{*this, IDC_STATIC, "Selected gpio extend", {90, 14, 82, 12}};
    PartBox m_part{*this,
                   1038,
                   {175, 13, 145},
                   "gpio extend",
                   m_drv.m_gpioExt_id,
                   [this](const std::string& part) { return OnSelchangeGpioExtend(part); }};
};

}  // namespace vorpin
