/*
 * Picks the pages of the edit sheet from the platform, the chip's settings and the chip's name.
 * The constructor first writes the board's switches and then adds pages, some of which depend on
 * those switches, so the order of the two halves matters. Other pages depend on the chip
 * description, which must therefore be filled before a sheet is built. The sheet owns the pages it
 * adds.
 */
#include "editor/app/EditSheet.h"

#include "core/input/ChipValues.h"
#include "core/model/Chips.h"
#include "editor/pages/ADiePage.h"
#include "editor/pages/AdcPage.h"
#include "editor/pages/ClockBufferPage.h"
#include "editor/pages/CompactGpioPage.h"
#include "editor/pages/EintControllerPages.h"
#include "editor/pages/ExtenderPage.h"
#include "editor/pages/GpioPage.h"
#include "editor/pages/GpoPage.h"
#include "editor/pages/I2cPage.h"
#include "editor/pages/KeypadPage.h"
#include "editor/pages/PmicGpioPage.h"
#include "editor/pages/PmicPage.h"
#include "editor/pages/PowerPage.h"

namespace vorpin {

EditSheet::EditSheet(std::string caption, const RunContext& run, FigData& fig, DrvData& board,
                     SetAsideEints& setAside)
    : CMySheet(std::move(caption)) {
    const bool android = currentPlatform() == Platform::AndroidPhone;
    const bool smartPhone = currentPlatform() == Platform::SmartPhone;
    // Not from `fig`: a board that was saved for a sister chip stores that chip's blocks.
    const ChipFile& file = run.files.fig(board.m_chip_str_sub);
    // Reads from `file`, so these settings follow the board's own chip, while the page choices by
    // name below follow the chip description.
    const auto setting = [&](const char* key) { return file.number(kChipType, key); };
    // Any value but 0 switches these two on, but only 1 offers their page.
    const int pmic = smartPhone ? 0 : setting("PMIC_Config");
    const int extender = smartPhone ? 0 : setting("GPIO_Extend_Config");
    board.m_PMIC_Config = pmic != 0;
    board.m_GPIO_Extend_Config = extender != 0;
    // Off Android the file is not consulted and the switch is false. The value must be exactly 1,
    // so a 2 leaves it off, unlike the two switches above.
    board.m_PmicGpio_Config = android && setting("PMIC_GPIO_Config") == 1;
    board.m_Power_Config = android && setting("POWER_Config") == 1;
    board.m_EintExt_Config = android && setting("EINT_EXT_Config") == 1;
    board.m_EintMD1_Config = android && setting("EINT_MD1_Config") == 1;
    board.m_EintMD2_Config = android && setting("EINT_MD2_Config") == 1;

    Messages* log = &run.messages;
    // One of the two GPIO pages is added, never both; the full one also gets the message sink.
    if (kGetsCompactGpioPage.matches(fig.m_chip_str))
        add<CProPage_5G73_GPIO>(fig, board);
    else
        add<CProPage_GPIO>(fig, board, log);
    if (!android)
        add<CProPage_GPO>(fig, board);
    add<CProPage_EINT>(fig, board, setAside);
    add<CProPage_ADC>(fig, board);
    if (!smartPhone)
        add<CProPage_KEYPAD>(fig, board);
    if (fig.m_I2C_Config)
        add<CProPage_I2C>(fig, board);
    // A PMIC_Config of 2 has set the board's switch above but adds no page here.
    if (pmic == 1)
        add<CProPage_PMIC>(fig, board, run);
    if (fig.m_ClkBuf_Config)
        add<CProPage_CLOCKBUF>(fig, board);
    if (extender == 1)
        add<CProPage_GPIO_EXTEND>(fig, board, run);
    if (kHasAnalogDie.matches(fig.m_chip_str))
        add<PropPage_ADie_Setting>(fig, board);
    if (board.m_PmicGpio_Config)
        add<CProPage_GPIO_PMIC>(fig, board);
    if (board.m_Power_Config) {
        // add returns the page that the sheet now owns, so its title can still be changed after it
        // was added.
        CPropertyPage& page = add<CProPage_POWER>(fig, board);
        if (kPowerIsTdselRdsel.matches(fig.m_chip_str))
            page.SetWindowText("TDSEL/RDSEL");
    }
    // These controller pages get the same set-aside store as the main interrupt page, so what one
    // page puts aside is kept in one place.
    if (board.m_EintExt_Config)
        add<CProPage_EINT_EXT>(fig, board, setAside);
    if (board.m_EintMD1_Config)
        add<CProPage_EINT_MD1>(fig, board, setAside);
    if (board.m_EintMD2_Config)
        add<CProPage_EINT_MD2>(fig, board, setAside);
}

}  // namespace vorpin
