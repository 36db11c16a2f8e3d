#include "core/run/NameCheck.h"

#include <unordered_set>

#include "core/input/ChipFiles.h"
#include "core/model/Lists.h"

namespace vorpin {

const char* failureHeading(Purpose purpose) {
    return purpose == Purpose::Generate ? "Fail to gen code!\n" : "Fail to save workspace!\n";
}

std::string CheckGPIOVarName(const RunContext& run, const DrvData& board, const FigData& fig,
                             Purpose purpose) {
    const std::unordered_set<std::string_view> listed(fig.m_gpio_name1_var.begin(),
                                                      fig.m_gpio_name1_var.end());
    std::string unlisted;
    const auto isValid = [&](int number, const std::string& name) {
        if (name.empty() || listed.contains(name))
            return true;
        unlisted += oneLine(name) + '\n';
        return run.messages.fail(formatText("%s: GPIO_variables lacks %s, a name of GPIO%d",
                                            run.files.block("GPIO").path().c_str(), name.c_str(),
                                            number));
    };
    for (int number = 0; number < countOf(board.m_gpio_vec); ++number) {
        const GPIO_Data& pin = board.m_gpio_vec[number];
        if (!isValid(number, pin.name1) && !run.isEditor())
            run.messages.error(unlisted);
        isValid(number, pin.name2);
        isValid(number, pin.name3);
    }
    if (unlisted.empty())
        return {};
    return failureHeading(purpose) + unlisted +
           "variable name does not exist \n"
           "Please Check /kolm/corvane/custom/.../kernel/bsk/bsk/codegen.vws and GPIO setting!\n";
}

}  // namespace vorpin
