#include "keyd/Server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "keyd/Crypto.h"
#include "keyd/Descriptor.h"
#include "keyd/Salt.h"
#include "keyd/Settings.h"

namespace keyd {
namespace {

constexpr uint16_t kPort = 3317;
constexpr int kBacklog = 8;
constexpr timeval kRequestTimeout{.tv_sec = 2};
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{10};

constexpr int kKeyForInput = 101;
constexpr int kKeyForDevice = 102;
constexpr size_t kInputAt = 19;

int requestCode(const Message& request) {
    // The copy has the terminating zero that a request of 256 digits lacks.
    return std::atoi(std::string(request.begin(), request.end()).c_str());
}

Block requestInput(const Message& request) {
    Block input;
    std::copy_n(request.begin() + kInputAt, input.size(), input.begin());
    return input;
}

// The socket messages have no line end, so nothing else would flush them.
void report(const char* message) {
    std::fputs(message, stdout);
    std::fflush(stdout);
}

void require(bool succeeded, const char* message) {
    if (!succeeded) {
        report(message);
        std::exit(EXIT_FAILURE);
    }
}

template <typename Value>
bool setOption(const Descriptor& socket, int option, const Value& value) {
    return setsockopt(socket.get(), SOL_SOCKET, option, &value, sizeof value) == 0;
}

Descriptor openListener() {
    Descriptor listener(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    // Without SO_REUSEADDR the last daemon's closed connections hold the port for a minute.
    require(listener.valid() && setOption(listener, SO_REUSEADDR, 1), "socket error : ");
    const sockaddr_in local{.sin_family = AF_INET, .sin_port = htons(kPort), .sin_addr = gAddress};
    require(bind(listener.get(), reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0,
            "bind error : ");
    require(listen(listener.get(), kBacklog) == 0, "listen error : ");
    return listener;
}

// The protocol has no length or terminator: a request is what one receive returns.
bool receive(const Descriptor& client, Message& request) {
    return setOption(client, SO_RCVTIMEO, kRequestTimeout) &&
           TEMP_FAILURE_RETRY(recv(client.get(), request.data(), request.size(), 0)) >= 0;
}

void serve(const Descriptor& client) {
    Message request{};
    if (!receive(client, request)) {
        report("recv error");
        return;
    }
    const Message reply = doKeying(request);
    if (write(client.get(), reply.data(), reply.size()) <= 0)
        report("write error : ");
}

}  // namespace

Message doKeying(const Message& request) {
    const int code = requestCode(request);
    setupSessionSalt();
    Message reply{};
    const auto key = std::span(reply).first<kKeySize>();
    if (code == kKeyForInput)
        makeKey(sessionSalt(), requestInput(request), key);
    else if (code == kKeyForDevice)
        makeKey(sessionSalt(), getDeviceInfo(), key);
    else
        std::copy(gDefaultKeyText.begin(), gDefaultKeyText.end(), reply.begin());
    return reply;
}

void socket_work() {
    // Neither a client nor a reader of standard output may end the daemon by going away.
    std::signal(SIGPIPE, SIG_IGN);
    const Descriptor listener = openListener();
    genSaltSession();
    for (;;) {
        const Descriptor client(accept(listener.get(), nullptr, nullptr));
        if (client.valid()) {
            serve(client);
        } else {
            // A lack of descriptors or memory fails again at once; do not spin on it.
            report("recv error");
            std::this_thread::sleep_for(kPauseAfterFailedAccept);
        }
    }
}

}  // namespace keyd
