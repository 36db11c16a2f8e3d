/*
 * Prints device-tree fragments from the board's and the chip's data. The public functions take
 * their values from helpers shared with other outputs and add the layout, node by node, to the
 * Output they are given. Where the data can be refused, it is collected or checked before the
 * first line is printed, except in GenEintDtsiFile, which prints as it goes. No state is kept
 * between calls, so their order does not matter.
 */
#include "editor/app/OlderLayouts.h"

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "core/output/AdcOutputs.h"
#include "core/output/ClockBufferOutputs.h"
#include "core/output/EintOutputs.h"
#include "core/output/Entries.h"
#include "core/output/I2cOutputs.h"
#include "core/output/KeypadOutputs.h"
#include "core/output/PmicOutputs.h"

namespace vorpin::older {
namespace {

constexpr int kMaxClockBuffers = 2 * kRfBufferCount;
// How much of the PMIC's id goes into labels and the compatible string; a shorter id is used
// whole.
constexpr size_t kPartNameLength = 6;

// The code of a buffer's driving current, which this layout knows by its number without the unit.
// A buffer that has no status has the code 0.
int drivingCurrentCode(const DrvData& board, int bufferCount, int position) {
    // The count is tested first, so that a position past the last buffer is not looked up. With 6
    // buffers and a first position of 4, the last two codes stand for positions 6 and 7 and are 0.
    if (position >= bufferCount || board.m_clk_buf_status_vec[position] == kBlank)
        return 0;
    for (int code = 0; code < countOf(kDrivingCurrents); ++code) {
        const std::string_view current = kDrivingCurrents[code];
        // An entry "2MA" is searched for as "2", and one without "MA" as a whole. The first entry
        // found wins, so the order of kDrivingCurrents decides both the code's value and which of
        // two matching entries is taken.
        if (contains(board.m_clk_buf_value_vec[position], current.substr(0, current.find("MA"))))
            return code;
    }
    return 0;
}

// Prints four codes however many buffers there are. The zero-based position of the node's first
// buffer is passed as first.
void writeDrivingCurrents(const DrvData& board, Output& out, int bufferCount, int first) {
    const auto code = [&](int i) { return drivingCurrentCode(board, bufferCount, first + i); };
    out.print("\tcorvane,clkbuf-driving-current=<%d %d %d %d>;\n", code(0), code(1), code(2),
              code(3));
}

// Leaves the node open: the caller adds the other properties and the closing brace.
void openClockBufferNode(Output& out, const char* name) {
    out.print("&%s_ctrl {\n\tcompatible = \"corvane, %s\";\n", name, name);
}

void writeRegulators(const DrvData& board, Output& out, const std::string& part) {
    out.print("\t\tregulators {\n");
    for (const CLDO_save_data& ldo : board.m_pmic_ldo_data) {
        const std::string label = toLower(ldo.m_ldo_name);
        // The label keeps its underscores and the node's name loses them: VCAM_IO on part abc123
        // gives "abc123_vcam_io_reg: ldo_vcamio".
        const std::string name = withoutUnderscores(label);
        out.print("\t\t\t%s_%s_reg: ldo_%s {\n", part.c_str(), label.c_str(), name.c_str());
        writeRegulatorProperties(out, "\t\t\t\t", name, ldo);
        out.print("\t\t\t};\n");
    }
    out.print("\t\t};\n");
}

void writeSupplies(const DrvData& board, Output& out) {
    out.print("\n\t\tregulators_supply {\n");
    out.print("\t\t\tcompatible = \"corvane,regulator_supply\";\n");
    // Two passes over the same regulators put all the supply references before the first name
    // line. A regulator without a used application adds nothing in either.
    for (const CLDO_save_data& ldo : board.m_pmic_ldo_data) {
        for (const std::string& application : usedApplications(ldo.m_vecPMICApp)) {
            out.print("\t\t\t%s-supply = <&kx_pmic_%s_ldo_reg>;\n", application.c_str(),
                      toLower(ldo.m_ldo_name).c_str());
        }
    }
    for (const CLDO_save_data& ldo : board.m_pmic_ldo_data) {
        for (const std::string& application : usedApplications(ldo.m_vecPMICApp)) {
            out.print("\t\t\t%s = \"%s\";\n", application.c_str(),
                      withoutUnderscores(toUpper(ldo.m_ldo_name)).c_str());
        }
    }
    out.print("\t\t};\n");
}

}  // namespace

bool GenEintDtsiFile(const DrvData& board, Output& out, const FigData& fig) {
    out.print(kEintDtsiHeading);
    out.print("&eintc {\n");
    // Nodes are printed as writeEintNodes hands them over, with the heading already out, so a
    // false result can come after text. The closing line is printed in both cases.
    const bool written = writeEintNodes(board, out, fig, [&](const EintNode& node) {
        out.print("\t%s@%d {\n", node.name.c_str(), node.line);
        out.print("\t\tcompatible = \"corvane, %s-eint\";\n", node.name.c_str());
        out.print("\t\tinterrupt-parent = <&eintc>;\n");
        // The node's address is the interrupt line, but this property and the next begin with the
        // GPIO number.
        out.print("\t\tinterrupts = <%d %d>;\n", node.gpio, node.trigger);
        out.print("\t\tdebounce = <%d %ld>;\n", node.gpio, node.debounceMicroseconds);
        out.print("\t};\n\n");
    });
    out.print("};\n");
    return written;
}

bool GenMdEintDtsiFile(const DrvData& board, Output& out, const FigData& fig) {
    // Collected before the heading, so that a failure leaves no part of the fragment behind.
    const auto nodes = modemEintNodes(board, out, fig);
    if (!nodes)
        return false;
    out.print(kModemEintDtsiHeading);
    out.print("&eintc {\n");
    for (const ModemEintNode& node : *nodes) {
        out.print("\t%s@%d {\n", node.name.c_str(), node.position);
        out.print("\t\tcompatible = \"corvane, %s-eint\";\n", node.name.c_str());
        writeModemEintProperties(out, node);
        out.print("\t};\n\n");
    }
    out.print("};\n");
    return true;
}

bool GenI2cDtsiFile(const DrvData& board, Output& out, const FigData& fig) {
    out.print(kI2cDtsiHeading);
    // Every channel of the chip gets a node; one without addressed devices comes out empty.
    for (int channel = 0; channel < fig.m_i2c_channel_num; ++channel) {
        out.print("&i2c%d {\n", channel);
        for (const I2C_DATA& device : addressedDevices(board, channel)) {
            openI2cNode(out, device.name, device.address);
            out.print("\t};\n\n");
        }
        out.print("};\n\n");
    }
    return true;
}

bool GenAdcDtsiFile(const DrvData& board, Output& out, const FigData& fig) {
    const auto inputs = adcInputs(board, out, fig);
    if (!inputs)
        return false;
    out.print(kAdcDtsiHeading);
    out.print("&auxadc {\n\tAUXADC@ {\n\t\tcompatible = \"corvane, AUXADC_CH\";\n");
    for (const AdcInput& input : *inputs)
        out.print("\t\t%s = <%d>;\n", input.name.c_str(), input.channel);
    out.print("\t};\n};\n");
    return true;
}

bool GenClkBufDtsiFile(const DrvData& board, Output& out, const FigData& fig) {
    const int count = fig.m_clk_buf_num;
    const bool hasPmicBuffers = kHasDrivingCurrent.matches(board.m_chip_str);
    if (count > kMaxClockBuffers) {
        return failInFig(
            out, fig,
            formatText("CLK_BUF_COUNT is %d, but the device tree has room for %d buffers", count,
                       kMaxClockBuffers));
    }
    if (!checkClockBuffers(board, out, count, hasPmicBuffers))
        return false;
    openClockBufferNode(out, "rf_clock_buffer");
    int code = kUnset;  // An unknown status repeats the code before it.
    for (int buffer = 1; buffer <= count; ++buffer) {
        // A blank status prints no line but keeps its number: if the second of three buffers is
        // blank, buffer1 and buffer3 remain.
        if (const std::string& status = board.m_clk_buf_status_vec[buffer - 1]; status != kBlank) {
            code = indexOf(kClockBufferStatuses, status).value_or(code);
            const bool onPmic = hasPmicBuffers && buffer > kRfBufferCount;
            // Numbering starts again in the PMIC node: buffer kRfBufferCount + 1 is printed as
            // buffer1.
            out.print("\tbuffer%d = <%d>;\n", onPmic ? buffer - kRfBufferCount : buffer, code);
        }
        // Outside the status test, so that the nodes change over even when the last RF buffer is
        // blank.
        if (hasPmicBuffers && buffer == kRfBufferCount) {
            writeDrivingCurrents(board, out, count, 0);
            out.print("};\n");
            openClockBufferNode(out, "pmic_clock_buffer");
        }
    }
    if (hasPmicBuffers)
        writeDrivingCurrents(board, out, count, kRfBufferCount);
    out.print("};\n");
    return true;
}

bool GenKpdDtsiFile(const DrvData& board, Output& out, const FigData& fig) {
    const auto codes = keypadCodes(board, out, fig);
    if (!codes)
        return false;
    out.print(kKeypadDtsiHeading);
    out.print("&keypad {\t\n\tKPD@ {\n\t\tcompatible = \"corvane, kpd\";\n");
    writeKeypadSettings(board, out, *codes, "\t\t");
    out.print("\t\t/*HW Keycode [0~71] -> Linux Keycode*/\n");
    out.print("\t\tkpd-hw-init-map = <");
    // A space follows the last code too: codes 1 and 2 give "<1 2 >".
    for (const int code : codes->keyMap)
        out.print("%d ", code);
    out.print(">;\n");
    writeDownloadSettings(board, out, *codes, "\t\t");
    out.print(
        "\t\t/*****************************************************************/\n"
        "\t\t/*******************Uboot Customation***************************/\n"
        "\t\t/*****************************************************************/\n");
    for (const KeypadCodes::BootKey& key : codes->bootKeys) {
        out.print(key.isRecovery ? "\t\tkpd-hw-recovery-key = <%d>;\n"
                                 : "\t\tkpd-hw-factory-key  = <%d>;\n",
                  key.hardwareCode);
    }
    out.print("\t};\n};\n");
    return true;
}

// The chip's data is not needed here; the parameter keeps the signature that the fragment
// generators share.
bool GenPMIC_DTSIFile_Vexa(const DrvData& board, Output& out, const FigData&) {
    const std::string part = toLower(board.m_pmic_id).substr(0, kPartNameLength);
    out.print(kPmicDtsiHeading);
    out.print("/ {\n\tpmic_regulator {\n");
    out.print("\t\tcompatible = \"corvane,%s\";\n", part.c_str());
    out.print("\t\t/*reg = <0x01>*/\n");
    writeRegulators(board, out, part);
    writeSupplies(board, out);
    out.print("\t};\n};\n");
    return true;
}

}  // namespace vorpin::older
