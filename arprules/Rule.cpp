/*
 * Takes a caller's rule, checks its layout, and translates the target name into the form that the
 * table stores. A Rule holds its own copy of the bytes, and map_target returns a further copy made
 * for one position in one table, so the same Rule can be mapped repeatedly. Rules are compared by
 * is_same, which ignores counters and applies the caller's mask to the target data.
 */
#include "arprules/Rule.h"

#include <algorithm>
#include <cstring>

#include "arprules/Errors.h"

namespace arprules {
namespace {

bool isAligned(size_t size) {
    return size % alignof(arpt_entry) == 0;
}

// Reads nothing beyond the size that the rule claims.
bool isWellFormed(const arpt_entry& rule) {
    // The offsets are checked before targetOf is used below, because the target header can only be
    // read once it is known to lie within the rule.
    if (!isAligned(rule.target_offset) || !isAligned(rule.next_offset) ||
        rule.target_offset < sizeof(arpt_entry) ||
        rule.target_offset + sizeof(xt_entry_target) > rule.next_offset)
        return false;
    const auto& target = targetOf(rule).u.user;
    // A name that fills its field has its terminating zero where the revision is.
    const bool nameEnds = storedName(rule).size() < sizeof target.name || target.revision == 0;
    // The target must fill the rule exactly up to next_offset, with neither a gap nor an overrun.
    return rule.target_offset + target.target_size == rule.next_offset && nameEnds;
}

std::optional<Bytes> standard_map(Bytes rule, int verdict) {
    arpt_entry& entry = entryAt(rule, 0);
    auto& target = targetOf(entry).u.user;
    // The verdict is written into the caller's target space, so that must already have the size of
    // a standard target.
    if (target.target_size != kStandardTargetSize)
        return fail<std::optional<Bytes>>(EINVAL);
    // An empty name is what marks a standard target for verdictOf.
    std::ranges::fill(target.name, 0);
    target.revision = 0;
    set_verdict(entry, verdict);
    return rule;
}

// The revision stays: it tells the kernel which layout the target's data has.
Bytes extensionMap(Bytes rule) {
    arpt_entry& entry = entryAt(rule, 0);
    auto& name = targetOf(entry).u.user.name;
    // Clears whatever the caller left behind the end of the name.
    std::fill(name + storedName(entry).size(), std::end(name), 0);
    return rule;
}

bool sameUnderMask(const void* a, const void* b, const unsigned char* mask, size_t size) {
    const auto* left = static_cast<const unsigned char*>(a);
    const auto* right = static_cast<const unsigned char*>(b);
    for (size_t i = 0; i < size; ++i) {
        // XOR leaves the bits that differ, and the mask picks those that count: 0x0A and 0x0B are
        // the same under 0xFE but not under 0xFF.
        if (((left[i] ^ right[i]) & mask[i]) != 0)
            return false;
    }
    return true;
}

// The interface masks are compared first, so that a's mask can then serve for both names.
bool sameMatch(const arpt_arp& a, const arpt_arp& b) {
    // In front of the interfaces there are only values and their masks, with no padding.
    return std::memcmp(&a, &b, offsetof(arpt_arp, iniface)) == 0 &&
           std::ranges::equal(a.iniface_mask, b.iniface_mask) &&
           std::ranges::equal(a.outiface_mask, b.outiface_mask) &&
           sameUnderMask(a.iniface, b.iniface, a.iniface_mask, IFNAMSIZ) &&
           sameUnderMask(a.outiface, b.outiface, a.outiface_mask, IFNAMSIZ) && a.flags == b.flags &&
           a.invflags == b.invflags;
}

}  // namespace

std::optional<Rule> Rule::copyOf(const arpt_entry& rule) {
    if (!isWellFormed(rule))
        return fail<std::optional<Rule>>(EINVAL);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&rule);
    return Rule(Bytes(bytes, bytes + rule.next_offset));
}

// The order decides what a name means: verdicts come before chains, and built-in chains are
// refused before find_label, which would find them too. What remains is taken for an extension.
std::optional<Bytes> Rule::map_target(arptc_handle& handle, size_t index) const {
    const std::string_view name = storedName(entryAt(m_bytes, 0));
    // Falling through is stored as a jump to the entry right behind this one. A rule of 232 bytes
    // placed at offset 400 gets the verdict 632, so the index must be the one where the rule will
    // stand.
    if (fallsThrough())
        return standard_map(m_bytes, handle.table.index2offset(index) + m_bytes.size());
    if (const NamedVerdict* verdict = findVerdict(name))
        return standard_map(m_bytes, verdict->value);
    if (handle.table.hookNamed(name))
        return fail<std::optional<Bytes>>(EINVAL);
    // The jump leads to the entry behind the chain's head, never to the head itself.
    if (const Chain* chain = handle.find_label(name))
        return standard_map(m_bytes, handle.table.index2offset(chain->first));
    if (name == XT_ERROR_TARGET)  // It would be taken for a chain's head and cut its own in two.
        return fail<std::optional<Bytes>>(EINVAL);
    return extensionMap(m_bytes);
}

bool is_same(const arpt_entry& a, const arpt_entry& b, const unsigned char* mask) {
    const auto dataA = targetData(a);
    const auto dataB = targetData(b);
    // The sizes are compared before the data, so that b is not read past its end. The mask is laid
    // out like a whole rule, which is why the entry and the target header are skipped to reach its
    // data part.
    return sameMatch(a.arp, b.arp) && a.target_offset == b.target_offset &&
           a.next_offset == b.next_offset && dataA.size() == dataB.size() &&
           storedName(a) == storedName(b) &&
           sameUnderMask(dataA.data(), dataB.data(),
                         mask + sizeof(arpt_entry) + sizeof(xt_entry_target), dataA.size());
}

}  // namespace arprules
