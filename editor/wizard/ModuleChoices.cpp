#include "editor/wizard/ModuleChoices.h"

#include <algorithm>

#include "core/model/Lists.h"

namespace vorpin {
namespace {

Strings tickedTexts(const std::vector<STR_INT_PAIR>& item) {
    Strings texts;
    for (const STR_INT_PAIR& choice : item) {
        if (choice.second == 1)
            texts.push_back(choice.first);
    }
    return texts;
}

// The module's file may have changed since the board was saved, so ticks go by the choices' texts.
Drv_Mod_DATA choicesOf(const Module_data& module, Drv_Mod_DATA stored) {
    stored.info_data_vec.resize(module.info.size());
    Drv_Mod_DATA row{module.m_module_name};
    for (size_t i = 0; i < module.info.size(); ++i) {
        const Strings ticked = tickedTexts(stored.info_data_vec[i]);
        std::vector<STR_INT_PAIR>& item = row.info_data_vec.emplace_back();
        for (const std::string& text : module.info[i].info_conten_vec)
            item.push_back({.first = text, .second = hasEntry(ticked, text)});
    }
    return row;
}

void addNames(WizardData& wizard, const Type_info& type) {
    std::ranges::copy(type.m_gpio_var, std::back_inserter(wizard.m_slec_GpioName_vec));
    std::ranges::copy(type.m_eint_var, std::back_inserter(wizard.m_slec_EintName_vec));
}

// Every ticked choice of the item brings the names of each type that has it.
void collectByChoice(WizardData& wizard, const Module_data& module, int item,
                     const Strings& ticked) {
    for (const std::string& choice : ticked) {
        for (const Type_info& type : module.m_gpioeint_vec) {
            if (type.m_type_vector[item] == choice)
                addNames(wizard, type);
        }
    }
}

// The last type that has all these choices brings its names.
bool collectByType(WizardData& wizard, const Module_data& module, const Strings& chosen) {
    const auto& types = module.m_gpioeint_vec;
    const auto type = std::find_if(types.rbegin(), types.rend(), [&](const Type_info& candidate) {
        return candidate.m_type_vector == chosen;
    });
    if (type == types.rend())
        return false;
    addNames(wizard, *type);
    return true;
}

}  // namespace

Drv_Mod_DATA* findChoices(DrvData& drv, const std::string& moduleName) {
    const auto row = std::ranges::find(drv.m_ModData_vec, moduleName, &Drv_Mod_DATA::str_mod_name);
    return row == drv.m_ModData_vec.end() ? nullptr : &*row;
}

void matchChoices(DrvData& drv, const std::vector<Module_data>& modules) {
    std::vector<Drv_Mod_DATA>& rows = drv.m_ModData_vec;
    const auto isStale = [&](const Drv_Mod_DATA& row) {
        return !hasEntry(drv.m_hwMod_vec, HW_MODULE_DATA{row.str_mod_name, 1});
    };
    for (const Module_data& module : modules) {
        if (Drv_Mod_DATA* row = findChoices(drv, module.m_module_name))
            *row = choicesOf(module, *row);
        else if (const auto stale = std::ranges::find_if(rows, isStale); stale != rows.end())
            *stale = choicesOf(module, {});
        else
            rows.push_back(choicesOf(module, {}));
    }
    std::erase_if(rows, isStale);
}

void tickChoice(Drv_Mod_DATA& choices, const Module_data& module, int item, int choice,
                bool ticked) {
    if (ticked && !module.info[item].is_multiple_check) {
        for (STR_INT_PAIR& other : choices.info_data_vec[item])
            other.second = 0;
    }
    choices.info_data_vec[item][choice].second = ticked;
}

std::string collectNames(WizardData& wizard, int moduleIndex, const Drv_Mod_DATA& choices) {
    Strings chosen;
    for (const std::vector<STR_INT_PAIR>& item : choices.info_data_vec) {
        const Strings ticked = tickedTexts(item);
        if (ticked.empty())
            return "No type selected!";
        chosen.push_back(ticked.front());
    }
    wizard.int_wiz_mode_idx = moduleIndex;
    wizard.m_slec_GpioName_vec.clear();
    wizard.m_slec_EintName_vec.clear();

    const Module_data& module = wizard.m_module_data[moduleIndex];
    bool byChoice = false;
    for (int item = 0; item < countOf(module.info); ++item) {
        if (module.info[item].is_multiple_check) {
            collectByChoice(wizard, module, item, tickedTexts(choices.info_data_vec[item]));
            byChoice = true;
        }
    }
    if (byChoice || collectByType(wizard, module, chosen))
        return {};
    return "The select type has no match item in module cmp file !";
}

}  // namespace vorpin
