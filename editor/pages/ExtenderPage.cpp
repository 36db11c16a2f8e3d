/*
 * Shows the pins of the board's GPIO extender, each with an initial value and, except on feature
 * phones, a variable name. Choosing a part reloads the pin data through changeExtenderPart and
 * then builds the columns anew. The rows draw on two parallel lists, the choices in m_fig and the
 * board's own settings in m_drv, and picks are written straight to the latter.
 */
#include "editor/pages/ExtenderPage.h"

#include "core/input/ChipFiles.h"
#include "core/input/PartFiles.h"
#include "core/model/Lists.h"

namespace vorpin {

CProPage_GPIO_EXTEND::CProPage_GPIO_EXTEND(FigData& fig, DrvData& drv, const RunContext& run)
    : ListPage(fig, drv, {"GPIO Ext", {524, 194}, 1035, {14, 29, 503, 158}}), m_run(run) {}

void CProPage_GPIO_EXTEND::OnInitDialog() {
    m_part.offer(m_run.files.extenderParts(), "Gpio extend cmp is not found!");
    m_list.SetRows({.count = [this] { return pinCount(); },
                    .name = [this](int row) { return m_drv.m_gpio_ext_data[row].m_gpioExt_name; }});
    // Without the board's part among those offered, the list has no columns until the user selects
    // one.
    if (m_part.offersBoardsPart())
        setColumns();
}

bool CProPage_GPIO_EXTEND::OnSelchangeGpioExtend(const std::string& part) {
    // A file that stops short still gives the pins before the fault.
    changeExtenderPart(m_run, part, m_drv, m_fig);
    // Must follow the change of part, because the columns' options are taken from the data just
    // loaded.
    setColumns();
    return true;
}

// The part's file may have changed since the board was saved.
int CProPage_GPIO_EXTEND::pinCount() const {
    // Cells index both lists by row, so the shorter one sets the limit: 16 pins in the file and 8
    // on the board give 8 rows.
    return std::min(countOf(m_fig.m_gpio_ext_var), countOf(m_drv.m_gpio_ext_data));
}

void CProPage_GPIO_EXTEND::setColumns() {
    const auto name = [this](int row) {
        return Cell::label(m_drv.m_gpio_ext_data[row].m_gpioExt_name).on(kWhite);
    };
    std::vector<Column> columns = {{.header = "GPIO Extend name", .width = {8, 32}, .cell = name},
                                   valueColumn()};
    if (!isFeaturePhone()) {
        // Names that the board brings are made options before variableColumn is built, so that its
        // cells can show them.
        for (const CGPIO_EXT_save_data& pin : m_drv.m_gpio_ext_data)
            findOrAddOption(m_fig.m_gpioExt_varname, pin.m_gpioExt_VarName);
        columns.push_back(variableColumn());
    }
    // Whichever column comes last fills the remaining width, so this has to wait until the
    // variable column is in.
    columns.back().width = kRest;
    m_list.SetColumns(std::move(columns));
}

Column CProPage_GPIO_EXTEND::valueColumn() {
    const auto cell = [this](int row) {
        const Strings& values = m_fig.m_gpio_ext_var[row].m_gpioExt_IntAvar;
        return Cell::choice(values, m_drv.m_gpio_ext_data[row].m_gpioExt_Intvar_index,
                            countOf(values));
    };
    const auto pick = [this](int row, const Option& option) {
        CGPIO_EXT_save_data& pin = m_drv.m_gpio_ext_data[row];
        // Index and number are stored together and must agree: the cell shows its choice by index,
        // while the number is read from the option's text.
        pin.m_gpioExt_Intvar_index = option.index;
        pin.m_gpioExt_Intvar = leadingInt(option.text);
    };
    return {.header = "Value",
            .width = {2, 32},
            .toolTip = ": Initial value",
            .cell = cell,
            .OnComboSelection = pick};
}

Column CProPage_GPIO_EXTEND::variableColumn() {
    const auto cell = [this](int row) {
        const Strings& names = m_fig.m_gpioExt_varname;
        return Cell::choiceShowing(names, m_drv.m_gpio_ext_data[row].m_gpioExt_VarName,
                                   countOf(names));
    };
    const auto pick = [this](int row, const Option& option) { pickVariable(row, option.text); };
    return {.header = "VarName",
            .toolTip = ": Initial varname",
            .cell = cell,
            .OnComboSelection = pick};
}

void CProPage_GPIO_EXTEND::pickVariable(int row, const std::string& name) {
    std::vector<CGPIO_EXT_save_data>& pins = m_drv.m_gpio_ext_data;
    const auto hasName = [&](const CGPIO_EXT_save_data& pin) {
        return pin.m_gpioExt_VarName == name;
    };
    // A blank may stand at any number of pins, but any other name at only one. A duplicate is
    // reported and the pin keeps its old name.
    if (name != kBlank && std::any_of(pins.begin(), pins.end(), hasName))
        reportDuplicate(name);
    else
        pins[row].m_gpioExt_VarName = name;
}

}  // namespace vorpin
