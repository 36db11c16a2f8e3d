// cust_gpio_suspend.h and cust_power.h: the pins' sleep states and the power domains' supplies.

#include "core/model/Lists.h"
#include "core/model/SleepStates.h"
#include "core/output/GpioRules.h"

namespace vorpin {
namespace {

constexpr char kSleepStateDefinitions[] =
    "#define INPUT_PU\t\t\t\t\t\t\t\t0\n"
    "#define INPUT_PD\t\t\t\t\t\t\t\t1\n"
    "#define INPUT_NOPULL\t\t\t\t\t\t\t2\n"
    "#define OUTPUT_HIGH\t\t\t\t\t\t\t3\n"
    "#define OUTPUT_LOW\t\t\t\t\t\t\t\t4\n"
    "#define INPUT_DONT_CARE\t\t\t\t\t\t5\n"
    "#define OUTPUT_DONT_CARE_and_INPUT_PD\t\t\t6\n"
    "#define OUTPUT_DONT_CARE_and_INPUT_NOPULL\t\t7\n"
    "#define DONT_CARE\t\t\t\t\t\t\t\t8\n\n";

// A label with one of these is a domain of GPIO pins, whatever else it contains.
constexpr std::string_view kPinDomains[] = {"DVDD28", "LCD", "DVDDIO_NFI", "DVDD_BPI", "DVDD_EXMD"};

void printCardSupply(Output& out, const std::string& label, const std::string& supply) {
    const size_t separator = label.find('_');
    const std::string card = separator == std::string::npos ? label : cut(label, separator + 1);
    if (contains(supply, "VIO"))
        out.print("#define MSDC_POWER_%s     MSDC_%s_%s\n", card.c_str(), supply.c_str(),
                  card.c_str());
    else
        out.print("#define MSDC_POWER_%s     MSDC_%s\n", card.c_str(), supply.c_str());
}

void printSupply(Output& out, const std::string& label, const std::string& supply) {
    const bool isPinDomain = std::any_of(std::begin(kPinDomains), std::end(kPinDomains),
                                         [&](auto part) { return contains(label, part); });
    if (!isPinDomain && contains(label, "MC"))
        printCardSupply(out, label, supply);
    else if (!isPinDomain && contains(label, "AVDD33_USB_P1"))
        out.print("#define MUSB_POWER_PORT1     MUSB_%s\n", supply.c_str());
    else
        out.print("#define GPIO_%s     GPIO_%s\n", label.c_str(), supply.c_str());
}

}  // namespace

bool DrvData::GenGPIOSuspendHFile_Vexa(Output& out, const FigData& fig) const {
    printE1Error(out, *this);
    out.print(kSleepStateDefinitions);
    out.print("/*Generate suspend state for each %s pin on KX5G84*/\n\n",
              out.isEditor() ? "gpio" : "GPIO");
    for (int i = 0; i < countOf(m_gpio_vec); ++i) {
        if (const auto state = sleepStateToWrite(fig, i, m_gpio_vec[i].suspend_state))
            out.print("#define GPIO%d_SLEEP_STATE       %s\n", i, state->c_str());
    }
    return true;
}

bool DrvData::GenPOWERHFile_Vexa(Output& out, const FigData& fig) const {
    if (fig.m_power_label.empty())
        return true;
    for (int i = 0; i < std::min(fig.m_power_count, countOf(m_power_vec)); ++i) {
        if (m_power_vec[i].size() <= std::string_view(kNotConnected).size())
            continue;
        if (!hasIndex(fig.m_power_label, i))
            return failInFig(out, fig, formatText("[POWER] has no label for domain %d", i));
        printSupply(out, fig.m_power_label[i], m_power_vec[i]);
    }
    out.print("\n\n");
    return true;
}

}  // namespace vorpin
