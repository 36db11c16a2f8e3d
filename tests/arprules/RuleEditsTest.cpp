/*
 * Checks how rules are stored, changed, refused and deleted, with attention to the bytes of the
 * caller's rule and to the borders between chains. Tests build a TestRule, alter single fields
 * where needed and hand its entry to the library. Tables of alterations run the same calls over
 * many variants, starting from a fresh copy each time so that one change cannot hide another.
 * Refusals go through EXPECT_REFUSED, which also checks that the snapshot stayed as it was.
 */
#include <climits>

#include "tests/arprules/Fixture.h"

// After the library's header, which it depends on.
#include <linux/netfilter/xt_mark.h>

namespace arprules::test {
namespace {

using RuleEdits = ArpTest;
using Alteration = std::pair<const char*, void (*)(TestRule&)>;

TEST_F(RuleEdits, EveryKindOfTargetReadsBackFromTheKernel) {
    const std::string longest(29, 'c');
    create(longest.c_str());
    for (const char* target : {"", "ACCEPT", "DROP", "QUEUE", "RETURN", longest.c_str()})
        append("OUTPUT", target, 1);
    append("OUTPUT", mangleRule(2));
    const std::string before = dump();
    commit();
    // The first dump shows the library's edits and this one the new snapshot, so the kernel has
    // kept the rules as they were built.
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(rules("OUTPUT"), " 1> 1>ACCEPT 1>DROP 1>QUEUE 1>RETURN 1>" + longest + " 2>mangle");
}

TEST_F(RuleEdits, AnExtensionKeepsItsRevisionAndLosesWhatFollowsItsName) {
    // The length of 9 is given because the string would otherwise end at the null after MARK and
    // there would be no junk to lose.
    TestRule rule(std::string("MARK\0junk", 9), 1, sizeof(xt_mark_tginfo2));
    rule.target().u.user.revision = 2;
    append("INPUT", rule);
    // One entry further is the end of the fixed part, where the target of this rule starts.
    const auto* stored =
        reinterpret_cast<const xt_entry_target*>(arptc_first_rule("INPUT", &h) + 1);
    EXPECT_EQ(std::string(stored->u.user.name, 9), std::string("MARK\0\0\0\0\0", 9));
    EXPECT_EQ(stored->u.user.revision, 2);
}

TEST_F(RuleEdits, TheCallersRuleGetsItsVerdictAndNothingElse) {
    TestRule rule("DROP");
    TestRule expected = rule;
    // The kernel's form of a verdict is -verdict - 1. NF_DROP is 0, so DROP becomes -1.
    const int drop = -1;
    std::memcpy(expected.data(), &drop, sizeof drop);
    ASSERT_TRUE(arptc_append_entry("INPUT", rule.entry(), &h));
    EXPECT_EQ(rule.bytes(), expected.bytes());
}

TEST_F(RuleEdits, ArgumentsMayPointIntoTheHandle) {
    create("a");
    append("a", "", 1);
    commit();
    // The rule lies in the snapshot that the append has to enlarge, so it must be read before its
    // memory is moved or overwritten.
    auto* rule = const_cast<arpt_entry*>(arptc_first_rule("a", &h));
    ASSERT_TRUE(arptc_append_entry(arptc_first_chain(&h), rule, &h));
    EXPECT_EQ(rules("INPUT") + rules("a"), " 1> 1>");

    create("old_lan");
    append("OUTPUT", "old_lan", 2);
    const char* name = arptc_get_target(arptc_first_rule("OUTPUT", &h), &h);
    // The new name is the tail of the old one, "lan" within "old_lan". Writing over the old name
    // before the new one is copied could garble it.
    ASSERT_TRUE(arptc_rename_chain(name, name + std::strlen("old_"), &h));
    EXPECT_EQ(rules("OUTPUT"), " 2>lan");
}

TEST_F(RuleEdits, AJumpAsLongAsItsRuleIsNotTakenForFallingThrough) {
    create("a");
    // The rule takes the policy's place at some offset P and ends at P + distance, just where the
    // chain's first entry stood before the insertion moved it. Compared with that old offset, the
    // jump would look like one to the next entry.
    const unsigned distance = kRuleSize + kHeadSize;  // From FORWARD's policy into the chain.
    // The data fills up what the entry and the target's header leave of the distance, so the whole
    // rule is exactly that long.
    TestRule rule("a", 1, distance - sizeof(arpt_entry) - sizeof(xt_entry_target));
    const TestRule plain("a");
    const size_t targetSize = kRuleSize - sizeof(arpt_entry);
    // The standard target goes to the very end of the longer rule, so its own size stays normal
    // and the gap lies before it.
    rule.entry()->target_offset = distance - targetSize;
    std::memcpy(arpt_get_target(rule.entry()), &plain.bytes()[sizeof(arpt_entry)], targetSize);
    append("FORWARD", rule);
    EXPECT_EQ(rules("FORWARD"), " 1>a");
}

TEST_F(RuleEdits, NumbersNeverReachAnotherChain) {
    append("INPUT", "DROP");
    append("OUTPUT", "DROP");
    append("FORWARD", "DROP");
    TestRule rule("ACCEPT");
    const xt_counters counters{1, 1};
    // OUTPUT has rule 0 and policy 1, so 2 is the first number too big for insertions and
    // counters. Replacing and deleting stop at the policy already, hence number - 1 there. The
    // largest values would wrap round to small ones if something were added to them.
    for (const unsigned number : {2U, 3U, UINT_MAX - 1, UINT_MAX}) {
        SCOPED_TRACE(number);
        EXPECT_REFUSED(arptc_insert_entry("OUTPUT", rule.entry(), number, &h), E2BIG,
                       "Index of insertion too big");
        EXPECT_REFUSED(arptc_replace_entry("OUTPUT", rule.entry(), number - 1, &h), E2BIG,
                       "Index of replacement too big");
        EXPECT_REFUSED(arptc_delete_num_entry("OUTPUT", number - 1, &h), E2BIG,
                       "Index of deletion too big");
        EXPECT_REFUSED(arptc_read_counter("OUTPUT", number, &h), E2BIG, "Index of counter too big");
        EXPECT_REFUSED(arptc_zero_counter("OUTPUT", number, &h), E2BIG, "Index of counter too big");
        EXPECT_REFUSED(arptc_set_counter("OUTPUT", number, &counters, &h), E2BIG, nullptr);
    }
}

TEST_F(RuleEdits, AMissingChainIsRefused) {
    TestRule rule("ACCEPT");
    const xt_counters counters{};
    EXPECT_REFUSED(arptc_insert_entry("none", rule.entry(), 0, &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_replace_entry("none", rule.entry(), 0, &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_append_entry("none", rule.entry(), &h), ENOENT, kNoSuchName);
    // Deleting by content has a text of its own, as ENOENT also stands for a chain without a
    // matching rule.
    EXPECT_REFUSED(arptc_delete_entry("none", rule.entry(), rule.mask().data(), &h), ENOENT,
                   "Bad rule (does a matching rule exist in that chain?)");
    EXPECT_REFUSED(arptc_delete_num_entry("none", 0, &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_flush_entries("none", &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_zero_entries("none", &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_read_counter("none", 0, &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_zero_counter("none", 0, &h), ENOENT, kNoSuchName);
    EXPECT_REFUSED(arptc_set_counter("none", 0, &counters, &h), ENOENT, kNoSuchName);
}

TEST_F(RuleEdits, AnUnsoundRuleIsRefusedAndTheOldOneStays) {
    const Alteration faults[] = {
        {"jump to a builtin chain", [](TestRule& r) { r = TestRule("OUTPUT"); }},
        {"a chain's head", [](TestRule& r) { r = TestRule("ERROR", 0, 32); }},
        {"no room for the verdict", [](TestRule& r) { r = TestRule("ACCEPT", 0, 0); }},
        {"too long for a verdict", [](TestRule& r) { r = TestRule("", 0, 16); }},
        {"name without an end", [](TestRule& r) { r = TestRule(std::string(30, 'x')); }},
        {"no size", [](TestRule& r) { r.entry()->next_offset = 0; }},
        {"target inside the match", [](TestRule& r) { r.entry()->target_offset = 8; }},
        {"target behind the rule", [](TestRule& r) { r.entry()->target_offset = 0xFFF8; }},
        {"target misaligned", [](TestRule& r) { r.entry()->target_offset += 1; }},
        {"target too long", [](TestRule& r) { r.target().u.user.target_size += 8; }},
        {"target too short", [](TestRule& r) { r.target().u.user.target_size = 8; }},
        {"end misaligned",
         [](TestRule& r) {
             // Both sizes shrink by 2, so the target still ends with the rule and the alignment is
             // all that is wrong.
             r.entry()->next_offset -= 2;
             r.target().u.user.target_size -= 2;
         }},
    };
    append("INPUT", "DROP");
    commit();
    for (const auto& [name, spoil] : faults) {
        SCOPED_TRACE(name);
        TestRule rule = mangleRule(0);
        spoil(rule);
        // Kept to show that a refused rule comes back unaltered, without even a verdict written
        // into it.
        const TestRule given = rule;
        EXPECT_REFUSED(arptc_insert_entry("INPUT", rule.entry(), 0, &h), EINVAL, "Target problem");
        EXPECT_REFUSED(arptc_replace_entry("INPUT", rule.entry(), 0, &h), EINVAL, nullptr);
        EXPECT_REFUSED(arptc_append_entry("INPUT", rule.entry(), &h), EINVAL, nullptr);
        // Deletion checks the rule before it searches, so the error is EINVAL and not ENOENT.
        EXPECT_REFUSED(arptc_delete_entry("INPUT", rule.entry(), rule.mask().data(), &h), EINVAL,
                       nullptr);
        EXPECT_EQ(rule.bytes(), given.bytes());
    }
}

TEST_F(RuleEdits, DeleteByContentComparesWhatDecidesAMatch) {
    TestRule stored = mangleRule(1);
    std::strcpy(stored.entry()->arp.iniface, "eth0");
    // Three mask bytes cover "eth" of "eth0", so the fourth character does not matter for a match.
    std::memset(stored.entry()->arp.iniface_mask, 0xFF, 3);
    // The output name is empty, but its first character counts from now on.
    stored.entry()->arp.outiface_mask[0] = 0xFF;
    append("INPUT", stored);

    const Alteration differences[] = {
        {"source", [](TestRule& r) { r.entry()->arp.src.s_addr = 2; }},
        {"hardware address", [](TestRule& r) { r.entry()->arp.tgt_devaddr.mask[15] = 1; }},
        {"protocol mask", [](TestRule& r) { r.entry()->arp.arpro_mask = 0xFF00; }},
        {"input name", [](TestRule& r) { r.entry()->arp.iniface[2] = 'x'; }},
        {"input mask", [](TestRule& r) { r.entry()->arp.iniface_mask[15] = 1; }},
        {"output name", [](TestRule& r) { r.entry()->arp.outiface[0] = 'x'; }},
        {"output mask", [](TestRule& r) { r.entry()->arp.outiface_mask[15] = 1; }},
        {"flags", [](TestRule& r) { r.entry()->arp.flags = 1; }},
        {"inverse flags", [](TestRule& r) { r.entry()->arp.invflags = ARPT_INV_ARPHLN; }},
        {"target name", [](TestRule& r) { r.target().u.user.name[0] = 't'; }},
        {"target data", [](TestRule& r) { r.data()[9] = 1; }},
    };
    // Every variant differs from the stored rule in one place and must find no match, so the
    // stored rule is still there for the last deletion.
    for (const auto& [name, alter] : differences) {
        TestRule rule = stored;
        alter(rule);
        EXPECT_EQ(ERRNO_OF(arptc_delete_entry("INPUT", rule.entry(), rule.mask().data(), &h)),
                  ENOENT)
            << name;
    }

    // The fourth character lies outside the mask, and comefrom and the counters do not decide a
    // match, so the rule is found in spite of these three changes.
    stored.entry()->arp.iniface[3] = '1';
    stored.entry()->comefrom = 5;
    stored.entry()->counters = {1, 2};
    EXPECT_TRUE(arptc_delete_entry("INPUT", stored.entry(), stored.mask().data(), &h));
    EXPECT_EQ(rules("INPUT"), "");
}

TEST_F(RuleEdits, TheMaskDecidesWhetherTheVerdictCounts) {
    for (const char* target : {"ACCEPT", "QUEUE", "DROP", "DROP"})
        append("INPUT", target, 1);
    TestRule rule("DROP", 1);
    // With the full mask the verdict counts, so the first DROP goes and the two rules before it
    // stay.
    ASSERT_TRUE(arptc_delete_entry("INPUT", rule.entry(), rule.mask().data(), &h));
    EXPECT_EQ(rules("INPUT"), " 1>ACCEPT 1>QUEUE 1>DROP");
    // This mask leaves the verdict out. ACCEPT, QUEUE and DROP then look alike, and the first of
    // them, ACCEPT, is deleted though the rule says DROP.
    ASSERT_TRUE(arptc_delete_entry("INPUT", rule.entry(), rule.mask(0).data(), &h));
    EXPECT_EQ(rules("INPUT"), " 1>QUEUE 1>DROP");
}

}  // namespace
}  // namespace arprules::test
