// The GPIO pins for a device-tree kernel: cust_gpio.dtsi, cust_gpio_usage_mapping.dtsi, and the
// pin-function and pin-control headers.

#include <unordered_set>

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "core/output/GpioRules.h"

namespace vorpin {
namespace {

// How many of a row's entries are modes. A MODEGPIO or NONGPIO row has only mode 0.
int modeCountOf(const MyCStringArray& row) {
    return std::min(row.isOrdinary() ? gModeNum : 1, countOf(row.str_arr));
}

// A mode's name as part of a macro's: SPI1_CS[1] gives SPI1_CS_1.
std::string macroSpelling(std::string name) {
    if (const size_t open = name.find('['); open != std::string::npos) {
        name[open] = '_';
        if (const size_t close = name.rfind(']'); close != std::string::npos)
            name.erase(close, 1);
    }
    return name;
}

// The mode that a pin's node names, which for "NC" is mode 0; nothing when the row lacks it.
std::optional<int> nodeMode(const GPIO_Data& pin, const MyCStringArray& row) {
    if (modeCountOf(row) <= 0)
        return std::nullopt;
    if (!row.isOrdinary())
        return 0;
    if (pin.def_mode < 0 || pin.def_mode % gModeNum >= modeCountOf(row))
        return std::nullopt;
    return pin.def_mode % gModeNum;
}

void printPinNode(Output& out, const DrvData& board, int number, const std::string& function) {
    const GPIO_Data& pin = board.m_gpio_vec[number];
    const bool isPulled = pullForcedByMode(board, number, kHasExtraMode).value_or(pin.pull != 0);
    out.print("\tgpio%d: gpio@%d {\n", number, number);
    out.print("\t\tpins_cmd_dat {\n");
    out.print("\t\t\tpins = <PINMUX_GPIO%d__FUNC_%s>;\n", number, function.c_str());
    out.print("\t\t\tslew-rate = <%d>;\n", pin.def_dir == kDirOut);
    out.print("\t\t\t%s\n", isPulled ? "" : "bias-disable;");
    out.print("\t\t\tbias-pull-down = <%s>;\n", pin.pull_sel_high == 1 ? "11" : "00");
    out.print("\t\t\toutput-%s;\n", pin.out_high == 1 ? "high" : "low");
    out.print("\t\t\tinput-schmitt-enable = <%d>;\n", pin.nSMTGroup == 1);
    out.print("\t\t};\n\t};\n\n");
}

void printStateNames(Output& out, int pinCount) {
    constexpr size_t kFirstColumn = 30;
    constexpr size_t kLastColumn = 100;
    out.print("\tpinctrl-names = \"default\"%s", pinCount > 0 ? "," : ";\n");
    size_t column = kFirstColumn;
    for (int i = 0; i < pinCount - 1; ++i) {
        const std::string name = formatText("\"gpio%d\",", i);
        out.write(name);
        column += name.size();
        if (column > kLastColumn) {
            out.print("\n");
            column = 0;
        }
    }
    if (pinCount > 0)
        out.print("\"gpio%d\";\n", pinCount - 1);
}

void printStates(Output& out, int pinCount) {
    out.print("&gpio {\n");
    printStateNames(out, pinCount);
    out.print("\tpinctrl-0 = <&gpio_pins_default>;\n");
    for (int i = 0; i < pinCount; ++i)
        out.print("\tpinctrl-%d = <&gpio%d>;\n", i + 1, i);
    out.print("\n\tstatus = \"okay\";\n\n};\n");
}

void printPinDescriptor(Output& out, int number, const MyCStringArray& row,
                        const std::string& chip) {
    out.print("\tCVN_PIN(\n");
    out.print("\t\tPINCTRL_PIN(%d, \"GPIO%d\"),\n", number, number);
    out.print("\t\tNULL, \"%s\",\n", chip.c_str());
    out.print("\t\tCVN_EINT_FUNCTION(NO_EINT_SUPPORT, NO_EINT_SUPPORT)");
    for (int mode = 0; mode < modeCountOf(row); ++mode) {
        if (const std::string name = modeText(row, mode); !name.empty())
            out.print(",\n\t\tCVN_FUNCTION(%d, \"%s\")", mode, name.c_str());
    }
    out.print("\n\t),\n");
}

}  // namespace

bool DrvData::GenGPIO_DTSIFile(Output& out, const FigData& fig) const {
    if (!checkPinRows(out, *this, fig))
        return false;
    out.print("/*************************\n * GPIO DTSI File\n*************************/\n\n");
    out.print("&pio {\n\n");
    out.print("\tgpio_pins_default: gpiodef{\n\t};\n\n");
    for (int i = 0; i < countOf(m_gpio_vec); ++i) {
        const auto mode = nodeMode(m_gpio_vec[i], fig.m_gpio[i]);
        if (!mode)
            return failInFig(out, fig,
                             formatText("row GPIO%d has no mode %d, the board's default mode", i,
                                        m_gpio_vec[i].def_mode));
        printPinNode(out, *this, i, macroSpelling(modeText(fig.m_gpio[i], *mode)));
    }
    out.print("};\n\n");
    printStates(out, countOf(m_gpio_vec));
    return true;
}

bool DrvData::GenGpioUsageMappingDtsiFile(Output& out, const FigData& fig) const {
    const std::unordered_set<std::string_view> mapped(fig.m_gpio_usage_mapping.begin(),
                                                      fig.m_gpio_usage_mapping.end());
    out.print("/********************\n * GPIO USAGE MAPPING DTSI File\n****************/\n\n");
    out.print("&gpio_usage_mapping {\n");
    for (int i = 0; i < countOf(m_gpio_vec); ++i) {
        for (const char* variable : variableNames(m_gpio_vec[i])) {
            if (mapped.contains(variable))
                out.print("\t%s = <%d>;\n", variable, i);
        }
    }
    out.print("};\n");
    return true;
}

bool DrvData::GenGPIO_PINFUNCHFile_Vexa(Output& out, const FigData& fig) const {
    if (!checkPinRows(out, *this, fig))
        return false;
    out.print("/*************************\n * GPIO PINFUNC File\n*************************/\n\n");
    out.print("#ifndef __DTS_%s_PINFUNC_H\n", m_chip_str.c_str());
    out.print("#define __DTS_%s_PINFUNC_H\n\n", m_chip_str.c_str());
    out.print("#include \"kx5Gxx.h\"\n\n");
    for (int i = 0; i < countOf(m_gpio_vec); ++i) {
        for (int mode = 0; mode < modeCountOf(fig.m_gpio[i]); ++mode) {
            if (const std::string name = macroSpelling(modeText(fig.m_gpio[i], mode));
                !name.empty())
                out.print("#define PINMUX_GPIO%d__FUNC_%s (CVN_PIN_NO(%d) | %d)\n", i, name.c_str(),
                          i, mode);
        }
        out.print("\n");
    }
    out.print("#endif /* __DTS_%s_PINFUNC_H */", m_chip_str.c_str());
    return true;
}

bool DrvData::GenGPIO_PINCTRLCVNHFile_Vexa(Output& out, const FigData& fig) const {
    if (!checkPinRows(out, *this, fig))
        return false;
    const std::string upper = toUpper(m_chip_str);
    const std::string lower = toLower(m_chip_str);
    out.print(
        "/*************************\n * GPIO PINCTRLCVN File\n*************************/\n\n");
    out.print("#ifndef __PINCTRL_CVN_%s_H\n", upper.c_str());
    out.print("#define __PINCTRL_CVN_%s_H\n\n", upper.c_str());
    out.print("#include <linux/pinctrl/pinctrl.h>\n");
    out.print("#include <pinctrl-cvn-common.h>\n\n");
    out.print("static const struct cvn_desc_pin cvn_pins_%s[] = {\n", lower.c_str());
    for (int i = 0; i < countOf(m_gpio_vec); ++i)
        printPinDescriptor(out, i, fig.m_gpio[i], lower);
    out.print("};\n\n");
    out.print("#endif /* __PINCTRL_CVN_%s_H */\n", upper.c_str());
    return true;
}

}  // namespace vorpin
