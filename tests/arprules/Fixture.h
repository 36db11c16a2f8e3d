#pragma once

#include <cerrno>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/arprules/TestRule.h"

namespace arprules::test {

// The sizes of a rule or policy with a standard target, and of a chain's head.
inline constexpr unsigned kRuleSize = sizeof(arpt_entry) + XT_ALIGN(sizeof(xt_standard_target));
inline constexpr unsigned kHeadSize = sizeof(arpt_entry) + XT_ALIGN(sizeof(xt_error_target));

// A rule with an extension target, which is longer than one with a standard target.
TestRule mangleRule(uint32_t id);

// How a listing shows a rule (" 7>DROP"), and counters that are not zero ("[10/640]").
std::string show(uint32_t id, const std::string& target, const xt_counters& counters);
std::string show(const xt_counters& counters);

// The errno of a call that fails, or kSucceeded.
inline constexpr int kSucceeded = -1;
#define ERRNO_OF(call) (errno = 0, (call) ? ::arprules::test::kSucceeded : errno)

// Gives each test a network namespace of its own, and a handle on the kernel's table in it.
class ArpTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Drops the handle and takes a new snapshot.
    void reload();

    // Commits and takes a new snapshot.
    void commit();

    // These must succeed.
    void create(const char* chain);
    void append(const char* chain, TestRule rule);
    void append(const char* chain, const std::string& target, uint32_t id = 0);

    // What the queries tell of a chain's rules, and of all chains with their last entries.
    std::string rules(const std::string& chain);
    std::string listing();

    std::string dump();

    // Checks that a call fails with that errno and message (null: the C library's) and leaves the
    // snapshot alone.
    void expectRefused(const std::function<bool()>& call, int error, const char* message);

    arptc_handle* h = nullptr;
};

#define EXPECT_REFUSED(call, error, message)                                    \
    do {                                                                        \
        SCOPED_TRACE(#call);                                                    \
        expectRefused([&] { return static_cast<bool>(call); }, error, message); \
    } while (false)

inline constexpr const char* kNoSuchName = "No chain/target/match by that name";

}  // namespace arprules::test
