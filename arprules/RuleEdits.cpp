#include <functional>

#include "arprules/Boundary.h"
#include "arprules/Rule.h"

using namespace arprules;

namespace {

bool liesIn(const Table& table, const void* address) {
    const Bytes& bytes = table.entries();
    const std::less<const void*> before;
    return !before(address, bytes.data()) && before(address, bytes.data() + bytes.size());
}

// Puts the caller's rule at the index, in the place of `replaced` entries.
bool placeRule(arptc_handle& handle, arpt_entry& given, size_t index, size_t replaced) {
    Table& table = handle.table;
    const bool ownedByCaller = !liesIn(table, &given);
    const auto rule = Rule::copyOf(given);
    const auto mapped = rule ? rule->map_target(handle, index) : std::nullopt;
    if (!mapped || !table.splice(index, replaced, *mapped))
        return false;
    // The splice took this verdict for a jump to an older entry and moved it.
    if (rule->fallsThrough())
        set_verdict(table.index2entry(index), table.index2offset(index + 1));
    if (const auto verdict = verdictOf(entryAt(*mapped, 0)); verdict && ownedByCaller)
        set_verdict(given, *verdict);
    return true;
}

std::optional<size_t> findSame(arptc_handle& handle, const Chain& chain, const Rule& rule,
                               const unsigned char* mask) {
    for (size_t index = chain.first; index < chain.last; ++index) {
        const auto mapped = rule.map_target(handle, index);
        if (!mapped)
            return std::nullopt;
        if (is_same(handle.table.index2entry(index), entryAt(*mapped, 0), mask))
            return index;
    }
    return fail<std::optional<size_t>>(ENOENT);
}

}  // namespace

int arptc_insert_entry(const char* chain, arpt_entry* rule, unsigned int number,
                       arptc_handle** handle) {
    return changeIntoNewHandle(Api::InsertEntry, handle, [&](arptc_handle& self) {
        const auto index = self.findRuleOrLast(chain, number);
        return index && placeRule(self, *rule, *index, /*replaced=*/0);
    });
}

int arptc_replace_entry(const char* chain, arpt_entry* rule, unsigned int number,
                        arptc_handle** handle) {
    return changeIntoNewHandle(Api::ReplaceEntry, handle, [&](arptc_handle& self) {
        const auto index = self.findRule(chain, number);
        return index && placeRule(self, *rule, *index, /*replaced=*/1);
    });
}

int arptc_append_entry(const char* chain, arpt_entry* rule, arptc_handle** handle) {
    return changeIntoNewHandle(Api::AppendEntry, handle, [&](arptc_handle& self) {
        const Chain* found = self.requireChain(chain);
        return found && placeRule(self, *rule, found->last, /*replaced=*/0);
    });
}

int arptc_delete_entry(const char* chain, const arpt_entry* rule, const unsigned char* mask,
                       arptc_handle** handle) {
    return change(Api::DeleteEntry, *handle, [&](arptc_handle& self) {
        const Chain* found = self.requireChain(chain);
        const auto wanted = found ? Rule::copyOf(*rule) : std::nullopt;
        const auto index = wanted ? findSame(self, *found, *wanted, mask) : std::nullopt;
        return index && self.table.delete_rules(*index, 1);
    });
}

int arptc_delete_num_entry(const char* chain, unsigned int number, arptc_handle** handle) {
    return change(Api::DeleteNumEntry, *handle, [&](arptc_handle& self) {
        const auto index = self.findRule(chain, number);
        return index && self.table.delete_rules(*index, 1);
    });
}

int arptc_flush_entries(const char* chain, arptc_handle** handle) {
    return change(Api::FlushEntries, *handle, [&](arptc_handle& self) {
        const Chain* found = self.requireChain(chain);
        return found && self.table.delete_rules(found->first, found->ruleCount());
    });
}

const char* arptc_check_packet(const char* /*chain*/, const arpt_entry* /*packet*/,
                               arptc_handle** /*handle*/) {
    arptc_fn = Api::CheckPacket;
    return fail<const char*>(ENOSYS);
}
