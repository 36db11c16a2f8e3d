/*
 * Builds a chip description in memory and writes it out as INI files, so that a test spells out
 * just the lines it is about. The constructor fills a map from relative file names to IniText with
 * a complete chip; a test then edits sections through references into that map, and writeTo puts
 * the result on disk. Changes made after writeTo reach the disk with the next writeTo. The name,
 * platform and number of modes are fixed at construction, because file names and the words of the
 * pin rows are derived from them.
 */
#pragma once

// Small chip files for tests, sound in both INI dialects:
//
//     TestChip chip("KX5H46", Platform::AndroidPhone, 40);
//     chip.turnOn({"PMIC_Config", "EINT_MD1_Config"});
//     chip.fig().set("EINT", "EINT_COUNT", 20);
//     chip.block("GPIO")["GPIO_variables"].push_back("GPIO_MINE");
//     chip.writeTo(folder.path());

#include <list>
#include <map>

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "core/model/ProcessState.h"
#include "tests/support/Files.h"

namespace vorpin::test {

// An INI file whose sections stand in the order in which they were first named.
class IniText {
public:
    // Finds the section by a linear search and appends an empty one when the name is new. Even a
    // look at an unknown section therefore adds its header to the text.
    Strings& operator[](std::string_view section) {
        for (auto& [name, lines] : m_sections) {
            if (name == section)
                return lines;
        }
        return m_sections.emplace_back(section, Strings{}).second;
    }

    // Replaces the key's line, or adds one.
    void set(std::string_view section, const std::string& key, const std::string& value) {
        Strings& lines = (*this)[section];
        // A line belongs to the key only if it starts with the key, a space, an equals sign and a
        // space. EINT_COUNT thus does not match "EINT_COUNT_X = 1", and bare words in list
        // sections are left alone. The first match is replaced in its place; a new key goes to the
        // end of the section.
        const auto found = std::find_if(lines.begin(), lines.end(),
                                        [&](auto& line) { return line.starts_with(key + " = "); });
        (found == lines.end() ? lines.emplace_back() : *found) = key + " = " + value;
    }

    void set(std::string_view section, const std::string& key, int value) {
        set(section, key, std::to_string(value));
    }

    // Takes the header away together with the lines; a section that is not there is no error. To
    // keep an empty section, assign {} to it instead.
    void erase(std::string_view section) {
        m_sections.remove_if([=](auto& candidate) { return candidate.first == section; });
    }

    // Lines are written as they stand, without escaping: section ADC with the line "ADC_COUNT = 2"
    // becomes "[ADC]\nADC_COUNT = 2\n". A test can therefore put malformed lines into a file.
    std::string text() const {
        std::string text;
        for (const auto& [name, lines] : m_sections) {
            text += '[' + name + "]\n";
            for (const std::string& line : lines)
                text += line + '\n';
        }
        return text;
    }

private:
    // A list, because references to sections must survive the adding of others. In a chained
    // assignment such as the one to DOMAIN_A and DOMAIN_B, the right-hand section is made first
    // and its reference is still in use when the left-hand one is appended; a vector could have
    // moved it.
    std::list<std::pair<std::string, Strings>> m_sections;
};

// A chip with every switch off, but with the sections and files that each switch calls for. Mode 0
// of pin 3 is GPIO3, its mode 1 SIG3_1, and so on.
class TestChip {
public:
    static constexpr char kPmic[] = "PMU100";  // VCAM, VSIM and, except on feature phones, VCORE.
    static constexpr char kExtender[] = "EXT100";

    explicit TestChip(std::string name = "KX0000", Platform platform = Platform::AndroidPhone,
                      int pins = 12, int modes = 8)
        : m_name(std::move(name)), m_platform(platform), m_modes(modes) {
        // The helpers read the name, the platform and the number of modes, so they run here, after
        // the initializer list has set these.
        addPins(pins);
        addCounts();
        addBlocks();
        addPmic(kPmic, {"VCAM", "VSIM"}, platform == Platform::FeaturePhone ? "" : "VCORE");
        addExtender(kExtender, 2);
    }

    const std::string& name() const { return m_name; }

    // By name, relative to the folder. Erase an entry to leave a file out.
    std::map<std::string, IniText>& files() { return m_files; }

    // An unknown name makes an empty entry, which writeTo then writes as an empty file.
    IniText& file(const std::string& name) { return m_files[name]; }
    IniText& fig() { return file(m_name + ".fig"); }
    IniText& pmic(const std::string& part = kPmic) { return file("PMIC_" + part + ".cmp"); }
    IniText& extender(const std::string& part = kExtender) {
        return file("GPIO_EXT_" + part + ".cmp");
    }

    // The platform's file for a block such as "GPIO".
    IniText& block(const std::string& name) {
        // "GPIO" gives GPIO_Vexa.cmp on an Android phone, GPIO_SP.cmp on a smart phone and
        // GPIO.cmp on a feature phone.
        if (m_platform == Platform::AndroidPhone)
            return file(name + "_Vexa.cmp");
        return file(name + (m_platform == Platform::SmartPhone ? "_SP.cmp" : ".cmp"));
    }

    // Sets keys of [Chip Type] to 1.
    TestChip& turnOn(const Strings& switches) {
        // A new chip has no line for these switches, rather than a 0. The chip itself is returned,
        // so calls can be chained, also on a temporary that is then copied.
        for (const std::string& key : switches)
            fig().set("Chip Type", key, 1);
        return *this;
    }

    TestChip& turnAllOn() {
        return turnOn({"SpecialKey_Config", "Load_Excel_Config", "Wizard_Config",
                       "PMIC_GPIO_Config", "POWER_Config", "EINT_EXT_Config", "EINT_MD1_Config",
                       "EINT_MD2_Config", "PMIC_ON_OFF_CONFIG", "PMIC_Config", "GPIO_Pull_Sel",
                       "Extend_Key_Config", "Reset_Key_Config", "GPIO_Extend_Config", "I2C_CONFIG",
                       "CLOCK_BUFFER_CONFIG", "MD1_EINT_SRC_PIN_CFG"});
    }

    // The mode words of a GPIO pin's row.
    std::string modeWords(int pin) const {
        return modeWords(formatText("GPIO%d", pin), formatText("SIG%d", pin), m_modes);
    }

    // Gives a pin's row other words after its mode words.
    void setRowEnd(int pin, const std::string& words) {
        // Both setters rebuild the whole row. Of a setRowEnd and a setModeWords for the same pin,
        // only the later one keeps its words.
        fig().set("GPIO", formatText("GPIO%d", pin), modeWords(pin) + ' ' + words);
    }

    // Gives a pin's row other mode words, and keeps the words that the chip has after them.
    void setModeWords(int pin, const std::string& words) {
        fig().set("GPIO", formatText("GPIO%d", pin), words + ' ' + rowEnd(pin));
    }

    int modes() const { return m_modes; }

    // A PMIC with fewer than ten regulators. The internal one comes last and feeds APP_CORE.
    void addPmic(const std::string& part, Strings regulators, const std::string& internal = "") {
        // The internal regulator joins the list before the loop, so it gets the general sections
        // too and is counted in NUM_LDO. With VCAM, VSIM and VCORE the count is 3.
        if (!internal.empty())
            regulators.push_back(internal);
        IniText& ini = pmic(part);
        ini.set("PMIC_TABLE", "NUM_LDO", countOf(regulators));
        // Sections are numbered from 1 while the vector counts from 0. A second call for the same
        // part with fewer regulators leaves the higher-numbered sections of the first call in
        // place.
        for (int i = 0; i < countOf(regulators); ++i) {
            const std::string number = std::to_string(i + 1);
            ini.set("LDO_NAME" + number, "LDO_NAME", regulators[i]);
            ini["LDO_APPNAME" + number] = {"POWER_" + regulators[i]};
            ini["LDO_VOLTAGE_SEL" + number] = {"1.8", "2.8"};
            ini["LDO_MODE_SEL" + number] = {"by_enable", "by_SRCLKEN"};
            ini.set("LDO_ENABLE_CONFIGURABLE" + number, "CONFIGURABLE", "YES");
            ini.set("SlEEP_VOLTAGE_CONFIGURABLE" + number, "CONFIGURABLE", "YES");
        }
        if (internal.empty())
            return;
        // The internal regulator was appended last, so the size is its number: VCORE after two
        // others gets INTERNAL_USE3 and its companions.
        const std::string number = std::to_string(regulators.size());
        ini.set("INTERNAL_USE" + number, "INTERNAL", "YES");
        ini.set("INTERNAL_VOLT_SEL" + number, "INT_VOLT_SEL", "1.8");
        ini.set("INTERNAL_DEFAULT_EN" + number, "INTER_ENABLE", "YES");
        ini.set("INTERNAL_LDO_MODE" + number, "INTER_MODE", "by_enable");
        ini.set("INTERNAL_APPLICATION" + number, "INT_APPLICATION", "APP_CORE");
    }

    // An extender whose pins are named P0, P1, ... by their numbers in the file.
    void addExtender(const std::string& part, int pins, int firstNumber = 0) {
        IniText& ini = extender(part);
        ini.set("GPIO_EXT_TABLE", "NUM_GPIO_EXT", pins);
        // Three pins from number 1 give GPIO_EXT_NAME1 to GPIO_EXT_NAME3, while NUM_GPIO_EXT
        // remains the count, 3.
        for (int pin = firstNumber; pin < firstNumber + pins; ++pin) {
            ini.set(formatText("GPIO_EXT_NAME%d", pin), "GPIOEXT_NAME", formatText("P%d", pin));
            ini[formatText("GPIO_EXT__SEL%d", pin)] = {"0", "1"};
        }
        ini["GPIO_EXT_VARNAME"] = {"EXT_A", "EXT_B"};
    }

    // Adds or overwrites files but removes none: an entry erased from files() after an earlier
    // call still has its file in that folder.
    void writeTo(const std::filesystem::path& folder) const {
        for (const auto& [name, ini] : m_files)
            writeFile(folder / name, ini.text());
    }

private:
    // Pin GPIO3 with signal SIG3 and three modes gives "MODE0(GPIO3) MODE1(SIG3_1) MODE2(SIG3_2)".
    // The digit after MODE is the mode's last one, so mode 10 reads MODE0(SIG3_10).
    static std::string modeWords(const std::string& pin, const std::string& signal, int modes) {
        std::string words = "MODE0(" + pin + ')';
        for (int mode = 1; mode < modes; ++mode)
            words += formatText(" MODE%d(%s_%d)", mode % 10, signal.c_str(), mode);
        return words;
    }

    // The pull word and the words that this chip's rows have after it.
    std::string rowEnd(int pin) const {
        // The words depend on the chip's family, and their order in the row is that of the tests
        // below. A family that matches none of them gets the pull word alone.
        const std::string_view family = familyOf(m_name);
        std::string words = "PU/PD";
        if (kHasEsigMode.matches(family))
            words += " ESIG";
        if (kHasAnalogMode.matches(family))
            words += " - MODE_ana(ANALOG)";
        // Four neighbouring pins share a group: pins 0 to 3 are in group 0, pin 5 in group 5 / 4 =
        // 1.
        if (kHasSmt.matches(family))
            words += formatText(" SMT_GROUP(%d)", pin / 4);
        if (kEditorReadsSleepColumns.matches(family))
            words += " - - - - - - -";
        return words;
    }

    void addPins(int pins) {
        // Both keys are written on each platform; a feature phone is the one with 0 in both.
        fig().set("Chip Type", "SmartPhone", m_platform == Platform::SmartPhone ? 1 : 0);
        fig().set("Chip Type", "AndroidPhone", m_platform == Platform::AndroidPhone ? 1 : 0);
        // Must agree with the number of MODE words in the rows, which come from the same member.
        fig().set("Chip Type", "GPIO_ModeNum", m_modes);
        for (int pin = 0; pin < pins; ++pin)
            setRowEnd(pin, rowEnd(pin));
        for (int pin = 0; pin < 2; ++pin) {
            const std::string pmicPin = formatText("GPIOEXT%d", pin);
            const std::string gpo = formatText("GPO%d", pin);
            fig().set("GPIOEXT", pmicPin, modeWords(pmicPin, pmicPin, m_modes) + " PU/PD");
            // A GPO has four modes however many the chip's other pins have. Pin and signal share
            // the name, so GPO0 gets MODE0(GPO0) to MODE3(GPO0_3).
            fig().set("GPO", gpo, modeWords(gpo, gpo, 4));
        }
        if (kHasAnalogDie.matches(m_name)) {
            // SIG1_1 is mode 1 of pin 1, so a chip with these sections needs at least two pins and
            // two modes for the signal to exist.
            fig()["GPIO_SPEC_NAME"] = {"SIG1_1"};
            fig()["GPIO_SPEC_NUM"] = {"1"};
            fig()["A_DIE_GPIO"] = {"AGPIO0"};
            fig()["AGPIO0"] = {"AGPIO0", "ANALOG"};
        }
    }

    void addCounts() {
        IniText& ini = fig();
        // Equals the number of names in [POWER] below; change both together.
        ini.set("Chip Type", "POWER_COUNT", 2);
        ini["EINT"] = {"EINT_COUNT = 4", "EINT_DEBOUNCE_TIME_COUNT = 2"};
        ini.set("EINT_EXT", "EINT_EXT_COUNT", 2);
        ini.set("EINT_MD1", "EINT_MD1_COUNT", 2);
        ini.set("EINT_MD2", "EINT_MD2_COUNT", 2);
        ini["SRC_PIN"] = {"PAD_A", "PAD_B"};
        ini["SRC_PIN_INDEX"] = {"0", "1"};
        ini.set("ADC", "ADC_COUNT", 2);
        ini["POWER"] = {"DOMAIN_A", "DOMAIN_B"};
        ini["DOMAIN_A"] = ini["DOMAIN_B"] = {"VIO18", "VIO28"};
        ini["KEYPAD"] = {"KEY_ROW = 2", "KEY_COLUMN = 3"};
        ini["KEYPAD_EXTEND_TYPE"] = {"KEY_ROW = 2", "KEY_COLUMN = 2"};
        // The default parts are the two whose files the constructor adds, so both names lead to a
        // file.
        ini.set("PMIC", "DEFAULT_PMIC_ID", kPmic);
        ini.set("GPIO_EXT", "DEFAULT_GPIO_EXT_ID", kExtender);
        ini["I2C"] = {"I2C_COUNT = 2", "CHANNEL_COUNT = 2"};
        ini.set("CLK_BUF", "CLK_BUF_COUNT", kHasDrivingCurrent.matches(familyOf(m_name)) ? 8 : 4);
    }

    void addBlocks() {
        block("GPIO")["GPIO_variables"] = {"GPIO_A", "GPIO_B", "GPIO_C"};
        block("EINT")["EINT_variables"] = {"EINT_A", "EINT_B"};
        block("EINT")["MD1_EINT_variables"] = {"MD1_SIM1_HOT_PLUG_EINT", "MD1_B"};
        block("EINT")["MD2_EINT_variables"] = {"MD2_A", "MD2_B"};
        block("ADC")["ADC_variables"] = {"ADC_A", "ADC_B"};
        block("I2C")["SLAVE_DEVICE"] = {"CAMERA", "TOUCH"};
        file("Application.cmp")["APPLICATION"] = {"APP_CAMERA", "APP_CORE", "APP_SIM"};
        file("Wizard/HW_Module.cmp")["Module_Name"] = {"BT", "WIFI"};
        // A smart phone gets no keypad file at all.
        if (m_platform == Platform::FeaturePhone) {
            block("Keypad")["Key_definition"] = {"DEVICE_KEY_NONE", "DEVICE_KEY_POWER",
                                                 "DEVICE_KEY_UP"};
        } else if (m_platform == Platform::AndroidPhone) {
            IniText& keypad = block("Keypad");
            keypad["Key_definition"] = {"KEY_NONE", "KEY_HOME", "KEY_POWER", "KEY_VOLUMEUP"};
            // One code for each name in Key_definition, in the same order. They are the Linux
            // input event codes, for example 116 for KEY_POWER.
            keypad["Key_code"] = keypad["Key_code_linux"] = {"0", "102", "116", "115"};
            keypad["Power_Key_definition"] = {"KEY_POWER", "KEY_ENDCALL"};
        }
    }

    std::string m_name;
    Platform m_platform;
    int m_modes;
    // Map entries do not move, so a reference from file() stays valid while other files are added,
    // until its own entry is erased.
    std::map<std::string, IniText> m_files;
};

}  // namespace vorpin::test
