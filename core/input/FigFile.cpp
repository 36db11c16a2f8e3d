/*
 * Fills the chip description from the chip's own file and passes the keypad switches on to the
 * board. A temporary reader clears the description, reads the switches that later steps branch on,
 * then runs a chain of steps that stops at the first one to return false. What was read before a
 * failure stays, and m_bset tells whether the chain ran through. EINT and ADC lists whose length
 * differs from their count are remarked on and do not fail the read.
 */
#include <map>

#include "core/input/ChipValues.h"
#include "core/input/PinRows.h"
#include "core/input/Readers.h"
#include "core/model/Chips.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

// Tells that a section lists another number of pins or channels than the chip's count.
void remarkMismatch(const RunContext& run, const std::string& line, const std::string& counts) {
    remark(run, line, "\n");
    remark(run, counts, "");
}

// Works on its own copy of the list: 3 and 7 with the prefix EINT give EINT3 and EINT7. An empty
// list stays empty, so callers can still test for a missing section afterwards.
Strings prefixed(const char* prefix, Strings list) {
    for (std::string& entry : list)
        entry.insert(0, prefix);
    return list;
}

class FigReader {
public:
    // The file is found by m_chip_str_sub, while the rules that differ by chip go by m_chip_str.
    // The reader keeps references only, so it must not outlive its arguments.
    FigReader(const RunContext& run, DrvData& board, FigData& fig)
        : m_run(run), m_file(run.files.fig(board.m_chip_str_sub)), m_board(board), m_fig(fig) {}

    bool read() {
        m_fig.clear();
        m_fig.m_chip_str = m_board.m_chip_str;
        m_fig.m_path = m_file.path();
        // By now the old description is cleared, so a file with a fault leaves only the chip's
        // name and the path in it.
        if (const std::string fault = m_file.fault(); !fault.empty())
            return m_run.messages.fail(fault);
        // Has to come first: the steps below test isAndroidPhone, m_Power_Config and the EINT
        // switches set here.
        readSwitches();
        if (kHasAnalogDie.matches(m_fig.m_chip_str))
            ParseSpGpioSet();
        // The mode count comes before the pin rows, since their reader copies fig_gModeNum when it
        // is built and finds the pull word right after that many mode words.
        m_fig.m_bset = readModeCount() && readPinRows(m_run, m_file, m_fig) && readEints() &&
                       readOtherEints() && readAdc() && readPower() && readKeypad() && readParts();
        return m_fig.m_bset;
    }

private:
    // Two kinds of test: with != 0 a setting of 2 turns a switch on, with == 1 the same 2 leaves
    // it off.
    void readSwitches() {
        isSmartPhone = setting("SmartPhone") != 0;
        isAndroidPhone = setting("AndroidPhone") != 0;
        m_fig.m_speclKey_config = setting("SpecialKey_Config") != 0;
        m_fig.m_loadExcel_config = setting("Load_Excel_Config") != 0;
        m_fig.m_bWizard_config = setting("Wizard_Config") != 0;
        m_fig.m_bgpio_pull_sel_high = setting("GPIO_Pull_Sel") != 0;
        m_fig.m_fGPIO_Extend_Config = setting("GPIO_Extend_Config") != 0;
        m_fig.m_PmicGpio_Config = setting("PMIC_GPIO_Config") == 1;
        m_fig.m_Power_Config = setting("POWER_Config") == 1;
        m_fig.m_EintExt_Config = setting("EINT_EXT_Config") == 1;
        m_fig.m_EintMD1_Config = setting("EINT_MD1_Config") == 1;
        m_fig.m_EintMD2_Config = setting("EINT_MD2_Config") == 1;
        m_fig.m_PMIC_ON_OFF_Config = setting("PMIC_ON_OFF_CONFIG") == 1;
        m_fig.m_bPMIC_Config = setting("PMIC_Config") == 1;
    }

    bool readModeCount() {
        const int modes = m_file.number(kChipType, "GPIO_ModeNum", kDefaultModeCount);
        // Checked before it is stored, so neither gModeNum nor the description takes a count out
        // of range.
        if (modes < 1 || modes > kMaxModeCount) {
            return failIn(m_run, m_file, kChipType,
                          formatText("GPIO_ModeNum = %d is outside 1 to %d", modes, kMaxModeCount));
        }
        gModeNum = m_fig.fig_gModeNum = modes;
        return true;
    }

    bool readEints() {
        if (!count({"EINT", "EINT_COUNT", 8}, &m_fig.m_eint_count) ||
            !count({"EINT", "EINT_DEBOUNCE_TIME_COUNT", 8}, &m_fig.m_eint_debounce_count))
            return false;
        m_fig.m_eint_pin_str = numberedNames("EINT", m_fig.m_eint_count);
        const Strings pins = prefixed("EINT", m_file.list("EINT_EX_PIN"));
        // Without a list the numbered names stand. The command line is then done, and only the
        // editor goes on to the internal interrupts.
        if (pins.empty())
            return !m_run.isEditor() || readInternalEints();
        const bool matches = countOf(pins) == m_fig.m_eint_count;
        // The command line takes a list of any length, so there its size can differ from
        // m_eint_count. With a count of 8 and 6 entries it keeps the 6, while the editor keeps its
        // 8 numbered names; both then skip the internal interrupts.
        if (matches || !m_run.isEditor())
            m_fig.m_eint_pin_str = pins;
        if (matches)
            return readInternalEints();
        remarkMismatch(m_run, "EINT_EX_PIN number is not match with EINT_COUNT in .fig file\n",
                       formatText("pin_count=%d, pin_num=%d\n", countOf(pins), m_fig.m_eint_count));
        return true;
    }

    bool readInternalEints() {
        if (!readPairs("EINT_INT_PIN", &m_fig.m_eint_inter_pin_str, &m_fig.m_eint_inter_var))
            return false;
        if (m_fig.m_eint_inter_var.empty()) {
            m_run.messages.note("EINT_INT_PIN have not EINT_INT_PIN in .fig file!\n\n");
            return true;
        }
        // Only the delays are kept. The pin names serve to tell whether the section had any pairs,
        // so delays can be matched to pins by position alone.
        Strings pins;
        if (!readPairs("EINT_INT_TIME_DELAY", &pins, &m_fig.m_eint_inter_delayTime_str))
            return false;
        if (pins.empty())
            remark(m_run, "EINT_INT_PIN have not EINT_INT_TIME_DELAY in .fig file!", "\n\n");
        return true;
    }

    // A count is read only when its switch is on; otherwise the names are made from the count that
    // clear() left.
    bool readOtherEints() {
        if ((m_fig.m_EintExt_Config &&
             !count({"EINT_EXT", "EINT_EXT_COUNT", 8}, &m_fig.m_eint_ext_count)) ||
            (m_fig.m_EintMD1_Config &&
             !count({"EINT_MD1", "EINT_MD1_COUNT", 5}, &m_fig.m_eint_md1_count)) ||
            (m_fig.m_EintMD2_Config &&
             !count({"EINT_MD2", "EINT_MD2_COUNT", 5}, &m_fig.m_eint_md2_count)))
            return false;
        m_fig.m_eint_ext_pin_str = numberedNames("EINT_EXT", m_fig.m_eint_ext_count);
        m_fig.m_eint_md1_pin_str = numberedNames("MD1_EINT", m_fig.m_eint_md1_count);
        m_fig.m_eint_md2_pin_str = numberedNames("MD2_EINT", m_fig.m_eint_md2_count);
        // The editor has a switch of its own for the source pins.
        if (m_fig.m_EintMD1_Config && !m_run.isEditor()) {
            m_fig.m_eint_md1_srcpin = m_file.list("SRC_PIN");
            if (!m_fig.m_eint_md1_srcpin.empty())
                m_fig.m_eint_md1_srcpin_index = m_file.list("SRC_PIN_INDEX");
        }
        return true;
    }

    bool readAdc() {
        if (!count({"ADC", "ADC_COUNT", 8}, &m_fig.m_adc_count))
            return false;
        m_fig.m_adc_ch_str = numberedNames("ADC", m_fig.m_adc_count);
        const Strings pins = m_file.list("ADC_EX_PIN");
        const Strings channels = m_file.list("ADC_EX_CH");
        // The pins name the channels first, and the channels' own list, read after, overrides
        // them. With a count of 8, 8 pins and 6 channels, the names from the pins are lost again
        // to the numbered ones.
        if (!pins.empty() && !nameChannels(pins)) {
            remarkMismatch(
                m_run, "ADC_EX_PIN number is not match with ADC_COUNT in fig file!\n",
                formatText("PIN_count=%d, adc_num=%d\n", countOf(pins), m_fig.m_adc_count));
        }
        if (!channels.empty() && !nameChannels(channels)) {
            remarkMismatch(
                m_run, "ADC_EX_CH number is not match with ADC_COUNT in fig file!\n",
                formatText("ch_count=%d, ch_num=%d\n", countOf(channels), m_fig.m_adc_count));
            // Unlike a mismatch of the pins, this one ends the step before the internal channels
            // are read.
            return true;
        }
        if (channels.empty() && !m_run.isEditor())
            return true;
        return readPairs("ADC_INT_CH", &m_fig.m_adc_ch_str_inter, &m_fig.m_adc_var_inter);
    }

    // A list of another length than the chip's count brings back the numbered names.
    bool nameChannels(const Strings& list) {
        const bool matches = countOf(list) == m_fig.m_adc_count;
        m_fig.m_adc_ch_str =
            matches ? prefixed("ADC", list) : numberedNames("ADC", m_fig.m_adc_count);
        return matches;
    }

    bool readPower() {
        if (!m_fig.m_Power_Config)
            return true;
        if (!count({kChipType, "POWER_COUNT", 6}, &m_fig.m_power_count))
            return false;
        m_fig.m_power_label = m_file.list("POWER");
        // The loop below indexes the labels up to the count, so too few must fail here; labels
        // beyond the count are ignored.
        if (m_fig.m_power_count > countOf(m_fig.m_power_label)) {
            return failIn(m_run, m_file, "POWER",
                          formatText("has %d labels, but POWER_COUNT is %d",
                                     countOf(m_fig.m_power_label), m_fig.m_power_count));
        }
        // Many domains may name one long section.
        std::map<std::string_view, int> listOf;
        // Labels A, B, A give two lists and the indexes 0, 1, 0 in m_power_var. The map's keys are
        // views into m_power_label, which therefore must not change during the loop.
        for (int i = 0; i < m_fig.m_power_count; ++i) {
            const std::string& label = m_fig.m_power_label[i];
            const auto [found, isNew] = listOf.try_emplace(label, countOf(m_fig.m_power_lists));
            if (isNew)
                m_fig.m_power_lists.push_back(startingWith(kBlank, m_file.list(label)));
            m_fig.m_power_var.push_back(found->second);
        }
        return true;
    }

    bool readKeypad() {
        m_fig.m_reset_key_config = setting("Reset_Key_Config");
        m_board.m_ResetKey_Config = m_fig.m_reset_key_config != 0;
        if (!count({"KEYPAD", "KEY_ROW", 6}, &m_fig.m_key_row) ||
            !count({"KEYPAD", "KEY_COLUMN", 7}, &m_fig.m_key_col))
            return false;
        // On the command line an Android phone does not have this setting read, so it keeps the
        // value from clear().
        if (m_run.isEditor() || !isAndroidPhone)
            m_fig.m_extended_key_config = setting("Extend_Key_Config");
        if (m_fig.m_extended_key_config == 0)
            return true;
        m_board.m_ExtendedKey_Config = true;
        return count({"KEYPAD_EXTEND_TYPE", "KEY_ROW", 0, kMaxExtendedKeyRows},
                     &m_fig.m_extended_key_row) &&
               count({"KEYPAD_EXTEND_TYPE", "KEY_COLUMN", 0, kMaxExtendedKeyColumns},
                     &m_fig.m_extended_key_col);
    }

    bool readParts() {
        // The PMIC reader later relies on these: the version picks the application list, the
        // format decides how voltages are treated, and the count gives the applications per
        // regulator.
        m_fig.m_nPMICAppVer = m_file.number(kChipType, "PMIC_APP_Ver", 1);
        m_fig.m_pmic_volt_format = setting("PMIC_Volt_Format ");  // The blank is part of the key.
        return count({kChipType, "PMIC_APP_COUNT", kDefaultApplicationCount},
                     &m_fig.m_nPMICAppCount) &&
               readPartName("PMIC", "DEFAULT_PMIC_ID", &m_fig.m_pmic_default_id) &&
               readPartName("GPIO_EXT", "DEFAULT_GPIO_EXT_ID", &m_fig.m_gpio_ext_default_id);
    }

    // Assigns only after the check, so a rejected name leaves *part as it was.
    bool readPartName(const char* section, const char* key, std::string* part) const {
        const std::string name = m_file.text(section, key);
        if (!checkPlainName(m_run, m_file, section, name))
            return false;
        *part = name;
        return true;
    }

    // The pins with two pull resistors and the analog die's pins, up to the first missing section.
    void ParseSpGpioSet() {
        if (m_file.list("GPIO_SPEC_NAME").empty())
            return;
        m_fig.m_gpiospin_num = m_file.list("GPIO_SPEC_NUM");
        if (m_fig.m_gpiospin_num.empty())
            return;
        // Each entry is also the name of the section with that pin's modes. The first pin without
        // modes ends the loop, the pins before it stay, and the read as a whole goes on.
        for (const std::string& pin : m_file.list("A_DIE_GPIO")) {
            Strings modes = m_file.list(pin);
            if (modes.empty())
                return;
            modes.emplace_back(kNotConnected);
            m_fig.m_gpio_ADie_var.push_back({pin, std::move(modes)});
        }
    }

    // Reads a list of lines of the form name=value. A value ends at its first blank.
    bool readPairs(const char* section, Strings* names, Strings* values) const {
        constexpr char kWhiteSpace[] = " \t\r\n";
        for (const std::string& line : m_file.list(section)) {
            const size_t start = line.find_first_not_of(kWhiteSpace);
            if (start == std::string::npos)
                continue;
            // Never lies before start, because = is itself no white space, so the length below
            // cannot wrap around.
            const size_t equals = line.find('=');
            if (equals == std::string::npos) {
                return failIn(m_run, m_file, section,
                              '"' + line.substr(start) + "\" is not of the form name=value");
            }
            // A line such as "  ADC5=temp x" gives ADC5 and temp. Blanks in front of the = stay in
            // the name.
            names->push_back(line.substr(start, equals - start));
            values->push_back(textAt(StrSplitVector(line.substr(equals + 1)), 0));
        }
        return true;
    }

    int setting(const char* key) const { return m_file.number(kChipType, key); }

    bool count(const CountKey& key, int* value) const {
        return readCount(m_run, m_file, key, value);
    }

    const RunContext& m_run;
    const ChipFile& m_file;
    DrvData& m_board;
    FigData& m_fig;
};

}  // namespace

bool ParseFigFile(const RunContext& run, DrvData& board, FigData& fig) {
    return FigReader(run, board, fig).read();
}

}  // namespace vorpin
