#pragma once

// Small boards for the tests of the peripheral outputs.

#include <gmock/gmock.h>

#include "tests/core/support/TestRun.h"

namespace vorpin::test {

// Matches what TestRun::generate returns for a generator that succeeds.
inline auto Prints(const std::string& text) {
    return testing::Optional(testing::HasSubstr(text));
}

inline auto PrintsNo(const std::string& text) {
    return testing::Optional(testing::Not(testing::HasSubstr(text)));
}

// An interrupt that has every choice made.
inline STR_INT_PAIR interrupt(const std::string& name, int polarity = kPolarityLow,
                              int level = kEdgeSensitive) {
    STR_INT_PAIR eint;
    eint.first = name;
    eint.second = 32;
    eint.polarity = polarity;
    eint.level = level;
    eint.enable = kEnabled;
    eint.dedicated_enable = kDisabled;
    return eint;
}

// Gives the main controller `count` lines that are not connected.
inline void addEintLines(TestRun& run, int count) {
    for (int line = 0; line < count; ++line) {
        run.board.m_eint_vec.push_back(interrupt(kNotConnected, kNoPolarity, kNoSensitivity));
        run.fig.m_eint_pin_str.push_back(formatText("EINT%d", line));
    }
}

inline STR_INT_PAIR specialKey(const std::string& macro, const std::string& key) {
    STR_INT_PAIR entry;
    entry.first = macro;
    entry.second_str = key;
    return entry;
}

// A matrix of 2 x 3 keys, an extended one of 2 x 4, and a reset key that is also in both.
inline void addKeypad(TestRun& run) {
    ver_sub = 20;
    run.fig.m_keypad_str = {"NONE", "HOME", "VOLUMEDOWN", "VOLUMEUP", "CAMERA"};
    run.fig.m_keypad_code = {0, 102, 114, 115, 212};
    DrvData& board = run.board;
    board.m_keypad_vec = {{"VOLUMEDOWN", "NONE", "NONE"}, {"NONE", "HOME", "NONE"}};
    board.m_extendKeypad_vec = {{"NONE", "CAMERA", "NONE", "NONE"},
                                {"NONE", "NONE", "HOME", "NONE"}};
    board.m_key_period = 1024;
    board.m_power_key = "POWER";
    board.m_ResetKey_Config = true;
    board.m_reset_key = "HOME";
    board.m_pwrKgpio_number = 7;
    board.m_pwrK_dinHigh = 1;
    board.m_dl_vec = {specialKey("DL1", "POWER"), specialKey("DL2", "NONE"),
                      specialKey("DL3", "HOME")};
    board.m_mode_vec = {specialKey("META_KEY", "NONE"), specialKey("RECOVERY_KEY", "HOME"),
                        specialKey("FACTORY_KEY", "VOLUMEDOWN")};
    board.m_factory_vec = {specialKey("KEY_UP", "VOLUMEUP"), specialKey("KEY_LEFT", "NONE")};
    board.m_recovery_vec = {specialKey("KEY_MENU", "HOME"), specialKey("KEY_BACK", "NONE")};
}

// Adds an external regulator that offers 1.8 V and 2.8 V to the board and to its part.
inline CLDO_save_data& addRegulator(TestRun& run, const std::string& name, int status,
                                    const Strings& applications) {
    run.fig.m_pmic_ldo_var.emplace_back().m_ldo_vol = {18, 28};
    ++run.board.m_pmic_ldo_num;
    CLDO_save_data& ldo = run.board.m_pmic_ldo_data.emplace_back();
    ldo.m_ldo_name = name;
    ldo.m_enable_status = status;
    for (const std::string& application : applications)
        ldo.m_vecPMICApp.emplace_back(application, 0);
    return ldo;
}

// Four RF and four PMIC buffers, one of each without a status.
inline void addEightClockBuffers(TestRun& run) {
    run.fig.m_clk_buf_num = 8;
    run.board.m_clk_buf_status_vec = {"SW_CONTROL", " ",       "HW_CONTROL", "DISABLE",
                                      "HW_CONTROL", "DISABLE", "SW_CONTROL", " "};
    run.board.m_clk_buf_value_vec = {"0.9MA", "1.4MA", " ",     "1.9MA",
                                     "1.9MA", "0.4MA", "1.4MA", "0.9MA"};
}

}  // namespace vorpin::test
