#include "tests/keyd/support/Daemon.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "tests/support/Waiting.h"

namespace keyd::test {

Client::Client(const char* address) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const timeval patience{.tv_sec = kPatience.count()};
    setsockopt(m_socket.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const int noDelay = 1;
    setsockopt(m_socket.get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    const sockaddr_in server{AF_INET, htons(kPort), {inet_addr(address)}};
    m_connected =
        connect(m_socket.get(), reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0;
}

bool Client::send(std::string_view bytes, bool wait) {
    const int flags = MSG_NOSIGNAL | (wait ? 0 : MSG_DONTWAIT);
    return ::send(m_socket.get(), bytes.data(), bytes.size(), flags) ==
           static_cast<ssize_t>(bytes.size());
}

void Client::finish() {
    shutdown(m_socket.get(), SHUT_WR);
}

std::string Client::receive() {
    std::string bytes;
    char chunk[2 * kMessageSize];
    ssize_t count;
    while ((count = recv(m_socket.get(), chunk, sizeof chunk, 0)) > 0)
        bytes.append(chunk, count);
    m_receiveError = count < 0 ? errno : 0;
    return bytes;
}

void Client::resetOnClose() {
    const linger atOnce{.l_onoff = 1, .l_linger = 0};
    setsockopt(m_socket.get(), SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
}

std::string ask(std::string_view request, const char* address) {
    Client client(address);
    if (request.empty())
        client.finish();
    else
        client.send(request);
    return client.receive();
}

Deployment::Deployment() {
    writeFile(folder / "secrets", kFirstStageKey + "\n" + kDefaultText + "\n");
    options.folder = folder.path();
    options.environment = {{"RO_QKVD_SECRETS", "secrets"},
                           {"RO_QKVD_SESSION", "salt"},
                           {"RO_QKVD_OFFSET", ""},
                           {"RO_QKVD_ADDRESS", "127.0.0.1"}};
}

std::unique_ptr<Process> Deployment::start() const {
    auto daemon = std::make_unique<Process>(std::vector<std::string>{programPath("keyd")}, options);
    if (!eventually([&] { return !daemon->running() || !ask("0").empty(); }) || !daemon->running())
        throw std::runtime_error("keyd does not answer: " + daemon->stop(SIGKILL).err);
    return daemon;
}

ProcessResult Deployment::runToFailure() const {
    Process daemon({programPath("keyd")}, options);
    return awaitEnd(daemon);
}

ProcessResult awaitEnd(Process& process) {
    eventually([&] { return !process.running(); });
    return process.stop(SIGKILL);
}

}  // namespace keyd::test
