#include <unordered_map>

#include "core/input/ChipValues.h"
#include "core/input/PartFiles.h"
#include "core/input/Readers.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr int kPresetWords = 8;
constexpr int kDefaultNetNameLength = 16;

// The choices for the three name columns of a table of pins.
struct NameColumns {
    Strings& first;
    std::vector<NameMark>& marks;
    Strings& second;
    Strings& third;

    void reset() const {
        first = second = third = {kBlank};
        marks = {kPlainName};
    }

    void add(const std::string& name, NameMark mark) const {
        first.push_back(name);
        marks.push_back(mark);
        if (mark != kStarName) {
            second.push_back(name);
            third.push_back(name);
        }
    }
};

NameMark markOf(const std::string& entry) {
    if (entry.starts_with('@'))
        return kAtName;
    return entry.starts_with('*') ? kStarName : kPlainName;
}

// The command line drops one mark, the editor all leading copies of it.
std::string withoutMark(const RunContext& run, const std::string& entry) {
    if (markOf(entry) == kPlainName)
        return entry;
    return cut(entry,
               run.isEditor() ? std::min(entry.find_first_not_of(entry[0]), entry.size()) : 1);
}

void readUsageMapping(const RunContext& run, const ChipFile& file, FigData& fig) {
    fig.m_gpio_usage_mapping = file.list("GPIO_variables_mapping");
    if (fig.m_gpio_usage_mapping.empty()) {
        run.messages.note(
            "Parse GPIO_Vexa.Cmp File success(no GPIO_variables_mapping section)!\n\n");
    } else if (isAndroidPhone) {
        run.messages.note("Parse GPIO_Vexa.Cmp File success!\n\n");
    } else if (isFeaturePhone()) {
        run.messages.note("Parse GPIO.Cmp File success!\n\n");
    }
}

// Takes the names that the chip uses itself out of a section's choices: for each name, the first
// choice of that name that is left. A chip can have thousands, so each choice is looked at once.
bool removeInternalNames(const RunContext& run, const ChipFile& file, const char* section,
                         const Strings& names, Strings& choices) {
    std::unordered_map<std::string_view, std::vector<size_t>> placesOf;  // Last place first.
    for (size_t place = choices.size(); place-- > 0;)
        placesOf[choices[place]].push_back(place);
    std::vector<bool> removed(choices.size());
    const std::string* missing = nullptr;
    for (const std::string& name : names) {
        const auto found = placesOf.find(name);
        if (found == placesOf.end() || found->second.empty()) {
            missing = &name;
            break;
        }
        removed[found->second.back()] = true;
        found->second.pop_back();
    }
    size_t kept = 0;
    for (size_t place = 0; place < choices.size(); ++place) {
        if (!removed[place] && kept++ != place)
            choices[kept - 1] = std::move(choices[place]);
    }
    choices.resize(kept);
    return !missing ||
           failIn(run, file, section, "lacks the chip's internal name \"" + *missing + '"');
}

// Ends a list of variable names with "NC". The editor shows the names before it sorted.
void closeChoices(const RunContext& run, Strings& names) {
    if (run.isEditor())
        SortStringArray(names);
    names.emplace_back(kNotConnected);
}

bool readModemNames(const RunContext& run, const ChipFile& file, const char* section,
                    Strings* names) {
    if (!readRequiredList(run, file, section, names))
        return false;
    names->emplace_back(kNotConnected);
    return true;
}

bool readSmartPhoneEints(const RunContext& run, const ChipFile& file, FigData& fig) {
    fig.m_eint_polarity = {kBlank, "Low", "High"};
    fig.m_eint_level = {kBlank, "Level", "Edge"};
    fig.m_eint_enable = {kBlank, "Disable", "Enable"};
    return (!fig.m_EintMD1_Config ||
            readModemNames(run, file, "MD1_EINT_variables", &fig.m_eint_md1_var)) &&
           (!fig.m_EintMD2_Config ||
            readModemNames(run, file, "MD2_EINT_variables", &fig.m_eint_md2_var));
}

// A name that holds the prefix anywhere loses as many characters from its front.
bool readKeyNames(const RunContext& run, const ChipFile& file, const char* section,
                  std::string_view prefix, Strings* names) {
    if (!readRequiredList(run, file, section, names))
        return false;
    for (std::string& name : *names) {
        if (contains(name, prefix))
            name.erase(0, prefix.size());
    }
    return true;
}

bool readKeyCodes(const RunContext& run, const ChipFile& file, FigData& fig) {
    Strings codes;
    const bool found =
        readRequiredList(run, file, run.isEditor() ? "Key_code" : "Key_code_linux", &codes);
    fig.m_keypad_code.clear();
    for (const std::string& code : codes)
        fig.m_keypad_code.push_back(leadingInt(code));
    return found;
}

// The messages name the Android files on every platform.
bool readRequiredBlocks(const RunContext& run, FigData& fig) {
    constexpr std::pair<bool (*)(const RunContext&, FigData&), const char*> kSteps[] = {
        {Parse_ADCCmp_File, "Fail to parse ADC_Vexa.cmp file"},
        {Parse_GPIOCmp_File, "Fail to parse GPIO_Vexa.cmp file"},
        {Parse_EINTCmp_File, "Fail to parse EINT_Vexa.cmp file"}};
    for (const auto& [parse, failure] : kSteps) {
        if (!parse(run, fig)) {
            run.messages.error(failure);
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseCmpFile(const RunContext& run, DrvData& board, FigData& fig) {
    if (!readRequiredBlocks(run, fig))
        return false;
    if (currentPlatform() != Platform::SmartPhone &&
        !Parse_PMICCmp_File(run, fig.m_pmic_default_id, board, fig))
        return false;
    if (fig.m_fGPIO_Extend_Config && !Parse_GPIO_EXTCmp_File(run, fig.m_gpio_ext_default_id, fig))
        return false;
    Parse_GPIO_ProtectCmp_File(run, fig);
    if (!isAndroidPhone)
        Parse_UemCmp_File(run, fig);
    Parse_KeypadCmp_File(run, fig);  // A run goes on without key names.
    return checkPartCounts(run, board.m_pmic_id, board.m_gpioExt_id);
}

bool Parse_GPIOCmp_File(const RunContext& run, FigData& fig) {
    const ChipFile& file = run.files.block("GPIO");
    const NameColumns pins{fig.m_gpio_name1_var, fig.m_gpio_name1_default, fig.m_gpio_name2_var,
                           fig.m_gpio_name3_var};
    const NameColumns pmicPins{fig.m_gpiopmic_name1_var, fig.m_gpiopmic_name1_default,
                               fig.m_gpiopmic_name2_var, fig.m_gpiopmic_name3_var};
    pins.reset();
    pmicPins.reset();
    Strings entries;
    if (!readRequiredList(run, file, "GPIO_variables", &entries))
        return false;
    for (const std::string& entry : entries) {
        const NameMark mark = markOf(entry);
        const std::string name = withoutMark(run, entry);
        pins.add(name, mark);
        if (fig.m_PmicGpio_Config && (mark == kPlainName || run.isEditor()))
            pmicPins.add(name, mark);
    }
    if (!run.isEditor())
        readUsageMapping(run, file, fig);
    return true;
}

bool Parse_EINTCmp_File(const RunContext& run, FigData& fig) {
    const ChipFile& file = run.files.block("EINT");
    if (!readRequiredList(run, file, "EINT_variables", &fig.m_eint_var))
        return false;
    fig.m_eint_ext_var = fig.m_eint_var;
    if (!removeInternalNames(run, file, "EINT_variables", fig.m_eint_inter_var, fig.m_eint_var)) {
        remark(run,
               "Eint_internal_pin_var name is not in EINT.cmp file,please check and revision "
               "[EINT_INT_PIN] in .fig!",
               "\n\n");
        return false;
    }
    closeChoices(run, fig.m_eint_var);
    closeChoices(run, fig.m_eint_ext_var);
    if (!isFeaturePhone() && !readSmartPhoneEints(run, file, fig))
        return false;
    if (isAndroidPhone)
        run.messages.note("parse EINT_Vexa.cmp file success \n\n");
    return true;
}

bool Parse_ADCCmp_File(const RunContext& run, FigData& fig) {
    const ChipFile& file = run.files.block("ADC");
    if (!readRequiredList(run, file, "ADC_variables", &fig.m_adc_var))
        return false;
    closeChoices(run, fig.m_adc_var);
    if (!removeInternalNames(run, file, "ADC_variables", fig.m_adc_var_inter, fig.m_adc_var)) {
        remark(run,
               "ADC_internal_channel_var name is not in ADC.cmp file,please check and revision "
               "[[ADC_INT_CH]] in .fig!",
               "\n");
        return false;
    }
    if (isAndroidPhone)
        run.messages.note("parse ADC_Vexa.cmp file success \n\n");
    return true;
}

bool Parse_KeypadCmp_File(const RunContext& run, FigData& fig) {
    if (currentPlatform() == Platform::SmartPhone)
        return true;
    const ChipFile& file = run.files.block("Keypad");
    if (isFeaturePhone())
        return readKeyNames(run, file, "Key_definition", "DEVICE_KEY_", &fig.m_keypad_str);
    if (!readKeyNames(run, file, "Key_definition", "KEY_", &fig.m_keypad_str) ||
        !readKeyCodes(run, file, fig) ||
        !readKeyNames(run, file, "Power_Key_definition", "KEY_", &fig.m_power_keypad_str))
        return false;
    run.messages.note("parse key_Vexa.cmp file success \n\n");
    return true;
}

std::optional<GPIO_PinSetting> parsePreset(const std::string& value) {
    const Strings words = StrSplitVector(value);
    if (countOf(words) < kPresetWords)
        return std::nullopt;
    const auto number = [&](int at) { return leadingInt(words[at]); };
    return GPIO_PinSetting{words[0],  number(1), number(2), number(3),
                           number(4), number(5), number(6), number(7)};
}

void Parse_GPIO_ProtectCmp_File(const RunContext& run, FigData& fig) {
    const ChipFile& file = run.files.open("GPIO_protect.cmp");
    fig.m_gpio_setting.clear();
    for (int preset = 0; preset < kMaxPresets; ++preset) {
        const std::string key = formatText("PROTECT_%d", preset);
        const auto value = file.value("PROTECT", key);
        if (!value || (value->empty() && run.isEditor()))
            return;
        const auto setting = parsePreset(*value);
        if (!setting) {
            run.messages.report(key + " 's parameter number is not correct.\n");
            return;
        }
        fig.m_gpio_setting.push_back(*setting);
    }
}

void Parse_UemCmp_File(const RunContext& run, FigData& fig) {
    fig.m_name_len =
        run.files.open("UEM.cmp").number("UEM", "MAX_NETNAME_TEXT", kDefaultNetNameLength);
    run.messages.note("parse uem.cmp file success \n\n");
}

}  // namespace vorpin
