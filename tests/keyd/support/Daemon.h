#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "keyd/Descriptor.h"
#include "tests/support/Files.h"
#include "tests/support/Process.h"

namespace keyd::test {

using namespace vorpin::test;

inline constexpr int kPort = 3317;
inline constexpr size_t kMessageSize = 256;
inline const std::string kFirstStageKey = "00112233445566778899aabbCCDDEEFF";
inline const std::string kDefaultText = "ABCDEFGHIJKLMNOPQRSTUVWXYZA";

// A connection to the daemon's port.
class Client {
public:
    explicit Client(const char* address = "127.0.0.1");

    bool connected() const { return m_connected; }
    // Whether all the bytes went out. Each send leaves at once, without waiting for the last to be
    // acknowledged. Without waiting, only what fits into the buffers is sent.
    bool send(std::string_view bytes, bool wait = true);

    // Tells the server that nothing more will be sent.
    void finish();

    // Everything up to the end of the connection.
    std::string receive();

    // How the last receive ended: 0 at the server's normal close, else the error (ECONNRESET).
    int receiveError() const { return m_receiveError; }

    // Makes the connection end with a reset when the object goes.
    void resetOnClose();

private:
    Descriptor m_socket;
    bool m_connected = false;
    int m_receiveError = 0;
};

// The reply to one request; empty when there is none.
std::string ask(std::string_view request, const char* address = "127.0.0.1");

// A folder with the file "secrets", and the properties of a daemon that runs there on 127.0.0.1
// with the salt file "salt".
struct Deployment {
    Deployment();

    // Starts the daemon and waits until it has answered a request. Throws when it does not.
    std::unique_ptr<Process> start() const;

    // Runs a daemon that should refuse to start. One that keeps running is killed.
    ProcessResult runToFailure() const;

    TempFolder folder;
    ProcessOptions options;
};

// What the program left behind when it ended. It is killed if that takes too long.
ProcessResult awaitEnd(Process& process);

}  // namespace keyd::test
