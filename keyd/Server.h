#pragma once

#include <array>
#include <cstdint>

namespace keyd {

// A request or a reply. Bytes that were not sent, or have no meaning, are zero.
using Message = std::array<uint8_t, 256>;

// The reply to a request: a derived key or the default key text.
Message doKeying(const Message& request);

// Listens on the daemon's port and answers one request on each connection, one after another.
[[noreturn]] void socket_work();

}  // namespace keyd
