/*
 * Looks up, numbers, sorts and thins lists of texts, with an index or range outside the list
 * handled as a case of its own.
 */
#include "core/model/Lists.h"

namespace vorpin {

const std::string& textAt(const Strings& list, int index) {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string none;
    return hasIndex(list, index) ? list[index] : none;
}

Strings numberedNames(const std::string& prefix, int count) {
    Strings names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

bool removeFirst(Strings& list, std::string_view text) {
    const auto index = indexOf(list, text);
    if (index)
        list.erase(list.begin() + *index);
    return index.has_value();
}

void SortStringArray(Strings& list, size_t first, size_t last, LetterCase letterCase) {
    last = std::min(last, list.size());
    if (first >= last)
        return;
    // Stable, so with case ignored "b", "B" keep their order.
    std::stable_sort(list.begin() + first, list.begin() + last, [=](const auto& a, const auto& b) {
        return letterCase == LetterCase::Counts ? a < b : toLower(a) < toLower(b);
    });
}

// Only neighbours are compared, so equal entries must already be adjacent, as after sorting.
void UniqueStringArray(Strings& list, size_t first) {
    if (first < list.size())
        list.erase(std::unique(list.begin() + first, list.end()), list.end());
}

}  // namespace vorpin
