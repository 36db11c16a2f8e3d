#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace keyd {

// An AES block, an AES-128 key or an initialisation vector.
using Block = std::array<uint8_t, 16>;

struct SfzCryptoContext;

enum class SfzCryptoStatus { kSuccess = 0, kFailed = 1, kAlreadyInitialized = 5 };

// The process's one context, or null when none can be had.
SfzCryptoContext* sfzcrypto_context_get();

// Makes the context ready to encrypt.
SfzCryptoStatus sfzcrypto_init();

// Fills the buffer, of at most 256 bytes, from the system's random device.
SfzCryptoStatus sfzcrypto_rand_data(SfzCryptoContext* context, std::span<uint8_t> buffer);

// Encrypts whole blocks with AES-128-CBC, without padding, into a destination of the same length.
// No chaining state carries over from one call to the next.
SfzCryptoStatus sfzcrypto_symm_crypt(SfzCryptoContext* context, const Block& iv, const Block& key,
                                     std::span<const uint8_t> source,
                                     std::span<uint8_t> destination);

}  // namespace keyd
