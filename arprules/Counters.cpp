/*
 * Reads, zeroes and sets the packet and byte counters of single entries or of a whole chain.
 * Numbers are resolved by findRuleOrLast, so the policy or RETURN behind the rules can be reached
 * as well. Reading leaves the handle unchanged, while the other functions go through change and
 * thereby end iterations in progress.
 */
#include "arprules/Boundary.h"

using namespace arprules;

xt_counters* arptc_read_counter(const char* chain, unsigned int number, arptc_handle** handle) {
    arptc_fn = Api::ReadCounter;
    return withHandle(*handle, [&](arptc_handle& self) {
        // Numbers start at 0. In a chain of three rules, 0 to 2 are the rules, 3 is the last entry
        // and 4 gives E2BIG.
        const auto index = self.findRuleOrLast(chain, number);
        return index ? &self.table.index2entry(*index).counters : nullptr;
    });
}

int arptc_zero_counter(const char* chain, unsigned int number, arptc_handle** handle) {
    return change(Api::ZeroCounter, *handle, [&](arptc_handle& self) {
        const auto index = self.findRuleOrLast(chain, number);
        if (index)
            self.table.zeroCounters(*index);
        return index.has_value();
    });
}

int arptc_zero_entries(const char* chain, arptc_handle** handle) {
    return change(Api::ZeroEntries, *handle, [&](arptc_handle& self) {
        const Chain* found = self.requireChain(chain);
        if (!found)
            return false;
        // The bound is inclusive because the policy or RETURN has counters too; a chain without
        // rules gets exactly one pass.
        for (size_t index = found->first; index <= found->last; ++index)
            self.table.zeroCounters(index);
        return true;
    });
}

int arptc_set_counter(const char* chain, unsigned int number, const xt_counters* counters,
                      arptc_handle** handle) {
    return change(Api::SetCounter, *handle, [&](arptc_handle& self) {
        const auto index = self.findRuleOrLast(chain, number);
        if (index)
            self.table.setCounters(*index, *counters);
        return index.has_value();
    });
}
