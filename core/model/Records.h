#pragma once

// The records that the board model and the chip description are made of.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ProcessState.h"
#include "core/model/Text.h"

namespace vorpin {

inline constexpr int kUnset = -1;

// Texts with a meaning of their own in the lists of choices.
inline constexpr char kBlank[] = " ";
inline constexpr char kNotConnected[] = "NC";
inline constexpr char kNoKey[] = "NONE";
inline constexpr char kPowerKey[] = "POWER";
inline constexpr char kNoApplication[] = "N/A";
inline constexpr char kNoAddress[] = "0x";

inline constexpr int kMaxModeCount = 20;
inline constexpr int kGpoModeCount = 4;
inline constexpr int kADieModeCount = 16;
inline constexpr int kMaxKeyColumns = 12;
// An extended keypad has twice as many columns and one more, so a chip file that describes it
// with more than these makes its tables and headers huge. It is refused.
inline constexpr int kMaxExtendedKeyRows = 12;
inline constexpr int kMaxExtendedKeyColumns = kMaxKeyColumns;

// The codes are stored in workspaces, so a field may hold any other int as well.
enum Direction : int { kDirIn = 0, kDirOut = 1 };
enum Polarity : int { kNoPolarity = 0, kPolarityLow = 1, kPolarityHigh = 2 };
enum Sensitivity : int { kNoSensitivity = 0, kLevelSensitive = 1, kEdgeSensitive = 2 };
enum Enabling : int { kNoEnabling = 0, kDisabled = 1, kEnabled = 2 };
enum EnableStatus : int { kNoStatus = 0, kStatusOn = 1, kStatusOff = 2, kStatusSkip = 3 };
enum LdoMode : int { kByEnable = 0, kBySrcLken = 1 };
enum KeyType : int { kNormalKeypad = 0, kExtendedKeypad = 1 };

// A GPIO, GPO or PMIC GPIO pin of the board. A flag is 1, 0, or kUnset where it does not apply.
struct GPIO_Data {
    int def_mode = gModeNum;
    int def_dir = kUnset;
    std::array<int, kMaxModeCount> UseMode_Arr =
        noModes();  // Per mode, whether the pin may use it.
    int pull = 0;
    int use_din = kUnset;
    int use_dout = kUnset;
    int inv = kUnset;
    int pull_sel_high = kUnset;
    int R0 = kUnset;
    int R1 = kUnset;
    int eint_mode = kUnset;
    int out_high = kUnset;
    std::string name1;
    std::string name2;
    std::string name3;
    int nSMTGroup = kUnset;  // Whether the Schmitt trigger is on.
    std::string uem;
    int suspend_state = 0;  // Position, from 1, among the sleep states that the pin offers.

    bool hasName() const { return !name1.empty() || !name2.empty() || !name3.empty(); }
    bool carries(std::string_view name) const {
        return name1 == name || name2 == name || name3 == name;
    }
    bool operator==(const GPIO_Data&) const = default;

    static constexpr std::array<int, kMaxModeCount> noModes() {
        std::array<int, kMaxModeCount> modes{};
        modes.fill(kUnset);
        return modes;
    }
};

// The settings that a pin takes together with a protected variable name.
struct GPIO_PinSetting {
    std::string var_name;
    int pull = 0;
    int pull_sel_high = kUnset;
    int def_dir = kUnset;
    int use_din = kUnset;
    int use_dout = kUnset;
    int inv = kUnset;
    int out_high = kUnset;

    bool operator==(const GPIO_PinSetting&) const = default;
};

// A GPIO of the analog die.
struct A_Die_GPIOSetting {
    std::array<int, kADieModeCount> UseMode_Arr{};
    int gpio_oe = 0;
    int gpio_dout = 0;
    int gpio_defmode = kUnset;
    std::string name1;
    std::string name2;
    std::string name3;

    bool operator==(const A_Die_GPIOSetting&) const = default;
};

// The name and the number of entries that head a block of the workspace.
struct Header_H {
    std::string mode_name;
    int col = 0;

    bool operator==(const Header_H&) const = default;
};

// An interrupt line, a special key or a choice of the wizard.
struct STR_INT_PAIR {
    std::string first;       // The variable name, the key's macro or the choice.
    std::string second_str;  // The special key's name.
    int second = 0;          // The debounce time, or whether the choice is ticked.
    int polarity = kNoPolarity;
    int level = kNoSensitivity;
    int enable = kNoEnabling;  // Debouncing.
    int dedicated_enable = kNoEnabling;
    std::string srcpin;
    int sockettype = 0;  // Position among the socket types; 0 is none.

    bool operator==(const STR_INT_PAIR&) const = default;
};

struct I2C_DATA {
    std::string name;
    std::string channel;
    std::string address;

    bool operator==(const I2C_DATA&) const = default;
};

// A module that the wizard offers, and whether the board has it.
struct HW_MODULE_DATA {
    std::string str_hwMod_name;
    int isSelect = 0;

    bool operator==(const HW_MODULE_DATA&) const = default;
};

// What was chosen in the wizard for one module: a list of choices for each information item.
struct Drv_Mod_DATA {
    std::string str_mod_name;
    std::vector<std::vector<STR_INT_PAIR>> info_data_vec;

    bool operator==(const Drv_Mod_DATA&) const = default;
};

// An application that a regulator feeds, and its position among the chip's application names.
using PmicApplication = std::pair<std::string, int>;

// An external regulator as the board sets it.
struct CLDO_save_data {
    std::string m_ldo_name;
    int m_ldo_vol = 15;
    int m_ldo_vol_index = 0;
    std::vector<PmicApplication> m_vecPMICApp;
    bool m_enable = false;
    int m_ldo_mode = kByEnable;
    int m_enable_status = kNoStatus;
    int m_sleep_volt = 0;
    int m_sleep_vol_index = 0;

    bool operator==(const CLDO_save_data&) const = default;
};

// A regulator that is used inside the chip. Its part's file decides its settings.
struct CLDO_save_data_internal {
    std::string m_ldo_name;
    int m_ldo_vol_sel = 15;
    std::vector<int> m_ldo_vol;  // Not stored in the workspace.
    std::vector<PmicApplication> m_vecPMICApp;
    bool m_enable = false;
    int m_ldo_mode = kByEnable;

    bool operator==(const CLDO_save_data_internal&) const = default;
};

// An external regulator as its part's file describes it.
struct CLDO_data {
    std::string m_ldo_name;
    Strings m_ldo_mode_str;
    std::vector<int> m_ldo_vol;  // Tenths of a volt or microvolts, by platform and chip.
    Strings m_ldo_vol_str;
    bool m_enable_config = false;
    bool m_sleepVolt_config = false;

    bool operator==(const CLDO_data&) const = default;
};

// A pin of the GPIO extender as its part's file describes it.
struct CGPIO_EXT_DATA {
    std::string m_gpioExt_name;
    Strings m_gpioExt_IntAvar;  // The values that it can start with.

    bool operator==(const CGPIO_EXT_DATA&) const = default;
};

// A pin of the GPIO extender as the board sets it.
struct CGPIO_EXT_save_data {
    std::string m_gpioExt_name;
    int m_gpioExt_Intvar = 0;
    int m_gpioExt_Intvar_index = 0;
    std::string m_gpioExt_VarName = kBlank;

    bool operator==(const CGPIO_EXT_save_data&) const = default;
};

// A GPIO of the analog die as the chip describes it.
struct CGPIO_ADie {
    std::string m_gpioPin_name;
    Strings m_gpioM_Arr;  // Its modes, then "NC".

    bool operator==(const CGPIO_ADie&) const = default;
};

inline constexpr char kModeGpioRow[] = "MODEGPIO";
inline constexpr char kNonGpioRow[] = "NONGPIO";

// A pin's row in the chip description.
struct MyCStringArray {
    // "0:name", "1:name", ..., then "NC", then one more mode on some chips. A MODEGPIO or NONGPIO
    // row has a single name instead.
    Strings str_arr;
    std::string gpio_type;  // Empty for an ordinary row.
    int IS_dupliMode = 0;  // Set while a page marks the pin's default mode as taken by another pin.
    std::string m_strSMTGroup;
    Strings m_mapto_var_vec;  // Editor: the variable names that belong to the pin's signals.

    bool isOrdinary() const { return gpio_type.empty(); }
    bool operator==(const MyCStringArray&) const = default;
};

}  // namespace vorpin
