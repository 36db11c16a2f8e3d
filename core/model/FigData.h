#pragma once

#include <cstdint>
#include <map>

#include "core/model/Records.h"

namespace vorpin {

// How a variable name is marked in the GPIO block file. A marked name is defined even when no pin
// carries it.
enum NameMark : uint8_t { kPlainName = 0, kAtName = 1, kStarName = 2 };

enum VoltFormat : int { kTenthsOfVolt = 0, kMicrovolts = 1 };

inline constexpr int kDefaultApplicationCount = 3;

// The chip description: what the chip's .fig file and the block files say that the chip offers.
struct FigData {
    void clear() { *this = {}; }
    bool operator==(const FigData&) const = default;

    std::string m_chip_str;  // The chip family.
    std::string m_path;      // The .fig file, for messages.
    bool m_bset = false;     // The .fig file has been read.

    // Feature switches
    bool m_speclKey_config = false;
    bool m_loadExcel_config = false;
    bool m_bWizard_config = false;
    bool m_PmicGpio_Config = false;
    bool m_Power_Config = false;
    bool m_EintExt_Config = false;
    bool m_EintMD1_Config = false;
    bool m_EintMD2_Config = false;
    bool m_bPMIC_Config = false;
    bool m_PMIC_ON_OFF_Config = false;
    bool m_fGPIO_Extend_Config = false;
    bool m_I2C_Config = false;     // Editor.
    bool m_ClkBuf_Config = false;  // Editor.

    // GPIO and GPO pins. The lists of variable names begin with a blank.
    int fig_gModeNum = 0;
    bool m_bgpio_pull_sel_high = false;  // The pins can choose between pull-up and pull-down.
    std::vector<MyCStringArray> m_gpio;
    std::vector<MyCStringArray> m_gpo;
    Strings m_gpio_pull;
    std::vector<GPIO_PinSetting> m_gpio_setting;
    Strings m_gpio_name1_var;
    Strings m_gpio_name2_var;
    Strings m_gpio_name3_var;
    std::vector<NameMark> m_gpio_name1_default;  // One for each entry of m_gpio_name1_var.
    Strings m_gpio_usage_mapping;
    std::map<std::string, std::string> m_signal_needtoset_map;  // Editor: signal to variable name.

    // Sleep columns: one entry for each GPIO pin on the chips that have them, else none.
    Strings m_gpio_nc_default;
    Strings m_gpio_ao_aux;
    Strings m_gpio_ao_iso_e;
    Strings m_gpio_ao_iso_o;
    Strings m_gpio_ao_iso_pu;
    Strings m_gpio_ao_iso_pd;
    std::vector<int> m_gpio_open_drain;  // Editor.

    // The PMIC's own GPIO pins
    std::vector<MyCStringArray> m_gpiopmic;
    std::vector<GPIO_PinSetting> m_gpiopmic_setting;
    Strings m_gpiopmic_name1_var;
    Strings m_gpiopmic_name2_var;
    Strings m_gpiopmic_name3_var;
    std::vector<NameMark> m_gpiopmic_name1_default;

    // Pins with two pull resistors, and the analog die
    Strings m_gpiospin_num;
    std::vector<CGPIO_ADie> m_gpio_ADie_var;

    // Main interrupts. The lists of variable names end with "NC".
    int m_eint_count = 0;
    int m_eint_debounce_count = 0;
    Strings m_eint_var;
    Strings m_eint_pin_str;
    Strings m_eint_inter_pin_str;  // The chip's internal interrupts: line, name and delay.
    Strings m_eint_inter_var;
    Strings m_eint_inter_delayTime_str;
    Strings m_eint_gpio_mapping;  // Editor.
    Strings m_eint_wakeup_src;    // Editor.

    // The choices of an interrupt's fields, in the order of their codes, for every controller.
    Strings m_eint_polarity;
    Strings m_eint_level;
    Strings m_eint_enable;
    Strings m_eint_debounce_str;  // Editor.

    // Extended and modem interrupts
    int m_eint_ext_count = 0;
    Strings m_eint_ext_var;
    Strings m_eint_ext_pin_str;
    int m_eint_md1_count = 0;
    Strings m_eint_md1_var;
    Strings m_eint_md1_pin_str;
    Strings m_eint_md1_srcpin;  // Begins with a blank in the editor.
    Strings m_eint_md1_srcpin_index;
    Strings m_eint_md1_dedicated_str;   // Editor.
    Strings m_eint_md1_sockettype_str;  // Editor.
    int m_eint_md2_count = 0;
    Strings m_eint_md2_var;
    Strings m_eint_md2_pin_str;

    // ADC
    int m_adc_count = 0;
    Strings m_adc_var;
    Strings m_adc_ch_str;
    Strings m_adc_var_inter;  // The chip's internal channels: name and channel.
    Strings m_adc_ch_str_inter;

    // A UEM name is shorter than this.
    int m_name_len = 0;

    // Keypad
    int m_key_row = 0;
    int m_key_col = 0;
    int m_reset_key_config = 0;
    int m_extended_key_config = 0;
    int m_extended_key_row = 0;
    int m_extended_key_col = 0;
    Strings m_keypad_str;
    std::vector<int> m_keypad_code;  // One for each entry of m_keypad_str.
    Strings m_power_keypad_str;
    Strings m_keysepec_vec;            // "NONE" and the keys that the board has.
    std::string m_key_design_notices;  // Editor.

    // PMIC
    std::string m_pmic_default_id;
    int m_pmic_ldo_num = 0;                 // Internal regulators included.
    std::vector<CLDO_data> m_pmic_ldo_var;  // The external ones.
    int m_pmic_volt_format = kTenthsOfVolt;
    int m_nPMICAppCount = kDefaultApplicationCount;
    int m_nPMICAppVer = 1;
    Strings m_app_var;  // Begins with "N/A".

    // GPIO extender
    std::string m_gpio_ext_default_id;
    int m_gpio_ext_num = 0;  // As the part's file says, even when it describes fewer.
    std::vector<CGPIO_EXT_DATA> m_gpio_ext_var;
    Strings m_gpioExt_varname;

    // Power domains
    int m_power_count = 0;
    Strings m_power_label;
    // A blank and the supplies of each section that a domain names, once however many name it.
    std::vector<Strings> m_power_lists;
    std::vector<int> m_power_var;  // For each domain, its list in m_power_lists.

    // What a domain may be given.
    const Strings& powerChoices(int domain) const { return m_power_lists[m_power_var[domain]]; }

    // The same list, now the domain's own, so that what is added to it is added for no other.
    Strings& ownPowerChoices(int domain) {
        Strings copy = powerChoices(domain);
        m_power_var[domain] = static_cast<int>(m_power_lists.size());
        return m_power_lists.emplace_back(std::move(copy));
    }

    // Editor: I2C and clock buffers
    int m_i2c_count = 0;
    int m_i2c_channel_num = 0;
    Strings m_i2c_channel_str;
    Strings m_i2c_slave_str;
    int m_clk_buf_num = 0;
    Strings m_clk_buf_status_str;
    Strings m_clk_buf_current_str;

    // Editor: 1 for each row that differs from the compared workspace. An empty list marks nothing.
    std::vector<int> m_gpio_diff;
    std::vector<int> m_gpo_diff;
    std::vector<int> m_eint_diff;
    std::vector<int> m_adc_diff;
    std::vector<int> m_keypad_diff;
    std::vector<int> m_eint_ext_diff;
    std::vector<int> m_eint_md1_diff;
    std::vector<int> m_eint_md2_diff;
    std::vector<int> m_i2c_diff;
    std::vector<int> m_clk_buf_diff;
    std::vector<int> m_gpiopmic_diff;
};

}  // namespace vorpin
