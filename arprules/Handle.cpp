/*
 * Derives the list of chains from the flat table and uses it to find chains and rules and to
 * iterate over them. The list is built on first use and kept until set_changed drops it, because
 * its indices and most of its names refer to the table's present bytes. Chain pointers that the
 * lookups return therefore last only until the next change.
 */
#include "arprules/Handle.h"

#include <algorithm>
#include <bit>

#include "arprules/Errors.h"

using namespace arprules;

namespace {

// A user chain starts with last one below first, and each entry that follows moves last on. With a
// head at 5, rules at 6 and 7 and a RETURN at 8, it goes from {6, 5} to {6, 8}, which makes two
// rules. A built-in chain starts at its own first entry, so a policy alone gives first equal to
// last.
std::vector<Chain> chainsInTableOrder(const Table& table) {
    std::vector<Chain> chains;
    // The last entry closes the table and belongs to no chain.
    for (size_t index = 0; index + 1 < table.entry_count(); ++index) {
        const arpt_entry& entry = table.index2entry(index);
        if (isErrorNode(entry))
            chains.push_back({chainName(entry), index + 1, index});
        else if (const auto hook = table.hookAt(index))
            chains.push_back({hooknames[*hook], index, index});
        else if (!chains.empty())
            chains.back().last = index;
    }
    // The kernel accepts a head with nothing behind it; editing that would damage its neighbour.
    std::erase_if(chains, [](const Chain& chain) { return chain.last < chain.first; });
    return chains;
}

std::vector<Chain> populate_cache(const Table& table) {
    std::vector<Chain> chains = chainsInTableOrder(table);
    // One bit is set for each built-in chain. These stand first and keep their table order; only
    // the user chains behind them are sorted by name. The minimum keeps the sort's start inside
    // the list.
    const size_t builtin_count =
        std::min<size_t>(std::popcount(table.table_info().valid_hooks), chains.size());
    std::ranges::sort(chains.begin() + builtin_count, chains.end(), {}, &Chain::name);
    return chains;
}

std::optional<size_t> nthOf(size_t first, size_t count, unsigned number) {
    // With first 6 and count 2, number 1 gives index 7 and number 2 gives E2BIG.
    return number < count ? first + number : fail<std::optional<size_t>>(E2BIG);
}

}  // namespace

// Iterations end here too: nextChain and nextRule return null until firstChain or firstRule starts
// anew.
void arptc_handle::set_changed() {
    m_modified = true;
    m_chainCache.clear();
    m_nextChain.reset();
    m_iteratingRules = false;
}

const std::vector<Chain>& arptc_handle::chains() {
    if (m_chainCache.empty())
        m_chainCache = populate_cache(table);
    return m_chainCache;
}

// Leaves errno alone when nothing is found, so that callers can use it to ask whether a name is
// free.
const Chain* arptc_handle::find_label(std::string_view name) {
    const std::vector<Chain>& all = chains();
    const auto found = std::ranges::find(all, name, &Chain::name);
    return found == all.end() ? nullptr : &*found;
}

const Chain* arptc_handle::requireChain(std::string_view name) {
    const Chain* chain = find_label(name);
    return chain ? chain : fail<const Chain*>(ENOENT);
}

std::optional<size_t> arptc_handle::findRule(std::string_view chain, unsigned number) {
    const Chain* found = requireChain(chain);
    return found ? nthOf(found->first, found->ruleCount(), number) : std::nullopt;
}

std::optional<size_t> arptc_handle::findRuleOrLast(std::string_view chain, unsigned number) {
    const Chain* found = requireChain(chain);
    // One more than the rules, so the number equal to ruleCount() gives the index `last`.
    return found ? nthOf(found->first, found->ruleCount() + 1, number) : std::nullopt;
}

const char* arptc_handle::firstChain() {
    m_nextChain = 0;
    return nextChain();
}

const char* arptc_handle::nextChain() {
    // At the end the position stays at the size, so further calls keep returning null.
    if (!m_nextChain || *m_nextChain == chains().size())
        return nullptr;
    return chains()[(*m_nextChain)++].name.data();
}

const arpt_entry* arptc_handle::firstRule(const Chain& chain) {
    if (chain.ruleCount() == 0)
        return nullptr;
    m_iteratingRules = true;
    return &table.index2entry(chain.first);
}

// The table itself says where a chain ends, so a caller may follow a jump in mid-iteration.
const arpt_entry* arptc_handle::nextRule(const arpt_entry* previous) const {
    if (!m_iteratingRules)
        return nullptr;
    // The position comes from the caller's pointer alone, so iterations over several chains can be
    // interleaved. The next entry must be a rule as well, which stops before a policy or RETURN.
    const auto index = table.entry2index(previous);
    if (!index || !table.isRule(*index) || !table.isRule(*index + 1))
        return nullptr;
    return &table.index2entry(*index + 1);
}
