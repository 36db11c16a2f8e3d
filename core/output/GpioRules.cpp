#include "core/output/GpioRules.h"

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"

namespace vorpin {

bool allowsMode(const GPIO_Data& pin, int mode) {
    return hasIndex(pin.UseMode_Arr, mode) && pin.UseMode_Arr[mode] == 1;
}

std::optional<bool> pullForcedByMode(const DrvData& board, int number,
                                     const ChipSet& extraModeChips) {
    const GPIO_Data& pin = board.m_gpio_vec[number];
    if (hasNoMode(pin))
        return true;
    if (isInExtraMode(pin) && extraModeChips.matches(board.m_chip_str))
        return false;
    if (pin.def_mode == 1 && matchesAny(kMode1Groups, board.m_chip_str, number))
        return true;
    return std::nullopt;
}

void printE1Error(Output& out, const DrvData& board) {
    if (!pinsBrokenOnE1(board.m_chip_str, board.m_gpio_vec).empty())
        out.print(
            "#error You should not use GPIO100~ 103 mode 2 @ PAVO E1, please check gpio setting "
            "for detail!\n\n");
}

bool checkPinRows(Output& out, const DrvData& board, const FigData& fig) {
    return fig.m_gpio.size() >= board.m_gpio_vec.size() ||
           failInFig(out, fig, formatText("[GPIO] has no row GPIO%zu", fig.m_gpio.size()));
}

std::optional<Strings> analogDieNumbers(Output& out, const DrvData& board, const FigData& fig) {
    if (fig.m_gpio_ADie_var.size() < board.m_ADieGpio_vec.size()) {
        failInFig(out, fig, "[A_DIE_GPIO] has fewer pins than the board");
        return std::nullopt;
    }
    Strings numbers;
    for (size_t i = 0; i < board.m_ADieGpio_vec.size(); ++i)
        numbers.push_back(
            cut(fig.m_gpio_ADie_var[i].m_gpioPin_name, std::string_view("GPIO").size()));
    return numbers;
}

std::string modeText(const MyCStringArray& row, int mode) {
    const std::string& entry = textAt(row.str_arr, mode);
    return row.isOrdinary() ? cut(entry, entry.find(':') + 1) : entry;
}

}  // namespace vorpin
