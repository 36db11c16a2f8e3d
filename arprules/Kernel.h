#pragma once

#include <optional>
#include <string_view>

#include "arprules/Table.h"

// The library's only contact with the kernel: four socket options on one raw socket.
namespace arprules {

// Replaces the socket with a new one, in the caller's present network namespace.
bool reopenSocket();

// The socket, or -1.
int currentSocket();

// A snapshot of the named table.
std::optional<Table> readTable(std::string_view name);

// Replaces the kernel's table and then gives the new one its counters. Succeeds once the table is
// replaced: the counters may then be lost.
bool writeTable(const Table& table);

}  // namespace arprules
