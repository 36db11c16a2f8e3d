#include "core/output/EintOutputs.h"

#include "core/model/ChipPins.h"
#include "core/output/GpioRules.h"

namespace vorpin {
namespace {

using Interrupt = STR_INT_PAIR;

// Lines -------------------------------------------------------------------------------------------

constexpr char kNoPinTexts[] = "Error: m_eint_pin_str is empty!!  \n\n";

bool isConnected(const Interrupt& eint) {
    return eint.first != kNotConnected;
}

// The positions of the interrupts that have a name and are not reserved.
std::vector<int> connected(const std::vector<Interrupt>& eints,
                           const std::function<bool(int)>& isReserved = {}) {
    std::vector<int> positions;
    for (int i = 0; i < countOf(eints); ++i) {
        if (isConnected(eints[i]) && !(isReserved && isReserved(i)))
            positions.push_back(i);
    }
    return positions;
}

// A chip without any pin texts is no failure: `error` takes the place of the interrupts' lines.
std::vector<int> unlessNoPinTexts(Output& out, std::vector<int> positions, const Strings& pinTexts,
                                  const char* error = kNoPinTexts) {
    if (positions.empty() || !pinTexts.empty())
        return positions;
    out.print("%s", error);
    return {};
}

bool requirePinText(Output& out, const FigData& fig, const Strings& pinTexts, int position) {
    return requireEntry(out, fig, pinTexts, position, "no pin for interrupt");
}

std::optional<int> lineOf(Output& out, const FigData& fig, const Strings& pinTexts, int position,
                          std::string_view prefix = "EINT") {
    if (!requirePinText(out, fig, pinTexts, position))
        return std::nullopt;
    return leadingInt(cut(pinTexts[position], prefix.size()));
}

// The lines that every Android output leaves out, but the command line's device tree.
bool isReservedEint(const DrvData& board, const Output& out, int position) {
    const bool split = out.isEditor()
                           ? g_bChip5G77
                           : board.m_EintExt_Config && kHasSplitEints.matches(board.m_chip_str);
    return (split && kReservedSplitEints.has(position)) ||
           kReservedUsbEints.matches(board.m_chip_str, position) ||
           matchesAny(kReservedEints, board.m_chip_str, position);
}

// Choices that must have been made ----------------------------------------------------------------

// The words by which the messages name a choice.
struct Choice {
    const char* console;
    const char* editor;
    const char* smartPhoneConsole;
};

constexpr Choice kPolarity{"POLARITY", "POLARITY", "POLARITY of "};
constexpr Choice kLevel{"LEVEL", "LEVEL", "LEVEL"};
constexpr Choice kDebounce{"ENABLE", "Debounce-En", "ENABLE "};
constexpr Choice kDedicated{"Dedicated_Enable", "Dedicated-En", ""};

// The first choice that the interrupt lacks, if any.
const Choice* missingChoice(const Interrupt& eint) {
    if (eint.polarity == kNoPolarity)
        return &kPolarity;
    if (eint.level == kNoSensitivity)
        return &kLevel;
    return eint.enable == kNoEnabling ? &kDebounce : nullptr;
}

std::string missingText(const Output& out, const std::string& controller, const Interrupt& eint,
                        const Choice& choice) {
    return formatText("%s: %s of %s must be configured.", controller.c_str(),
                      out.isEditor() ? choice.editor : choice.console, oneLine(eint.first).c_str());
}

// Fails for want of a choice. In a few cases the command line keeps its console silent.
bool failMissing(Output& out, const std::string& controller, const Interrupt& eint,
                 const Choice& choice, bool silentConsole = false) {
    const std::string text = missingText(out, controller, eint, choice);
    if (out.isEditor() || !silentConsole)
        return out.messages().refusal(text);
    return out.messages().fail(text);
}

bool failMissingOnSmartPhone(Output& out, const Interrupt& eint, const Choice& choice) {
    if (!out.isEditor()) {
        out.messages().report(formatText("%s EINT: %smust be configured.",
                                         oneLine(eint.first).c_str(), choice.smartPhoneConsole));
    }
    return failMissing(out, "EINT", eint, choice, true);
}

// Triggers ----------------------------------------------------------------------------------------

struct TriggerType {
    Polarity polarity;
    Sensitivity level;
    Trigger code;
    const char* macro;
    const char* deviceTreeMacro;
};

constexpr TriggerType kTriggerTypes[] = {
    {kPolarityHigh, kEdgeSensitive, kRisingEdge, "CUST_EINTF_TRIGGER_RISING",
     "IRQ_TYPE_EDGE_RISING"},
    {kPolarityHigh, kLevelSensitive, kHighLevel, "CUST_EINTF_TRIGGER_HIGH", "IRQ_TYPE_LEVEL_HIGH"},
    {kPolarityLow, kEdgeSensitive, kFallingEdge, "CUST_EINTF_TRIGGER_FALLING",
     "IRQ_TYPE_EDGE_FALLING"},
    {kPolarityLow, kLevelSensitive, kLowLevel, "CUST_EINTF_TRIGGER_LOW", "IRQ_TYPE_LEVEL_LOW"},
};

const TriggerType* triggerOf(const Interrupt& eint) {
    for (const TriggerType& type : kTriggerTypes) {
        if (eint.polarity == type.polarity && eint.level == type.level)
            return &type;
    }
    return nullptr;
}

// The macros of one interrupt ---------------------------------------------------------------------

// Prints the macros of one interrupt, whose names all begin with `stem`. A field that holds none of
// its codes gets no macro.
struct Macros {
    Output& out;
    const Interrupt& eint;
    std::string stem;

    void numberAndDebounceTime(long line) const {
        out.print("#define %s_NUM              %ld\n", stem.c_str(), line);
        out.print("#define %s_DEBOUNCE_CN      %d\n", stem.c_str(), eint.second);
    }

    void polarity() const {
        if (eint.polarity == kPolarityLow || eint.polarity == kPolarityHigh) {
            out.print("#define %s_POLARITY         CUST_EINT_POLARITY_%s\n", stem.c_str(),
                      eint.polarity == kPolarityLow ? "LOW" : "HIGH");
        }
    }

    void sensitivity(const char* valueStem = "CUST_EINT") const {
        if (eint.level == kLevelSensitive || eint.level == kEdgeSensitive) {
            out.print("#define %s_SENSITIVE        %s_%s_SENSITIVE\n", stem.c_str(), valueStem,
                      eint.level == kLevelSensitive ? "LEVEL" : "EDGE");
        }
    }

    // The smart phones' board code relies on the two being the wrong way round.
    void reversedSensitivity() const {
        if (eint.level == kLevelSensitive || eint.level == kEdgeSensitive) {
            out.print("#define %s_SENSITIVE_LEVEL  CUST_EINT_SENSITIVE_%s\n", stem.c_str(),
                      eint.level == kLevelSensitive ? "EDGE" : "LEVEL");
        }
    }

    void triggerType(const char* gap) const {
        if (const TriggerType* type = triggerOf(eint))
            out.print("#define %s_TYPE%s%s\n", stem.c_str(), gap, type->macro);
    }

    // One trigger type, or a polarity and a sensitivity.
    void trigger(bool byType, const char* gap) const {
        if (byType) {
            triggerType(gap);
            return;
        }
        polarity();
        sensitivity();
    }

    void debounceEnable() const {
        if (eint.enable == kDisabled || eint.enable == kEnabled) {
            out.print("#define %s_DEBOUNCE_EN      CUST_EINT_DEBOUNCE_%s\n", stem.c_str(),
                      eint.enable == kDisabled ? "DISABLE" : "ENABLE");
        }
    }

    void source() const {
        out.print(out.isEditor() ? "#define %s_DEDICATED_EN     %d\n"
                                 : "#define %s_DEDICATED_EN      %d\n",
                  stem.c_str(), eint.dedicated_enable == kEnabled ? 1 : 0);
        out.print(out.isEditor() ? "#define %s_SRCPIN           %s\n"
                                 : "#define %s_SRCPIN             %s\n",
                  stem.c_str(), eint.srcpin.c_str());
    }
};

constexpr char kSevenTabs[] = "\t\t\t\t\t\t\t";

void defineTriggerTypes(Output& out) {
    out.print(
        "#define CUST_EINTF_TRIGGER_RISING\t\t\t\t\t\t 1\n"
        "#define CUST_EINTF_TRIGGER_FALLING                      2\n"
        "#define CUST_EINTF_TRIGGER_HIGH                         4\n"
        "#define CUST_EINTF_TRIGGER_LOW                          8\n"
        "\n\n\n");
}

// Modems ------------------------------------------------------------------------------------------

// The chip's source pins, without the blank choice that the editor's list begins with.
Strings sourcePinsOf(const Output& out, const FigData& fig) {
    const Strings& pins = fig.m_eint_md1_srcpin;
    return {pins.begin() + (out.isEditor() && !pins.empty() ? 1 : 0), pins.end()};
}

// The chip's index text for a source pin; its position when the chip lists none.
std::optional<std::string> sourcePinIndex(Output& out, const FigData& fig, int position) {
    const Strings& indices = fig.m_eint_md1_srcpin_index;
    if (indices.empty())
        return std::to_string(position);
    if (!requireEntry(out, fig, indices, position, "[SRC_PIN_INDEX] has no line for source pin"))
        return std::nullopt;
    return indices[position];
}

bool defineSourcePins(Output& out, const FigData& fig) {
    const Strings pins = sourcePinsOf(out, fig);
    for (int i = 0; i < countOf(pins); ++i) {
        const auto index = sourcePinIndex(out, fig, i);
        if (!index)
            return false;
        out.print(out.isEditor() ? "#define %s\t\t%s\n" : "#define %s            %s\n",
                  pins[i].c_str(), index->c_str());
    }
    out.print("\n\n");
    return true;
}

void defineModemSensitivities(Output& out) {
    out.print(
        "#define CUST_EINT_MD_LEVEL_SENSITIVE        0\n"
        "#define CUST_EINT_MD_EDGE_SENSITIVE         1\n");
    out.print(out.isEditor() ? "\n\n" : "\n\n\n\n");
}

void defineModemPolarities(Output& out) {
    out.print(
        "#define CUST_EINT_POLARITY_LOW              0\n"
        "#define CUST_EINT_POLARITY_HIGH             1\n"
        "#define CUST_EINT_EDGE_SENSITIVE            0\n"
        "#define CUST_EINT_LEVEL_SENSITIVE           1\n"
        "\n\n\n\n");
}

// The two numbers of a pin text such as "MD1_EINT5".
struct ModemPin {
    int modem;
    int line;
};

ModemPin modemPinOf(std::string_view pinText) {
    constexpr std::string_view kModem = "MD";
    constexpr std::string_view kLine = "_EINT";
    const size_t lineStart = std::min(pinText.find(kLine), pinText.size()) + kLine.size();
    return {leadingInt(cut(pinText, kModem.size())), leadingInt(cut(pinText, lineStart))};
}

bool checkModemChoices(Output& out, const Interrupt& eint, int modem, bool hasSource) {
    const Choice* choice = missingChoice(eint);
    if (!choice && hasSource && eint.dedicated_enable != kDisabled &&
        eint.dedicated_enable != kEnabled)
        choice = &kDedicated;
    return !choice || failMissing(out, out.isEditor() ? formatText("MD%d_EINT", modem) : "EINT_MD",
                                  eint, *choice);
}

void defineModemInterrupt(Output& out, const Interrupt& eint, ModemPin pin, bool hasSource) {
    const Macros macros{out, eint, formatText("CUST_EINT_MD%d_%d", pin.modem, pin.line)};
    out.print("#define %s_NAME             \"%s\"\n", macros.stem.c_str(), eint.first.c_str());
    macros.numberAndDebounceTime(pin.line);
    macros.polarity();
    macros.sensitivity("CUST_EINT_MD");
    macros.debounceEnable();
    if (hasSource)
        macros.source();
    out.print("\n");
}

// Device tree -------------------------------------------------------------------------------------

long debounceMicroseconds(const Interrupt& eint) {
    return eint.second * 1000L;
}

// The GPIO number for each interrupt line; empty when the two are the same.
Strings gpioMapOf(const DrvData& board, const Output& out, const FigData& fig) {
    if (out.isEditor())
        return fig.m_eint_gpio_mapping;
    const ChipFile& family = out.files().fig(board.m_chip_str);
    Strings map =
        (family.exists() ? family : out.files().fig(board.m_chip_str_sub)).list("EINT_GPIO_MAP");
    // An empty line that counted as an entry would move every later line to its neighbour's pin.
    std::erase_if(map, [](auto& entry) { return entry.find_first_not_of("\r\n") == entry.npos; });
    return map;
}

std::optional<int> mappedGpio(Output& out, const FigData& fig, const Strings& map, int line) {
    if (map.empty())
        return line;
    if (!requireEntry(out, fig, map, line, "[EINT_GPIO_MAP] has no entry for line"))
        return std::nullopt;
    return leadingInt(map[line]);
}

// The first pin whose default mode is named after the interrupt or its line.
std::optional<int> routedGpio(const DrvData& board, Output& out, const FigData& fig, int position) {
    const int pins = std::min(countOf(board.m_gpio_vec), countOf(fig.m_gpio));
    for (int pin = 0; pin < pins && gModeNum > 0; ++pin) {
        const int mode = board.m_gpio_vec[pin].def_mode;
        if (mode < 0) {
            out.messages().fail(formatText("GPIO%d has the default mode %d", pin, mode));
            return std::nullopt;
        }
        const std::string name = modeText(fig.m_gpio[pin], mode % gModeNum);
        if (name == fig.m_eint_pin_str[position] || name == board.m_eint_vec[position].first)
            return pin;
    }
    out.messages().refusal(formatText("Cannot find GPIO Pin to match EINT%d", position));
    return std::nullopt;
}

// The command line's layout can leave the trigger out for codes that mean nothing; the editor's
// has no number to write for them.
bool checkTrigger(Output& out, const Interrupt& eint) {
    if (triggerOf(eint))
        return true;
    if (eint.polarity == kNoPolarity || eint.level == kNoSensitivity)
        return failMissing(out, "EINT", eint, *missingChoice(eint));
    const bool hasPolarity = eint.polarity == kPolarityLow || eint.polarity == kPolarityHigh;
    return !out.isEditor() || failMissing(out, "EINT", eint, hasPolarity ? kLevel : kPolarity);
}

const char* deviceTreeMacro(Trigger trigger) {
    for (const TriggerType& type : kTriggerTypes) {
        if (trigger == type.code)
            return type.deviceTreeMacro;
    }
    return "";
}

}  // namespace

// Feature phone -----------------------------------------------------------------------------------

std::optional<int> featurePhoneLine(Output& out, const FigData& fig, int position) {
    const auto line = lineOf(out, fig, fig.m_eint_pin_str, position);
    return line && kRenumberedEint.matches(fig.m_chip_str, *line) ? kRenumberedEintLine : line;
}

bool checkInternalEintNames(Output& out, const FigData& fig) {
    return fig.m_eint_inter_pin_str.empty() ||
           requireEntry(out, fig, fig.m_eint_inter_var, countOf(fig.m_eint_inter_pin_str) - 1,
                        "no name for internal interrupt");
}

bool DrvData::GenEINTCFile(Output& out, const FigData& fig) const {
    for (const int i : unlessNoPinTexts(out, connected(m_eint_vec), fig.m_eint_pin_str)) {
        const auto line = featurePhoneLine(out, fig, i);
        if (!line)
            return false;
        out.print("const unsigned char %s = %d;\n", m_eint_vec[i].first.c_str(), *line);
    }
    if (!checkInternalEintNames(out, fig))
        return false;
    for (size_t i = 0; i < fig.m_eint_inter_pin_str.size(); ++i) {
        out.print("const unsigned char %s = %d;\n", fig.m_eint_inter_var[i].c_str(),
                  leadingInt(fig.m_eint_inter_pin_str[i]));
    }
    for (const std::string& name : fig.m_eint_var) {
        const auto carries = [&](const Interrupt& eint) { return eint.first == name; };
        if (name != kNotConnected && std::none_of(m_eint_vec.begin(), m_eint_vec.end(), carries))
            out.print("const unsigned char %s = EINT_CHANNEL_NOT_EXIST;\n", name.c_str());
    }
    out.print("\n\n");
    out.messages().note("GenCode eint_var.c OK \n");
    return true;
}

bool DrvData::GenEINTHFile(Output& out, const FigData& fig) const {
    std::vector<int> debounced;
    for (int i = 0; i < countOf(m_eint_vec); ++i) {
        if (m_eint_vec[i].second != kUnset)
            debounced.push_back(i);
    }
    for (const int i : unlessNoPinTexts(out, debounced, fig.m_eint_pin_str)) {
        const auto line = featurePhoneLine(out, fig, i);
        if (!line)
            return false;
        out.print("#define EINT%d_DEBOUNCE_TIME_DELAY %d\n", *line, m_eint_vec[i].second);
    }
    for (int i = 0; i < countOf(fig.m_eint_inter_pin_str); ++i) {
        if (!requireEntry(out, fig, fig.m_eint_inter_delayTime_str, i,
                          "no delay for internal interrupt"))
            return false;
        out.print("#define EINT%d_DEBOUNCE_TIME_DELAY %d\n",
                  leadingInt(fig.m_eint_inter_pin_str[i]),
                  leadingInt(fig.m_eint_inter_delayTime_str[i]));
    }
    out.print("\n\n");
    out.messages().note("GenCode eint_drv.h OK \n");
    return true;
}

// Smart phone -------------------------------------------------------------------------------------

bool DrvData::GenEINTHFile_SP(Output& out, const FigData& fig) const {
    for (const int i : unlessNoPinTexts(out, connected(m_eint_vec), fig.m_eint_pin_str)) {
        const Interrupt& eint = m_eint_vec[i];
        const auto line = lineOf(out, fig, fig.m_eint_pin_str, i);
        if (!line)
            return false;
        if (const Choice* choice = missingChoice(eint))
            return failMissingOnSmartPhone(out, eint, *choice);
        out.print("#define %s_EINT_NUM         IRQ_EINT%d\n", eint.first.c_str(), *line);
        out.print(out.isEditor() ? "#define %s_DEBOUNCE_CN      %d\n"
                                 : "#define %s_DEBOUNCE_CN      0x%x\n",
                  eint.first.c_str(), eint.second);
        const Macros macros{out, eint, eint.first};
        macros.polarity();
        macros.reversedSensitivity();
        macros.debounceEnable();
        out.print("\n");
    }
    out.print("\n\n");
    out.messages().note("GenCode eint_custom_tool.h OK \n");
    return true;
}

// Android phone -----------------------------------------------------------------------------------

bool DrvData::GenEINTHFile_Vexa(Output& out, const FigData& fig) const {
    const bool byType = kHasTriggerType.matches(m_chip_str);
    const bool definesTypes = kDefinesTriggerTypes.matches(m_chip_str);
    if (definesTypes)
        defineTriggerTypes(out);
    const auto isReserved = [&](int i) { return isReservedEint(*this, out, i); };
    for (const int i : unlessNoPinTexts(
             out, connected(m_eint_vec, isReserved), fig.m_eint_pin_str,
             out.isEditor() ? kNoPinTexts : "Error: m_eint_pin_str is empty VEXA!!  \n\n")) {
        const Interrupt& eint = m_eint_vec[i];
        const auto line = lineOf(out, fig, fig.m_eint_pin_str, i);
        if (!line)
            return false;
        if (const Choice* choice = missingChoice(eint))
            return failMissing(out, "EINT", eint, *choice, byType && choice == &kPolarity);
        const Macros macros{out, eint, "CUST_EINT_" + eint.first};
        macros.numberAndDebounceTime(*line);
        macros.trigger(byType, kSevenTabs);
        macros.debounceEnable();
        if (definesTypes)
            macros.triggerType("\t\t\t");
        out.print("\n");
    }
    out.print("\n\n");
    out.messages().note("GenCode cust_eint.h OK \n\n");
    return true;
}

bool DrvData::GenEINT_EXTHFile_Vexa(Output& out, const FigData& fig) const {
    const bool byType = kHasExtendedTriggerType.matches(m_chip_str);
    for (const int i :
         unlessNoPinTexts(out, connected(m_eint_ext_vec), fig.m_eint_ext_pin_str,
                          out.isEditor() ? "Error: m_eint_ext_pin_str is empty!!  \n\n"
                                         : "Error: m_eint_ext_pin_str is empty VEXA!!  \n\n")) {
        const Interrupt& eint = m_eint_ext_vec[i];
        const auto line = lineOf(out, fig, fig.m_eint_ext_pin_str, i, "EINT_EXT");
        if (!line)
            return false;
        if (const Choice* choice = missingChoice(eint))
            return failMissing(out, "EINT_EXT", eint, *choice, !byType && choice == &kPolarity);
        const Macros macros{out, eint, "CUST_EINT_EXT_" + eint.first};
        // The extended lines are numbered after the main ones.
        macros.numberAndDebounceTime(long{fig.m_eint_count} + *line);
        macros.trigger(byType, out.isEditor() ? kSevenTabs : "\t\t");
        macros.debounceEnable();
        out.print("\n");
    }
    out.print("\n\n");
    out.messages().note("GenCode cust_eint_ext.h OK \n\n");
    return true;
}

bool DrvData::GenEINT_MDHFile_Vexa(Output& out, const FigData& fig, int modem) const {
    if (modem != 1 && modem != 2)
        return out.messages().fail(formatText("there is no modem %d", modem));
    const auto& eints = modem == 1 ? m_eint_md1_vec : m_eint_md2_vec;
    const Strings& pinTexts = modem == 1 ? fig.m_eint_md1_pin_str : fig.m_eint_md2_pin_str;
    const bool hasSource = modem == 1 && kHasSourcePin.matches(fig.m_chip_str);
    if (modem == 1)
        defineModemSensitivities(out);
    if (hasSource && !defineSourcePins(out, fig))
        return false;
    if (kDefinesModemPolarities.matches(m_chip_str))
        defineModemPolarities(out);

    const std::vector<int> positions = connected(eints);
    ModemPin pin{modem, 0};
    for (const int i : positions) {
        if (!requirePinText(out, fig, pinTexts, i) ||
            !checkModemChoices(out, eints[i], modem, hasSource))
            return false;
        pin = modemPinOf(pinTexts[i]);
        defineModemInterrupt(out, eints[i], pin, hasSource);
    }
    out.print("#define CUST_EINT_MD%d_CNT      %d\n\n\n", pin.modem, countOf(positions));
    return true;
}

// Device tree -------------------------------------------------------------------------------------

bool writeEintNodes(const DrvData& board, Output& out, const FigData& fig,
                    const std::function<void(const EintNode&)>& write) {
    const auto isReserved = [&](int i) {
        return out.isEditor() ? isReservedEint(board, out, i)
                              : matchesAny(kReservedEints, board.m_chip_str, i);
    };
    const Strings map = gpioMapOf(board, out, fig);
    for (const int i :
         unlessNoPinTexts(out, connected(board.m_eint_vec, isReserved), fig.m_eint_pin_str)) {
        const Interrupt& eint = board.m_eint_vec[i];
        const auto line = lineOf(out, fig, fig.m_eint_pin_str, i);
        if (!line)
            return false;
        const auto gpio = kRoutesEintsByMode.matches(board.m_chip_str)
                              ? routedGpio(board, out, fig, i)
                              : mappedGpio(out, fig, map, *line);
        if (!gpio || !checkTrigger(out, eint))
            return false;
        const TriggerType* type = triggerOf(eint);
        write(
            {eint.first, *line, *gpio, type ? type->code : kNoTrigger, debounceMicroseconds(eint)});
    }
    return true;
}

bool DrvData::GenEintDtsiFile(Output& out, const FigData& fig) const {
    out.print(
        "#include <dt-bindings/interrupt-controller/irq.h>\n"
        "#include <dt-bindings/interrupt-controller/arm-gic.h>\n\n");
    out.print(kEintDtsiHeading);
    return writeEintNodes(*this, out, fig, [&](const EintNode& node) {
        out.print("&%s {\n", toLower(node.name).c_str());
        out.print("\tinterrupt-parent = <&eintc>;\n");
        out.print("\tinterrupts = <%d %s>;\n", node.gpio, deviceTreeMacro(node.trigger));
        out.print("\tdebounce = <%d %ld>;\n", node.gpio, node.debounceMicroseconds);
        out.print("\tstatus = \"okay\";\n};\n");
    });
}

std::optional<std::vector<ModemEintNode>> modemEintNodes(const DrvData& board, Output& out,
                                                         const FigData& fig) {
    const Strings sourcePins = sourcePinsOf(out, fig);
    std::vector<ModemEintNode> nodes;
    int trigger = kUnset;
    std::optional<int> source;
    for (int i = 0; i < countOf(board.m_eint_md1_vec); ++i) {
        const Interrupt& eint = board.m_eint_md1_vec[i];
        if (const TriggerType* type = triggerOf(eint))
            trigger = type->code;
        if (const auto found = indexOf(sourcePins, eint.srcpin))
            source = found;
        if (!isConnected(eint))
            continue;
        const auto index = source ? sourcePinIndex(out, fig, *source) : "0";
        if (!index)
            return std::nullopt;
        nodes.push_back({.name = eint.first,
                         .position = i,
                         .trigger = trigger,
                         .debounceMicroseconds = debounceMicroseconds(eint),
                         .dedicated = eint.dedicated_enable == kDisabled ? 0 : 1,
                         .sourcePin = leadingInt(*index),
                         .socketType = std::max(eint.sockettype, 1) - 1});
    }
    return nodes;
}

void writeModemEintProperties(Output& out, const ModemEintNode& node) {
    out.print("\t\tinterrupts = <%d %d>;\n", node.position, node.trigger);
    out.print("\t\tdebounce = <%d %ld>;\n", node.position, node.debounceMicroseconds);
    out.print("\t\tdedicated = <%d %d>;\n", node.position, node.dedicated);
    out.print("\t\tsrc_pin = <%d %d>;\n", node.position, node.sourcePin);
    out.print("\t\tsockettype=<%d %d>;\n", node.position, node.socketType);
}

bool DrvData::GenMdEintDtsiFile(Output& out, const FigData& fig) const {
    const auto nodes = modemEintNodes(*this, out, fig);
    if (!nodes)
        return false;
    if (cur_build_spec != kContainerBuild)
        out.print(kModemEintDtsiHeading);
    out.print("&eintc {\n");
    for (const ModemEintNode& node : *nodes) {
        out.print("\t%s@%d {\n", node.name.c_str(), node.position);
        out.print("\t\tcompatible = \"corvane,%s-eint\";\n", node.name.c_str());
        writeModemEintProperties(out, node);
        out.print("\t\tstatus = \"okay\";\n\t};\n");
    }
    out.print("};\n");
    return true;
}

}  // namespace vorpin
