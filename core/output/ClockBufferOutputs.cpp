#include "core/output/ClockBufferOutputs.h"

#include <span>

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "core/output/Output.h"

namespace vorpin {
namespace {

void declareEnumerations(Output& out) {
    out.print(
        "typedef enum{\n"
        "\tCLOCK_BUFFER_DISABLE,\n"
        "\tCLOCK_BUFFER_SW_CONTROL,\n"
        "\tCLOCK_BUFFER_HW_CONTROL\n"
        "}CVN_CLK_BUF_STATUS;\n\n"
        "typedef enum{\n"
        "\tCLK_BUF_DRIVING_CURR_0_4MA,\n"
        "\tCLK_BUF_DRIVING_CURR_0_9MA,\n"
        "\tCLK_BUF_DRIVING_CURR_1_4MA,\n"
        "\tCLK_BUF_DRIVING_CURR_1_9MA\n"
        "}CVN_CLK_BUF_DRIVING_CURR;\n\n");
}

void defineDrivingCurrent(Output& out, int buffer, std::string current) {
    std::replace(current.begin(), current.end(), '.', '_');
    out.print("#define %s_CLK_BUF%d_DRIVING_CURR    CLK_BUF_DRIVING_CURR_%s\n",
              buffer > kRfBufferCount ? "PMIC" : "RF", buffer, current.c_str());
}

// Prints the controllers' nodes, which all have `quantity` buffers.
struct ControllerWriter {
    const DrvData& board;
    Output& out;
    int quantity;
    bool withCurrents;
    int code = kUnset;  // An unknown text repeats the code before it, from list to list.

    void writeNode(const char* label, int firstBuffer) {
        out.print("&%s {\n", label);
        out.print("\tcorvane,clkbuf-quantity = <%d>;\n", quantity);
        writeList("config", board.m_clk_buf_status_vec, firstBuffer, kClockBufferStatuses);
        if (withCurrents)
            writeList("driving-current", board.m_clk_buf_value_vec, firstBuffer, kDrivingCurrents);
        out.print("\tstatus = \"okay\";\n};\n");
    }

    void writeList(const char* property, const Strings& texts, int firstBuffer,
                   std::span<const std::string_view> choices) {
        out.print("\tcorvane,clkbuf-%s = <", property);
        for (int i = 0; i < quantity; ++i) {
            const std::string& text = texts[firstBuffer + i];
            if (text == kBlank)
                continue;
            code = indexOf(choices, text).value_or(code);
            out.print(i == quantity - 1 ? "%d" : "%d ", code);
        }
        out.print(">;\n");
    }
};

}  // namespace

bool checkClockBuffers(const DrvData& board, Output& out, int count, bool withCurrents) {
    const auto covers = [&](const Strings& list, const char* setting) {
        return countOf(list) >= count ||
               out.messages().fail(formatText("the workspace has no %s for clock buffer %d",
                                              setting, countOf(list) + 1));
    };
    return covers(board.m_clk_buf_status_vec, "status") &&
           (!withCurrents || covers(board.m_clk_buf_value_vec, "driving current"));
}

bool DrvData::GenClkBufHFile(Output& out, const FigData& fig) const {
    if (m_clk_buf_status_vec.empty())
        return true;
    const int count = out.isEditor() ? fig.m_clk_buf_num : countOf(m_clk_buf_status_vec);
    const bool hasPmicBuffers = kHasDrivingCurrent.matches(m_chip_str);
    const bool withCurrents = hasPmicBuffers && (out.isEditor() || !m_clk_buf_value_vec.empty());
    if (!checkClockBuffers(*this, out, count, withCurrents))
        return false;
    declareEnumerations(out);
    for (int buffer = 1; buffer <= count; ++buffer) {
        if (const std::string& status = m_clk_buf_status_vec[buffer - 1]; status != kBlank) {
            out.print("#define CLK_BUF%d_STATUS%s\tCLOCK_BUFFER_%s\n", buffer,
                      hasPmicBuffers && buffer > kRfBufferCount ? "_PMIC" : "", status.c_str());
        }
        if (withCurrents && m_clk_buf_value_vec[buffer - 1] != kBlank)
            defineDrivingCurrent(out, buffer, m_clk_buf_value_vec[buffer - 1]);
    }
    out.print("\n\n");
    return true;
}

bool DrvData::GenClkBufDtsiFile(Output& out, const FigData&) const {
    const bool hasPmicBuffers = kHasDrivingCurrent.matches(m_chip_str);
    const bool withCurrents = hasPmicBuffers && !m_clk_buf_value_vec.empty();
    const int quantity = countOf(m_clk_buf_status_vec) / (hasPmicBuffers ? 2 : 1);
    if (quantity == 0)
        return true;
    if (hasPmicBuffers && !checkClockBuffers(*this, out, kRfBufferCount + quantity, withCurrents))
        return false;
    out.print(
        "/**********************************************\n *CLK_BUF DTSI File\n"
        "********************************************/\n\n");
    ControllerWriter writer{*this, out, quantity, withCurrents};
    writer.writeNode("rf_clock_buffer_ctrl", 0);
    if (hasPmicBuffers) {
        out.print("\n");
        writer.writeNode("pmic_clock_buffer_ctrl", kRfBufferCount);
    }
    return true;
}

}  // namespace vorpin
