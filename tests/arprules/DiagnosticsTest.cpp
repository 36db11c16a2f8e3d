#include <arpa/inet.h>

#include <gmock/gmock.h>

#include "arprules/Handle.h"
#include "tests/arprules/Fixture.h"

namespace arprules::test {
namespace {

using std::to_string;
using testing::HasSubstr;

using Messages = ArpTest;
using Dump = ArpTest;

TEST_F(Messages, FollowTheLastCallThatRecordsItself) {
    EXPECT_FALSE(arptc_first_rule("none", &h));
    EXPECT_STREQ(arptc_strerror(ENOENT), "Table does not exist (do you need to insmod?)");
    EXPECT_STREQ(arptc_strerror(ENOSYS), "Will be implemented real soon.  I promise ;)");

    EXPECT_REFUSED(arptc_check_packet(nullptr, nullptr, nullptr), ENOSYS,
                   "Checking will most likely never get implemented");
    EXPECT_STREQ(arptc_strerror(EPERM), std::strerror(EPERM));
    EXPECT_STREQ(arptc_strerror(0), "Incompatible with this kernel");
}

// The offsets are those of a machine that aligns counters to 8 bytes.
TEST_F(Dump, ShowsEveryEntry) {
    create("lan");
    TestRule rule("lan");
    arpt_arp& match = rule.entry()->arp;
    inet_aton("192.168.1.0", &match.src);
    inet_aton("255.255.255.0", &match.smsk);
    inet_aton("10.0.0.1", &match.tgt);
    inet_aton("255.0.0.0", &match.tmsk);
    std::strcpy(match.iniface, "eth0");
    std::memset(match.iniface_mask, 0xFF, 4);
    std::memcpy(match.outiface, "sixteen-letters!", IFNAMSIZ);
    match.outiface_mask[1] = 1;
    match.invflags = ARPT_INV_ARPHLN | ARPT_INV_TGTIP | ARPT_INV_VIA_OUT;
    rule.entry()->counters = {10, 1ULL << 40};
    append("INPUT", rule);
    append("lan", mangleRule(0));
    ASSERT_TRUE(arptc_set_policy("OUTPUT", "DROP", nullptr, &h));

    const auto matchingAll = [](const std::string& place, const std::string& target) {
        return "Entry " + place +
               ":\nSRC IP: 0.0.0.0/0.0.0.0\nDST IP: 0.0.0.0/0.0.0.0\n"
               "Interface: `'/................to `'/................Flags: 00\nInvflags: 00\n"
               "Counters: 0 packets, 0 bytes\n\nTarget name: " +
               target + "\n\n";
    };
    EXPECT_EQ(dump(),
              "libarprules v0.0.0.  8 entries, 1944 bytes.\n"
              "Table `filter'\n"
              "Hooks: in/out = 0/464\n"
              "Underflows: in/out = 232/464\n"
              "Entry 0 (0):\n"
              "SRC IP: 192.168.1.0/255.255.255.0\n"
              "DST IP: 10.0.0.1/255.0.0.0\n"
              "Interface: `eth0'/XXXX............to `sixteen-letters!'/.X..............Flags: 00\n"
              "Invflags: 20A\n"
              "Counters: 10 packets, 1099511627776 bytes\n\n"
              "Target name: `' [40]\n"
              "verdict=1184\n\n" +
                  matchingAll("1 (232)", "`' [40]\nverdict=NF_ACCEPT") +
                  matchingAll("2 (464)", "`' [40]\nverdict=NF_DROP") +
                  matchingAll("3 (696)", "`' [40]\nverdict=NF_ACCEPT") +
                  matchingAll("4 (928)", "`ERROR' [64]\nerror=`lan'") +
                  matchingAll("5 (1184)", "`mangle' [80]") +
                  matchingAll("6 (1456)", "`' [40]\nverdict=RETURN") +
                  matchingAll("7 (1688)", "`ERROR' [64]\nerror=`ERROR'"));
}

// INPUT holds two rules; each test damages the snapshot in a way of its own.
class Inconsistency : public ArpTest {
protected:
    void damage(const std::function<void(arpt_getinfo&, Bytes&)>& spoil) {
        append("INPUT", "DROP");
        append("INPUT", "DROP");
        arpt_getinfo info = h->table.table_info();
        Bytes entries = h->table.entries();
        spoil(info, entries);
        h->table = Table(info, entries);
    }

    void expectReported(const std::function<bool()>& call, const std::string& line) {
        testing::internal::CaptureStderr();
        expectRefused(call, EUCLEAN, nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: " + line + "\n");
    }

    const std::string m_tableSize = to_string(5 * kRuleSize + kHeadSize);
};

TEST_F(Inconsistency, AnAddressOrVerdictThatLeadsNowhere) {
    damage([](arpt_getinfo&, Bytes&) {});
    auto* rule = const_cast<arpt_entry*>(arptc_first_rule("INPUT", &h));
    expectReported([&] { return arptc_next_rule(rule + 1, &h); },
                   "offset " + to_string(sizeof *rule) + " not an entry!");

    const std::pair<int, std::string> verdicts[] = {
        {8, "offset 8 not an entry!"},
        {0, "offset 0 not an error node!"},
        {2 * kRuleSize, "offset " + to_string(kRuleSize) + " not an error node!"},
        {-3, "off 0/" + m_tableSize + " not a valid target (-3)"},
    };
    for (const auto& [verdict, line] : verdicts) {
        set_verdict(*rule, verdict);
        expectReported([&] { return arptc_get_target(rule, &h); }, line);
    }
    EXPECT_THAT(dump(), HasSubstr("verdict=UNKNOWN\n"));
}

TEST_F(Inconsistency, ATableThatIsNotClosed) {
    damage([](arpt_getinfo&, Bytes& bytes) {
        targetOf(entryAt(bytes, 5 * kRuleSize)).u.user.name[0] = 'T';
    });
    expectReported([&] { return arptc_set_policy("FORWARD", "DROP", nullptr, &h); },
                   "Off end (" + m_tableSize + ") of chain from " + m_tableSize + "!");
}

TEST_F(Inconsistency, AHookInsideARule) {
    damage([](arpt_getinfo& info, Bytes&) { info.hook_entry[NF_ARP_FORWARD] = 8; });
    expectReported([&] { return arptc_replace_entry("INPUT", TestRule("").entry(), 0, &h); },
                   "Deleting entry 2 8 0");
}

TEST_F(Inconsistency, AnUnderflowAmongTheRules) {
    damage([](arpt_getinfo& info, Bytes&) { info.underflow[NF_ARP_IN] = kRuleSize; });
    expectReported([&] { return arptc_flush_entries("INPUT", &h); },
                   "Deleting uflow 0 " + to_string(kRuleSize) + " 0");

    testing::internal::CaptureStdout();
    const int error = ERRNO_OF(arptc_set_policy("INPUT", "DROP", nullptr, &h));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Policy for `INPUT' offset " + to_string(2 * kRuleSize) + " != underflow " +
                  to_string(kRuleSize) + "\n");
    EXPECT_EQ(error, 0);
}

TEST_F(Inconsistency, AHeadWithNothingBehindItIsNoChain) {
    damage([](arpt_getinfo&, Bytes& bytes) {
        const Bytes chain = emptyChain("bare");
        bytes.insert(bytes.end() - kHeadSize, chain.begin(), chain.begin() + kHeadSize);
    });
    EXPECT_REFUSED(arptc_flush_entries("bare", &h), ENOENT, kNoSuchName);
}

}  // namespace
}  // namespace arprules::test
