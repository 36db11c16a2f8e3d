// The feature phone's tables of net names, which its engineering menu shows.

#include "core/output/AdcOutputs.h"
#include "core/output/EintOutputs.h"
#include "core/output/Entries.h"

namespace vorpin {
namespace {

// A net's name, and the fields before the name in its row of the map.
struct Net {
    std::string name;
    std::string fields;
};

using Nets = std::vector<Net>;

Net numberedNet(const std::string& name, int number) {
    return {name, formatText("GPIO_VALID, %d", number)};
}

void addPins(Nets& nets, const std::vector<GPIO_Data>& pins, const char* kind) {
    for (int pin = 0; pin < countOf(pins); ++pin) {
        if (!pins[pin].uem.empty())
            nets.push_back({pins[pin].uem, formatText("%s_VALID, %s_PORT_%d", kind, kind, pin)});
    }
}

using NumberAt = std::optional<int> (*)(Output&, const FigData&, int position);

bool addNamed(Nets& nets, Output& out, const FigData& fig, const Strings& names,
              NumberAt numberAt) {
    for (int i = 0; i < countOf(names); ++i) {
        if (names[i].empty())
            continue;
        const auto number = numberAt(out, fig, i);
        if (!number)
            return false;
        nets.push_back(numberedNet(names[i], *number));
    }
    return true;
}

bool failEmpty(Output& out, const char* page, const char* ending = "") {
    out.messages().report(
        formatText("%s: UEM Name is empty!%sPlease fill at least one UEM name in %s page%s", page,
                   out.isEditor() ? "\r\n" : "\n", page, ending));
    return out.messages().fail(formatText("the workspace has no UEM name on its %s page", page));
}

// The editor is content with the chip's own nets; the command line wants one of the board's.
bool isRefused(const Output& out, const Nets& boardNets, const Strings& internalNets) {
    return boardNets.empty() && (!out.isEditor() || internalNets.empty());
}

void writeTable(Output& out, const Nets& nets, const char* nameArray, const char* mapArray) {
    out.print("const unsigned char %s[][MAX_NETNAME_TEXT] = {\n", nameArray);
    for (const Net& net : nets)
        out.print("\"%s\",\n", net.name.c_str());
    out.print("};\n");
    out.print("GPIO_MAP_ENTRY %s[] = {\n", mapArray);
    for (int i = 0; i < countOf(nets); ++i)
        out.print("{%s, %s[%d], NULL},\n", nets[i].fields.c_str(), nameArray, i);
    out.print("};\n\n\n");
}

bool writePinTable(const DrvData& board, Output& out) {
    Nets nets;
    addPins(nets, board.m_gpio_vec, "GPIO");
    addPins(nets, board.m_gpo_vec, "GPO");
    if (nets.empty())
        return failEmpty(out, "GPIO/GPO");
    out.print("const kal_uint8 GPIO_LABELID_MAX = %d;\n", countOf(nets));
    out.print("kal_uint8 EmGpioIdxMenu2Tbl[%d];\n", countOf(nets));
    writeTable(out, nets, "netname", "gpio_map_tbl");
    return true;
}

bool writeEintTable(const DrvData& board, Output& out, const FigData& fig) {
    Nets nets;
    if (!addNamed(nets, out, fig, board.m_eintuem_vec, featurePhoneLine))
        return false;
    if (isRefused(out, nets, fig.m_eint_inter_pin_str))
        return failEmpty(out, "EINT");
    if (!checkInternalEintNames(out, fig))
        return false;
    for (size_t i = 0; i < fig.m_eint_inter_pin_str.size(); ++i)
        nets.push_back(
            numberedNet(fig.m_eint_inter_var[i], leadingInt(fig.m_eint_inter_pin_str[i])));
    out.print("const kal_uint8 EINT_LABELID_MAX = %d;\n", countOf(nets));
    writeTable(out, nets, "eintname", "eint_map_tbl");
    return true;
}

bool writeAdcTable(const DrvData& board, Output& out, const FigData& fig) {
    Nets nets;
    if (!addNamed(nets, out, fig, board.m_adcuem_vec, adcChannel))
        return false;
    if (isRefused(out, nets, fig.m_adc_var_inter))
        return failEmpty(out, "ADC", out.isEditor() ? "" : "!\n");
    if (!checkInternalAdcChannels(out, fig))
        return false;
    for (size_t i = 0; i < fig.m_adc_var_inter.size(); ++i)
        nets.push_back(numberedNet(fig.m_adc_var_inter[i], leadingInt(fig.m_adc_ch_str_inter[i])));
    out.print("const kal_uint8 ADC_LABELID_MAX = %d;\n", countOf(nets));
    writeTable(out, nets, "adcname", "adc_map_tbl");
    return true;
}

}  // namespace

bool DrvData::GenUEMCFile(Output& out, const FigData& fig) const {
    if (!writePinTable(*this, out) || !writeEintTable(*this, out, fig) ||
        !writeAdcTable(*this, out, fig))
        return false;
    out.messages().note("GenCode uem_drv.c \n");
    return true;
}

}  // namespace vorpin
