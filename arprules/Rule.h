#pragma once

#include <optional>

#include "arprules/Handle.h"

namespace arprules {

// A checked copy of a caller's rule, whose target is named and not yet in the kernel's form.
class Rule {
public:
    // EINVAL when the offsets and sizes do not fit together or the target's name has no end.
    static std::optional<Rule> copyOf(const arpt_entry& rule);

    // Whether the rule only counts and goes on with the entry behind it.
    bool fallsThrough() const { return storedName(entryAt(m_bytes, 0)).empty(); }

    // The entry that the rule is at that index of the table; EINVAL when its target cannot be.
    std::optional<Bytes> map_target(arptc_handle& handle, size_t index) const;

private:
    explicit Rule(Bytes bytes) : m_bytes(std::move(bytes)) {}

    Bytes m_bytes;
};

// Whether two entries are the same rule. The mask, laid out like an entry, selects the bits of the
// target's data that count; counters never do.
bool is_same(const arpt_entry& a, const arpt_entry& b, const unsigned char* mask);

}  // namespace arprules
