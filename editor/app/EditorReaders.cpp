/*
 * Extends the core's reading of the chip files with the lists that the editor's pages offer. The
 * .fig step fills the chip description, and the block-file step consults its chip name and
 * switches, so it has to come second. Steps whose failure must end the reading are chained by
 * their results, while the results of a few others are ignored on purpose of letting the rest go
 * on. The wizard's module list is read separately and does not touch the description.
 */
#include "editor/app/EditorReaders.h"

#include "core/input/ChipValues.h"
#include "core/input/PartFiles.h"
#include "core/input/Readers.h"
#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "editor/wizard/ModuleFile.h"

namespace vorpin {
namespace {

// The key names before this position, except the first, are sorted. Key_code follows that order.
constexpr size_t kSortedKeysEnd = 32;

// A signal and a variable name.
using SignalNames = std::vector<std::pair<std::string, std::string>>;

// Reads lines of two words, up to the first that has fewer.
SignalNames readSignalNames(const RunContext& run, const ChipFile& file,
                            const std::string& section) {
    // Pairs read before a faulty line are kept, and words after the second are ignored.
    SignalNames pairs;
    for (const std::string& line : file.list(section)) {
        const Strings words = StrSplitVector(line);
        if (words.size() < 2) {
            run.messages.error(section + ':' + line + " is not correct.\n");
            break;
        }
        pairs.emplace_back(words[0], words[1]);
    }
    return pairs;
}

// An entry such as "1:SCL0" is cut after its colon and compared as "SCL0". Without a colon, find
// gives npos, and npos + 1 wraps to 0, so the whole entry is compared. A name is added for each
// match, so a signal mapped twice, or present in two modes, adds more than one.
void mapSignals(const SignalNames& pairs, int modes, MyCStringArray& row) {
    for (int mode = 0; row.isOrdinary() && mode < modes; ++mode) {
        const std::string_view entry = row.str_arr[mode];
        const std::string_view signal = entry.substr(entry.find(':') + 1);
        for (const auto& [mapped, name] : pairs) {
            if (mapped == signal)
                row.m_mapto_var_vec.push_back(name);
        }
    }
}

void readSignals(const RunContext& run, const ChipFile& file, FigData& fig) {
    const SignalNames needed = readSignalNames(run, file, "Signal_NeedToSet_VariableName");
    fig.m_signal_needtoset_map.insert(needed.begin(), needed.end());
    const SignalNames mapped = readSignalNames(run, file, "Signal_MapTo_VariableName");
    // The rows and the mode count come from the .fig parse, which must already have filled them.
    for (MyCStringArray& row : fig.m_gpio)
        mapSignals(mapped, fig.fig_gModeNum, row);
}

void readInterruptLists(const ChipFile& file, FigData& fig) {
    fig.m_eint_wakeup_src = file.list("WAKE_UP_SRC");
    fig.m_eint_gpio_mapping = file.list("EINT_GPIO_MAP");
    // Without this setting the source-pin lists are not touched.
    if (file.number(kChipType, "MD1_EINT_SRC_PIN_CFG") != 1)
        return;
    // The blank choice is put in front only when there are pins, so a chip without them gets no
    // list holding just a blank. The index list below is stored as read, with no blank in front.
    if (Strings pins = file.list("SRC_PIN"); !pins.empty())
        fig.m_eint_md1_srcpin = startingWith(kBlank, std::move(pins));
    fig.m_eint_md1_srcpin_index = file.list("SRC_PIN_INDEX");
}

// The counts are read before the choice lists are built, so a count that cannot be read leaves
// those lists unset and makes the whole .fig step fail.
bool readBuses(const RunContext& run, const ChipFile& file, FigData& fig) {
    fig.m_I2C_Config = file.number(kChipType, "I2C_CONFIG") == 1;
    fig.m_ClkBuf_Config = file.number(kChipType, "CLOCK_BUFFER_CONFIG") == 1;
    if (!readCount(run, file, {"I2C", "I2C_COUNT", 0}, &fig.m_i2c_count) ||
        !readCount(run, file, {"I2C", "CHANNEL_COUNT", 0}, &fig.m_i2c_channel_num) ||
        !readCount(run, file, {"CLK_BUF", "CLK_BUF_COUNT", 0}, &fig.m_clk_buf_num))
        return false;
    fig.m_i2c_channel_str =
        startingWith(kBlank, numberedNames("I2C_CHANNEL_", fig.m_i2c_channel_num));
    fig.m_clk_buf_status_str = {kBlank, "DISABLE", "SW_CONTROL", "HW_CONTROL"};
    fig.m_clk_buf_current_str = {kBlank, "0.4MA", "0.9MA", "1.4MA", "1.9MA"};
    return true;
}

// Matches part of a name, so one with a prefix or suffix around these words counts too.
bool isSimPlug(const std::string& name) {
    return contains(name, "MD1_SIM1_HOT_PLUG_EINT") || contains(name, "MD1_SIM2_HOT_PLUG_EINT") ||
           contains(name, "MD1_SIM3_HOT_PLUG_EINT");
}

// Works on the names that Parse_EINTCmp_File has just read, so it must follow that call. The three
// chip tests are independent, and one chip can match several.
void offerModem1Choices(FigData& fig) {
    if (kModem1OffersOnlySimPlugs.matches(fig.m_chip_str))
        std::erase_if(fig.m_eint_md1_var, [](const std::string& name) { return !isSimPlug(name); });
    if (kHasSourcePin.matches(fig.m_chip_str))
        fig.m_eint_md1_dedicated_str = {kBlank, "Disable", "Enable"};
    if (kHasSocketType.matches(fig.m_chip_str))
        fig.m_eint_md1_sockettype_str = {kBlank, "0", "1", "2"};
}

bool readInterrupts(const RunContext& run, FigData& fig) {
    if (!Parse_EINTCmp_File(run, fig))
        return false;
    // Feature phones need the interrupt names alone; the choices below are for the other
    // platforms.
    if (isFeaturePhone())
        return true;
    if (g_bChip5G77 || kOffersDebounceTimes.matches(fig.m_chip_str))
        fig.m_eint_debounce_str = {kBlank, "1", "16", "32", "64", "128", "256", "512"};
    if (fig.m_EintMD1_Config)
        offerModem1Choices(fig);
    if (fig.m_EintMD2_Config && kModem2HidesFirstName.matches(fig.m_chip_str))
        fig.m_eint_md2_var.erase(fig.m_eint_md2_var.begin());
    return true;
}

bool readKeys(const RunContext& run, FigData& fig) {
    if (!Parse_KeypadCmp_File(run, fig))
        return false;
    if (isAndroidPhone)
        SortStringArray(fig.m_keypad_str, 1, kSortedKeysEnd);
    return true;
}

// A part's file may be missing or incomplete, since the user can pick another part.
bool readParts(const RunContext& run, DrvData& board, FigData& fig) {
    // The results of the two part readers are ignored here; the count checks below decide whether
    // the step fails.
    const bool hasPmic = currentPlatform() != Platform::SmartPhone;
    if (hasPmic)
        Parse_PMICCmp_File(run, fig.m_pmic_default_id, board, fig);
    Parse_GPIO_EXTCmp_File(run, fig.m_gpio_ext_default_id, fig);
    // Both the chip's default parts and the parts chosen on the board have to pass. The second
    // check is not run when the first fails.
    return checkPartCounts(run, hasPmic ? fig.m_pmic_default_id : "", fig.m_gpio_ext_default_id) &&
           checkPartCounts(run, board.m_pmic_id, board.m_gpioExt_id);
}

bool readI2cDevices(const RunContext& run, FigData& fig) {
    // The blank goes in front only after a successful read, so that the first choice offered is an
    // empty one.
    if (!readRequiredList(run, run.files.block("I2C"), "SLAVE_DEVICE", &fig.m_i2c_slave_str))
        return false;
    fig.m_i2c_slave_str.insert(fig.m_i2c_slave_str.begin(), kBlank);
    return true;
}

}  // namespace

bool ParseEditorFigFile(const RunContext& run, DrvData& board, FigData& fig) {
    if (!ParseFigFile(run, board, fig))
        return false;
    const ChipFile& file = run.files.fig(board.m_chip_str_sub);
    readInterruptLists(file, fig);
    if (fig.m_extended_key_config != 0)
        fig.m_key_design_notices = file.text("KEYPAD_EXTEND_TYPE", "KEY_DESIGN_NOTICES");
    readSignals(run, file, fig);
    // The buses come last, so m_bset becomes true only when the steps before them are done. The
    // dialog looks at it before it lets the user edit.
    fig.m_bset = readBuses(run, file, fig);
    return fig.m_bset;
}

bool ParseEditorCmpFile(const RunContext& run, DrvData& board, FigData& fig) {
    if (!Parse_GPIOCmp_File(run, fig) || !readInterrupts(run, fig) || !Parse_ADCCmp_File(run, fig))
        return false;
    // The result is not looked at, so this file cannot stop the reading; the same holds for the
    // protection file below.
    Parse_UemCmp_File(run, fig);
    if (!readKeys(run, fig) || !readParts(run, board, fig))
        return false;
    Parse_GPIO_ProtectCmp_File(run, fig);
    // The PMIC pins take the same settings as the ordinary ones. The copy has to follow the GPIO
    // step that reads them.
    fig.m_gpiopmic_setting = fig.m_gpio_setting;
    return readI2cDevices(run, fig);
}

// The old list is cleared before the file is opened, so a failed read leaves no modules from an
// earlier one.
bool Parse_HWModuleCmp_File(const RunContext& run, WizardData& wizard) {
    constexpr char kSection[] = "Module_Name";
    wizard.clear();
    const ChipFile& file = run.files.open("Wizard/HW_Module.cmp");
    Strings modules;
    if (!readRequiredList(run, file, kSection, &modules))
        return false;
    for (std::string& module : modules) {
        // With "Camera" and "../Camera" in the list, the first is offered and the second is only
        // logged. The string is moved in this branch alone, so the log message can still quote it.
        if (moduleFileName(module)) {
            wizard.HW_Module.push_back(std::move(module));
        } else {
            run.messages.log(file.path() + ": [" + kSection + "] \"" + module +
                             "\" holds a path separator or \"..\", so the wizard leaves it out\n");
        }
    }
    // A list whose names were all left out counts as a failure, just as a missing one does.
    return !wizard.HW_Module.empty() ||
           run.messages.fail(file.path() + ": [" + kSection + "] names no module to offer");
}

}  // namespace vorpin
