#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "arprules/Table.h"

namespace arprules {

// A chain's place in the table, true until the next change.
struct Chain {
    std::string_view name;  // Zero-terminated.
    size_t first;           // Its first rule, or `last` when it has none.
    size_t last;            // Its policy or RETURN.

    size_t ruleCount() const { return last - first; }

    // The error node in front of a user chain.
    size_t head() const { return first - 1; }
};

}  // namespace arprules

// A snapshot, with the chains and iterations that are derived from it between two changes.
struct arptc_handle {
public:
    arprules::Table table;

    bool modified() const { return m_modified; }

    // Every change ends with this.
    void set_changed();

    // The chain with that name, or null.
    const arprules::Chain* find_label(std::string_view name);

    // The same, for a chain that must exist: ENOENT when it does not.
    const arprules::Chain* requireChain(std::string_view name);

    // The index of a chain's rule: ENOENT without the chain, E2BIG without the rule.
    std::optional<size_t> findRule(std::string_view chain, unsigned number);

    // The same, but the number after the last rule gives the chain's last entry.
    std::optional<size_t> findRuleOrLast(std::string_view chain, unsigned number);

    // Iteration over the chains' names; null at the end.
    const char* firstChain();
    const char* nextChain();

    // Iteration over a chain's rules; null at the end.
    const arpt_entry* firstRule(const arprules::Chain& chain);
    const arpt_entry* nextRule(const arpt_entry* previous) const;

private:
    const std::vector<arprules::Chain>& chains();

    bool m_modified = false;
    std::vector<arprules::Chain> m_chainCache;  // Empty until it is needed.
    std::optional<size_t> m_nextChain;
    bool m_iteratingRules = false;
};
