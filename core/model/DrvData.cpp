/*
 * Derives a board's chip family and fits its module list to the wizard's.
 */
#include "core/model/DrvData.h"

#include "core/model/Chips.h"
#include "core/model/WizardData.h"

namespace vorpin {

void DrvData::setChip(const std::string& name) {
    m_chip_str_sub = name;
    // "KX3M57" gives "KX7R19"; a name without an alias is its own family.
    m_chip_str = familyOf(name);
}

void DrvData::initFromWizard(const WizardData& wizard) {
    // Drops entries past the wizard's count, even named ones.
    m_hwMod_vec.resize(wizard.HW_Module.size());
    for (size_t i = 0; i < m_hwMod_vec.size(); ++i) {
        if (m_hwMod_vec[i].str_hwMod_name.empty())
            m_hwMod_vec[i] = {wizard.HW_Module[i]};
    }
}

}  // namespace vorpin
