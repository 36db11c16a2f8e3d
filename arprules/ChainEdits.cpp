/*
 * Creates, deletes and renames user chains and sets the policy of built-in ones by editing the
 * handle's table. Each exported function passes a lambda to change or changeIntoNewHandle, which
 * records the call for arptc_strerror, turns a null handle into EINVAL and marks the handle
 * changed on success. The lambdas finish their checks before they write, so a refused edit leaves
 * the table as it was.
 */
#include <cstdio>

#include "arprules/Boundary.h"

using namespace arprules;

namespace {

bool isFreeName(arptc_handle& handle, std::string_view name) {
    return (!handle.find_label(name) && !findVerdict(name)) || fail(EEXIST);
}

bool fitsInHead(std::string_view name) {
    return name.size() < kChainNameSize || fail(EINVAL);
}

// A chain that does not end at its underflow is reported on standard output, with errno left alone.
std::optional<size_t> findPolicy(const Table& table, const char* chain) {
    const auto hook = table.hookNamed(chain);
    if (!hook)
        return fail<std::optional<size_t>>(ENOENT);
    const auto end = table.get_chain_end(*hook);
    const uint32_t underflow = table.table_info().underflow[*hook];
    if (!end || table.index2offset(*end) == underflow)
        return end;
    // Printing may alter errno, so the value from before the message is kept and set again by
    // fail.
    const int error = errno;
    std::printf("ERROR: Policy for `%s' offset %u != underflow %u\n", chain,
                table.index2offset(*end), underflow);
    return fail<std::optional<size_t>>(error);
}

}  // namespace

int arptc_create_chain(const char* chain, arptc_handle** handle) {
    return changeIntoNewHandle(Api::CreateChain, handle, [&](arptc_handle& self) {
        // The order matters: emptyChain copies the name into a field of fixed size, so it may only
        // run once fitsInHead has accepted the name. The new entries go in front of the one that
        // closes the table: with 10 entries, at index 9.
        return isFreeName(self, chain) && fitsInHead(chain) &&
               self.table.insert_rules(self.table.entry_count() - 1, emptyChain(chain));
    });
}

int arptc_delete_chain(const char* chain, arptc_handle** handle) {
    return change(Api::DeleteChain, *handle, [&](arptc_handle& self) {
        const Chain* found = self.requireChain(chain);
        if (!found)
            return false;
        // A built-in chain has no error node in front, so head() would point at a neighbour's
        // entry.
        if (self.table.hookNamed(chain))
            return fail(EINVAL);
        if (self.table.countJumpsTo(found->first) != 0)
            return fail(EMLINK);
        if (found->ruleCount() != 0)
            return fail(ENOTEMPTY);
        // A chain without rules consists of its head and its RETURN, hence two entries.
        return self.table.delete_rules(found->head(), 2);
    });
}

int arptc_rename_chain(const char* old_name, const char* new_name, arptc_handle** handle) {
    return change(Api::RenameChain, *handle, [&](arptc_handle& self) {
        // A chain's present name counts as taken too, so renaming it to itself gives EEXIST.
        if (!isFreeName(self, new_name))
            return false;
        const Chain* found = self.find_label(old_name);
        if (!found || self.table.hookNamed(old_name))
            return fail(ENOENT);
        if (!fitsInHead(new_name))
            return false;
        setChainName(self.table.index2entry(found->head()), new_name);
        return true;
    });
}

int arptc_set_policy(const char* chain, const char* policy, const xt_counters* counters,
                     arptc_handle** handle) {
    return change(Api::SetPolicy, *handle, [&](arptc_handle& self) {
        const auto index = findPolicy(self.table, chain);
        if (!index)
            return false;
        const NamedVerdict* verdict = findVerdict(policy);
        // QUEUE and RETURN are also found by name, but neither is accepted as a policy.
        if (!verdict || (verdict->value != kAccept && verdict->value != kDrop))
            return fail(EINVAL);
        set_verdict(self.table.index2entry(*index), verdict->value);
        if (counters)
            self.table.setCounters(*index, *counters);
        else
            self.table.dropCounters(*index);
        return true;
    });
}
