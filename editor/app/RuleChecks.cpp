/*
 * Checks the board in g_DrvData against the chip's rules before it is saved or generated from. The
 * private helpers gather findings as text, where an empty text means that nothing is wrong, and
 * the public checks show that text and turn it into a yes or no. The purpose passed in only
 * changes the wording. None of the code here alters the board.
 */
#include "editor/app/RuleChecks.h"

#include <algorithm>

#include "core/model/ChipPins.h"
#include "core/model/Lists.h"
#include "editor/app/EditorMessages.h"
#include "editor/app/EditorState.h"

namespace vorpin {
namespace {

// The line for a group of which only some pins have the extra mode; else empty.
std::string groupFinding(PinRange group, const char* mode) {
    const std::vector<GPIO_Data>& pins = g_DrvData.m_gpio_vec;
    // Only pins that the table holds are counted: for GPIO100~103 and a table of 102 pins this is
    // min(104, 102) - 100 = 2, so two switched pins already make the group complete.
    const int present = std::min(group.last + 1, countOf(pins)) - group.first;
    const int switched = countInMode(pins, group, kExtraMode);
    if (switched == 0 || switched == present)
        return {};
    return formatText("The GPIO%d~GPIO%d should be set to %s at the same time!\n", group.first,
                      group.last, mode);
}

std::string CheckGPIOGroupESIG() {
    std::string findings;
    for (const PinRange group : kEsigGroups)
        findings += groupFinding(group, "ESIG");
    return findings;
}

std::string CheckGPIOGroupMode() {
    std::string findings;
    for (const NamedPinGroup& group : kAnalogGroups)
        findings += groupFinding(group.pins, group.name);
    return findings;
}

// A line for each pin that carries the name, when several do; else empty.
std::string repeatFinding(const std::string& name) {
    const std::pair<const char*, const std::vector<GPIO_Data>&> tables[] = {
        {"GPIO", g_DrvData.m_gpio_vec},
        {"GPO", g_DrvData.m_gpo_vec},
        {"GPIO_EXT", g_DrvData.m_gpiopmic_vec}};
    // Lines are gathered from the first use on, because only the final count tells whether the
    // name is repeated; a single use is dropped at the end.
    std::string lines;
    int uses = 0;
    for (const auto& [label, pins] : tables) {
        for (int pin = 0; pin < countOf(pins); ++pin) {
            if (pins[pin].carries(name)) {
                lines += name + formatText(" var name is used in %s%d! \n", label, pin);
                ++uses;
            }
        }
    }
    return uses > 1 ? lines + '\n' : "";
}

bool hasUemName(const std::vector<GPIO_Data>& pins) {
    return std::any_of(pins.begin(), pins.end(), [](auto& pin) { return !pin.uem.empty(); });
}

bool hasUemName(const Strings& names) {
    return std::any_of(names.begin(), names.end(), [](auto& name) { return !name.empty(); });
}

}  // namespace

bool confirmPowerSupplies(Purpose purpose) {
    std::string notes;
    // Without m_Power_Config the loop does not run, and the user is not asked.
    for (int row = 0; row < g_FigData.m_power_count && g_DrvData.m_Power_Config; ++row) {
        if (contains(textAt(g_DrvData.m_power_vec, row), "VIO18")) {
            notes += formatText("The power of %s is VIO18!          \n",
                                textAt(g_FigData.m_power_label, row).c_str());
        }
    }
    const char* question = purpose == Purpose::Generate ? "Are you sure to gencode? \n\n"
                                                        : "Are you sure to save it? \n\n";
    // With no notes the command goes on without a question; otherwise the user's answer is the
    // result.
    return notes.empty() || confirm("warning! \n\n " + notes + question);
}

bool checkPinGroups(Purpose purpose) {
    std::string findings;
    // One family of groups is checked: a chip that matched both patterns would get the ESIG check
    // alone, and one that matches neither passes.
    if (kHasEsigMode.matches(g_DrvData.m_chip_str))
        findings = CheckGPIOGroupESIG();
    else if (kHasAnalogMode.matches(g_DrvData.m_chip_str))
        findings = CheckGPIOGroupMode();
    return findings.empty() ||
           refuse(failureHeading(purpose) + findings + "Please Check GPIO setting!\n");
}

bool checkNamesAreListed(const RunContext& run, Purpose purpose) {
    const std::string findings = CheckGPIOVarName(run, g_DrvData, g_FigData, purpose);
    if (!findings.empty())
        showLoggedError(findings);
    return findings.empty();
}

bool CheckGPIOVarNameRepeat(Purpose purpose) {
    std::string findings;
    // Goes by signal, so a repeated name that two signals need is listed once for each of them.
    for (const auto& [signal, name] : g_FigData.m_signal_needtoset_map)
        findings += repeatFinding(name);
    if (!findings.empty()) {
        showLoggedError(failureHeading(purpose) + findings +
                        "var name setting is repeated,please check GPIO/GPO/GPIO_EXT setting!\n");
    }
    return findings.empty();
}

bool checkUemNames() {
    if (!isFeaturePhone())
        return true;
    // GPIO and GPO count as one table here: a single name in either is enough. The checks return
    // at the first gap, so the user is told of one page at a time.
    if (!hasUemName(g_DrvData.m_gpio_vec) && !hasUemName(g_DrvData.m_gpo_vec))
        return refuse(
            "GPIO/GPO: UEM Name is empty!\r\nPlease fill at least one UEM name in GPIO/GPO page");
    // For EINT, and for ADC below, an entry in the chip's own data serves in place of a name on
    // the board.
    if (!hasUemName(g_DrvData.m_eintuem_vec) && g_FigData.m_eint_inter_pin_str.empty())
        return refuse("EINT: UEM Name is empty!\r\nPlease fill at least one UEM name in EINT page");
    if (!hasUemName(g_DrvData.m_adcuem_vec) && g_FigData.m_adc_var_inter.empty())
        return refuse("ADC: UEM Name is empty!\r\nPlease fill at least one UEM name in ADC page");
    return true;
}

}  // namespace vorpin
