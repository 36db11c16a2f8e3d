#pragma once

#include "editor/pages/ListPage.h"

namespace vorpin {

// Each ADC channel's variable name and, on a feature phone, its UEM string.
class CProPage_ADC : public ListPage {
public:
    CProPage_ADC(FigData& fig, DrvData& drv);

private:
    void OnInitDialog() override;
    void OnComboSelection(int row, const std::string& name);
    AfterEdit OnKillfocusEdit(int row, const std::string& text);

    std::string channelName(int row) const;
    Column variableColumn();
    Column uemColumn();
};

}  // namespace vorpin
