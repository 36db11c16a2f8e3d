#include "core/input/WorkspaceLayout.h"

#include "core/input/ChipValues.h"
#include "core/model/Chips.h"

namespace vorpin {
namespace {

constexpr int kDefaultBusCount = 3;
constexpr int kOldApplicationCount = 3;

// Before 1.2, an optional field announces itself with a text.
constexpr char kModeCountMarker[] = "GpioModeNumFlex";
constexpr char kGpioName3Marker[] = "isHave_GpioName3";
constexpr char kGpoName3Marker[] = "isHave_GpoName3";

bool isModeCount(int count) {
    return count >= 1 && count <= kMaxModeCount;
}

}  // namespace

void WorkspaceLayout::pass() {
    using L = WorkspaceLayout;
    static constexpr Block kBlocks[] = {
        &L::passHeader,   &L::consultFig,  &L::gpioPins,   &L::analogDiePins,   &L::pmicPins,
        &L::powerDomains, &L::gpoPins,     &L::interrupts, &L::modemInterrupts, &L::adc,
        &L::keypad,       &L::androidKeys, &L::pmic,       &L::extender,        &L::wizard,
        &L::resetKey,     &L::buses};
    for (const Block block : kBlocks) {
        if (!m_io.ok() || m_finished)
            return;
        // Stored files without their PMIC block do not all keep to the layout behind it.
        if (m_lacksPmic && m_io.isReading())
            ifSound(block);
        else
            (this->*block)();
    }
}

void WorkspaceLayout::ifSound(Block block) {
    const WorkspaceCursor start = m_io;
    DrvData before = m_board;
    (this->*block)();
    if (m_io.ok())
        return;
    m_io = start;
    m_board = std::move(before);
    m_finished = true;
}

// The header --------------------------------------------------------------------------------------

void WorkspaceLayout::passHeader() {
    version();
    chipName();
}

void WorkspaceLayout::version() {
    if (!m_io.isReading())
        m_format = {kWorkspaceMajor, kWorkspaceMinor};
    m_io.signature("signature", "BWSF");
    m_io.number("major version", m_format.major);
    m_io.number("minor version", m_format.minor);
    if (std::pair(m_format.major, m_format.minor) > std::pair(kWorkspaceMajor, kWorkspaceMinor))
        m_io.fail(formatText("%d.%d is newer than this program", m_format.major, m_format.minor));
}

void WorkspaceLayout::chipName() {
    std::string name = m_board.m_chip_str_sub;
    m_io.name("chip", name);
    if (!since(2) && name == kModeCountMarker) {
        m_io.number("mode count", m_format.modeCount);
        if (!isModeCount(m_format.modeCount))
            return m_io.fail(formatText("%d is not 1 to %d", m_format.modeCount, kMaxModeCount));
        m_board.m_gModeNum = m_format.modeCount;
        m_io.name("chip", name);
    }
    if (m_io.ok())
        m_board.setChip(name);
}

void WorkspaceLayout::consultFig() {
    const ChipFile& fig = m_files.fig(m_board.m_chip_str_sub);
    const auto isSet = [&](const char* key) { return fig.number(kChipType, key) != 0; };
    const auto isOne = [&](const char* key) { return fig.number(kChipType, key) == 1; };
    const auto within = [&](const char* section, const char* key, int fallback, int min, int max) {
        const int value = fig.number(section, key, fallback);
        if (value < min || value > max) {
            m_io.fail(formatText("%s of %s is %d, not %d to %d", key, fig.path().c_str(), value,
                                 min, max));
        }
        return value;
    };
    m_format.smartPhone = isSet("SmartPhone");
    m_format.androidPhone = isSet("AndroidPhone");
    m_format.hasBusPages = isOne("I2C_CONFIG") || isOne("CLOCK_BUFFER_CONFIG");
    m_board.m_PMIC_Config = isSet("PMIC_Config");
    m_board.m_GPIO_Extend_Config = isSet("GPIO_Extend_Config");
    m_board.isSupportWizard = isSet("Wizard_Config");
    m_board.m_ExtendedKey_Config = isSet("Extend_Key_Config");
    m_board.m_ResetKey_Config = isSet("Reset_Key_Config");
    m_board.m_PmicGpio_Config = isOne("PMIC_GPIO_Config");
    m_board.m_Power_Config = isOne("POWER_Config");
    m_board.m_EintExt_Config = isOne("EINT_EXT_Config");
    m_board.m_EintMD1_Config = isOne("EINT_MD1_Config");
    m_board.m_EintMD2_Config = isOne("EINT_MD2_Config");
    m_board.m_nPMICAppCount = fig.number(kChipType, "PMIC_APP_COUNT", kDefaultApplicationCount);
    m_board.m_i2c_channel_count =
        within("I2C", "CHANNEL_COUNT", kDefaultBusCount, 0, kMaxChipCount);
    m_board.m_clk_buf_count =
        within("CLK_BUF", "CLK_BUF_COUNT", kDefaultBusCount, 0, kMaxChipCount);
    if (since(2))
        m_format.modeCount = within(kChipType, "GPIO_ModeNum", kDefaultModeCount, 1, kMaxModeCount);
}

// A name, a count in digits, and the entries. A reader goes by the header, not by the switch.
template <class Entry, class Pass>
void WorkspaceLayout::headedList(const char* name, Header_H& header, bool enabled,
                                 std::vector<Entry>& list, Pass pass) {
    header.col = enabled ? countOf(list) : 0;
    if (header.col != 0 && !contains(header.mode_name, name))
        header.mode_name = name;
    m_io.text(name, header.mode_name);
    m_io.textCount(name, header.col);
    if (contains(header.mode_name, name))
        m_io.entries(name, list, header.col, pass);
}

// Pins --------------------------------------------------------------------------------------------

void WorkspaceLayout::modes(GPIO_Data& pin, int count) {
    m_io.number("default mode", pin.def_mode);
    for (int mode = 0; mode < count; ++mode)
        m_io.number("modes", pin.UseMode_Arr.at(mode));
}

void WorkspaceLayout::directions(GPIO_Data& pin) {
    m_io.number("pull", pin.pull);
    m_io.number("direction", pin.def_dir);
    m_io.number("input", pin.use_din);
    m_io.number("output", pin.use_dout);
    m_io.number("inversion", pin.inv);
}

void WorkspaceLayout::pinNames(GPIO_Data& pin, const char* oldMarker) {
    m_io.text("name 1", pin.name1);
    m_io.text("name 2", pin.name2);
    if (!since(2)) {
        m_io.text("UEM name", pin.uem);
        if (pin.uem != oldMarker)
            return;
    }
    m_io.text("name 3", pin.name3);
    m_io.text("UEM name", pin.uem);
}

void WorkspaceLayout::gpioPins() {
    const bool hasSuspendState = chip(kHasSuspendState);
    const bool hasResistors = chip(kHasAnalogDie);
    const bool hasEintMode = chip(kHasEintMode);
    const bool hasSmt = since(15) && chip(kHasSmt);
    m_io.list("GPIO", m_board.m_gpio_vec, [&](GPIO_Data& pin) {
        modes(pin, m_format.modeCount);
        if (hasSuspendState)
            m_io.number("sleep state", pin.suspend_state);
        directions(pin);
        if (!isFirstRelease()) {
            m_io.number("pull select", pin.pull_sel_high);
            if (hasResistors) {
                m_io.number("R0", pin.R0);
                m_io.number("R1", pin.R1);
            }
            if (hasEintMode)
                m_io.number("EINT mode", pin.eint_mode);
            m_io.number("output level", pin.out_high);
        }
        if (hasSmt)
            m_io.number("SMT", pin.nSMTGroup);
        pinNames(pin, kGpioName3Marker);
    });
}

void WorkspaceLayout::analogDiePins() {
    if (!since(6) || !chip(kHasAnalogDie))
        return;
    m_io.list("analog-die GPIO", m_board.m_ADieGpio_vec, [&](A_Die_GPIOSetting& pin) {
        m_io.number("default mode", pin.gpio_defmode);
        for (int& used : pin.UseMode_Arr)
            m_io.number("modes", used);
        m_io.number("output enable", pin.gpio_oe);
        m_io.number("output level", pin.gpio_dout);
        m_io.text("name 1", pin.name1);
        m_io.text("name 2", pin.name2);
        m_io.text("name 3", pin.name3);
    });
}

void WorkspaceLayout::pmicPins() {
    if (!since(7) || !m_board.m_PmicGpio_Config)
        return;
    m_io.list("PMIC GPIO", m_board.m_gpiopmic_vec, [&](GPIO_Data& pin) {
        modes(pin, m_format.modeCount);
        directions(pin);
        m_io.number("pull select", pin.pull_sel_high);
        m_io.number("output level", pin.out_high);
        pinNames(pin, kGpioName3Marker);
    });
}

void WorkspaceLayout::powerDomains() {
    if (since(11)) {
        headedList("POWER", m_board.m_powerhd, m_board.m_Power_Config, m_board.m_power_vec,
                   [&](std::string& supply) { m_io.text("supply", supply); });
    } else if (since(7) && m_board.m_Power_Config) {
        m_io.list("POWER", m_board.m_power_vec);
    }
}

void WorkspaceLayout::gpoPins() {
    m_io.list("GPO", m_board.m_gpo_vec, [&](GPIO_Data& pin) {
        modes(pin, kGpoModeCount);
        if (!isFirstRelease())
            m_io.number("output level", pin.out_high);
        pinNames(pin, kGpoName3Marker);
    });
}

// Interrupts and ADC ------------------------------------------------------------------------------

void WorkspaceLayout::interrupt(STR_INT_PAIR& line, bool hasTrigger) {
    m_io.text("name", line.first);
    m_io.number("debounce time", line.second);
    if (!hasTrigger)
        return;
    m_io.number("polarity", line.polarity);
    m_io.number("sensitivity", line.level);
    m_io.number("debounce enable", line.enable);
}

void WorkspaceLayout::interrupts() {
    const bool hasTrigger = m_format.smartPhone || m_format.androidPhone;
    m_io.list("EINT", m_board.m_eint_vec, [&](STR_INT_PAIR& line) { interrupt(line, hasTrigger); });
    m_io.list("EINT UEM names", m_board.m_eintuem_vec);
    if (!since(7) || !m_board.m_EintExt_Config)
        return;
    m_io.list("EINT_EXT", m_board.m_eint_ext_vec, [&](STR_INT_PAIR& line) { interrupt(line); });
    m_io.list("EINT_EXT UEM names", m_board.m_eint_ext_uem_vec);
}

void WorkspaceLayout::modemInterrupts() {
    if (!since(8))
        return;
    const bool hasSocketType = chip(kHasSocketType) && since(chip(kHasLateSocketType) ? 19 : 18);
    const auto modem1Line = [&](STR_INT_PAIR& line) {
        interrupt(line);
        if (chip(kHasSourcePin)) {
            m_io.number("dedicated enable", line.dedicated_enable);
            m_io.text("source pin", line.srcpin);
        }
        if (hasSocketType)
            m_io.number("socket type", line.sockettype);
    };
    headedList("MD1_EINT", m_board.m_einthd_md1, m_board.m_EintMD1_Config, m_board.m_eint_md1_vec,
               modem1Line);
    headedList("MD2_EINT", m_board.m_einthd_md2, m_board.m_EintMD2_Config, m_board.m_eint_md2_vec,
               [&](STR_INT_PAIR& line) { interrupt(line); });
}

void WorkspaceLayout::adc() {
    m_io.list("ADC", m_board.m_adc_vec);
    m_io.list("ADC UEM names", m_board.m_adcuem_vec);
    if (!since(17) || !chip(kHasAdcController))
        return;
    m_io.text("ADC base address", m_board.m_adc_base_addr);
    m_io.number("ADC interrupt", m_board.m_adc_irq_num);
    m_io.number("ADC trigger", m_board.m_adc_edge_level);
    m_io.text("ADC domain", m_board.m_adc_domin);
    m_io.text("ADC name", m_board.m_adc_name);
}

// Keys --------------------------------------------------------------------------------------------

void WorkspaceLayout::keyMatrix(const char* field, KeyMatrix& keys) {
    m_io.list(field, keys, [&](Strings& row) { m_io.list("keys", row); });
}

void WorkspaceLayout::keypad() {
    keyMatrix("keypad", m_board.m_keypad_vec);
    m_io.text("power key", m_board.m_power_key);
    m_io.number("key debounce time", m_board.m_key_period);
    m_io.flag("two-step key", m_board.m_bkey_enable);
    m_io.number("two-step key row", m_board.m_skey_row);
    m_io.number("two-step key column", m_board.m_skey_col);
    if (!since(5) || !m_board.m_ExtendedKey_Config)
        return;
    m_io.number("keypad type", m_board.m_KeyType);
    keyMatrix("extended keypad", m_board.m_extendKeypad_vec);
}

void WorkspaceLayout::androidKeys() {
    if (!m_format.androidPhone)
        return;
    if (since(2)) {
        const auto key = [&](STR_INT_PAIR& entry) {
            m_io.text("macro", entry.first);
            m_io.text("key", entry.second_str);
        };
        m_io.number("power key level", m_board.m_pwrK_dinHigh);
        m_io.number("power key GPIO", m_board.m_pwrKgpio_number);
        m_io.list("download keys", m_board.m_dl_vec, key);
        m_io.list("boot mode keys", m_board.m_mode_vec, key);
        m_io.list("factory keys", m_board.m_factory_vec, key);
        m_io.list("recovery keys", m_board.m_recovery_vec, key);
    }
    m_io.flag("power key interrupt", m_board.m_bkbd_eint);
}

void WorkspaceLayout::resetKey() {
    if (since(13) && m_board.m_ResetKey_Config)
        m_io.text("reset key", m_board.m_reset_key);
}

// PMIC and GPIO extender --------------------------------------------------------------------------

void WorkspaceLayout::pmic() {
    if (!m_board.m_PMIC_Config)
        return;
    m_finished = m_io.atEnd();
    m_lacksPmic = m_format.smartPhone && m_io.unread().starts_with(std::string(4, '\0'));
    if (m_finished || m_lacksPmic)
        return;
    // A board without a PMIC is written like the files from before the chip had one.
    std::string id = m_board.m_pmic_id;
    if (!isPmicId(id))
        id = m_board.m_GPIO_Extend_Config ? m_board.m_gpioExt_id : "";
    m_io.name("PMIC part", id);
    if (isPmicId(id)) {
        m_board.m_pmic_id = id;
        regulators();
    } else {
        m_lacksPmic = true;
        m_extenderId = id;
    }
}

void WorkspaceLayout::regulators() {
    // A board that is reconciled for the first time counts its internal regulators but has no
    // records of them yet. Blank ones keep the total, by which a changed part file is noticed.
    int& total = m_board.m_pmic_ldo_num;
    const int external = countOf(m_board.m_pmic_ldo_data);
    const int records = m_format.androidPhone ? countOf(m_board.m_pmic_ldo_interData) : 0;
    total = std::max(total, external + records);
    int internal = total - external;

    m_io.number("regulator count", total);
    if (total < 0 || total > kMaxChipCount)
        return m_io.fail(formatText("%d is not 0 to %d", total, kMaxChipCount));
    m_io.number("internal regulator count", internal);
    if (internal < 0 || internal > total)
        return m_io.fail(formatText("%d is not 0 to %d", internal, total));
    m_io.entries("regulators", m_board.m_pmic_ldo_data, total - internal,
                 [&](CLDO_save_data& ldo) { externalRegulator(ldo); });
    if (m_format.androidPhone) {
        m_io.entries("internal regulators", m_board.m_pmic_ldo_interData, internal,
                     [&](CLDO_save_data_internal& ldo) { internalRegulator(ldo); });
    }
}

void WorkspaceLayout::externalRegulator(CLDO_save_data& ldo) {
    m_io.text("name", ldo.m_ldo_name);
    if (m_format.androidPhone && !chip(kHasEnableStatus))
        m_io.flag("enable", ldo.m_enable);
    else
        m_io.number("enable status", ldo.m_enable_status);
    m_io.number("voltage", ldo.m_ldo_vol);
    m_io.number("voltage index", ldo.m_ldo_vol_index);
    if (m_format.androidPhone) {
        m_io.number("mode", ldo.m_ldo_mode);
    } else {
        m_io.number("sleep voltage", ldo.m_sleep_volt);
        m_io.number("sleep voltage index", ldo.m_sleep_vol_index);
    }
    applications(ldo.m_vecPMICApp, /*hasIndexes=*/true);
}

void WorkspaceLayout::internalRegulator(CLDO_save_data_internal& ldo) {
    m_io.text("name", ldo.m_ldo_name);
    m_io.flag("enable", ldo.m_enable);
    m_io.number("voltage", ldo.m_ldo_vol_sel);
    m_io.number("mode", ldo.m_ldo_mode);
    applications(ldo.m_vecPMICApp, /*hasIndexes=*/false);
}

void WorkspaceLayout::applications(std::vector<PmicApplication>& list, bool hasIndexes) {
    const auto application = [&](PmicApplication& entry) {
        m_io.text("name", entry.first);
        if (hasIndexes)
            m_io.number("index", entry.second);
    };
    if (since(14))
        m_io.list("applications", list, application);
    else if (m_board.m_nPMICAppCount >= kOldApplicationCount)
        m_io.entries("applications", list, kOldApplicationCount, application);
}

void WorkspaceLayout::extender() {
    if (!m_board.m_GPIO_Extend_Config)
        return;
    m_finished = !m_extenderId && m_io.atEnd();
    if (m_finished)
        return;
    if (m_extenderId)
        m_board.m_gpioExt_id = *m_extenderId;
    else
        m_io.name("extender part", m_board.m_gpioExt_id);
    if (isPmicId(m_board.m_gpioExt_id))
        return;
    m_io.list("extender pins", m_board.m_gpio_ext_data, [&](CGPIO_EXT_save_data& pin) {
        m_io.text("name", pin.m_gpioExt_name);
        m_io.number("value", pin.m_gpioExt_Intvar);
        m_io.number("value index", pin.m_gpioExt_Intvar_index);
        if (since(3) && m_format.androidPhone)
            m_io.text("variable name", pin.m_gpioExt_VarName);
    });
}

// Wizard and buses --------------------------------------------------------------------------------

void WorkspaceLayout::wizard() {
    if (m_format.major < 1 || !since(4) || !m_board.isSupportWizard)
        return;
    m_io.list("modules", m_board.m_hwMod_vec, [&](HW_MODULE_DATA& module) {
        m_io.name("name", module.str_hwMod_name);
        m_io.number("selected", module.isSelect);
    });
    const auto choice = [&](STR_INT_PAIR& entry) {
        m_io.text("name", entry.first);
        m_io.number("ticked", entry.second);
    };
    m_io.list("module settings", m_board.m_ModData_vec, [&](Drv_Mod_DATA& module) {
        m_io.name("name", module.str_mod_name);
        m_io.list("items", module.info_data_vec,
                  [&](std::vector<STR_INT_PAIR>& item) { m_io.list("choices", item, choice); });
    });
}

// Every workspace is written with this block, but only those of the bus chips must have it.
void WorkspaceLayout::buses() {
    if (!m_io.isReading() || chip(kHasBuses))
        busLists();
    else if (m_format.hasBusPages)
        ifSound(&WorkspaceLayout::busLists);
}

void WorkspaceLayout::busLists() {
    m_io.list("I2C", m_board.m_i2c_vec, [&](I2C_DATA& device) {
        m_io.text("name", device.name);
        m_io.text("channel", device.channel);
        m_io.text("address", device.address);
    });
    m_io.list("clock buffer states", m_board.m_clk_buf_status_vec);
    if (since(20) && chip(kHasDrivingCurrent))
        m_io.list("clock buffer currents", m_board.m_clk_buf_value_vec);
}

}  // namespace vorpin
