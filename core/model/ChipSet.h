#pragma once

// The types that the tables of Chips.h and ChipPins.h are written in.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>

#include "core/model/Text.h"

namespace vorpin {

// A short constant list. One with too many entries does not compile.
template <class Entry, size_t capacity>
class FixedList {
public:
    constexpr FixedList(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries)
            m_entries.at(m_size++) = entry;
    }

    constexpr const Entry* begin() const { return m_entries.data(); }
    constexpr const Entry* end() const { return begin() + m_size; }
    constexpr size_t size() const { return m_size; }

private:
    std::array<Entry, capacity> m_entries{};
    size_t m_size = 0;
};

// The families whose name contains one of these: "KX5H26" also stands for KX5H26M.
struct ChipSet : FixedList<std::string_view, 16> {
    using FixedList::FixedList;

    constexpr bool matches(std::string_view family) const {
        return std::any_of(begin(), end(), [=](auto chip) { return contains(family, chip); });
    }
};

// The families whose name equals one of these.
struct ExactChipSet : FixedList<std::string_view, 4> {
    using FixedList::FixedList;

    constexpr bool matches(std::string_view family) const {
        return std::find(begin(), end(), family) != end();
    }
};

// Pins or interrupt lines, both ends included.
struct PinRange {
    int first = 0;
    int last = 0;

    constexpr bool has(int pin) const { return pin >= first && pin <= last; }
    constexpr int size() const { return last - first + 1; }
};

struct PinRanges : FixedList<PinRange, 8> {
    using FixedList::FixedList;

    constexpr bool has(int pin) const {
        return std::any_of(begin(), end(), [=](PinRange range) { return range.has(pin); });
    }
};

// Some pins of some chips.
struct ChipPins {
    ChipSet chips;
    PinRanges pins;

    constexpr bool matches(std::string_view family, int pin) const {
        return pins.has(pin) && chips.matches(family);
    }
};

// Whether any row of a table has this pin of this chip.
template <size_t rows>
constexpr bool matchesAny(const ChipPins (&table)[rows], std::string_view family, int pin) {
    return std::any_of(table, table + rows, [=](auto& row) { return row.matches(family, pin); });
}

}  // namespace vorpin
