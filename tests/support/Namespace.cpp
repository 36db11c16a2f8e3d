#include "tests/support/Namespace.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

void check(bool succeeded, const char* what) {
    if (!succeeded)
        throw std::system_error(errno, std::generic_category(), what);
}

void becomeRoot() {
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    check(unshare(CLONE_NEWUSER) == 0, "cannot create a user namespace");
    writeFile("/proc/self/setgroups", "deny");
    writeFile("/proc/self/uid_map", "0 " + user + " 1");
    writeFile("/proc/self/gid_map", "0 " + group + " 1");
}

void raiseLoopback() {
    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{.ifr_ifrn = {"lo"}};
    request.ifr_flags = IFF_UP;
    check(ioctl(control, SIOCSIFFLAGS, &request) == 0, "cannot bring loopback up");
    close(control);
}

}  // namespace

void enterNetworkNamespace() {
    // User namespaces nest only 32 deep, so one serves the whole process.
    static bool isRoot = false;
    if (!isRoot)
        becomeRoot();
    isRoot = true;
    check(unshare(CLONE_NEWNET) == 0, "cannot create a network namespace");
    raiseLoopback();
}

KeptNetwork::KeptNetwork() : m_file(open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC)) {
    check(m_file >= 0, "cannot open the network namespace");
}

KeptNetwork::~KeptNetwork() {
    close(m_file);
}

void KeptNetwork::enter() const {
    check(setns(m_file, CLONE_NEWNET) == 0, "cannot enter the network namespace");
}

std::string KeptNetwork::path() const {
    return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(m_file);
}

}  // namespace vorpin::test
