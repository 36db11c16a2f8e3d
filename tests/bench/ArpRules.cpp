// Appends 1,000 rules to the kernel's ARP table, in a namespace of its own, and commits them.

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "tests/arprules/TestRule.h"
#include "tests/support/Namespace.h"

namespace {

constexpr unsigned kRules = 1000;
constexpr double kTargetSeconds = 0.1;

bool appendAndCommit() {
    arptc_handle* handle = arptc_init("filter");
    if (!handle)
        return false;
    for (unsigned id = 0; id < kRules; ++id) {
        if (!arptc_append_entry("INPUT", arprules::test::TestRule("DROP", id).entry(), &handle))
            return false;
    }
    return arptc_commit(&handle);
}

}  // namespace

int main() {
    vorpin::test::enterNetworkNamespace();
    const auto start = std::chrono::steady_clock::now();
    if (!appendAndCommit()) {
        std::fprintf(stderr, "%s\n", arptc_strerror(errno));
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("append %u rules and commit: %.4f s (target: under %.1f s)\n", kRules, took.count(),
                kTargetSeconds);
}
