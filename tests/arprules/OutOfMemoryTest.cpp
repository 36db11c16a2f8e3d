/*
 * Replaces the program's global operator new with one that can be told to fail once, and repeats a
 * library call with the failure one allocation later each time until the call gets through.
 * allocationsLeft links the two: the test sets it, operator new counts it down, and its value
 * afterwards tells whether a failure took place.
 */
#include <cstdlib>
#include <new>
#include <utility>

#include "tests/arprules/Fixture.h"

namespace {

// The number of allocations that succeed before one fails; negative: none fails.
int allocationsLeft = -1;

}  // namespace

// With 2 left, two allocations succeed and the third returns null. The count then stands at -1, so
// later ones succeed again.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocationsLeft >= 0 && allocationsLeft-- == 0 ? nullptr : std::malloc(size);
}

void* operator new(size_t size) {
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

namespace arprules::test {
namespace {

class OutOfMemory : public ArpTest {
protected:
    // Lets each of the call's allocations fail in turn, until the call succeeds.
    void failEachAllocation(const std::function<bool()>& call, int expected = ENOMEM) {
        const std::string before = dump();
        for (int allowed = 0;; ++allowed) {
            allocationsLeft = allowed;
            const int error = ERRNO_OF(call());
            // Negative means that an allocation failed. The reset comes before dump() and the
            // assertions, which may allocate too.
            const bool ranOut = std::exchange(allocationsLeft, -1) < 0;
            ASSERT_EQ(error, ranOut ? expected : kSucceeded) << "allocation " << allowed;
            if (!ranOut)
                return;
            ASSERT_EQ(dump(), before) << "allocation " << allowed;
        }
    }
};

TEST_F(OutOfMemory, FailsTheCallAndChangesNothing) {
    TestRule jump("a", 1);
    TestRule mangle = mangleRule(2);
    const auto mask = jump.mask();
    // Each call succeeds in the end and the next builds on its change: INPUT grows to three jumps,
    // becomes mangle and two jumps, then loses one jump.
    failEachAllocation([&] { return arptc_create_chain("a", &h); });
    failEachAllocation([&] { return arptc_append_entry("INPUT", jump.entry(), &h); });
    failEachAllocation([&] { return arptc_insert_entry("INPUT", jump.entry(), 0, &h); });
    failEachAllocation([&] { return arptc_insert_entry("INPUT", jump.entry(), 2, &h); });
    failEachAllocation([&] { return arptc_replace_entry("INPUT", mangle.entry(), 0, &h); });
    failEachAllocation([&] { return arptc_delete_entry("INPUT", jump.entry(), mask.data(), &h); });
    failEachAllocation([&] { return arptc_rename_chain("a", "b", &h); });
    failEachAllocation([&] { return arptc_first_rule("INPUT", &h); }, ENOENT);
    failEachAllocation([&] { return arptc_commit(&h); });
    failEachAllocation([&] { return h = arptc_init("filter"); });
    failEachAllocation([&] { return arptc_first_chain(&h); });
    EXPECT_EQ(rules("INPUT"), " 2>mangle 1>b");
    EXPECT_STREQ(arptc_strerror(ENOMEM), "Memory allocation problem");
}

}  // namespace
}  // namespace arprules::test
