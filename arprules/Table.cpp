#include "arprules/Table.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "arprules/Errors.h"

namespace arprules {
namespace {

xt_counters subtract_counters(const xt_counters& a, const xt_counters& b) {
    return {a.pcnt - b.pcnt, a.bcnt - b.bcnt};
}

// Inserts first, so that a failed allocation changes nothing.
template <typename T>
void replaceRange(std::vector<T>& list, size_t begin, size_t end, const std::vector<T>& items) {
    list.insert(list.begin() + end, items.begin(), items.end());
    list.erase(list.begin() + begin, list.begin() + end);
}

}  // namespace

Table::Table(const arpt_getinfo& info, Bytes entries)
    : m_info(info),
      m_entries(std::move(entries)),
      m_slots(slotsFor(m_entries, 0, COUNTER_KERNEL)) {}

std::vector<Table::Slot> Table::slotsFor(const Bytes& block, uint32_t offset, CounterState state) {
    std::vector<Slot> slots;
    for (uint32_t at = 0, index = 0; at < block.size(); at += entryAt(block, at).next_offset)
        slots.push_back({offset + at, state, index++});
    return slots;
}

uint32_t Table::index2offset(size_t index) const {
    return index == m_slots.size() ? m_entries.size() : m_slots[index].offset;
}

const arpt_entry& Table::index2entry(size_t index) const {
    return entryAt(m_entries, m_slots[index].offset);
}

arpt_entry& Table::index2entry(size_t index) {
    return entryAt(m_entries, m_slots[index].offset);
}

std::optional<size_t> Table::entry2index(const arpt_entry* entry) const {
    // As numbers, since the caller's pointer may lie anywhere.
    return offset2index(reinterpret_cast<uintptr_t>(entry) -
                        reinterpret_cast<uintptr_t>(m_entries.data()));
}

std::optional<size_t> Table::offset2index(ptrdiff_t offset) const {
    const auto slot = std::ranges::lower_bound(m_slots, offset, {}, &Slot::offset);
    if (slot != m_slots.end() && std::cmp_equal(slot->offset, offset))
        return slot - m_slots.begin();
    reportInconsistency("ERROR: offset %i not an entry!\n", static_cast<int>(offset));
    return std::nullopt;
}

std::optional<unsigned> Table::hookNamed(std::string_view name) const {
    for (unsigned hook = 0; hook < NF_ARP_NUMHOOKS; ++hook) {
        if (hasHook(hook) && name == hooknames[hook])
            return hook;
    }
    return std::nullopt;
}

std::optional<unsigned> Table::hookAt(size_t index) const {
    for (unsigned hook = 0; hook < NF_ARP_NUMHOOKS; ++hook) {
        if (hasHook(hook) && m_info.hook_entry[hook] == m_slots[index].offset)
            return hook;
    }
    return std::nullopt;
}

bool Table::startsChain(size_t index) const {
    return isErrorNode(index2entry(index)) || hookAt(index);
}

bool Table::isRule(size_t index) const {
    return index + 2 < entry_count() && !isErrorNode(index2entry(index)) && !startsChain(index + 1);
}

std::optional<size_t> Table::get_chain_end(unsigned hook) const {
    const auto first = offset2index(m_info.hook_entry[hook]);
    if (!first)
        return std::nullopt;
    for (size_t next = *first + 1; next < entry_count(); ++next) {
        if (startsChain(next))
            return next - 1;
    }
    const uint32_t size = m_entries.size();
    reportInconsistency("ERROR: Off end (%u) of chain from %u!\n", size, size);
    return std::nullopt;
}

const char* Table::target_name(size_t index) const {
    const auto verdict = verdictOf(index2entry(index));
    if (!verdict)
        return storedName(index2entry(index)).data();
    if (const NamedVerdict* named = findVerdict(*verdict))
        return named->name;
    if (*verdict < 0) {
        reportInconsistency("ERROR: off %lu/%u not a valid target (%i)\n",
                            static_cast<unsigned long>(index2offset(index)),
                            static_cast<unsigned>(m_entries.size()), *verdict);
        return nullptr;
    }
    if (std::cmp_equal(*verdict, index2offset(index + 1)))
        return "";
    const auto destination = offset2index(*verdict);
    return destination ? get_errorlabel(*destination) : nullptr;
}

// The name of the user chain that begins with the entry.
const char* Table::get_errorlabel(size_t index) const {
    const size_t head = index == 0 ? 0 : index - 1;
    if (index != 0 && isErrorNode(index2entry(head)))
        return chainName(index2entry(head)).data();
    reportInconsistency("ERROR: offset %u not an error node!\n", index2offset(head));
    return nullptr;
}

unsigned Table::countJumpsTo(size_t index) const {
    const int destination = index2offset(index);
    return std::ranges::count_if(m_slots, [&](const Slot& slot) {
        return verdictOf(entryAt(m_entries, slot.offset)) == destination;
    });
}

bool Table::splice(size_t index, size_t count, const Bytes& block) {
    const uint32_t begin = index2offset(index);
    const uint32_t end = index2offset(index + count);
    if (!holdsNoHook(begin, end))
        return false;
    if (m_entries.size() + block.size() > INT_MAX)  // Beyond the reach of a jump.
        return fail(ENOMEM);

    // The entries are the last thing to need memory, so a failure leaves even their address alone.
    const std::vector<Slot> added = slotsFor(block, begin, COUNTER_SET);
    m_slots.reserve(m_slots.size() + added.size());
    replaceRange(m_entries, begin, end, block);
    replaceRange(m_slots, index, index + count, added);

    const int distance = static_cast<int>(block.size()) - static_cast<int>(end - begin);
    for (Slot& moved : std::span(m_slots).subspan(index + added.size()))
        moved.offset += distance;
    shiftHooks(begin, end, distance);
    correct_verdict(begin, distance);
    return true;
}

bool Table::holdsNoHook(uint32_t begin, uint32_t end) const {
    const auto outside = [&](const char* kind, unsigned hook, uint32_t offset) {
        if (offset <= begin || offset >= end)
            return true;
        reportInconsistency("ERROR: Deleting %s %u %u %u\n", kind, hook, offset, begin);
        return false;
    };
    for (unsigned hook = 0; hook < NF_ARP_NUMHOOKS; ++hook) {
        if (!outside("entry", hook, m_info.hook_entry[hook]) ||
            !outside("uflow", hook, m_info.underflow[hook]))
            return false;
    }
    return true;
}

// An insertion at a chain's first entry becomes its first; one at its policy stays in front of it.
void Table::shiftHooks(uint32_t begin, uint32_t end, int distance) {
    for (unsigned hook = 0; hook < NF_ARP_NUMHOOKS; ++hook) {
        if (m_info.hook_entry[hook] > begin)
            m_info.hook_entry[hook] += distance;
        if (m_info.underflow[hook] >= end)
            m_info.underflow[hook] += distance;
    }
}

void Table::correct_verdict(uint32_t begin, int distance) {
    for (const Slot& slot : m_slots) {
        arpt_entry& entry = entryAt(m_entries, slot.offset);
        if (const auto verdict = verdictOf(entry); verdict && std::cmp_greater(*verdict, begin))
            set_verdict(entry, *verdict + distance);
    }
}

void Table::zeroCounters(size_t index) {
    if (m_slots[index].state == COUNTER_KERNEL)
        m_slots[index].state = COUNTER_ZEROED;
}

void Table::dropCounters(size_t index) {
    m_slots[index].state = COUNTER_NONE;
}

void Table::setCounters(size_t index, const xt_counters& counters) {
    m_slots[index].state = COUNTER_SET;
    index2entry(index).counters = counters;
}

xt_counters Table::committedCounters(size_t index, std::span<const xt_counters> old) const {
    const Slot& slot = m_slots[index];
    switch (slot.state) {
    case COUNTER_KERNEL:
        return old[slot.old_index];
    case COUNTER_ZEROED:
        return subtract_counters(old[slot.old_index], index2entry(index).counters);
    case COUNTER_SET:
        return index2entry(index).counters;
    case COUNTER_NONE:
        break;
    }
    return {};
}

}  // namespace arprules
