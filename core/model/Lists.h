#pragma once

#include <algorithm>
#include <iterator>
#include <optional>

#include "core/model/Text.h"

namespace vorpin {

// The length of a list as the int that pin numbers and counts are.
template <class List>
constexpr int countOf(const List& list) {
    return static_cast<int>(std::size(list));
}

template <class List>
constexpr bool hasIndex(const List& list, int index) {
    return index >= 0 && index < countOf(list);
}

// The position of the first entry that equals the value.
template <class List, class Value>
constexpr std::optional<int> indexOf(const List& list, const Value& value) {
    const auto found = std::find(std::begin(list), std::end(list), value);
    if (found == std::end(list))
        return std::nullopt;
    return static_cast<int>(found - std::begin(list));
}

template <class List, class Value>
constexpr bool hasEntry(const List& list, const Value& value) {
    return indexOf(list, value).has_value();
}

// The entry at the index, or the empty text when the list has none there.
const std::string& textAt(const Strings& list, int index);

// "EINT0", "EINT1", and so on.
Strings numberedNames(const std::string& prefix, int count);

// Removes the first entry that equals the text; false when there is none.
bool removeFirst(Strings& list, std::string_view text);

enum class LetterCase { Counts, Ignored };

inline constexpr size_t kToEnd = std::string::npos;

// Sorts the entries from `first` up to, not including, `last`, as far as the list has them.
void SortStringArray(Strings& list, size_t first = 0, size_t last = kToEnd,
                     LetterCase letterCase = LetterCase::Counts);

// From `first` on, removes every entry that equals the one before it.
void UniqueStringArray(Strings& list, size_t first);

}  // namespace vorpin
