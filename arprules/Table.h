#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "arprules/Entry.h"

namespace arprules {

// The builtin chains' names, by hook number.
inline constexpr std::array hooknames{"INPUT", "OUTPUT", "FORWARD"};
static_assert(hooknames.size() == NF_ARP_NUMHOOKS);

// A table in the kernel's form, with what the commit must know about each entry's counters.
//
// The entries lie back to back. Each builtin chain runs from its hook entry offset to its policy at
// the underflow offset; each user chain is an error node that holds its name, its rules and a
// RETURN; one more error node closes the table. Hooks and jumps are byte offsets, which every edit
// keeps true. Everything else names an entry by its index.
class Table {
public:
    Table() = default;

    // Takes over what the kernel handed out.
    Table(const arpt_getinfo& info, Bytes entries);

    // The hook offsets are current; the size and number of entries stay those of the snapshot.
    const arpt_getinfo& table_info() const { return m_info; }
    const Bytes& entries() const { return m_entries; }
    size_t entry_count() const { return m_slots.size(); }

    // The index one past the last entry gives the table's size.
    uint32_t index2offset(size_t index) const;
    const arpt_entry& index2entry(size_t index) const;
    arpt_entry& index2entry(size_t index);

    // An address that is no entry's start is an inconsistency.
    std::optional<size_t> entry2index(const arpt_entry* entry) const;

    // The number of the valid hook whose chain has that name, or begins with that entry.
    std::optional<unsigned> hookNamed(std::string_view name) const;
    std::optional<unsigned> hookAt(size_t index) const;

    // Whether the entry is neither a chain's head nor its last, nor the table's.
    bool isRule(size_t index) const;

    // The last entry of a builtin chain.
    std::optional<size_t> get_chain_end(unsigned hook) const;

    // The verdict's name, the chain jumped to, "" for falling through, or the stored name.
    const char* target_name(size_t index) const;

    // How many entries jump to this one.
    unsigned countJumpsTo(size_t index) const;

    // Puts the block's entries in the place of `count` entries from `index` on, all or nothing.
    // Jumps, those in the block too, name offsets from before the call and keep their destination;
    // one to `index` itself reaches whatever stands there afterwards.
    bool splice(size_t index, size_t count, const Bytes& block);
    bool insert_rules(size_t index, const Bytes& block) { return splice(index, 0, block); }
    bool delete_rules(size_t index, size_t count) { return splice(index, count, {}); }

    // Decide what the entry counts from after the commit: the snapshot (unless its counters were
    // given), zero, or the given pair.
    void zeroCounters(size_t index);
    void dropCounters(size_t index);
    void setCounters(size_t index, const xt_counters& counters);

    // The entry's counters after the commit, given the last counters of the kernel's old table.
    xt_counters committedCounters(size_t index, std::span<const xt_counters> old) const;

private:
    enum CounterState { COUNTER_NONE, COUNTER_KERNEL, COUNTER_ZEROED, COUNTER_SET };

    struct Slot {
        uint32_t offset;
        CounterState state;
        uint32_t old_index;  // In the kernel's table.
    };

    static std::vector<Slot> slotsFor(const Bytes& block, uint32_t offset, CounterState state);

    bool hasHook(unsigned hook) const { return (m_info.valid_hooks & (1U << hook)) != 0; }
    bool startsChain(size_t index) const;
    std::optional<size_t> offset2index(ptrdiff_t offset) const;
    const char* get_errorlabel(size_t index) const;
    bool holdsNoHook(uint32_t begin, uint32_t end) const;
    void shiftHooks(uint32_t begin, uint32_t end, int distance);
    void correct_verdict(uint32_t begin, int distance);

    arpt_getinfo m_info{};
    Bytes m_entries;
    std::vector<Slot> m_slots;
};

}  // namespace arprules
