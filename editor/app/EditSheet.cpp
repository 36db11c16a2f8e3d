#include "editor/app/EditSheet.h"

#include "core/model/Chips.h"
#include "editor/pages/ClockBufferPage.h"

namespace vorpin {
namespace {

void setSwitches(DrvData& board, const FigData& fig) {
    const bool android = currentPlatform() == Platform::AndroidPhone;
    const bool smartPhone = currentPlatform() == Platform::SmartPhone;
    board.m_PMIC_Config = !smartPhone && fig.m_bPMIC_Config;
    board.m_GPIO_Extend_Config = !smartPhone && fig.m_fGPIO_Extend_Config;
    board.m_PmicGpio_Config = android && fig.m_PmicGpio_Config;
    board.m_Power_Config = android && fig.m_Power_Config;
    board.m_EintExt_Config = android && fig.m_EintExt_Config;
    board.m_EintMD1_Config = android && fig.m_EintMD1_Config;
    board.m_EintMD2_Config = android && fig.m_EintMD2_Config;
}

}  // namespace

EditSheet::EditSheet(std::string caption, [[maybe_unused]] const RunContext& run, FigData& fig,
                     DrvData& board)
    : CMySheet(std::move(caption)) {
    setSwitches(board, fig);
    // GPIO, GPO

    // EINT

    // ADC, KEYPAD, I2C, PMIC

    if (fig.m_ClkBuf_Config)
        add<CProPage_CLOCKBUF>(fig, board);

    // GPIO Ext

    // ADie, PMIC GPIO

    // POWER

    // EINT_EXT, MD1_EINT, MD2_EINT
}

}  // namespace vorpin
