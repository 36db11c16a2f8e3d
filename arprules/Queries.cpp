/*
 * Answers questions about a handle without changing its table: whether a chain exists or is built
 * in, its rules, policy and references, and a rule's target. Each function passes a lambda to
 * withHandle, which turns a null handle into EINVAL and a lack of memory into an errno value. None
 * of them records itself in arptc_fn, so arptc_strerror still goes by the last function that did.
 */
#include "arprules/Boundary.h"

using namespace arprules;

// Gives 0 without setting errno when the chain is merely absent.
int arptc_is_chain(const char* chain, arptc_handle* handle) {
    return withHandle(handle,
                      [&](arptc_handle& self) { return self.find_label(chain) != nullptr; });
}

int arptc_builtin(const char* chain, const arptc_handle* handle) {
    return withHandle(handle, [&](const arptc_handle& self) {
        const auto hook = self.table.hookNamed(chain);
        // Shifted by one, since hook 0 is a valid hook and must differ from "not built in": hook 0
        // gives 1.
        return hook ? *hook + 1 : 0;
    });
}

const char* arptc_first_chain(arptc_handle** handle) {
    return withHandle(*handle, [](arptc_handle& self) { return self.firstChain(); });
}

const char* arptc_next_chain(arptc_handle** handle) {
    return withHandle(*handle, [](arptc_handle& self) { return self.nextChain(); });
}

const arpt_entry* arptc_first_rule(const char* chain, arptc_handle** handle) {
    const auto query = [&](arptc_handle& self) {
        const Chain* found = self.requireChain(chain);
        return found ? self.firstRule(*found) : nullptr;
    };
    // Looking up the chain may have to build the chain list, which allocates; a lack of memory
    // there is reported as ENOENT.
    return withHandle(*handle, query, /*noMemory=*/ENOENT);
}

const arpt_entry* arptc_next_rule(const arpt_entry* previous, arptc_handle** handle) {
    return withHandle(*handle, [&](const arptc_handle& self) { return self.nextRule(previous); });
}

const char* arptc_get_target(const arpt_entry* rule, arptc_handle** handle) {
    return withHandle(*handle, [&](const arptc_handle& self) {
        const auto index = self.table.entry2index(rule);
        return index ? self.table.target_name(*index) : nullptr;
    });
}

// Only built-in chains have a policy, so a user chain gives null. The counters are written on
// success only, and their pointer must not be null.
const char* arptc_get_policy(const char* chain, xt_counters* counters, arptc_handle** handle) {
    return withHandle(*handle, [&](const arptc_handle& self) -> const char* {
        const auto hook = self.table.hookNamed(chain);
        const auto policy = hook ? self.table.get_chain_end(*hook) : std::nullopt;
        if (!policy)
            return nullptr;
        *counters = self.table.index2entry(*policy).counters;
        return self.table.target_name(*policy);
    });
}

int arptc_get_references(unsigned int* count, const char* chain, arptc_handle** handle) {
    const auto query = [&](arptc_handle& self) {
        const Chain* found = self.requireChain(chain);
        // The count is separate from the result, so a chain without references still returns 1,
        // with a count of 0. Jumps are counted by the chain's first entry, which is where they
        // lead.
        if (found)
            *count = self.table.countJumpsTo(found->first);
        return found != nullptr;
    };
    return withHandle(*handle, query, /*noMemory=*/ENOENT);
}
