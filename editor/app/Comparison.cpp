/*
 * Compares two boards list by list and leaves the result in the chip description as marks, 1 for a
 * row that differs and 0 for one that agrees. Rows are paired by position, so a row inserted in
 * one board shifts the pairing of those after it. The old marks are emptied first, so a list that
 * the chip does not call for stays empty instead of keeping marks from an earlier comparison.
 */
#include "editor/app/Comparison.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include "core/model/Chips.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

// Three rows against two give a third mark of 1, because the size test comes before the other row
// is read. Extra rows in the other list leave no mark, as the result is as long as the first list.
template <class Row, class Same = std::equal_to<>>
std::vector<int> differences(const std::vector<Row>& rows, const std::vector<Row>& others,
                             Same same = {}) {
    std::vector<int> marks(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        marks[i] = i >= others.size() || !same(rows[i], others[i]);
    return marks;
}

// Adds to marks that differences has already set, so it must run after it; the |= keeps a row
// marked when only its name agrees.
void markOtherUemNames(std::vector<int>& marks, const Strings& names, const Strings& others) {
    for (int i = 0; i < countOf(marks); ++i)
        marks[i] |= textAt(names, i) != textAt(others, i);
}

// Looks at the first `count` modes only, so entries beyond them cannot mark a row.
bool sameModes(const GPIO_Data& a, const GPIO_Data& b, int count) {
    return a.def_mode == b.def_mode &&
           std::equal(a.UseMode_Arr.begin(), a.UseMode_Arr.begin() + count, b.UseMode_Arr.begin());
}

// The tie holds references, so the strings are compared without being copied. A field left out of
// it would never show as a difference.
bool sameGpio(const GPIO_Data& a, const GPIO_Data& b) {
    const auto fields = [](const GPIO_Data& pin) {
        return std::tie(pin.def_dir, pin.pull, pin.pull_sel_high, pin.use_din, pin.use_dout,
                        pin.inv, pin.out_high, pin.name1, pin.name2, pin.name3, pin.nSMTGroup,
                        pin.uem);
    };
    return sameModes(a, b, gModeNum) && fields(a) == fields(b);
}

// Output-only rows are compared by modes, two names and uem; a different pull, for instance,
// leaves no mark.
bool sameGpo(const GPIO_Data& a, const GPIO_Data& b) {
    return sameModes(a, b, kGpoModeCount) && a.name1 == b.name1 && a.name2 == b.name2 &&
           a.uem == b.uem;
}

bool sameEint(const STR_INT_PAIR& a, const STR_INT_PAIR& b) {
    return a.first == b.first && a.second == b.second;
}

}  // namespace

void CompareWorkspace(const DrvData& board, const DrvData& other, FigData& fig) {
    clearDifferences(fig);
    fig.m_gpio_diff = differences(board.m_gpio_vec, other.m_gpio_vec, sameGpio);
    fig.m_gpo_diff = differences(board.m_gpo_vec, other.m_gpo_vec, sameGpo);
    fig.m_gpiopmic_diff = differences(board.m_gpiopmic_vec, other.m_gpiopmic_vec, sameGpio);
    fig.m_keypad_diff = differences(board.m_keypad_vec, other.m_keypad_vec);
    fig.m_eint_diff = differences(board.m_eint_vec, other.m_eint_vec, sameEint);
    markOtherUemNames(fig.m_eint_diff, board.m_eintuem_vec, other.m_eintuem_vec);
    fig.m_adc_diff = differences(board.m_adc_vec, other.m_adc_vec);
    markOtherUemNames(fig.m_adc_diff, board.m_adcuem_vec, other.m_adcuem_vec);
    // The switches are those of the chip description, not of either board.
    if (fig.m_EintExt_Config)
        fig.m_eint_ext_diff = differences(board.m_eint_ext_vec, other.m_eint_ext_vec, sameEint);
    if (fig.m_EintMD1_Config)
        fig.m_eint_md1_diff = differences(board.m_eint_md1_vec, other.m_eint_md1_vec, sameEint);
    if (fig.m_EintMD2_Config)
        fig.m_eint_md2_diff = differences(board.m_eint_md2_vec, other.m_eint_md2_vec, sameEint);
    if (kComparesBuses.matches(board.m_chip_str)) {
        fig.m_i2c_diff = differences(board.m_i2c_vec, other.m_i2c_vec);
        fig.m_clk_buf_diff = differences(board.m_clk_buf_status_vec, other.m_clk_buf_status_vec);
    }
}

void clearDifferences(FigData& fig) {
    for (auto* marks :
         {&fig.m_gpio_diff, &fig.m_gpo_diff, &fig.m_eint_diff, &fig.m_adc_diff, &fig.m_keypad_diff,
          &fig.m_eint_ext_diff, &fig.m_eint_md1_diff, &fig.m_eint_md2_diff, &fig.m_i2c_diff,
          &fig.m_clk_buf_diff, &fig.m_gpiopmic_diff})
        marks->clear();
}

}  // namespace vorpin
