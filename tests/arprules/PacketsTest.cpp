/*
 * Sends real ARP requests through the kernel's table and checks what was counted and whether the
 * address was resolved. SetUp() joins two network namespaces by a veth pair. ask() has the
 * neighbour send a datagram, for which its kernel must first ask for the host's hardware address,
 * and the host's INPUT chain sees that request. The tests work on a snapshot, so rules need
 * commit() before ask(), and counts need a new snapshot after it.
 */
#include <arpa/inet.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <bit>
#include <optional>

#include "tests/arprules/Fixture.h"
#include "tests/support/Namespace.h"
#include "tests/support/Process.h"
#include "tests/support/Waiting.h"

namespace arprules::test {
namespace {

using vorpin::test::eventually;
using vorpin::test::KeptNetwork;

// An ARP message for IPv4 over Ethernet.
constexpr unsigned kMessageSize = 28;

void ip(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "ip");
    const auto result = vorpin::test::runProgram(arguments);
    if (result.status != 0)
        throw std::runtime_error(result.err);
}

// The test's namespace is a host, 10.0.0.1, that a neighbour on the other end of a cable asks for.
class Packets : public ArpTest {
protected:
    void SetUp() override {
        ArpTest::SetUp();
        if (!h)
            return;
        const KeptNetwork host;
        vorpin::test::enterNetworkNamespace();
        m_neighbour.emplace();
        ip({"link", "add", "there", "type", "veth", "peer", "name", "here", "netns", host.path()});
        ip({"address", "add", "10.0.0.2/24", "dev", "there"});
        // No request is repeated, so the counts are exact.
        vorpin::test::writeFile("/proc/sys/net/ipv4/neigh/there/retrans_time_ms", "600000");
        ip({"link", "set", "there", "up"});
        // A socket stays in the namespace where it was opened, so this must come before
        // host.enter(). Later calls on it act for the neighbour wherever the test is.
        m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        host.enter();
        ip({"address", "add", "10.0.0.1/24", "dev", "here"});
        ip({"link", "set", "here", "up"});
        ASSERT_TRUE(eventually([&] { return isRunning(m_socket, "there"); }));
        ASSERT_TRUE(eventually([&] { return isRunning(arptc_get_raw_socket(), "here"); }));
    }

    ~Packets() override { close(m_socket); }

    // Makes the neighbour forget the host and send one request, and waits until a rule of INPUT or
    // its policy has counted it. The test's own snapshot stays as it is.
    void ask() {
        const KeptNetwork host;
        m_neighbour->enter();
        // With the address still known, the datagram would need no request.
        ip({"neighbour", "flush", "dev", "there"});
        host.enter();
        const uint64_t before = countedByInput();
        const sockaddr address = hostAddress();
        ASSERT_EQ(sendto(m_socket, "?", 1, 0, &address, sizeof address), 1);
        ASSERT_TRUE(eventually([&] { return countedByInput() > before; }));
    }

    bool resolved() const {
        arpreq request{.arp_pa = hostAddress(), .arp_dev = "there"};
        // An entry can exist while its request is unanswered; ATF_COM tells that it has a hardware
        // address.
        return ioctl(m_socket, SIOCGARP, &request) == 0 && (request.arp_flags & ATF_COM) != 0;
    }

    // Two packets, for example, show as [2/56].
    static std::string counted(unsigned packets) { return show({packets, packets * kMessageSize}); }

private:
    static sockaddr hostAddress() {
        return std::bit_cast<sockaddr>(sockaddr_in{AF_INET, htons(9), {inet_addr("10.0.0.1")}});
    }

    static bool isRunning(int socket, const char* interface) {
        ifreq request{};
        std::snprintf(request.ifr_name, IFNAMSIZ, "%s", interface);
        return ioctl(socket, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_RUNNING) != 0;
    }

    // Adds up the entries until the number is too big for the chain. A packet may count more than
    // once: a jump that returns and a following ACCEPT add 2, so ask() waits for growth and not
    // for a certain sum. The commit has no change to send and just drops the handle.
    static uint64_t countedByInput() {
        arptc_handle* handle = arptc_init("filter");
        uint64_t packets = 0;
        for (unsigned i = 0; const auto* counters = arptc_read_counter("INPUT", i, &handle); ++i)
            packets += counters->pcnt;
        arptc_commit(&handle);
        return packets;
    }

    std::optional<KeptNetwork> m_neighbour;
    int m_socket = -1;  // The neighbour's.
};

TEST_F(Packets, ADropRuleStopsResolutionUntilItIsDeleted) {
    TestRule drop("DROP", 1);
    append("INPUT", drop);
    commit();
    ask();
    ask();
    EXPECT_FALSE(resolved());
    reload();
    EXPECT_EQ(rules("INPUT"), " 1>DROP" + counted(2));

    ASSERT_TRUE(arptc_delete_entry("INPUT", drop.entry(), drop.mask().data(), &h));
    commit();
    ask();
    EXPECT_TRUE(eventually([&] { return resolved(); }));
}

TEST_F(Packets, AJumpIsFollowedAndAChainReturns) {
    create("guard");
    append("guard", "", 3);
    append("guard", "DROP", 4);
    append("INPUT", "guard", 1);
    append("INPUT", "ACCEPT", 2);
    commit();
    ask();
    EXPECT_FALSE(resolved());
    reload();
    EXPECT_EQ(rules("guard"), " 3>" + counted(1) + " 4>DROP" + counted(1));

    // Without its DROP the chain ends and the packet returns to INPUT. ACCEPT therefore counts one
    // packet, and the jump both.
    ASSERT_TRUE(arptc_delete_num_entry("guard", 1, &h));
    commit();
    ask();
    EXPECT_TRUE(eventually([&] { return resolved(); }));
    reload();
    EXPECT_EQ(rules("INPUT"), " 1>guard" + counted(2) + " 2>ACCEPT" + counted(1));
}

TEST_F(Packets, WhatIsCountedBetweenSnapshotAndCommitIsNotLost) {
    for (const uint32_t id : {1, 2, 3, 4})
        append("INPUT", "", id);
    commit();
    ask();
    ask();
    reload();

    const xt_counters given{10, 640};
    // The numbers move up: rule 2 is now 0, rule 3 is 1, rule 4 is 2 and the policy is 3.
    ASSERT_TRUE(arptc_delete_num_entry("INPUT", 0, &h));
    ASSERT_TRUE(arptc_zero_counter("INPUT", 1, &h));
    ASSERT_TRUE(arptc_set_counter("INPUT", 2, &given, &h));
    ASSERT_TRUE(arptc_set_policy("INPUT", "DROP", nullptr, &h));
    EXPECT_EQ(show(*arptc_read_counter("INPUT", 1, &h)), counted(2)) << "zeroing does not show";
    // This packet still meets the old table. Rule 2 adds it to its two, giving [3/84]; the zeroed
    // rule 3 keeps this one alone, [1/28]; the given [10/640] and the restarted policy leave it
    // out.
    ask();
    commit();
    EXPECT_EQ(rules("INPUT"), " 2>" + counted(3) + " 3>" + counted(1) + " 4>[10/640]");
    EXPECT_EQ(show(*arptc_read_counter("INPUT", 3, &h)), "");
}

}  // namespace
}  // namespace arprules::test
