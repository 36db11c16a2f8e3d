// Random edits go both to the library and to a plain list of chains; the two must agree.

#include <algorithm>
#include <iterator>
#include <random>

#include "tests/arprules/Fixture.h"

namespace arprules::test {
namespace {

// Makes one random edit per step in the library's table and in m_chains, then compares both as
// text. editAtRandom() draws the chain and number that the edits read from m_at and m_number.
// Edits that can be refused pass the library's result and the model's forecast to agree(), and
// change the vectors if the forecast allows it. After about one step in eight both sides commit
// and are compared again. A chain's position in m_chains is its turn for jumps, so compare() sorts
// a copy and leaves the vector alone.
constexpr size_t kBuiltinCount = 3;

// Counters given by the caller go into the table as they are, so zero() leaves them alone.
// Counters that a commit has settled still show after zero() and restart at the next commit. A
// rule added with [5/64] and zeroed still has [5/64] after the commit; zeroed again and committed,
// it has none.
struct ModelEntry {
    uint32_t id = 0;
    std::string target;
    xt_counters counters{};
    bool countersGiven = true;
    bool restarts = false;  // From zero, at the commit.

    void zero() { restarts = restarts || !countersGiven; }
    void set(const xt_counters& given) { *this = {id, target, given}; }
    void commit() { *this = {id, target, restarts ? xt_counters{} : counters, false}; }
};

struct ModelChain {
    std::string name;
    std::vector<ModelEntry> entries;  // The rules, and then the policy or RETURN.

    // Edits leave the last entry in place, so the subtraction cannot wrap.
    size_t ruleCount() const { return entries.size() - 1; }
};

class Model : public ArpTest, public testing::WithParamInterface<unsigned> {
protected:
    void editAtRandom() {
        // Adding is listed more often, so that the table grows.
        static constexpr void (Model::*kEdits[])() = {
            &Model::insertRule,  &Model::insertRule,     &Model::insertRule,
            &Model::appendRule,  &Model::appendRule,     &Model::appendRule,
            &Model::replaceRule, &Model::deleteByNumber, &Model::deleteByContent,
            &Model::flush,       &Model::createChain,    &Model::deleteChain,
            &Model::renameChain, &Model::setPolicy,      &Model::setCounter,
            &Model::zeroCounter, &Model::zeroChain};
        m_at = below(m_chains.size());
        // With two rules and a policy this draws 0 to 3: 0 and 1 are rules, 2 is the policy and 3
        // is too big.
        m_number = below(chain().entries.size() + 1);
        (this->*kEdits[below(std::size(kEdits))])();
    }

    void commitBoth() {
        commit();
        // Counters no longer count as given from here on, so a later zeroing takes effect.
        for (ModelChain& each : m_chains)
            std::ranges::for_each(each.entries, &ModelEntry::commit);
    }

    void compare() {
        std::vector<ModelChain> sorted = m_chains;
        std::ranges::sort(sorted.begin() + kBuiltinCount, sorted.end(), {}, &ModelChain::name);
        std::string expected;
        for (size_t i = 0; i < sorted.size(); ++i) {
            const auto& [title, entries] = sorted[i];
            expected += title + ":";
            for (auto rule = entries.begin(); rule + 1 != entries.end(); ++rule)
                expected += show(rule->id, rule->target, rule->counters);
            // Other chains are listed without their last entry; its counters are checked
            // separately below.
            if (i < kBuiltinCount)
                expected += " " + entries.back().target + show(entries.back().counters);
            expected += "\n";
            compareEndAndReferences(sorted[i]);
        }
        EXPECT_EQ(listing(), expected);
    }

    // The limit must not be zero; callers pass constants or sizes that are at least one.
    size_t below(size_t limit) { return m_random() % limit; }

private:
    void compareEndAndReferences(const ModelChain& each) {
        const xt_counters* end = arptc_read_counter(each.name.c_str(), each.ruleCount(), &h);
        ASSERT_TRUE(end);
        EXPECT_EQ(show(*end), show(each.entries.back().counters));
        // A wrong start value, so a call that succeeds without writing the count is noticed.
        unsigned count = 99;
        EXPECT_TRUE(arptc_get_references(&count, each.name.c_str(), &h));
        EXPECT_EQ(count, jumpsTo(each.name));
    }

    ModelChain& chain() { return m_chains[m_at]; }
    const char* name() { return chain().name.c_str(); }
    auto numbered() { return chain().entries.begin() + m_number; }
    bool isBuiltin() const { return m_at < kBuiltinCount; }
    bool namesRule() { return m_number < chain().ruleCount(); }
    bool namesEntry() { return m_number <= chain().ruleCount(); }

    // Last entries are counted too but cannot match, as no chain is named ACCEPT, DROP or RETURN.
    size_t jumpsTo(const std::string& target) const {
        size_t count = 0;
        for (const ModelChain& each : m_chains)
            count += std::ranges::count(each.entries, target, &ModelEntry::target);
        return count;
    }

    // Whether the edit is to be made in the model too.
    static bool agree(int result, bool possible) {
        // Compared as an int, so success must be exactly 1.
        EXPECT_EQ(result, possible);
        return possible;
    }

    // From 4 << 30 upwards the byte count needs more than 32 bits, so a truncated copy would show.
    xt_counters someCounters() { return {below(1000), below(1000) << 30}; }
    // There are just twelve names, of 1 or 29 letters, so clashes are frequent. 29 is the longest
    // that a commit accepts.
    std::string someName() { return std::string(1 + below(2) * 28, 'a' + below(6)); }

    bool isFree(const std::string& wanted) const {
        return std::ranges::count(m_chains, wanted, &ModelChain::name) == 0;
    }

    // Jumps lead only to chains whose turn comes later, so there are no loops. The turns do not
    // follow the table's order, so jumps go both forwards and backwards in it.
    ModelEntry someRule() {
        std::vector<std::string> targets{"", "", "ACCEPT", "DROP", "QUEUE", "RETURN", "mangle"};
        // Builtin chains cannot be jumped to, so from INPUT the targets start at position 3 and
        // not 1; from position 4 they start at 5.
        for (size_t i = std::max(m_at + 1, kBuiltinCount); i < m_chains.size(); ++i)
            targets.insert(targets.end(), 2, m_chains[i].name);
        return {static_cast<uint32_t>(below(3)), targets[below(targets.size())], someCounters()};
    }

    static TestRule build(const ModelEntry& entry) {
        TestRule rule =
            entry.target == "mangle" ? mangleRule(entry.id) : TestRule(entry.target, entry.id);
        rule.entry()->counters = entry.counters;
        return rule;
    }

    void insertRule() {
        const ModelEntry rule = someRule();
        // The number of the last entry is allowed and puts the rule just before it; the next
        // number is refused.
        if (agree(arptc_insert_entry(name(), build(rule).entry(), m_number, &h), namesEntry()))
            chain().entries.insert(numbered(), rule);
    }

    void appendRule() {
        const ModelEntry rule = someRule();
        append(name(), build(rule));
        chain().entries.insert(chain().entries.end() - 1, rule);
    }

    void replaceRule() {
        const ModelEntry rule = someRule();
        if (agree(arptc_replace_entry(name(), build(rule).entry(), m_number, &h), namesRule()))
            *numbered() = rule;
    }

    void deleteByNumber() {
        if (agree(arptc_delete_num_entry(name(), m_number, &h), namesRule()))
            chain().entries.erase(numbered());
    }

    void deleteByContent() {
        // The content of an existing rule, or a random one that may be absent. The first match
        // goes, whatever its counters: with " 1>DROP 2> 1>DROP" and number 2, rule 0 is deleted.
        const ModelEntry wanted = namesRule() ? *numbered() : someRule();
        auto& entries = chain().entries;
        // The search stops short of the last entry, so end() - 1 means that nothing matched.
        const auto found = std::find_if(entries.begin(), entries.end() - 1, [&](const auto& entry) {
            return entry.id == wanted.id && entry.target == wanted.target;
        });
        TestRule rule = build(wanted);
        if (agree(arptc_delete_entry(name(), rule.entry(), rule.mask().data(), &h),
                  found != entries.end() - 1))
            entries.erase(found);
    }

    void flush() {
        EXPECT_TRUE(arptc_flush_entries(name(), &h));
        chain().entries.erase(chain().entries.begin(), chain().entries.end() - 1);
    }

    void createChain() {
        const std::string wanted = someName();
        // Just behind the present chain. The others keep their relative order, so existing jumps
        // still lead to later turns.
        const size_t turn = std::max(m_at + 1, kBuiltinCount);
        if (agree(arptc_create_chain(wanted.c_str(), &h), isFree(wanted)))
            m_chains.insert(m_chains.begin() + turn, {wanted, {{0, "RETURN"}}});
    }

    void deleteChain() {
        const bool unused = !isBuiltin() && chain().ruleCount() == 0 && jumpsTo(name()) == 0;
        if (agree(arptc_delete_chain(name(), &h), unused))
            m_chains.erase(m_chains.begin() + m_at);
    }

    void renameChain() {
        const std::string wanted = someName();
        // The chain's own present name counts as taken too.
        if (!agree(arptc_rename_chain(name(), wanted.c_str(), &h), !isBuiltin() && isFree(wanted)))
            return;
        for (ModelChain& each : m_chains) {
            for (ModelEntry& entry : each.entries)
                entry.target = entry.target == name() ? wanted : entry.target;
        }
        // Must come last: name() has to give the old name while the jumps are redirected.
        chain().name = wanted;
    }

    void setPolicy() {
        const char* verdict = below(2) == 0 ? "ACCEPT" : "DROP";
        const xt_counters counters = someCounters();
        const bool given = below(2) == 0;
        if (!agree(arptc_set_policy(name(), verdict, given ? &counters : nullptr, &h), isBuiltin()))
            return;
        ModelEntry& policy = chain().entries.back();
        // Without given counters the old ones show until the commit and then restart.
        policy = {0, verdict, given ? counters : policy.counters, true, !given};
    }

    void setCounter() {
        const xt_counters counters = someCounters();
        if (agree(arptc_set_counter(name(), m_number, &counters, &h), namesEntry()))
            numbered()->set(counters);
    }

    void zeroCounter() {
        if (agree(arptc_zero_counter(name(), m_number, &h), namesEntry()))
            numbered()->zero();
    }

    void zeroChain() {
        EXPECT_TRUE(arptc_zero_entries(name(), &h));
        std::ranges::for_each(chain().entries, &ModelEntry::zero);
    }

    std::mt19937_64 m_random{GetParam()};
    // The builtin chains stand in the table's own order, which compare() does not sort.
    std::vector<ModelChain> m_chains{
        {"INPUT", {{0, "ACCEPT"}}}, {"OUTPUT", {{0, "ACCEPT"}}}, {"FORWARD", {{0, "ACCEPT"}}}};
    size_t m_at = 0;        // The chain of the present edit.
    unsigned m_number = 0;  // Its rule number, which may be too big.
};

TEST_P(Model, AgreesWithTheLibraryAndTheKernel) {
    // Stops at the first failure, since the two sides would go on differing.
    for (int step = 0; step < 1000 && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        editAtRandom();
        compare();
        if (below(8) == 0) {
            commitBoth();
            compare();
        }
    }
}

// The end is excluded, so the seeds are 0 to 5.
INSTANTIATE_TEST_SUITE_P(Seeds, Model, testing::Range(0U, 6U));

}  // namespace
}  // namespace arprules::test
