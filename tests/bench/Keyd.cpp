// How many requests a second keyd answers, next to a server that does nothing but accept, read,
// write and close; and whether its memory grows meanwhile.

#include <arpa/inet.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/keyd/support/Daemon.h"
#include "tests/support/Namespace.h"

namespace keyd::test {
namespace {

constexpr int kRounds = 21;
constexpr int kRequestsPerRound = 5000;
constexpr double kTargetRatio = 0.5;
constexpr const char* kDaemonAddress = "127.0.0.1";
constexpr const char* kBareAddress = "127.0.0.2";

// With client and server on one processor the time is their work, not the wait for a wake-up.
void stayOnThisProcessor() {
    cpu_set_t processors{};
    CPU_SET(sched_getcpu(), &processors);
    sched_setaffinity(0, sizeof processors, &processors);
}

void serveBare(int listener) {
    char message[kMessageSize] = {};
    for (;;) {
        const Descriptor client(accept(listener, nullptr, nullptr));
        if (read(client.get(), message, sizeof message) < 0 ||
            write(client.get(), message, sizeof message) < 0)
            return;
    }
}

void startBareServer() {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in local{AF_INET, htons(kPort), {inet_addr(kBareAddress)}};
    if (bind(listener, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        listen(listener, 8) != 0)
        throw std::runtime_error("the bare server cannot listen");
    std::thread(serveBare, listener).detach();
}

double requestsPerSecond(const char* address) {
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequestsPerRound; ++i) {
        if (ask("101................sixteen bytes in", address).size() != kMessageSize)
            throw std::runtime_error(std::string("no reply from ") + address);
    }
    const std::chrono::duration<double> time = std::chrono::steady_clock::now() - begin;
    return kRequestsPerRound / time.count();
}

long residentKiB(const Process& process) {
    const std::string memory = readFile("/proc/" + std::to_string(process.pid()) + "/smaps_rollup");
    const std::string label = "Rss:";
    return std::stol(memory.substr(memory.find(label) + label.size()));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void run() {
    enterNetworkNamespace();
    stayOnThisProcessor();
    const Deployment deployment;
    const auto daemon = deployment.start();
    startBareServer();

    requestsPerSecond(kDaemonAddress);
    const long warmKiB = residentKiB(*daemon);
    std::vector<double> bareRates;
    std::vector<double> daemonRates;
    for (int round = 0; round < kRounds; ++round) {
        bareRates.push_back(requestsPerSecond(kBareAddress));
        daemonRates.push_back(requestsPerSecond(kDaemonAddress));
    }

    std::printf("bare loop  %6.0f requests/s\n", median(bareRates));
    std::printf("keyd       %6.0f requests/s, %.2f of the bare loop (target: at least %.2f)\n",
                median(daemonRates), median(daemonRates) / median(bareRates), kTargetRatio);
    std::printf("memory     %6ld KiB, %+ld KiB after %d more requests (target: no growth)\n",
                warmKiB, residentKiB(*daemon) - warmKiB, kRounds * kRequestsPerRound);
}

}  // namespace
}  // namespace keyd::test

int main() {
    try {
        keyd::test::run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
