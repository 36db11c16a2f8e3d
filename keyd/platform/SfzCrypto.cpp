#include "keyd/platform/SfzCrypto.h"

#include <unistd.h>

#include <memory>

#include <openssl/evp.h>

namespace keyd {

struct SfzCryptoContext {
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher{EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free};
};

namespace {

SfzCryptoStatus statusOf(bool succeeded) {
    return succeeded ? SfzCryptoStatus::kSuccess : SfzCryptoStatus::kFailed;
}

}  // namespace

SfzCryptoContext* sfzcrypto_context_get() {
    // Never destroyed: OpenSSL's own exit handler may have run before ours would.
    static auto* const context = new SfzCryptoContext;
    return context->cipher ? context : nullptr;
}

SfzCryptoStatus sfzcrypto_init() {
    const SfzCryptoContext* context = sfzcrypto_context_get();
    if (!context)
        return SfzCryptoStatus::kFailed;
    EVP_CIPHER_CTX* cipher = context->cipher.get();
    if (EVP_CIPHER_CTX_get0_cipher(cipher))
        return SfzCryptoStatus::kAlreadyInitialized;
    // Looking the algorithm up costs more than an encryption, so it is done once.
    return statusOf(EVP_EncryptInit_ex2(cipher, EVP_aes_128_cbc(), nullptr, nullptr, nullptr) &&
                    EVP_CIPHER_CTX_set_padding(cipher, 0));
}

SfzCryptoStatus sfzcrypto_rand_data(SfzCryptoContext* context, std::span<uint8_t> buffer) {
    return statusOf(context && getentropy(buffer.data(), buffer.size()) == 0);
}

SfzCryptoStatus sfzcrypto_symm_crypt(SfzCryptoContext* context, const Block& iv, const Block& key,
                                     std::span<const uint8_t> source,
                                     std::span<uint8_t> destination) {
    if (!context || source.size() != destination.size())
        return SfzCryptoStatus::kFailed;
    EVP_CIPHER_CTX* cipher = context->cipher.get();
    const int length = static_cast<int>(source.size());
    int produced = 0;
    return statusOf(
        EVP_EncryptInit_ex2(cipher, nullptr, key.data(), iv.data(), nullptr) &&
        EVP_EncryptUpdate(cipher, destination.data(), &produced, source.data(), length) &&
        produced == length);
}

}  // namespace keyd
