/*
 * Checks how handles are taken, shared, committed and refused, and what the iterations over chains
 * and rules return. A second handle on the same table plays another program, whose commit makes
 * the first handle's snapshot out of date. Messages are read right after the failing call, because
 * one errno has several texts: EINVAL is a name too long from arptc_init() but a refused table
 * from arptc_commit().
 */
#include <sched.h>
#include <unistd.h>

#include "tests/arprules/Fixture.h"
#include "tests/support/Process.h"

namespace arprules::test {
namespace {

using Snapshot = ArpTest;
using Queries = ArpTest;

TEST_F(Snapshot, InitExplainsItsFailures) {
    // 31 characters still fit, so the table is looked up and not found; one more is refused for
    // its length.
    EXPECT_EQ(ERRNO_OF(arptc_init(std::string(31, 't').c_str())), ENOENT);
    EXPECT_STREQ(arptc_strerror(ENOENT), "Table does not exist (do you need to insmod?)");
    EXPECT_EQ(ERRNO_OF(arptc_init(std::string(32, 't').c_str())), EINVAL);
    EXPECT_STREQ(arptc_strerror(EINVAL), "Table name too long (at most 31 characters)");
}

TEST_F(Snapshot, InitWithoutRightsLeavesNoSocket) {
    // Runs in a child process, so the change of user namespace does not reach other tests. The
    // exit status is 0 in any case; the text on stderr is what decides.
    const auto initWithoutRights = [] {
        // A further user namespace has no rights over the network that the process is in.
        if (unshare(CLONE_NEWUSER) == 0 && !arptc_init("filter"))
            std::fprintf(stderr, "%s, %d", arptc_strerror(errno), arptc_get_raw_socket());
        _exit(0);
    };
    EXPECT_EXIT(initWithoutRights(), testing::ExitedWithCode(0),
                R"(Permission denied \(you must be root\), -1)");
}

TEST_F(Snapshot, AllHandlesShareOneSocket) {
    const int socket = arptc_get_raw_socket();
    create("older");
    arptc_handle* newer = arptc_init("filter");
    EXPECT_EQ(arptc_get_raw_socket(), socket) << "the old socket's number was free again";
    // Dropping the newer handle must leave the socket open for the older one, which commits next.
    EXPECT_TRUE(arptc_commit(&newer));
    commit();
    EXPECT_TRUE(arptc_is_chain("older", h));
}

TEST_F(Snapshot, CommitWithoutAChangeSendsNothing) {
    arptc_handle* stale = arptc_init("filter");
    EXPECT_TRUE(arptc_first_chain(&stale));
    // Neither a query nor a refused edit counts as a change.
    EXPECT_FALSE(arptc_set_policy("INPUT", "QUEUE", nullptr, &stale));
    append("INPUT", "DROP", 1);
    commit();

    // The table has grown by a rule since this snapshot, so sending it would fail with EAGAIN;
    // success shows that nothing was sent.
    EXPECT_TRUE(arptc_commit(&stale));
    EXPECT_EQ(ERRNO_OF(arptc_commit(&stale)), EINVAL) << "the handle is gone";
    reload();
    EXPECT_EQ(rules("INPUT"), " 1>DROP");
}

TEST_F(Snapshot, TheKernelRefusesASnapshotOfAnotherSize) {
    create("mine");
    arptc_handle* other = arptc_init("filter");
    // Lengthens the table by a chain, so it no longer has the size that the first handle saw.
    ASSERT_TRUE(arptc_create_chain("theirs", &other) && arptc_commit(&other));
    EXPECT_REFUSED(arptc_commit(&h), EAGAIN, "Table changed by another program since the snapshot");
}

TEST_F(Snapshot, ARefusedCommitLeavesTheHandleUsable) {
    create("a");
    append("INPUT", "a", 1);
    // The chain jumps to itself, and INPUT leads into it.
    ASSERT_TRUE(arptc_insert_entry("a", TestRule("a").entry(), 0, &h));
    EXPECT_REFUSED(arptc_commit(&h), ELOOP, "Loop found in table");
    ASSERT_TRUE(arptc_flush_entries("a", &h));

    for (const std::string& name : {std::string(30, 'n'), std::string(31, 'n')}) {
        ASSERT_TRUE(arptc_rename_chain("a", name.c_str(), &h));
        EXPECT_REFUSED(arptc_commit(&h), EINVAL,
                       "Table refused (bad rule or target, or chain name over 29 characters?)");
        EXPECT_EQ(rules("INPUT"), " 1>" + name);
        // Renamed back so that the next round, and the commit at the end, find the chain under its
        // old name.
        ASSERT_TRUE(arptc_rename_chain(name.c_str(), "a", &h));
    }
    commit();
    EXPECT_EQ(rules("INPUT"), " 1>a");
}

TEST_F(Snapshot, ACProgramEditsTheTable) {
    const auto result = vorpin::test::runProgram({C_CALLER});
    ASSERT_EQ(result.status, 0) << result.err;
    // The program is a process of its own with its own handle, so its edits show only in a new
    // snapshot.
    reload();
    EXPECT_EQ(listing(), "INPUT: 0>c ACCEPT\nOUTPUT: ACCEPT\nFORWARD: ACCEPT\nc:\n");
}

TEST_F(Queries, ChainsComeBuiltinFirstAndThenByName) {
    create("zeta");
    create("alpha");
    create("Beta");
    EXPECT_EQ(arptc_next_chain(&h), nullptr) << "no iteration yet";
    // Names sort by character code, so capitals come before small letters.
    EXPECT_EQ(listing(), "INPUT: ACCEPT\nOUTPUT: ACCEPT\nFORWARD: ACCEPT\nBeta:\nalpha:\nzeta:\n");
    EXPECT_EQ(arptc_next_chain(&h), nullptr) << "still at the end";

    for (const auto& [name, number] :
         {std::pair{"INPUT", 1}, {"OUTPUT", 2}, {"FORWARD", 3}, {"input", 0}, {"zeta", 0}}) {
        EXPECT_EQ(arptc_builtin(name, h), number) << name;
    }
    EXPECT_TRUE(arptc_is_chain("zeta", h));
    EXPECT_FALSE(arptc_is_chain("ERROR", h)) << "the table's last entry is no chain";
}

TEST_F(Queries, AChangeEndsBothIterations) {
    append("INPUT", "DROP");
    append("INPUT", "DROP");
    arptc_first_chain(&h);
    const arpt_entry* rule = arptc_first_rule("INPUT", &h);
    // Zeroing moves no entry and concerns another chain, yet it ends the iterations. INPUT has a
    // second rule, so the null below is not just the chain's end.
    ASSERT_TRUE(arptc_zero_entries("OUTPUT", &h));
    EXPECT_EQ(arptc_next_chain(&h), nullptr);
    EXPECT_EQ(arptc_next_rule(rule, &h), nullptr);
}

TEST_F(Queries, ARuleIterationSurvivesALookIntoAnotherChain) {
    create("a");
    append("INPUT", "a", 1);
    append("a", "DROP", 2);
    const arpt_entry* rule = arptc_first_rule("INPUT", &h);
    EXPECT_EQ(rules("a"), " 2>DROP");
    EXPECT_EQ(arptc_next_rule(rule, &h), nullptr) << "the policy is no rule";
}

TEST_F(Queries, OnlyAMissingChainSetsErrno) {
    create("a");
    xt_counters counters{};
    unsigned count = 0;
    // INPUT exists but has no rules: the result is null and errno stays 0, which is how a caller
    // tells an empty chain from a missing one.
    EXPECT_EQ(ERRNO_OF(arptc_first_rule("INPUT", &h)), 0);
    EXPECT_EQ(ERRNO_OF(arptc_get_policy("a", &counters, &h)), 0);
    EXPECT_EQ(ERRNO_OF(arptc_first_rule("none", &h)), ENOENT);
    EXPECT_EQ(ERRNO_OF(arptc_get_references(&count, "none", &h)), ENOENT);
}

}  // namespace
}  // namespace arprules::test
