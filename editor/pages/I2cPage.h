#pragma once

#include "editor/pages/ListPage.h"

namespace vorpin {

// The device, channel and address of each I2C slot.
class CProPage_I2C : public ListPage {
public:
    CProPage_I2C(FigData& fig, DrvData& drv);

private:
    // Why a slot cannot take the text; empty when it can.
    using Rule = std::string (*)(const std::vector<I2C_DATA>& slots, int row,
                                 const std::string& text);
    using Field = std::string I2C_DATA::*;

    void OnInitDialog() override;

    Column choiceColumn(Column column, const Strings& options, int dropHeight, Field field,
                        Rule rule);
    Column addressColumn();
    void store(int row, Field field, Rule rule, const std::string& text);

    CHint m_hint{
        *this,
        1097,
        "If Device Address is empty, the I2C slave device will be set as Auto-Detect type!",
        {303, 282, 237, 19}};
};

}  // namespace vorpin
