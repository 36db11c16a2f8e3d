// gpio_usage_tool.h and gpio_var.c: the pin and the modes of each variable name on a smart phone
// and on a feature phone.

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "core/output/GpioRules.h"
#include "core/output/PinModes.h"

namespace vorpin {
namespace {

// The platform's GPIO block file and its mode keys.
struct Block {
    Block(const ChipFile& blockFile, std::string_view dropped)
        : file(blockFile), keys(readModeKeys(blockFile, dropped)) {}

    const ChipFile& file;
    std::vector<ModeKey> keys;
};

struct Pin {
    bool isGpo;
    int number;
    const GPIO_Data& data;
    const Strings& modes;
};

using PrintPin = void(Output&, const Block&, const Pin&);

// Prints the GPIO pins that have a name, then such GPO pins with their first `gpoModeCount` modes.
bool printPins(Output& out, const DrvData& board, const FigData& fig, const Block& block,
               int gpoModeCount, PrintPin printPin) {
    const auto printTable = [&](const PinTable& table, const std::vector<GPIO_Data>& pins,
                                bool isGpo) {
        const auto rows = readModeNames(out, board, fig, table, countOf(pins));
        for (int i = 0; rows && i < countOf(*rows); ++i) {
            if (pins[i].hasName())
                printPin(out, block, {isGpo, i, pins[i], (*rows)[i]});
        }
        return rows.has_value();
    };
    return printTable({"GPIO", gModeNum, gModeNum + 1}, board.m_gpio_vec, false) &&
           printTable({"GPO", gpoModeCount, kGpoModeCount}, board.m_gpo_vec, true);
}

// Smart phones ------------------------------------------------------------------------------------

void printSmartPhonePin(Output& out, const Block& block, const Pin& pin) {
    const auto keyed = keyedModes(block.keys, pin.modes);
    const std::string* clock = lastModeWith(pin.modes, kClockMode);
    for (const char* variable : variableNames(pin.data)) {
        out.print(pin.isGpo ? "#define %s         HW_GPIO%d\n" : "#define %s          HW_GPIO%d\n",
                  variable, pin.number);
        if (block.keys.empty())
            continue;
        for (const NamedMode& mode : keyed)
            out.print("#define %s%s   GPIO_MODE_0%d\n", variable, mode.name.c_str(), mode.mode);
        if (clock) {
            out.print("#define %s_CLK     GPIO_CLK_OUT%s\n", variable,
                      cut(*clock, kClockMode.size()).c_str());
            out.print("#define %s_FREQ    %s\n", variable,
                      clockSource(block.file, variable).c_str());
        }
        out.print("\n");
    }
}

// Feature phones ----------------------------------------------------------------------------------

// Which clock output and low-power enable the pin can be.
void printSignals(Output& out, const Block& block, const Pin& pin, const char* variable) {
    if (const std::string* name = lastModeWith(pin.modes, kClockMode)) {
        out.print("const char %s_CLK = GPIO_CLK%s;\n", variable,
                  cut(*name, kClockMode.size()).c_str());
        out.print("const char %s_FREQ = %s;\n", variable,
                  clockSource(block.file, variable, "BSK_none_clk").c_str());
    }
    if (const std::string* name = pin.isGpo ? nullptr : lastModeWith(pin.modes, kLowPowerMode))
        out.print("const char %s_LPCE = %s;\n", variable,
                  cut(*name, kLowPowerMode.size(), 1).c_str());
}

void printOtherModes(Output& out, const char* variable, const std::vector<NamedMode>& modes) {
    for (const NamedMode& mode : modes)
        out.print("const char %s_M_%s = GPIO_CMD_SET_MODE_%d;\n", variable, mode.name.c_str(),
                  mode.mode);
    out.print("\n");
}

void printKeypadVariable(Output& out, const Pin& pin, const char* variable) {
    out.print("const char %s_M_DEFAULT = GPIO_CMD_SET_MODE_%d;\n", variable, pin.data.def_mode);
    out.print("const char %s = GPIO_PORT_%d;\n", variable, pin.number);
    printOtherModes(out, variable, otherModes(pin.data, pin.modes, {}));
}

void printFeaturePhonePin(Output& out, const Block& block, const Pin& pin) {
    const auto keyed = keyedModes(block.keys, pin.modes);
    const auto others = otherModes(pin.data, pin.modes, keyed);
    for (const char* variable : variableNames(pin.data)) {
        if (!pin.isGpo && contains(variable, "gpio_keypad_")) {
            printKeypadVariable(out, pin, variable);
            continue;
        }
        out.print(pin.isGpo ? "const char %s = GPO_PORT_%d;\n" : "const char %s = GPIO_PORT_%d;\n",
                  variable, pin.number);
        if (block.keys.empty())
            continue;
        for (const NamedMode& mode : keyed)
            out.print("const char %s%s = GPIO_CMD_SET_MODE_%d;\n", variable, mode.name.c_str(),
                      mode.mode);
        printSignals(out, block, pin, variable);
        out.print("\n");
        if (!pin.isGpo)
            printOtherModes(out, variable, others);
    }
}

void printUnusedVariables(Output& out, const DrvData& board, const FigData& fig,
                          const Block& block) {
    NameSet carried = namesCarriedBy(board.m_gpio_vec, board.m_gpo_vec);
    if (kHasAnalogDie.matches(board.m_chip_str))
        carried.merge(namesCarriedBy(board.m_ADieGpio_vec));
    for (const MarkedName& marked :
         markedNames(fig.m_gpio_name1_var, fig.m_gpio_name1_default, carried)) {
        out.print("const char %s = 0xff;\n", marked.name.c_str());
        if (marked.mark != kAtName)
            continue;
        for (const ModeKey& key : block.keys)
            out.print("const char %s%s = 0xff;\n", marked.name.c_str(), key.suffix.c_str());
    }
}

// A name marked "*" is offered as a first name only, so only first names count here.
void printUnusedDefaultModes(Output& out, const DrvData& board, const FigData& fig) {
    NameSet firstNames;
    for (const auto* pins : {&board.m_gpio_vec, &board.m_gpo_vec}) {
        for (const GPIO_Data& pin : *pins)
            firstNames.insert(pin.name1);
    }
    for (const MarkedName& marked :
         markedNames(fig.m_gpio_name1_var, fig.m_gpio_name1_default, firstNames)) {
        if (marked.mark == kStarName)
            out.print("const char %s_M_DEFAULT = 0xff;\n", marked.name.c_str());
    }
}

bool printAnalogDieVariables(Output& out, const DrvData& board, const FigData& fig) {
    const auto numbers = analogDieNumbers(out, board, fig);
    if (!numbers)
        return false;
    out.print("//for KX4J16 ADie setting;\n");
    for (size_t i = 0; i < numbers->size(); ++i) {
        for (const char* variable : variableNames(board.m_ADieGpio_vec[i]))
            out.print("const char %s = GPIO_PORT_%s;\n", variable, (*numbers)[i].c_str());
    }
    return true;
}

}  // namespace

bool DrvData::GenGPIOCFile_SP(Output& out, const FigData& fig) const {
    const Block block(out.files().open("GPIO_SP.cmp"), " ");
    if (!printPins(out, *this, fig, block, std::min(kGpoModeCount, gModeNum), printSmartPhonePin))
        return false;
    printDefaultNamesHeading(out);
    const NameSet carried = namesCarriedBy(m_gpio_vec, m_gpo_vec);
    for (const MarkedName& marked :
         markedNames(fig.m_gpio_name1_var, fig.m_gpio_name1_default, carried))
        out.print("#define %s  0xff\n", marked.name.c_str());
    out.print("\n\n");
    out.messages().note("GenCode gpio_usage_tool.h OK in SmartPhone\n");
    return true;
}

bool DrvData::GenGPIOCFile(Output& out, const FigData& fig) const {
    const Block block(out.files().open("GPIO.cmp"), " \t");
    if (!printPins(out, *this, fig, block, kGpoModeCount, printFeaturePhonePin))
        return false;
    printDefaultNamesHeading(out);
    printUnusedVariables(out, *this, fig, block);
    printUnusedDefaultModes(out, *this, fig);
    out.print("\n\n");
    return !kHasAnalogDie.matches(m_chip_str) || printAnalogDieVariables(out, *this, fig);
}

}  // namespace vorpin
