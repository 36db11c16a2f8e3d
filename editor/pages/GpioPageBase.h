#pragma once

#include "core/model/ChipSet.h"
#include "editor/pages/FilterGPIOVarName.h"
#include "editor/pages/PinPage.h"

namespace vorpin {

// What the two pages for the chip's own GPIO pins have in common.
class GpioPageBase : public PinPage, private CFilterGPIOVarName {
protected:
    GpioPageBase(FigData& fig, DrvData& drv, int listId, decltype(PinTable::ApplyRowRules) rules,
                 std::vector<PinBlock> nameBlocks);

    void OnInitDialog() override;
    const Strings& varNames(int row, int slot) const override;
    void FindOrAddVarName(int row, int slot, const std::string& name) override;

    // When the pin is in mode 1 and in one of the groups, the rest of its group follows.
    void spreadMode1(const ChipPins& groups, int row);

    // The group's name and its check box.
    void addSmtColumns(std::vector<Column>& columns, Width groupWidth, Width boxWidth);

private:
    void OnFlagClicked(int row, int GPIO_Data::*field, bool checked) override;
    void setSmtGroup(const std::string& group, bool enabled);
};

}  // namespace vorpin
