/*
 * Writes the board's ADC inputs as C constants, header defines and a device tree node. Entry i of
 * the board's names belongs to entry i of the chip's channel texts, and "NC" marks an input that
 * is left out. The C and header writers walk the pairs with forEachInput, while the device tree
 * writer first collects them through adcInputs, which fails as a whole when one connected input
 * has no channel.
 */
#include "core/output/AdcOutputs.h"

#include "core/output/Entries.h"

namespace vorpin {
namespace {

constexpr std::string_view kChannelPrefix = "ADC";

// "ADC12" gives 12. The prefix is cut off by length without being compared, and a text of three
// characters or fewer gives 0.
int channelOf(std::string_view text) {
    return leadingInt(cut(text, kChannelPrefix.size()));
}

bool hasChannelNumber(std::string_view text) {
    // The characters skipped are blanks and signs, so "ADC 5" passes and "ADCx" does not. For a
    // text shorter than the prefix the search gives npos, and the size test then refuses it.
    const size_t digit = text.find_first_not_of(" \t\r\n+-", kChannelPrefix.size());
    return text.starts_with(kChannelPrefix) && digit < text.size() && text[digit] >= '0' &&
           text[digit] <= '9';
}

// Calls `write` with each connected input's name and channel text. The C outputs pass over the
// inputs that the chip has no channel for.
template <class Write>
void forEachInput(const DrvData& board, const FigData& fig, Write write) {
    for (size_t i = 0; i < std::min(board.m_adc_vec.size(), fig.m_adc_ch_str.size()); ++i) {
        if (board.m_adc_vec[i] != kNotConnected)
            write(board.m_adc_vec[i].c_str(), fig.m_adc_ch_str[i]);
    }
}

// The chip's variable names that no board input uses. The outputs that call this still define
// them, with an error channel, so that code naming them compiles.
Strings unusedNames(const DrvData& board, const FigData& fig) {
    Strings names = fig.m_adc_var;
    std::erase_if(names, [&](const std::string& name) {
        return name == kNotConnected || hasEntry(board.m_adc_vec, name);
    });
    return names;
}

}  // namespace

std::optional<int> adcChannel(Output& out, const FigData& fig, int position) {
    if (!requireEntry(out, fig, fig.m_adc_ch_str, position, "no channel for ADC input"))
        return std::nullopt;
    return channelOf(fig.m_adc_ch_str[position]);
}

bool checkInternalAdcChannels(Output& out, const FigData& fig) {
    // Asking for the last name's position covers all the lower ones too. The empty list is let
    // through first, as its last position would be -1.
    return fig.m_adc_var_inter.empty() ||
           requireEntry(out, fig, fig.m_adc_ch_str_inter, countOf(fig.m_adc_var_inter) - 1,
                        "no channel for internal ADC input");
}

std::optional<std::vector<AdcInput>> adcInputs(const DrvData& board, Output& out,
                                               const FigData& fig) {
    std::vector<AdcInput> inputs;
    for (int i = 0; i < countOf(board.m_adc_vec); ++i) {
        if (board.m_adc_vec[i] == kNotConnected)
            continue;
        // The position in the board's list, not the count of inputs kept so far, selects the
        // channel: with "NC" at 0, the first input kept uses channel text 1.
        const auto channel = adcChannel(out, fig, i);
        if (!channel)
            return std::nullopt;
        inputs.push_back({board.m_adc_vec[i], *channel});
    }
    return inputs;
}

bool DrvData::GenADCCFile(Output& out, const FigData& fig) const {
    // Comes before any printing, and the loop over the internal names below relies on it: it
    // indexes the channel texts without a check of its own.
    if (!checkInternalAdcChannels(out, fig))
        return false;
    forEachInput(*this, fig, [&](const char* name, std::string_view text) {
        out.print("const unsigned char %s = %d;\n", name, channelOf(text));
    });
    for (const std::string& name : unusedNames(*this, fig))
        out.print("const unsigned char %s = DCL_ADC_ERR_CHANNEL_NO;\n", name.c_str());
    for (size_t i = 0; i < fig.m_adc_var_inter.size(); ++i) {
        // Internal channels are printed as the chip's text stands, not as a parsed number.
        out.print("const unsigned char %s = %s;\n", fig.m_adc_var_inter[i].c_str(),
                  fig.m_adc_ch_str_inter[i].c_str());
    }
    out.print("\n\n");
    out.messages().note("GenCode adc_var.c OK \n");
    return true;
}

bool DrvData::GenADCHFile_SP(Output& out, const FigData& fig) const {
    forEachInput(*this, fig, [&](const char* name, std::string_view text) {
        out.print("#define %s     %d\n", name, channelOf(text));
    });
    for (const std::string& name : unusedNames(*this, fig))
        out.print("#define %s     ADC_ERR_CHANNEL_NO\n", name.c_str());
    out.print("\n\n");
    out.messages().note("GenCode auxadc_custom_def_tool.h \n");
    return true;
}

// Unlike the other two C outputs, this one leaves out the names that the board does not use.
bool DrvData::GenADCHFile_Vexa(Output& out, const FigData& fig) const {
    int channel = 0;  // On the command line, a text without a number repeats the one before.
    forEachInput(*this, fig, [&](const char* name, std::string_view text) {
        if (out.isEditor() || hasChannelNumber(text))
            channel = channelOf(text);
        out.print("#define AUXADC_%s_CHANNEL     %d\n", name, channel);
    });
    out.print("\n\n");
    out.messages().note("GenCode cust_adc.h !\n\n");
    return true;
}

bool DrvData::GenAdcDtsiFile(Output& out, const FigData& fig) const {
    // All channels are resolved before the first print, so a missing one leaves no half-written
    // node.
    const auto inputs = adcInputs(*this, out, fig);
    if (!inputs)
        return false;
    out.print(kAdcDtsiHeading);
    out.print("&auxadc {\n\tadc_channel@ {\n\t\tcompatible = \"corvane,adc_channel\";\n");
    for (const AdcInput& input : *inputs) {
        const std::string name = toLower(input.name);
        // The comparison is with the lowered name, so "TEMPERATURE" also becomes "temperature0";
        // other names get no digit.
        out.print(name == "temperature" ? "\t\tcorvane,%s0 = <%d>;\n" : "\t\tcorvane,%s = <%d>;\n",
                  name.c_str(), input.channel);
    }
    out.print("\t\tstatus = \"okay\";\n\t};\n};\n");
    return true;
}

}  // namespace vorpin
