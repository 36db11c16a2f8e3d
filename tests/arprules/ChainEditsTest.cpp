#include "tests/arprules/Fixture.h"

namespace arprules::test {
namespace {

using ChainEdits = ArpTest;

TEST_F(ChainEdits, ANewNameMustBeFreeAndFit) {
    create("a");
    create(std::string(31, 'n').c_str());
    for (const char* name : {"a", "INPUT", "FORWARD", "DROP", "ACCEPT", "QUEUE", "RETURN"}) {
        SCOPED_TRACE(name);
        EXPECT_REFUSED(arptc_create_chain(name, &h), EEXIST, "Chain already exists");
        EXPECT_REFUSED(arptc_rename_chain("a", name, &h), EEXIST, nullptr);
    }
    const std::string tooLong(32, 'n');
    EXPECT_REFUSED(arptc_create_chain(tooLong.c_str(), &h), EINVAL, nullptr);
    EXPECT_REFUSED(arptc_rename_chain("a", tooLong.c_str(), &h), EINVAL, nullptr);
}

TEST_F(ChainEdits, OnlyAUserChainIsRenamedOrDeleted) {
    EXPECT_REFUSED(arptc_rename_chain("INPUT", "b", &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_rename_chain("none", "b", &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_delete_chain("OUTPUT", &h), EINVAL, "Can't delete built-in chain");
    EXPECT_REFUSED(arptc_delete_chain("none", &h), ENOENT, kNoSuchName);
}

TEST_F(ChainEdits, AChainGoesOnceItIsUnusedAndEmpty) {
    const std::string empty = dump();
    create("a");
    append("a", "DROP");
    append("INPUT", "a");
    EXPECT_REFUSED(arptc_delete_chain("a", &h), EMLINK, "Can't delete chain with references left");
    ASSERT_TRUE(arptc_flush_entries("INPUT", &h));
    EXPECT_REFUSED(arptc_delete_chain("a", &h), ENOTEMPTY, "Chain is not empty");
    ASSERT_TRUE(arptc_flush_entries("a", &h));
    EXPECT_TRUE(arptc_delete_chain("a", &h));
    EXPECT_EQ(dump(), empty);
}

TEST_F(ChainEdits, APolicyIsAcceptOrDropOnABuiltinChain) {
    create("a");
    const xt_counters counters{3, 4};
    EXPECT_REFUSED(arptc_set_policy("a", "DROP", &counters, &h), ENOENT, "Bad built-in chain name");
    for (const char* policy : {"QUEUE", "RETURN", "a", ""})
        EXPECT_REFUSED(arptc_set_policy("INPUT", policy, &counters, &h), EINVAL, "Bad policy name");

    ASSERT_TRUE(arptc_set_policy("FORWARD", "DROP", &counters, &h));
    commit();
    EXPECT_EQ(listing(), "INPUT: ACCEPT\nOUTPUT: ACCEPT\nFORWARD: DROP[3/4]\na:\n");
}

}  // namespace
}  // namespace arprules::test
