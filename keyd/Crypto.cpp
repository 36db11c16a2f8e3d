#include "keyd/Crypto.h"

#include "keyd/Fatal.h"
#include "keyd/Settings.h"

namespace keyd {
namespace {

// Not a secret, but every key ever handed out depends on it.
constexpr Block iv{0x9b, 0x3e, 0x71, 0xc0, 0xd8, 0x5a, 0x24, 0x6f,
                   0x1e, 0x07, 0xb2, 0xc9, 0xa4, 0xd3, 0x6f, 0x58};

SfzCryptoContext* cryptoctx = nullptr;

bool isReady(SfzCryptoStatus status) {
    return status == SfzCryptoStatus::kSuccess || status == SfzCryptoStatus::kAlreadyInitialized;
}

void require(SfzCryptoStatus status) {
    if (status != SfzCryptoStatus::kSuccess)
        fatal("Crypto failed");
}

}  // namespace

void cal_init() {
    cryptoctx = sfzcrypto_context_get();
    if (!cryptoctx || !isReady(sfzcrypto_init()))
        fatal("Failed to initialize crypto.");
}

void fillRandom(std::span<uint8_t> buffer) {
    require(sfzcrypto_rand_data(cryptoctx, buffer));
}

Block getDeviceInfo() {
    return iv;
}

void makeKey(std::span<const uint8_t, kKeySize> salt, const Block& input,
             std::span<uint8_t, kKeySize> key) {
    Block KEK{};
    require(sfzcrypto_symm_crypt(cryptoctx, iv, temp_key, input, KEK));
    require(sfzcrypto_symm_crypt(cryptoctx, iv, KEK, salt, key));
}

}  // namespace keyd
