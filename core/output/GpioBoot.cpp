// The headers that tell the boot code how each pin starts: cust_gpio_boot.h, boot_gpio_tool.h and
// gpio_drv.h.

#include <unordered_set>

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "core/model/SleepStates.h"
#include "core/output/GpioRules.h"

namespace vorpin {
namespace {

using Pins = std::vector<GPIO_Data>;

enum class Pull { Unknown, Down, Up };

Pull pullOf(const GPIO_Data& pin, const FigData& fig) {
    if (pin.pull_sel_high == 1)
        return Pull::Up;
    if (pin.pull_sel_high == 0 || (pin.pull_sel_high == kUnset && fig.m_bgpio_pull_sel_high))
        return Pull::Down;
    return Pull::Unknown;
}

// Prints each pin's lines, then two empty ones.
template <class PrintPin>
void printSection(Output& out, const Pins& pins, PrintPin printPin) {
    for (int i = 0; i < countOf(pins); ++i)
        printPin(i, pins[i]);
    out.print("\n\n");
}

void printExtenderPins(Output& out, const DrvData& board) {
    for (const CGPIO_EXT_save_data& pin : board.m_gpio_ext_data)
        out.print("#define %s %d\n", pin.m_gpioExt_name.c_str(), pin.m_gpioExt_Intvar);
}

// Android and smart phones ------------------------------------------------------------------------

// The values of the macros that every pin has.
struct PinStart {
    std::string mode;
    bool isOutput;
    bool pullEnabled;
    Pull pull;
    const char* level;
    bool hasInversion = true;
};

// As a pin starts on an Android phone when no rule of its chip applies.
PinStart plainStart(const GPIO_Data& pin, const FigData& fig) {
    return {.mode = formatText("GPIO_MODE_0%d", hasNoMode(pin) ? 0 : pin.def_mode),
            .isOutput = pin.def_dir == kDirOut,
            .pullEnabled = hasNoMode(pin) || pin.pull == 1,
            .pull = pullOf(pin, fig),
            .level = pin.out_high == 1 ? "GPIO_OUT_ONE" : "GPIO_OUT_ZERO"};
}

void printPinStart(Output& out, const char* kind, int number, const PinStart& start) {
    out.print("//Configureation for Pin %d\n", number);
    out.print("#define %s%d_MODE      %s\n", kind, number, start.mode.c_str());
    out.print("#define %s%d_DIR       %s\n", kind, number,
              start.isOutput ? "GPIO_DIR_OUT" : "GPIO_DIR_IN");
    out.print("#define %s%d_PULLEN    %s\n", kind, number,
              start.pullEnabled ? "GPIO_PULL_ENABLE" : "GPIO_PULL_DISABLE");
    if (start.pull != Pull::Unknown)
        out.print("#define %s%d_PULL      %s\n", kind, number,
                  start.pull == Pull::Up ? "GPIO_PULL_UP" : "GPIO_PULL_DOWN");
    out.print("#define %s%d_DATAOUT   %s\n", kind, number, start.level);
    // These platforms never start a pin inverted, whatever the board says.
    if (start.hasInversion)
        out.print("#define %s%d_DATAINV   GPIO_DATA_UNINV\n", kind, number);
}

// The pull that the chip's NC default column gives a pin for which the board chose none.
Pull unconnectedPull(const FigData& fig, int number) {
    const std::string& state = textAt(fig.m_gpio_nc_default, number);
    if (hasSleepChoice(fig, number) || state == "INPL" || state == "PL" || state == "-")
        return Pull::Down;
    return state == "INPH" ? Pull::Up : Pull::Unknown;
}

PinStart androidStart(const DrvData& board, const FigData& fig, int number, bool isEditor) {
    const GPIO_Data& pin = board.m_gpio_vec[number];
    const std::string& chip = board.m_chip_str;
    PinStart start = plainStart(pin, fig);
    if (isInExtraMode(pin) && (isEditor ? kHasEsigMode : kCommandLineEsigMode).matches(chip))
        start.mode = "GPIO_MODE_00";
    else if (isInExtraMode(pin) && kHasAnalogMode.matches(chip))
        start.mode = "GPIO_MODE_ana";
    start.pullEnabled =
        pullForcedByMode(board, number, isEditor ? kHasExtraMode : kCommandLineExtraMode)
            .value_or(pin.pull == 1);
    if (isEditor && pin.pull_sel_high == kUnset && fig.m_bgpio_pull_sel_high &&
        kHasSuspendState.matches(chip))
        start.pull = unconnectedPull(fig, number);
    start.hasInversion = !kBootsWithoutInversion.matches(chip);
    return start;
}

void printAndroidPin(Output& out, const DrvData& board, const FigData& fig, int number) {
    const GPIO_Data& pin = board.m_gpio_vec[number];
    printPinStart(out, "GPIO", number, androidStart(board, fig, number, out.isEditor()));
    if (kHasExtraMode.matches(board.m_chip_str))
        out.print(out.isEditor() ? "#define GPIO%d_IES     %d\n" : "#define GPIO%d_IES       %d\n",
                  number, !hasNoMode(pin) && !isInExtraMode(pin));
    if (kBootsWithSmt.matches(board.m_chip_str)) {
        if (pin.nSMTGroup == 1)
            out.print(out.isEditor() ? "#define GPIO%d_SMT       GPIO_SMT_ENABLE\n"
                                     : "#define GPIO%d_SMT     GPIO_SMT_ENABLE\n",
                      number);
        else
            out.print("#define GPIO%d_SMT       GPIO_SMT_DISABLE\n", number);
    }
    out.print("\n");
}

// A group's first pin decides for all of it.
void printSmtGroups(Output& out, const Pins& pins, const FigData& fig) {
    std::unordered_set<std::string_view> seen;
    for (size_t i = 0; i < pins.size(); ++i) {
        const std::string& group = fig.m_gpio[i].m_strSMTGroup;
        const int enabled = pins[i].nSMTGroup;
        if (!group.empty() && seen.insert(group).second && (enabled == 0 || enabled == 1))
            out.print("#define GPIO_SMT_GROUP_%s   %d\n", group.c_str(), enabled);
    }
}

void printPmicPins(Output& out, const Pins& pins, const FigData& fig) {
    out.print("//Configureation for pmic gpio \n\n");
    for (int i = 0; i < countOf(pins); ++i) {
        printPinStart(out, "GPIOEXT", i, plainStart(pins[i], fig));
        out.print("\n");
    }
}

void printAndroidExtender(Output& out, const DrvData& board) {
    printExtenderPins(out, board);
    out.print("\n");
    for (const CGPIO_EXT_save_data& pin : board.m_gpio_ext_data) {
        if (pin.m_gpioExt_VarName != kBlank)
            out.print("#define %s %d\n", pin.m_gpioExt_VarName.c_str(), pin.m_gpioExt_Intvar);
    }
}

// Feature phones ----------------------------------------------------------------------------------

void printGpioModes(Output& out, const Pins& pins) {
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        if (hasNoMode(pin))
            out.print("#define GPIO_PORT%d_MODE   MODE_NC\n", i);
        else
            out.print("#define GPIO_PORT%d_MODE   MODE_%d\n", i, pin.def_mode);
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        if (pin.hasName())
            out.print("#define GPIO_PORT_%d   (%d|0x80)\n", i, i);
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        for (int mode = 0; mode < gModeNum; ++mode)
            out.print("#define MODE%d_GPIO%d   %d\n", mode, i, allowsMode(pin, mode));
    });
}

void printGpioPulls(Output& out, const Pins& pins, const FigData& fig) {
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        out.print("#define GPIO_PORT%d_PULL   %s\n", i,
                  hasNoMode(pin) || pin.pull == 1 ? "PULL_ENABLE" : "PULL_DISABLE");
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        const Pull pull = hasNoMode(pin) ? Pull::Down : pullOf(pin, fig);
        if (pull != Pull::Unknown)
            out.print("#define GPIO_PORT%d_PULL_SEL   %d\n", i, pull == Pull::Up);
    });
}

void printGpioData(Output& out, const Pins& pins) {
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        out.print("#define GPIO_PORT%d_DIR   %s\n", i,
                  pin.def_dir == kDirOut ? "DIR_OUTPUT" : "DIR_INPUT");
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        out.print("#define DIR_IN_GPIO%d\t %d\n", i, pin.use_din == 1);
        out.print("#define DIR_OUT_GPIO%d\t %d\n", i, pin.use_dout == 1);
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        const char* inversion = pin.inv == 1 ? "INV_ENABLE" : "INV_DISABLE";
        out.print("#define GPIO_PORT%d_INV   %s\n", i, pin.inv == kUnset ? "INV_NULL" : inversion);
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        out.print("#define GPIO_PORT%d_OUTPUT_LEVEL   %d\n", i, pin.out_high == 1);
    });
}

void printGpoPins(Output& out, const Pins& pins) {
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        // For "NC" the page stores 4, but a new record holds the GPIO pins' mode count.
        if (pin.def_mode >= kGpoModeCount)
            out.print("#define GPO_PORT%d_MODE   MODE_NC\n", i);
        else
            out.print("#define GPO_PORT%d_MODE   MODE_%d\n", i, pin.def_mode);
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        for (int mode = 0; mode < kGpoModeCount; ++mode)
            out.print("#define MODE%d_GPO%d   %d\n", mode, i, allowsMode(pin, mode));
    });
    printSection(out, pins, [&](int i, const GPIO_Data& pin) {
        out.print("#define GPO_PORT%d_OUTPUT_LEVEL   %d\n", i, pin.out_high == 1);
    });
    for (int i = 0; i < countOf(pins); ++i) {
        if (pins[i].hasName())
            out.print("#define GPO_PORT_%d   (%d|0x70)\n", i, i);
    }
}

bool printResistorPins(Output& out, const DrvData& board, const FigData& fig) {
    for (int i = 0; i < countOf(board.i_SpecGpioNum_vec); ++i) {
        const int number = board.i_SpecGpioNum_vec[i];
        if (!hasIndex(board.m_gpio_vec, number) || !hasIndex(fig.m_gpiospin_num, i))
            return failInFig(
                out, fig, formatText("[GPIO_SPEC_NUM] names GPIO%d, which the chip lacks", number));
        const GPIO_Data& pin = board.m_gpio_vec[number];
        const char* name = fig.m_gpiospin_num[i].c_str();
        const bool isUsed = !hasNoMode(pin);
        out.print("#define GPIO_PORT%s_PUPD  %d\n", name, isUsed && pin.pull_sel_high == 0);
        out.print("#define GPIO_PORT%s_R0 %d\n", name, isUsed ? pin.R0 : 0);
        out.print("#define GPIO_PORT%s_R1 %d\n", name, isUsed ? pin.R1 : 0);
    }
    out.print("\n\n");
    return true;
}

bool printAnalogDiePins(Output& out, const DrvData& board, const FigData& fig) {
    const auto numbers = analogDieNumbers(out, board, fig);
    if (!numbers)
        return false;
    for (size_t i = 0; i < numbers->size(); ++i) {
        const A_Die_GPIOSetting& pin = board.m_ADieGpio_vec[i];
        const char* number = (*numbers)[i].c_str();
        out.print("#define GPIO_PORT%s_OE  %d\n", number, pin.gpio_oe);
        out.print("#define GPIO_PORT%s_DOUT %d\n", number, pin.gpio_dout);
        out.print("#define GPIO_PORT%s_MODE %d\n", number, pin.gpio_defmode);
        for (int mode = 0; mode < kADieModeCount; ++mode)
            out.print("#define MODE%d_GPIO%s %d\n", mode, number, pin.UseMode_Arr[mode]);
        if (!variableNames(pin).empty())
            out.print("#define GPIO_PORT_%s   (%s|0x80)\n", number, number);
    }
    return true;
}

}  // namespace

bool DrvData::GenGPIOHFile_Vexa(Output& out, const FigData& fig) const {
    if (!checkPinRows(out, *this, fig))
        return false;
    out.print("//Configuration for GPIO SMT(Schmidt Trigger) Group output start\n");
    printE1Error(out, *this);
    if (out.isEditor()) {
        if (const std::string warning = bootMode1Warning(m_chip_str, m_gpio_vec); !warning.empty())
            out.messages().notice(warning);
    }
    printSmtGroups(out, m_gpio_vec, fig);
    out.print("//Configuration for GPIO SMT(Schmidt Trigger) Group output end\n");
    for (int i = 0; i < countOf(m_gpio_vec); ++i) {
        if (!kMissingPins.matches(m_chip_str, i))
            printAndroidPin(out, *this, fig, i);
    }
    if (m_PmicGpio_Config)
        printPmicPins(out, m_gpiopmic_vec, fig);
    if (m_GPIO_Extend_Config)
        printAndroidExtender(out, *this);
    out.print("\n\n");
    out.messages().note("GenCode cust_gpio_boot.h OK\n\n");
    return true;
}

bool DrvData::GenGPIOHFile_SP(Output& out, const FigData& fig) const {
    printSection(out, m_gpio_vec, [&](int i, const GPIO_Data& pin) {
        PinStart start = plainStart(pin, fig);
        if (hasNoMode(pin) && !out.isEditor())
            start.mode = "GPIO_MODE_DEFAULT";
        start.isOutput = pin.def_dir == kDirOut || pin.def_dir == kUnset;
        start.pullEnabled = pin.pull == 1;
        start.level = pin.out_high == 1 ? "GPIO_DATA_OUT1" : "GPIO_DATA_OUT0";
        printPinStart(out, "GPIO", i, start);
        out.print("\n");
    });
    return true;
}

bool DrvData::GenGPIOHFile(Output& out, const FigData& fig) const {
    printGpioModes(out, m_gpio_vec);
    printGpioPulls(out, m_gpio_vec, fig);
    printGpioData(out, m_gpio_vec);
    printGpoPins(out, m_gpo_vec);
    if (m_GPIO_Extend_Config)
        printExtenderPins(out, *this);
    if (out.isEditor())
        out.print("\n\n");
    if (kHasAnalogDie.matches(m_chip_str) &&
        !(printResistorPins(out, *this, fig) && printAnalogDiePins(out, *this, fig)))
        return false;
    out.print("\n\n");
    out.messages().note("GenCode gpio_drv.h OK \n");
    return true;
}

}  // namespace vorpin
