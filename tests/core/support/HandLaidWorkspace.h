/*
 * Builds the bytes of a workspace together with the board that they describe, so that a test can
 * compare the two. The constructor does all the work: it sets the switches, then runs one method
 * per section in the order of the bytes. Each put overload gives a board field its value and
 * appends the same value to the bytes. The version and the traits decide which fields are stored,
 * and a field that putIf skips keeps its default in the board.
 */
#pragma once

#include "core/model/DrvData.h"
#include "core/model/Lists.h"

namespace vorpin::test {

// The encodings of a workspace, written without the product's code.
struct Bytes : std::string {
    // Writes four bytes, lowest first: 1000 becomes E8 03 00 00.
    Bytes& i32(int value) {
        for (const int shift : {0, 8, 16, 24})
            push_back(static_cast<char>(value >> shift));
        return *this;
    }
    // The length counts the closing zero byte, so "t1001" is stored as 6 and then six bytes.
    Bytes& str(const std::string& text) { return i32(countOf(text) + 1).raw(text + '\0'); }
    Bytes& raw(const std::string& bytes) {
        append(bytes);
        return *this;
    }
};

// A workspace laid out field by field as docs/workspace-format.md has it, and the board that it
// stands for. No two fields have the same value. `traits` says what the chip has, as words: the
// .fig file's switches, and the fields that go by the chip's name.
class HandLaidWorkspace {
public:
    HandLaidWorkspace(const std::string& chip, const std::string& traits, int major = 1,
                      int minor = 20)
        : m_traits(StrSplitVector(traits)), m_major(major), v(minor) {
        board.setChip(chip);
        // This comes before the sections because they read the board's configuration flags that it
        // sets.
        switches();
        bytes.raw("BWSF").i32(major).i32(minor);
        // Before minor version 2 a pin has four modes, unless the markers trait stores a count,
        // here 5. The .fig text says 6, so a count taken from the wrong source gives a different
        // layout.
        m_modes = v >= 2 ? kModes : 4;
        if (v < 2 && has("markers"))
            bytes.str("GpioModeNumFlex").i32(board.m_gModeNum = m_modes = 5);
        bytes.str(chip);
        pins();
        interrupts();
        adcAndKeys();
        pmicOffset = bytes.size();
        pmic();
        extenderOffset = bytes.size();
        extenderAndWizard();
        busOffset = bytes.size();
        buses();
    }

    Bytes bytes;
    DrvData board;
    std::string fig = "[Chip Type]\nGPIO_ModeNum = " + std::to_string(kModes) + "\n";
    size_t pmicOffset = 0;
    size_t extenderOffset = 0;
    size_t busOffset = 0;

private:
    static constexpr int kModes = 6;

    bool has(const char* trait) const { return hasEntry(m_traits, trait); }
    bool android() const { return has("AndroidPhone"); }
    bool first() const { return m_major == 1 && v == 0; }

    void put(int& field) { bytes.i32(field = ++m_next); }
    // A flag takes one byte of value 1 and uses up no number, so flags are not told apart by
    // value.
    void put(bool& field) { bytes.push_back(field = true); }
    void put(std::string& field) { bytes.str(field = "t" + std::to_string(++m_next)); }
    // Writes a count of 1 and adds one entry, so call it once per list, or the count no longer
    // matches. The returned reference holds until the list grows again.
    template <class Entry>
    Entry& one(std::vector<Entry>& list) {
        bytes.i32(1);
        return list.emplace_back();
    }
    void put(Strings& list) { put(one(list)); }
    void put(KeyMatrix& keys) { put(one(keys)); }
    // Skipped fields use up no number. Arguments are evaluated before the test, so a call to one()
    // among them would write its count even when `stored` is false; such calls need an if around
    // them.
    template <class... Fields>
    void putIf(bool stored, Fields&... fields) {
        if (stored)
            (put(fields), ...);
    }
    template <class... Fields>
    void putAll(Fields&... fields) {
        putIf(true, fields...);
    }

    // A trait that is a switch must be spelled as in the .fig file, since the same word goes into
    // that text and turns on the board's flag.
    void switches() {
        for (const std::string& trait : m_traits)
            fig += trait + " = 1\n";
        board.m_PMIC_Config = has("PMIC_Config");
        board.m_GPIO_Extend_Config = has("GPIO_Extend_Config");
        board.isSupportWizard = has("Wizard_Config");
        board.m_ExtendedKey_Config = has("Extend_Key_Config");
        board.m_ResetKey_Config = has("Reset_Key_Config");
        board.m_PmicGpio_Config = has("PMIC_GPIO_Config");
        board.m_Power_Config = has("POWER_Config");
        board.m_EintExt_Config = has("EINT_EXT_Config");
        board.m_EintMD1_Config = has("EINT_MD1_Config");
        board.m_EintMD2_Config = has("EINT_MD2_Config");
        board.m_i2c_channel_count = board.m_clk_buf_count = 3;
    }

    GPIO_Data& pinWithModes(std::vector<GPIO_Data>& list, int modes) {
        GPIO_Data& pin = one(list);
        put(pin.def_mode);
        for (int mode = 0; mode < modes; ++mode)
            put(pin.UseMode_Arr[mode]);
        return pin;
    }

    // Below minor version 2 the third name is stored only with the markers trait, and a marker
    // text then precedes it. From 2 on it is stored without a marker.
    void names(GPIO_Data& pin, const char* marker) {
        putAll(pin.name1, pin.name2);
        if (v < 2 && has("markers"))
            bytes.str(marker);
        putIf(v >= 2 || has("markers"), pin.name3);
        put(pin.uem);
    }

    // The name and a digit character are written even when the section is off: POWER then takes 11
    // bytes, 4 for the length, 6 for the text and 1 for "0". The result tells the caller whether
    // an entry follows.
    bool header(Header_H& header, const char* name, bool on) {
        header = {name, on};
        bytes.str(name).raw(on ? "1" : "0");
        return on;
    }

    void pins() {
        GPIO_Data& pin = pinWithModes(board.m_gpio_vec, m_modes);
        putIf(has("suspend"), pin.suspend_state);
        putAll(pin.pull, pin.def_dir, pin.use_din, pin.use_dout, pin.inv);
        putIf(!first(), pin.pull_sel_high);
        putIf(!first() && has("adie"), pin.R0, pin.R1);
        putIf(!first() && has("eint"), pin.eint_mode);
        putIf(!first(), pin.out_high);
        putIf(v >= 15 && has("smt"), pin.nSMTGroup);
        names(pin, "isHave_GpioName3");
        if (v >= 6 && has("adie")) {
            A_Die_GPIOSetting& a = one(board.m_ADieGpio_vec);
            put(a.gpio_defmode);
            for (int& mode : a.UseMode_Arr)
                put(mode);
            putAll(a.gpio_oe, a.gpio_dout, a.name1, a.name2, a.name3);
        }
        if (v > 6 && board.m_PmicGpio_Config) {
            GPIO_Data& p = pinWithModes(board.m_gpiopmic_vec, m_modes);
            putAll(p.pull, p.def_dir, p.use_din, p.use_dout, p.inv, p.pull_sel_high, p.out_high);
            putAll(p.name1, p.name2, p.name3, p.uem);
        }
        // Minor versions 7 to 10 store this list with its count. From 11 on a header replaces the
        // count, so the entry is added with emplace_back and not with one().
        putIf(v >= 7 && v <= 10 && board.m_Power_Config, board.m_power_vec);
        if (v > 10 && header(board.m_powerhd, "POWER", board.m_Power_Config))
            put(board.m_power_vec.emplace_back());
        GPIO_Data& gpo = pinWithModes(board.m_gpo_vec, 4);
        putIf(!first(), gpo.out_high);
        names(gpo, "isHave_GpoName3");
    }

    void put(STR_INT_PAIR& e) { putAll(e.first, e.second, e.polarity, e.level, e.enable); }

    void interrupts() {
        STR_INT_PAIR& main = one(board.m_eint_vec);
        putAll(main.first, main.second);
        putIf(android() || has("SmartPhone"), main.polarity, main.level, main.enable);
        put(board.m_eintuem_vec);
        if (v > 6 && board.m_EintExt_Config)
            putAll(one(board.m_eint_ext_vec), board.m_eint_ext_uem_vec);
        if (v > 7 && header(board.m_einthd_md1, "MD1_EINT", board.m_EintMD1_Config)) {
            STR_INT_PAIR& line = board.m_eint_md1_vec.emplace_back();
            put(line);
            putIf(has("srcpin"), line.dedicated_enable, line.srcpin);
            // At minor version 18 only the socket18 trait stores this field; from 19 on either
            // trait does.
            putIf((v >= 18 && has("socket18")) || (v >= 19 && has("socket19")), line.sockettype);
        }
        if (v > 7 && header(board.m_einthd_md2, "MD2_EINT", board.m_EintMD2_Config))
            put(board.m_eint_md2_vec.emplace_back());
    }

    void adcAndKeys() {
        DrvData& b = board;
        putAll(b.m_adc_vec, b.m_adcuem_vec);
        putIf(v >= 17 && has("adc"), b.m_adc_base_addr, b.m_adc_irq_num, b.m_adc_edge_level,
              b.m_adc_domin, b.m_adc_name);
        putAll(b.m_keypad_vec, b.m_power_key, b.m_key_period);
        putAll(b.m_bkey_enable, b.m_skey_row, b.m_skey_col);
        putIf(v > 4 && b.m_ExtendedKey_Config, b.m_KeyType, b.m_extendKeypad_vec);
        if (android() && v >= 2) {
            putAll(b.m_pwrK_dinHigh, b.m_pwrKgpio_number);
            for (auto* list : {&b.m_dl_vec, &b.m_mode_vec, &b.m_factory_vec, &b.m_recovery_vec}) {
                STR_INT_PAIR& key = one(*list);
                putAll(key.first, key.second_str);
            }
        }
        putIf(android(), b.m_bkbd_eint);
    }

    // Three entries are written in every version, but the count before them only from minor
    // version 14 on.
    void applications(std::vector<PmicApplication>& list, bool indexes) {
        if (v > 13)
            bytes.i32(3);
        list.resize(3);
        for (PmicApplication& application : list) {
            put(application.first);
            putIf(indexes, application.second);
        }
    }

    void pmic() {
        if (!board.m_PMIC_Config)
            return;
        // The regulator number, 2, differs from the count of saved entries after it, 1, so mixing
        // them up shows.
        bytes.str(board.m_pmic_id = "KX1PMU").i32(board.m_pmic_ldo_num = 2).i32(1);
        CLDO_save_data& ldo = board.m_pmic_ldo_data.emplace_back();
        put(ldo.m_ldo_name);
        // This condition and the next are opposites, so exactly one of the two fields is stored.
        putIf(android() && !has("status"), ldo.m_enable);
        putIf(!android() || has("status"), ldo.m_enable_status);
        putAll(ldo.m_ldo_vol, ldo.m_ldo_vol_index);
        putIf(android(), ldo.m_ldo_mode);
        putIf(!android(), ldo.m_sleep_volt, ldo.m_sleep_vol_index);
        applications(ldo.m_vecPMICApp, true);
        if (android()) {
            CLDO_save_data_internal& inner = board.m_pmic_ldo_interData.emplace_back();
            putAll(inner.m_ldo_name, inner.m_enable, inner.m_ldo_vol_sel, inner.m_ldo_mode);
            applications(inner.m_vecPMICApp, false);
        }
    }

    void extenderAndWizard() {
        if (board.m_GPIO_Extend_Config) {
            put(board.m_gpioExt_id);
            CGPIO_EXT_save_data& pin = one(board.m_gpio_ext_data);
            putAll(pin.m_gpioExt_name, pin.m_gpioExt_Intvar, pin.m_gpioExt_Intvar_index);
            putIf(android() && v > 2, pin.m_gpioExt_VarName);
        }
        if (board.isSupportWizard && m_major >= 1 && v > 3) {
            HW_MODULE_DATA& module = one(board.m_hwMod_vec);
            putAll(module.str_hwMod_name, module.isSelect);
            Drv_Mod_DATA& settings = one(board.m_ModData_vec);
            put(settings.str_mod_name);
            // The inner call runs first and writes the outer list's count, then the outer call
            // writes the inner list's, so two counts of 1 precede the fields.
            STR_INT_PAIR& choice = one(one(settings.info_data_vec));
            putAll(choice.first, choice.second);
        }
        putIf(v > 12 && board.m_ResetKey_Config, board.m_reset_key);
    }

    void buses() {
        // Without a bus the device and buffer status lists still store their zero counts, 8 bytes
        // in all. The buffer values are then left out, even with the current trait.
        if (!has("bus")) {
            bytes.i32(0).i32(0);
            return;
        }
        I2C_DATA& device = one(board.m_i2c_vec);
        putAll(device.name, device.channel, device.address, board.m_clk_buf_status_vec);
        putIf(v >= 20 && has("current"), board.m_clk_buf_value_vec);
    }

    Strings m_traits;
    int m_major;
    int v;  // The minor version.
    int m_modes = 0;
    // put raises this before use, so the first number is 1001, or "t1001" as text. Adding or
    // skipping a numbered field shifts all later values, so compare with the board and not with
    // fixed numbers.
    int m_next = 1000;
};

}  // namespace vorpin::test
