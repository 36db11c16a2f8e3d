#pragma once

#include <cstdint>
#include <span>

#include "keyd/Crypto.h"

// The salt record: 50 bytes at `goffset` in the file `gkey_loc`, whose other bytes are not ours.
// A failure of that file ends the daemon with status 1 and no message.

namespace keyd {

// Whether the salt file holds a valid record. Creates the file, empty, when it is missing.
bool checkSaltData();

// Makes sure that the salt file holds a valid record. A new one is on the disk when this returns.
void genSaltSession();

// Loads the record afresh, replacing it first when it is missing or damaged.
void setupSessionSalt();

// The salt of the record that setupSessionSalt last loaded.
std::span<const uint8_t, kKeySize> sessionSalt();

}  // namespace keyd
