#include "tests/support/Namespace.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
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
    // User namespaces nest only 32 deep, so one serves the whole process.
    static bool isRoot = false;
    if (isRoot)
        return;
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    check(unshare(CLONE_NEWUSER) == 0, "cannot create a user namespace");
    writeFile("/proc/self/setgroups", "deny");
    writeFile("/proc/self/uid_map", "0 " + user + " 1");
    writeFile("/proc/self/gid_map", "0 " + group + " 1");
    isRoot = true;
}

constexpr unsigned kPermissionOverrides =
    1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;

unsigned setEffectiveCapabilities(const std::function<unsigned(unsigned)>& change) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    check(syscall(SYS_capget, &header, data) == 0, "cannot read the capabilities");
    const unsigned before = data[0].effective;
    data[0].effective = change(before);
    check(syscall(SYS_capset, &header, data) == 0, "cannot change the capabilities");
    return before;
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
    becomeRoot();
    check(unshare(CLONE_NEWNET) == 0, "cannot create a network namespace");
    raiseLoopback();
}

SmallFileSystem::SmallFileSystem(const std::string& folder, size_t bytes) : m_folder(folder) {
    if (unshare(CLONE_NEWNS) != 0) {
        becomeRoot();
        check(unshare(CLONE_NEWNS) == 0, "cannot create a mount namespace");
    }
    check(mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0,
          "cannot keep the mounts to this process");
    const std::string size = "size=" + std::to_string(bytes);
    check(mount("small", folder.c_str(), "tmpfs", 0, size.c_str()) == 0,
          "cannot mount a small file system");
}

SmallFileSystem::~SmallFileSystem() {
    umount2(m_folder.c_str(), MNT_DETACH);
}

void SmallFileSystem::fill() const {
    const int file = open((m_folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    check(file >= 0, "cannot create the filler");
    const std::string block(4096, 'x');
    while (write(file, block.data(), block.size()) > 0) {
    }
    while (write(file, block.data(), 1) > 0) {
    }
    close(file);
}

HeldToPermissions::HeldToPermissions()
    : m_effective(setEffectiveCapabilities([](unsigned c) { return c & ~kPermissionOverrides; })) {}

HeldToPermissions::~HeldToPermissions() {
    setEffectiveCapabilities([this](unsigned) { return m_effective; });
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
