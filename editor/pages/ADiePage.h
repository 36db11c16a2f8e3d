/*
 * A table page that takes its rows and choices from m_fig and stores the user's edits in m_drv.
 */
#pragma once

#include "editor/pages/ListPage.h"

namespace vorpin {

// The GPIO pins of the chip's analog die.
class PropPage_ADie_Setting : public ListPage {
public:
    PropPage_ADie_Setting(FigData& fig, DrvData& drv);

private:
    using Flag = std::function<int&(A_Die_GPIOSetting& pin)>;

    void OnInitDialog() override;
    void FillRows();
    void InitColumns();
    void OnModeSelection(int row, const std::string& modeName);

    Column modeColumn();
    Column flagColumn(std::string header, Width width, const Flag& flag);
    Column varNameColumn(int slot);

    int rowCount() const;
    // Neither this nor modesAt checks the row, which must be below rowCount().
    A_Die_GPIOSetting& pinAt(int row) const { return m_drv.m_ADieGpio_vec[row]; }
    const Strings& modesAt(int row) const { return m_fig.m_gpio_ADie_var[row].m_gpioM_Arr; }
};

}  // namespace vorpin
