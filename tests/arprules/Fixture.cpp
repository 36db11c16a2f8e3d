#include "tests/arprules/Fixture.h"

#include <cstdlib>
#include <stdexcept>

#include "arprules/Handle.h"
#include "tests/support/Namespace.h"

// After the library's header, which it depends on.
#include <linux/netfilter_arp/arpt_mangle.h>

namespace arprules::test {
namespace {

// Throws, so that a test does not go on from a table that it did not mean.
void require(bool succeeded, const std::string& what) {
    if (!succeeded)
        throw std::runtime_error("cannot " + what + ": " + std::strerror(errno));
}

}  // namespace

TestRule mangleRule(uint32_t id) {
    TestRule rule("mangle", id, sizeof(arpt_mangle));
    auto* data = reinterpret_cast<arpt_mangle*>(rule.data());
    data->flags = ARPT_MANGLE_TIP;
    data->target = NF_ACCEPT;
    return rule;
}

std::string show(const xt_counters& counters) {
    if (counters.pcnt == 0 && counters.bcnt == 0)
        return "";
    return "[" + std::to_string(counters.pcnt) + "/" + std::to_string(counters.bcnt) + "]";
}

std::string show(uint32_t id, const std::string& target, const xt_counters& counters) {
    return " " + std::to_string(id) + ">" + target + show(counters);
}

void ArpTest::SetUp() {
    vorpin::test::enterNetworkNamespace();
    h = arptc_init("filter");
    if (!h && (errno == ENOPROTOOPT || errno == ENOENT) && !std::getenv("CI"))
        GTEST_SKIP() << "this kernel has no ARP tables";
    ASSERT_TRUE(h) << arptc_strerror(errno);
}

void ArpTest::TearDown() {
    delete h;
}

void ArpTest::reload() {
    delete h;
    h = arptc_init("filter");
    require(h, "read the table");
}

void ArpTest::commit() {
    require(arptc_commit(&h), "commit");
    EXPECT_EQ(h, nullptr);
    reload();
}

void ArpTest::create(const char* chain) {
    require(arptc_create_chain(chain, &h), "create a chain");
}

void ArpTest::append(const char* chain, TestRule rule) {
    require(arptc_append_entry(chain, rule.entry(), &h), "append a rule");
}

void ArpTest::append(const char* chain, const std::string& target, uint32_t id) {
    append(chain, TestRule(target, id));
}

std::string ArpTest::rules(const std::string& chain) {
    std::string text;
    for (auto* rule = arptc_first_rule(chain.c_str(), &h); rule; rule = arptc_next_rule(rule, &h)) {
        const char* target = arptc_get_target(rule, &h);
        require(target, "name a target");
        text += show(TestRule::idOf(*rule), target, rule->counters);
    }
    return text;
}

std::string ArpTest::listing() {
    std::string text;
    for (const char* chain = arptc_first_chain(&h); chain; chain = arptc_next_chain(&h)) {
        xt_counters counters{};
        const char* policy = arptc_get_policy(chain, &counters, &h);
        text += chain + (":" + rules(chain));
        text += policy ? " " + (policy + show(counters)) + "\n" : "\n";
    }
    return text;
}

std::string ArpTest::dump() {
    testing::internal::CaptureStdout();
    dump_entries(h);
    return testing::internal::GetCapturedStdout();
}

void ArpTest::expectRefused(const std::function<bool()>& call, int error, const char* message) {
    const arptc_handle* handle = h;
    const bool modified = h->modified();
    const std::string before = dump();
    EXPECT_EQ(ERRNO_OF(call()), error);
    EXPECT_STREQ(arptc_strerror(error), message ? message : std::strerror(error));
    EXPECT_EQ(h, handle);
    EXPECT_EQ(h->modified(), modified);
    EXPECT_EQ(dump(), before);
}

}  // namespace arprules::test
