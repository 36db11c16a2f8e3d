/*
 * Holds what the GPIO pages share: per-pin name lists, mode 1 spreading across pin groups, and SMT
 * boxes that act on a whole group. The name hooks answer from the inherited filter, whose lists
 * are built when the dialog starts. Changes made to other rows pass through normaliseRow, so that
 * they obey the row rules too.
 */
#include "editor/pages/GpioPageBase.h"

#include "core/model/ChipPins.h"
#include "editor/platform/MessageBox.h"

namespace vorpin {
namespace {

constexpr PinFlag kSmtFlag{"SMT", ": SMT", &GPIO_Data::nSMTGroup, &PinOffer::smtBox};

}  // namespace

GpioPageBase::GpioPageBase(FigData& fig, DrvData& drv, int listId,
                           decltype(PinTable::ApplyRowRules) rules,
                           std::vector<PinBlock> nameBlocks)
    : PinPage(fig, drv, "GPIO", listId,
              {.name = "GPIO",
               .rows = fig.m_gpio,
               .pins = drv.m_gpio_vec,
               .differences = fig.m_gpio_diff,
               .ApplyRowRules = rules,
               .nameBlocks = std::move(nameBlocks),
               .presets = &fig.m_gpio_setting,
               .modeDropHeight = 9,
               .nameDropHeight = 16}) {}

void GpioPageBase::OnInitDialog() {
    // The lists come first, so that varNames has them for whatever the base's own set-up asks.
    BuildAllLists(m_fig);
    PinPage::OnInitDialog();
}

const Strings& GpioPageBase::varNames(int row, int slot) const {
    return list(row, slot);
}

void GpioPageBase::FindOrAddVarName(int row, int slot, const std::string& name) {
    FindOrAddName(row, slot, name);
}

// Works one way: a pin in any other mode changes nothing. In a group of pins 4 to 7, with row 5 in
// mode 1, pins 4, 6 and 7 are set to mode 1 as well.
void GpioPageBase::spreadMode1(const ChipPins& groups, int row) {
    if (pinAt(row).def_mode != 1 || !groups.chips.matches(m_fig.m_chip_str))
        return;
    for (const PinRange& group : groups.pins) {
        if (!group.has(row))
            continue;
        // A group may reach past the pins that the chip has, so the loop also stops at the row
        // count.
        for (int other = group.first; other <= group.last && other < rowCount(); ++other) {
            if (pinAt(other).def_mode != 1) {
                pinAt(other).def_mode = 1;
                normaliseRow(other);
            }
        }
    }
}

void GpioPageBase::OnFlagClicked(int row, int GPIO_Data::*field, bool checked) {
    const bool isPull = field == kPullFlag.field || field == kPullSelectFlag.field;
    if (isPull && checked && kSpecialPullPins.matches(m_fig.m_chip_str, row)) {
        // Information only; the click is still carried out below. Clearing a box shows nothing.
        MessageBox(
            "GPIO099 InPull_En for special usage, if you want to use, please contact Corvane!",
            kApplicationTitle, BoxButtons::Ok, BoxIcon::Information);
    }
    // One SMT box stands for its whole group, so a click sets every row with the same group name
    // before the base handles the clicked row.
    if (field == kSmtFlag.field)
        setSmtGroup(m_fig.m_gpio[row].m_strSMTGroup, checked);
    PinPage::OnFlagClicked(row, field, checked);
}

void GpioPageBase::setSmtGroup(const std::string& group, bool enabled) {
    for (int row = 0; row < rowCount(); ++row) {
        if (m_fig.m_gpio[row].m_strSMTGroup == group) {
            pinAt(row).nSMTGroup = enabled;
            normaliseRow(row);
        }
    }
}

void GpioPageBase::addSmtColumns(std::vector<Column>& columns, Width groupWidth, Width boxWidth) {
    Column group{.header = "SMT#", .width = groupWidth, .toolTip = ": SMT Group#"};
    // The group name stays blank where the row offers no SMT box.
    group.cell = [this](int row) {
        return Cell::label(offerAt(row).smtBox ? m_fig.m_gpio[row].m_strSMTGroup : "");
    };
    columns.push_back(std::move(group));
    columns.push_back(flagColumn(kSmtFlag, boxWidth));
}

}  // namespace vorpin
