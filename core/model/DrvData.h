#pragma once

#include "core/model/FigData.h"
#include "core/model/Records.h"

namespace vorpin {

class Output;
struct RunContext;
struct WizardData;

using KeyMatrix = std::vector<Strings>;

// The board model: everything that a workspace says about one board.
struct DrvData {
    void clear() { *this = {}; }
    bool operator==(const DrvData&) const = default;

    // Sets the exact chip name and, from it, the family.
    void setChip(const std::string& name);

    // Gives the board one entry for each of the wizard's modules; named entries stay as they are.
    void initFromWizard(const WizardData& wizard);

    // Reconciliation, defined in core/input/ ------------------------------------------------------

    // Gives every list as many entries as the chip has, and the unnamed ones their neutral values.
    void init(const RunContext& run, FigData& fig);

    // Generators, defined in core/output/ ---------------------------------------------------------
    // Each prints the body of one output from a reconciled board; false means that it cannot.

    bool GenGPIOHFile(Output& out, const FigData& fig) const;
    bool GenGPIOHFile_SP(Output& out, const FigData& fig) const;
    bool GenGPIOHFile_Vexa(Output& out, const FigData& fig) const;

    bool GenGPIOCFile(Output& out, const FigData& fig) const;
    bool GenGPIOCFile_SP(Output& out, const FigData& fig) const;
    // Also gives a few pins of some chips their fixed names and modes, which the board then keeps.
    bool GenGPIOCFile_Vexa(Output& out, const FigData& fig);
    bool GenGPIOEXTCFile_Vexa(Output& out, const FigData& fig) const;

    bool GenGPIOSuspendHFile_Vexa(Output& out, const FigData& fig) const;
    bool GenPOWERHFile_Vexa(Output& out, const FigData& fig) const;

    bool GenGPIO_DTSIFile(Output& out, const FigData& fig) const;
    bool GenGpioUsageMappingDtsiFile(Output& out, const FigData& fig) const;
    bool GenGPIO_PINFUNCHFile_Vexa(Output& out, const FigData& fig) const;
    bool GenGPIO_PINCTRLCVNHFile_Vexa(Output& out, const FigData& fig) const;

    bool GenEINTHFile(Output& out, const FigData& fig) const;
    bool GenEINTCFile(Output& out, const FigData& fig) const;
    bool GenEINTHFile_SP(Output& out, const FigData& fig) const;
    bool GenEINTHFile_Vexa(Output& out, const FigData& fig) const;
    bool GenEINT_EXTHFile_Vexa(Output& out, const FigData& fig) const;
    bool GenEINT_MDHFile_Vexa(Output& out, const FigData& fig, int modem) const;
    bool GenEintDtsiFile(Output& out, const FigData& fig) const;
    bool GenMdEintDtsiFile(Output& out, const FigData& fig) const;

    bool GenADCCFile(Output& out, const FigData& fig) const;
    bool GenADCHFile_SP(Output& out, const FigData& fig) const;
    bool GenADCHFile_Vexa(Output& out, const FigData& fig) const;
    bool GenAdcDtsiFile(Output& out, const FigData& fig) const;

    bool GenUEMCFile(Output& out, const FigData& fig) const;

    bool GenKeypadHFile(Output& out, const FigData& fig) const;
    bool GenKeypadHFile_Vexa(Output& out, const FigData& fig) const;
    bool GenKpdDtsiFile(Output& out, const FigData& fig) const;

    bool GenPMICHFile(Output& out, const FigData& fig) const;
    bool GenPMICCFile(Output& out, const FigData& fig) const;
    bool GenPMICHFile_Vexa(Output& out, const FigData& fig) const;
    bool GenPMICCFile_Vexa(Output& out, const FigData& fig) const;
    bool GenPMIC_DTSIFile_Vexa(Output& out, const FigData& fig) const;

    bool GenI2CHFile(Output& out, const FigData& fig) const;
    bool GenI2cDtsiFile(Output& out, const FigData& fig) const;

    bool GenClkBufHFile(Output& out, const FigData& fig) const;
    bool GenClkBufDtsiFile(Output& out, const FigData& fig) const;

    // The board -----------------------------------------------------------------------------------

    std::string m_chip_str_sub;  // The exact chip, which names the .fig file.
    std::string m_chip_str;      // Its family, which the chips' rules go by.
    int m_gModeNum = 0;          // 0 until the reconciliation, unless an old workspace stores it.

    // The chip's switches and counts. The switches decide which blocks the workspace has.
    bool m_PMIC_Config = false;
    bool m_GPIO_Extend_Config = false;
    bool isSupportWizard = false;
    bool m_ExtendedKey_Config = false;
    bool m_ResetKey_Config = false;
    bool m_SpecialKey_Config = false;
    bool m_PmicGpio_Config = false;
    bool m_Power_Config = false;
    bool m_EintExt_Config = false;
    bool m_EintMD1_Config = false;
    bool m_EintMD2_Config = false;
    int m_nPMICAppCount = kDefaultApplicationCount;
    int m_i2c_channel_count = 0;
    int m_clk_buf_count = 0;

    // Pins, by number
    std::vector<GPIO_Data> m_gpio_vec;
    std::vector<GPIO_Data> m_gpo_vec;
    std::vector<GPIO_Data> m_gpiopmic_vec;
    std::vector<A_Die_GPIOSetting> m_ADieGpio_vec;
    std::vector<int> i_SpecGpioNum_vec;  // The pins with two pull resistors; not stored.

    // Power domains
    Header_H m_powerhd;
    Strings m_power_vec;

    // Interrupts, by position in the chip's lists
    std::vector<STR_INT_PAIR> m_eint_vec;
    Strings m_eintuem_vec;
    std::vector<STR_INT_PAIR> m_eint_ext_vec;
    Strings m_eint_ext_uem_vec;
    Header_H m_einthd_md1;
    std::vector<STR_INT_PAIR> m_eint_md1_vec;
    Header_H m_einthd_md2;
    std::vector<STR_INT_PAIR> m_eint_md2_vec;

    // ADC channels and their controller
    Strings m_adc_vec;
    Strings m_adcuem_vec;
    std::string m_adc_base_addr = "0x0";
    int m_adc_irq_num = 0;
    int m_adc_edge_level = 0;
    std::string m_adc_domin;
    std::string m_adc_name;

    // Keypad
    KeyMatrix m_keypad_vec;
    KeyMatrix m_extendKeypad_vec;
    int m_KeyType = kNormalKeypad;
    std::string m_power_key;
    std::string m_reset_key;
    int m_key_period = 0;        // Debounce time, in 1/32 ms.
    bool m_bkey_enable = false;  // The two-step key, and where it is.
    int m_skey_row = 0;
    int m_skey_col = 0;
    bool m_bkbd_eint = false;  // The power key has an interrupt.
    int m_pwrKgpio_number = 0;
    int m_pwrK_dinHigh = 0;
    std::vector<STR_INT_PAIR> m_dl_vec;  // The keys of download, boot, factory and recovery mode.
    std::vector<STR_INT_PAIR> m_mode_vec;
    std::vector<STR_INT_PAIR> m_factory_vec;
    std::vector<STR_INT_PAIR> m_recovery_vec;

    // PMIC
    std::string m_pmic_id;
    int m_pmic_ldo_num = 0;  // Internal regulators included.
    std::vector<CLDO_save_data> m_pmic_ldo_data;
    std::vector<CLDO_save_data_internal> m_pmic_ldo_interData;

    // GPIO extender
    std::string m_gpioExt_id;
    std::vector<CGPIO_EXT_save_data> m_gpio_ext_data;

    // Wizard
    std::vector<HW_MODULE_DATA> m_hwMod_vec;
    std::vector<Drv_Mod_DATA> m_ModData_vec;

    // Buses
    std::vector<I2C_DATA> m_i2c_vec;
    Strings m_clk_buf_status_vec;
    Strings m_clk_buf_value_vec;
};

}  // namespace vorpin
