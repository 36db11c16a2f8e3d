#include "keyd/Server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include "keyd/Crypto.h"
#include "keyd/Descriptor.h"
#include "keyd/Salt.h"
#include "keyd/Settings.h"

namespace keyd {
namespace {

constexpr uint16_t kPort = 3317;
constexpr int kBacklog = 8;
constexpr std::chrono::milliseconds kRequestTimeout{2000};
constexpr std::chrono::milliseconds kPauseAfterFailedAccept{10};

// What follows a full request is read and dropped before the close: at most this many bytes, for
// at most this long in all, and until the client pauses for this long.
constexpr size_t kDiscardLimit = 64 * 1024;
constexpr std::chrono::milliseconds kDiscardTime{200};
constexpr std::chrono::milliseconds kDiscardPause{20};

constexpr int kKeyForInput = 101;
constexpr int kKeyForDevice = 102;
constexpr size_t kInputAt = 19;
constexpr size_t kInputEnd = kInputAt + sizeof(Block);

bool isBlank(uint8_t byte) {
    return std::string_view(" \t\n\v\f\r").find(static_cast<char>(byte)) != std::string_view::npos;
}

bool isSign(uint8_t byte) {
    return byte == '+' || byte == '-';
}

// The decimal number at the start, after blanks and a sign, up to the first byte that is no digit;
// peers write their codes in all these ways. A number beyond 32 bits is no code at all, rather than
// one that it would wrap around to.
std::optional<int32_t> requestCode(std::span<const uint8_t> request) {
    auto at = std::ranges::find_if_not(request, isBlank);
    const bool negative = at != request.end() && *at == '-';
    if (at != request.end() && isSign(*at))
        ++at;
    int64_t value = 0;
    for (; at != request.end() && std::isdigit(*at); ++at) {
        value = 10 * value + (*at - '0');
        if (value > INT32_MAX)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// Whether the request can be answered: its code has come and, for code 101, its input. A code
// ends with the last byte that has come, so that a client may send a bare code and wait.
bool isWhole(std::span<const uint8_t> received) {
    const bool begun =
        std::ranges::any_of(received, [](uint8_t byte) { return !isBlank(byte) && !isSign(byte); });
    return begun && (requestCode(received) != kKeyForInput || received.size() >= kInputEnd);
}

Block requestInput(const Message& request) {
    Block input;
    std::copy_n(request.begin() + kInputAt, input.size(), input.begin());
    return input;
}

// Standard output may be a pipe or a file, which would hold the message back.
void report(const char* message) {
    std::fputs(message, stdout);
    std::fflush(stdout);
}

// The daemon goes on after these, so each is a line of a long-running daemon's output.
void reportDropped(const char* message) {
    std::puts(message);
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

// Whether more bytes, or the client's end, arrive within a pause and before the deadline.
bool arrives(const Descriptor& client, std::chrono::steady_clock::time_point deadline,
             std::chrono::milliseconds pause) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd more{.fd = client.get(), .events = POLLIN, .revents = 0};
    return left.count() > 0 && poll(&more, 1, static_cast<int>(std::min(left, pause).count())) > 0;
}

// The protocol has no length or terminator, and a request may come in pieces: it is read until it
// is whole, the buffer is full, or the client ends its sending. One that is still short at the
// timeout is answered as it stands. Gives the count of bytes received, or -1 when the connection
// failed or stayed silent.
ssize_t receive(const Descriptor& client, Message& request) {
    const auto deadline = std::chrono::steady_clock::now() + kRequestTimeout;
    size_t received = 0;
    while (received < request.size() && !isWhole(std::span(request).first(received))) {
        if (!arrives(client, deadline, kRequestTimeout))
            return received > 0 ? static_cast<ssize_t>(received) : -1;
        const ssize_t count = TEMP_FAILURE_RETRY(
            recv(client.get(), request.data() + received, request.size() - received, MSG_DONTWAIT));
        if (count == 0)
            break;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        received += std::max<ssize_t>(count, 0);
    }
    return static_cast<ssize_t>(received);
}

// Closing with unread bytes resets the connection, and a reset can cost the client the reply. So
// after a request that filled the buffer the reply is ended, and what the client sent beyond the
// request is read and dropped, within bounds that a client who keeps sending cannot stretch.
void discardTheRest(const Descriptor& client) {
    shutdown(client.get(), SHUT_WR);
    const auto deadline = std::chrono::steady_clock::now() + kDiscardTime;
    std::array<uint8_t, 4096> scrap;
    size_t discarded = 0;
    while (discarded < kDiscardLimit && arrives(client, deadline, kDiscardPause)) {
        const ssize_t count = recv(client.get(), scrap.data(), scrap.size(), MSG_DONTWAIT);
        if (count <= 0)
            return;
        discarded += count;
    }
}

void serve(const Descriptor& client) {
    Message request{};
    const ssize_t received = receive(client, request);
    if (received < 0) {
        reportDropped("recv error");
        return;
    }
    const Message reply = doKeying(request);
    if (write(client.get(), reply.data(), reply.size()) <= 0)
        reportDropped("write error : ");
    if (static_cast<size_t>(received) == request.size())
        discardTheRest(client);
}

}  // namespace

Message doKeying(const Message& request) {
    const std::optional<int32_t> code = requestCode(request);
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
            reportDropped("recv error");
            std::this_thread::sleep_for(kPauseAfterFailedAccept);
        }
    }
}

}  // namespace keyd
