#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "tests/arprules/Fixture.h"

namespace {

// Runs once, just before the next counters request reaches the kernel.
void (*beforeCounters)() = nullptr;

// How the kernel answered the last counters request: 0, or its errno.
int countersError = 0;

}  // namespace

// Every socket option of the test program passes through here, on its way to the kernel.
extern "C" int setsockopt(int socket, int level, int option, const void* value,
                          socklen_t size) noexcept {
    const bool counters = level == IPPROTO_IP && option == ARPT_SO_SET_ADD_COUNTERS;
    if (counters && beforeCounters)
        std::exchange(beforeCounters, nullptr)();
    const int result =
        static_cast<int>(syscall(SYS_setsockopt, socket, level, option, value, size));
    if (counters)
        countersError = result == 0 ? 0 : errno;
    return result;
}

namespace arprules::test {
namespace {

using Commit = ArpTest;

// The exit status of the other program's commit.
int otherStatus = -1;

// Another program adds a chain to the table and commits, so that the table's size changes.
void commitFromAnotherProgram() {
    const pid_t child = fork();
    if (child == 0) {
        arptc_handle* other = arptc_init("filter");
        _exit(other && arptc_create_chain("theirs", &other) && arptc_commit(&other) ? 0 : 1);
    }
    waitpid(child, &otherStatus, 0);
}

// Failing would keep the handle, and a caller who corrects it and commits again would apply the
// change twice.
TEST_F(Commit, IsDoneOnceTheTableIsReplacedEvenIfItsCountersAreRefused) {
    append("INPUT", "DROP", 1);
    commit();
    append("INPUT", "ACCEPT", 2);
    beforeCounters = commitFromAnotherProgram;
    EXPECT_EQ(ERRNO_OF(arptc_commit(&h)), kSucceeded) << arptc_strerror(errno);
    EXPECT_EQ(h, nullptr);
    ASSERT_EQ(otherStatus, 0);
    EXPECT_EQ(countersError, EINVAL) << "the kernel took the counters";

    reload();
    EXPECT_EQ(listing(),
              "INPUT: 1>DROP 2>ACCEPT ACCEPT\nOUTPUT: ACCEPT\nFORWARD: ACCEPT\ntheirs:\n");
}

// Each refusal reads the same, whatever edit came last.
TEST_F(Commit, ExplainsItsOwnRefusal) {
    const std::function<bool()> failedEdits[] = {
        [&] { return arptc_delete_chain("INPUT", &h); },
        [&] { return arptc_set_policy("INPUT", "QUEUE", nullptr, &h); },
        [&] { return arptc_insert_entry("INPUT", TestRule("OUTPUT").entry(), 0, &h); },
    };
    create(std::string(30, 'n').c_str());
    for (const auto& edit : failedEdits) {
        ASSERT_EQ(ERRNO_OF(edit()), EINVAL);
        EXPECT_REFUSED(arptc_commit(&h), EINVAL,
                       "Table refused (bad rule or target, or chain name over 29 characters?)");
    }
}

}  // namespace
}  // namespace arprules::test
