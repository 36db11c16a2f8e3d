#pragma once

#include <cstdint>
#include <span>

#include "keyd/platform/SfzCrypto.h"

// A failure of the crypto component ends the daemon with status 1 and a line on standard error.

namespace keyd {

inline constexpr size_t kKeySize = 32;

// Starts the crypto component; call it before anything else here.
void cal_init();

// Fills the buffer with random bytes.
void fillRandom(std::span<uint8_t> buffer);

// The fixed derivation input of the device's own key.
Block getDeviceInfo();

// Derives a key: the salt, encrypted under the encryption of the input under the first-stage key.
void makeKey(std::span<const uint8_t, kKeySize> salt, const Block& input,
             std::span<uint8_t, kKeySize> key);

}  // namespace keyd
