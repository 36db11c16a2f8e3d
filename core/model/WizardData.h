#pragma once

#include "core/model/Records.h"

namespace vorpin {

// Something about a module that the engineer has to choose, such as its chip or its clock.
struct INFO_STRUCT {
    std::string str_info_name;
    Strings info_conten_vec;  // The choices.
    bool is_multiple_check = false;

    bool operator==(const INFO_STRUCT&) const = default;
};

// A variant of a module, and the variable names that it needs.
struct Type_info {
    Strings m_type_vector;  // The choice that selects it, for each information item.
    Strings m_gpio_var;
    Strings m_eint_var;

    bool operator==(const Type_info&) const = default;
};

using GPIO_ProtecSetting = GPIO_PinSetting;

// A hardware module as its file describes it.
struct Module_data {
    std::string m_module_name;
    std::vector<INFO_STRUCT> info;
    std::vector<GPIO_ProtecSetting> m_gpio_pro_vec;
    std::vector<Type_info> m_gpioeint_vec;
};

// The working memory of the hardware-module wizard. None of it is stored in the workspace.
struct WizardData {
    Strings HW_Module;  // The modules on offer, in the order of the module list.
    std::vector<Module_data> m_module_data;  // The ticked ones.

    // The module whose pins and interrupts are being assigned, and the names that it needs.
    int int_wiz_mode_idx = kUnset;
    Strings m_slec_GpioName_vec;
    Strings m_slec_EintName_vec;

    void clear() { *this = {}; }
};

}  // namespace vorpin
