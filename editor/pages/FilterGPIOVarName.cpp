/*
 * Builds one sorted list per name slot for the pins to share, and a merged list for a pin that has
 * signals of its own; list() falls back to the shared one. BuildAllLists must run before names are
 * added, because it drops the per-pin lists.
 */
#include "editor/pages/FilterGPIOVarName.h"

#include <algorithm>

#include "core/model/Lists.h"

namespace vorpin {
namespace {

Strings BuildList(const Strings& sortedChipNames, Strings ownNames) {
    ownNames.emplace_back(kBlank);
    SortStringArray(ownNames);
    Strings list;
    list.reserve(sortedChipNames.size() + ownNames.size());
    // The union needs both inputs in the same sort order. A name that is once in each comes out
    // once: {A, C} and {B, C} give {A, B, C}.
    std::set_union(ownNames.begin(), ownNames.end(), sortedChipNames.begin(), sortedChipNames.end(),
                   std::back_inserter(list));
    return list;
}

}  // namespace

void CFilterGPIOVarName::BuildAllLists(FigData& fig) {
    for (int slot = 0; slot < kNameSlots; ++slot) {
        Slot& lists = m_slots[slot];
        lists = {chipVarNames(fig, slot), {}};
        SortStringArray(lists.shared);
        for (int pin = 0; pin < countOf(fig.m_gpio); ++pin) {
            const Strings& ownNames = fig.m_gpio[pin].m_mapto_var_vec;
            if (!ownNames.empty())
                lists.byPin[pin] = BuildList(lists.shared, ownNames);
        }
    }
}

const Strings& CFilterGPIOVarName::list(int pin, int slot) const {
    const Slot& lists = m_slots[slot];
    const auto own = lists.byPin.find(pin);
    return own == lists.byPin.end() ? lists.shared : own->second;
}

void CFilterGPIOVarName::FindOrAddName(int pin, int slot, const std::string& name) {
    if (storedName(name).empty() || hasEntry(list(pin, slot), name))
        return;
    Slot& lists = m_slots[slot];
    // The first extra name gives the pin its own copy of the shared list, so other pins are not
    // offered it.
    lists.byPin.try_emplace(pin, lists.shared).first->second.push_back(name);
}

}  // namespace vorpin
