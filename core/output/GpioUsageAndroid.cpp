// cust_gpio_usage.h: the pin and the modes of each variable name on an Android phone.

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "core/model/SleepStates.h"
#include "core/output/GpioRules.h"
#include "core/output/PinModes.h"

namespace vorpin {
namespace {

// Prints the blocks of the GPIO pins' variable names, or of the PMIC pins'.
class VariablePrinter {
public:
    enum Kind { kGpio, kPmic };

    VariablePrinter(Output& out, const std::string& chip, Kind kind)
        : m_out(out),
          m_chip(chip),
          m_isGpio(kind == kGpio),
          m_isFlagged((m_isGpio ? kFlagsGpioNumbers : kFlagsPmicGpioNumbers).matches(chip)),
          m_block(out.files().open("GPIO_Vexa.cmp")),
          m_keys(readModeKeys(m_block, " \t")) {}

    void printPin(int number, const GPIO_Data& pin, const Strings& modes) const {
        if (!pin.hasName())
            return;
        const Strings matched = m_isGpio && kMatchedByPinName.matches(m_chip, number)
                                    ? Strings(modes.size(), formatText("GPIO%d", number))
                                    : modes;
        const auto keyed = keyedModes(m_keys, matched);
        const auto others = otherModes(pin, modes, keyed);
        const bool isEint = m_isGpio && pin.eint_mode == 1;
        for (const char* variable : variableNames(pin)) {
            printNumber(variable, number);
            if (isEint)
                printMode(variable, kEintSuffix, 0);
            if (m_keys.empty())
                continue;
            for (const NamedMode& mode : keyed) {
                if (m_isGpio && contains(matched[mode.mode], "MD_EINT"))
                    printMode(variable, "_M_MDEINT", mode.mode);
                else if (!isEint || mode.name != kEintSuffix)
                    printMode(variable, mode.name.c_str(), mode.mode);
            }
            for (const NamedMode& mode : others)
                m_out.print("#define %s_M_%s   GPIO_MODE_0%d\n", variable, mode.name.c_str(),
                            mode.mode);
            printSignals(variable, modes);
            m_out.print("\n");
        }
    }

private:
    static constexpr char kEintSuffix[] = "_M_EINT";
    static constexpr size_t kChipEnablePrefix = 4;  // The characters before its number.

    void printNumber(const char* variable, int number) const {
        m_out.print(
            m_isFlagged ? "#define %s         (%s%d | 0x80000000)\n" : "#define %s         %s%d\n",
            variable, m_isGpio ? "GPIO" : "GPIOEXT", number);
    }

    void printMode(const char* variable, const char* suffix, int mode) const {
        m_out.print(
            m_out.isEditor() ? "#define %s%s   GPIO_MODE_0%d\n" : "#define %s%s  GPIO_MODE_0%d\n",
            variable, suffix, mode);
    }

    // Which clock output, low-power enable and chip enable the pin can be.
    void printSignals(const char* variable, const Strings& modes) const {
        if (const std::string* name = lastModeWith(modes, kClockMode)) {
            const size_t start = m_isGpio ? name->find(kClockMode) : 0;
            m_out.print("#define %s_CLK     CLK_OUT%s\n", variable,
                        signalNumber(cut(*name, start + kClockMode.size())).c_str());
            m_out.print("#define %s_FREQ    %s\n", variable,
                        clockSource(m_block, variable).c_str());
        }
        if (const std::string* name = lastModeWith(modes, kLowPowerMode))
            m_out.print("#define %s_LPCE     %s\n", variable,
                        signalNumber(cut(*name, kLowPowerMode.size(), 1)).c_str());
        if (const std::string* name = m_isGpio ? lastModeWith(modes, "NCE") : nullptr)
            m_out.print("#define %s_NCE     %s\n", variable,
                        signalNumber(cut(*name, kChipEnablePrefix)).c_str());
    }

    std::string signalNumber(const std::string& text) const {
        return m_out.isEditor() ? text : std::to_string(leadingInt(text));
    }

    Output& m_out;
    const std::string& m_chip;
    bool m_isGpio;
    bool m_isFlagged;
    const ChipFile& m_block;
    std::vector<ModeKey> m_keys;
};

void applyPinPresets(DrvData& board) {
    for (const PinPreset& preset : pinPresetsOf(board.m_chip_str)) {
        if (!hasIndex(board.m_gpio_vec, preset.pin))
            continue;
        GPIO_Data& pin = board.m_gpio_vec[preset.pin];
        pin.name1 = preset.name;
        std::fill_n(pin.UseMode_Arr.begin(), preset.modeCount, 1);
    }
}

// Whether a pin lets the chip suspend with both core voltages.
bool EnableDualVcoreSuspend(const GPIO_Data& pin, const FigData& fig, int number, bool isEditor) {
    if (hasNoMode(pin))
        return true;
    if (hasSleepChoice(fig, number))
        return pin.suspend_state != (isEditor ? 0 : 1);
    const std::string& alwaysOn = textAt(fig.m_gpio_ao_aux, number);
    if (alwaysOn == "0")
        return pin.eint_mode == 1;
    int allowed = 0;
    for (int mode = 0; mode < gModeNum; ++mode)
        allowed += allowsMode(pin, mode);
    const int mode = leadingInt(alwaysOn);
    return allowed == 1 && pin.def_mode == mode && mode < gModeNum && allowsMode(pin, mode);
}

void printDualVcoreSwitch(Output& out, const DrvData& board, const FigData& fig, int pinCount) {
    bool enabled = true;
    for (int i = 0; enabled && i < pinCount; ++i)
        enabled = EnableDualVcoreSuspend(board.m_gpio_vec[i], fig, i, out.isEditor());
    if (out.isEditor()) {
        out.print("#define CVN_DUAL_VCORE_SUSPEND\t\t%d", enabled);
        out.messages().notice(enabled ? "CVN Dual Vcore Suspend feature is Enable!"
                                      : "CVN Dual Vcore Suspend feature is Disable!");
    } else {
        out.print("#define CVN_DUAL_VCORE_SUSPEND    %d", enabled);
        out.messages().status(enabled ? "CVN Dual Vcore suspend is Enable!"
                                      : "CVN Dual Vcore Suspend is Disable!");
    }
}

NameSet pinNames(const DrvData& board) {
    return namesCarriedBy(board.m_gpio_vec, board.m_gpo_vec, board.m_gpiopmic_vec);
}

// Defines each marked name that is not yet among `defined`, once.
void printDefaultNames(Output& out, const Strings& names, const std::vector<NameMark>& marks,
                       NameSet defined) {
    printDefaultNamesHeading(out);
    for (const MarkedName& marked : markedNames(names, marks, defined)) {
        if (defined.insert(marked.name).second)
            out.print("#define %s  0xff\n", marked.name.c_str());
    }
}

}  // namespace

bool DrvData::GenGPIOCFile_Vexa(Output& out, const FigData& fig) {
    printE1Error(out, *this);
    applyPinPresets(*this);
    const PinTable table{"GPIO", gModeNum, gModeNum, /*allowsMoreWords=*/true};
    const auto rows = readModeNames(out, *this, fig, table, countOf(m_gpio_vec));
    if (!rows)
        return false;
    const VariablePrinter printer(out, m_chip_str, VariablePrinter::kGpio);
    for (int i = 0; i < countOf(*rows); ++i) {
        if (!kMissingPins.matches(m_chip_str, i))
            printer.printPin(i, m_gpio_vec[i], (*rows)[i]);
    }
    printDefaultNames(out, fig.m_gpio_name1_var, fig.m_gpio_name1_default, pinNames(*this));
    if (kHasSuspendState.matches(m_chip_str))
        printDualVcoreSwitch(out, *this, fig, countOf(*rows));
    out.print("\n\n");
    out.messages().note("GenCode cust_gpio_usage.h OK \n\n");
    return true;
}

bool DrvData::GenGPIOEXTCFile_Vexa(Output& out, const FigData& fig) const {
    const auto rows = readModeNames(out, *this, fig, {"GPIOEXT", gModeNum, gModeNum + 1},
                                    countOf(m_gpiopmic_vec));
    if (!rows)
        return false;
    const VariablePrinter printer(out, m_chip_str, VariablePrinter::kPmic);
    for (int i = 0; i < countOf(*rows); ++i)
        printer.printPin(i, m_gpiopmic_vec[i], (*rows)[i]);

    // The GPIO pins' part of the same header has defined its marked names already.
    NameSet defined = pinNames(*this);
    for (const MarkedName& marked :
         markedNames(fig.m_gpio_name1_var, fig.m_gpio_name1_default, defined))
        defined.insert(marked.name);
    printDefaultNames(out, fig.m_gpiopmic_name1_var, fig.m_gpiopmic_name1_default,
                      std::move(defined));
    out.print("\n\n");
    return true;
}

}  // namespace vorpin
