// Spreadsheet programs encrypt the records of an .xls workbook whose structure or sheets are
// protected, with a password that the format gives every such workbook, and open the file without
// asking for one. A workbook with a password of its own is encrypted in the same ways. A kFilePass
// record among the workbook's own says how; every record after it has its data encrypted, but not
// its type and size, and a few records not at all. The ciphers key each byte by its place in the
// stream, so that a reader can start anywhere, and so can this one: it decrypts every record in
// place and leaves the stream at its size.

#include <array>
#include <memory>

#include <openssl/evp.h>
#include <openssl/provider.h>

#include "editor/workbook/Readers.h"

namespace vorpin::xls {
namespace {

// What a workbook without a password of its own is encrypted with.
constexpr std::string_view kProtectionPassword = "VelvetSweatshop";

enum RecordType : uint16_t {
    kFilePass = 0x002F,
    kSheetEntry = 0x0085,
    kInterfaceHeader = 0x00E1,
    kRevisionHeader = 0x0138,
    kUserExclusive = 0x0194,
    kFileLock = 0x0195,
    kRevisionInfo = 0x0196,
    kBegin = 0x0809,
};

constexpr size_t kHeaderSize = 4;

// Records that stay plain, so that a program can tell who holds the file open without the
// password; and the sheet entry's offset of its sheet, so that it can find the sheets.
size_t plainBytesOf(uint16_t type, size_t size) {
    constexpr size_t kSheetOffsetSize = 4;
    switch (type) {
    case kBegin:
    case kFilePass:
    case kInterfaceHeader:
    case kRevisionHeader:
    case kUserExclusive:
    case kFileLock:
    case kRevisionInfo:
        return size;
    case kSheetEntry:
        return std::min(size, kSheetOffsetSize);
    default:
        return 0;
    }
}

// Decrypts the data of one record after another.
class Decrypter {
public:
    virtual ~Decrypter() = default;

    // The data of the record are the `size` bytes at `start` of the stream; its first `plain` are
    // not encrypted. False when the cipher fails.
    virtual bool decrypt(std::string& stream, size_t start, size_t size, size_t plain) = 0;
};

// Obfuscation by XOR ------------------------------------------------------------------------------

uint8_t rotateRight(uint8_t byte, int bits) {
    return static_cast<uint8_t>(byte >> bits | byte << (8 - bits));
}

// The check value of a password, which the record keeps.
uint16_t xorVerifier(std::string_view password) {
    constexpr uint16_t kHighBit = 0x4000, kMask = 0x7FFF, kFinal = 0xCE4B;
    uint16_t verifier = 0;
    const auto step = [&](uint8_t byte) {
        verifier =
            static_cast<uint16_t>(((verifier & kHighBit) ? 1 : 0) | ((verifier << 1) & kMask));
        verifier ^= byte;
    };
    for (auto at = password.rbegin(); at != password.rend(); ++at)
        step(static_cast<uint8_t>(*at));
    step(static_cast<uint8_t>(password.size()));
    return verifier ^ kFinal;
}

// Each byte of a record is combined with one of 16 bytes made from the password and the key
// that the record keeps, counted from the end of the record's data.
class XorDecrypter : public Decrypter {
public:
    XorDecrypter(std::string_view password, uint16_t key) {
        constexpr std::array<uint8_t, 15> kPad{0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                                               0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};
        const auto high = static_cast<uint8_t>(key >> 8), low = static_cast<uint8_t>(key);
        const auto mixed = [](uint8_t byte, uint8_t with) { return rotateRight(byte ^ with, 1); };
        for (size_t at = 0; at < m_bytes.size(); ++at) {
            const size_t length = password.size();
            const uint8_t byte =
                at < length ? static_cast<uint8_t>(password[at]) : kPad[at - length];
            m_bytes[at] = mixed(byte, at % 2 ? high : low);
        }
    }

    bool decrypt(std::string& stream, size_t start, size_t size, size_t plain) override {
        constexpr int kRotation = 5;
        for (size_t at = start + plain; at < start + size; ++at) {
            const auto mixed = static_cast<uint8_t>(static_cast<uint8_t>(stream[at]) ^
                                                    m_bytes[(at + size) % m_bytes.size()]);
            stream[at] = static_cast<char>(rotateRight(mixed, kRotation));
        }
        return true;
    }

private:
    std::array<uint8_t, 16> m_bytes{};
};

// RC4 ---------------------------------------------------------------------------------------------

// RC4 is in OpenSSL's legacy provider, which is loaded in a context of this reader's own, so that
// the rest of the process keeps OpenSSL's defaults.
class Library {
public:
    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() {
        EVP_CIPHER_free(m_rc4);
        EVP_MD_free(m_md5);
        EVP_MD_free(m_sha1);
        for (OSSL_PROVIDER* const provider : {m_default, m_legacy}) {
            if (provider)
                OSSL_PROVIDER_unload(provider);
        }
        OSSL_LIB_CTX_free(m_context);
    }

    // Nothing, with the cause, when OpenSSL here lacks what it takes.
    static const Library* get(std::string& cause) {
        // Never destroyed: OpenSSL's own exit handler may have run before ours would.
        static const Library* const library = load().release();
        if (!library)
            cause =
                "The workbook is encrypted with RC4, and this system's OpenSSL cannot decrypt "
                "it: its legacy provider cannot be loaded.";
        return library;
    }

    const EVP_CIPHER* rc4() const { return m_rc4; }
    const EVP_MD* md5() const { return m_md5; }
    const EVP_MD* sha1() const { return m_sha1; }

private:
    static std::unique_ptr<Library> load() {
        auto library = std::make_unique<Library>();
        OSSL_LIB_CTX* const context = library->m_context = OSSL_LIB_CTX_new();
        if (!context || !(library->m_default = OSSL_PROVIDER_load(context, "default")) ||
            !(library->m_legacy = OSSL_PROVIDER_load(context, "legacy")))
            return nullptr;
        library->m_rc4 = EVP_CIPHER_fetch(context, "RC4", nullptr);
        library->m_md5 = EVP_MD_fetch(context, "MD5", nullptr);
        library->m_sha1 = EVP_MD_fetch(context, "SHA1", nullptr);
        if (!library->m_rc4 || !library->m_md5 || !library->m_sha1)
            return nullptr;
        return library;
    }

    OSSL_LIB_CTX* m_context = nullptr;
    OSSL_PROVIDER* m_default = nullptr;
    OSSL_PROVIDER* m_legacy = nullptr;
    EVP_CIPHER* m_rc4 = nullptr;
    EVP_MD* m_md5 = nullptr;
    EVP_MD* m_sha1 = nullptr;
};

std::string digest(const EVP_MD* kind, std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> value{};
    unsigned int size = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), value.data(), &size, kind, nullptr))
        return {};
    return {reinterpret_cast<const char*>(value.data()), size};
}

std::string littleEndian(uint32_t number) {
    std::string bytes;
    for (int at = 0; at < 4; ++at)
        bytes += static_cast<char>(number >> 8 * at);
    return bytes;
}

std::string utf16(std::string_view ascii) {
    std::string bytes;
    for (const char c : ascii)
        bytes += {c, '\0'};
    return bytes;
}

// The stream is cut into blocks of 1024 bytes, each with a key of its own that the password, the
// record's salt and the block's number make. The hashes that make the key differ from one scheme
// to the other.
class Rc4Decrypter : public Decrypter {
public:
    explicit Rc4Decrypter(const Library& library) : m_library(library) {}

    // Whether the password is the one whose check values the record keeps.
    bool isPassword(std::string_view encryptedVerifier, std::string_view encryptedHash) {
        const auto plain = rc4(key(0), std::string(encryptedVerifier) += encryptedHash);
        if (!plain)
            return false;
        const std::string verifier = plain->substr(0, encryptedVerifier.size());
        return digest(verifierHash(), verifier) == plain->substr(encryptedVerifier.size());
    }

    bool decrypt(std::string& stream, size_t start, size_t size, size_t plain) override {
        for (size_t at = start + plain; at < start + size; ++at) {
            if (at / kBlockSize != m_block || m_keyStream.empty()) {
                m_block = at / kBlockSize;
                auto keyStream =
                    rc4(key(static_cast<uint32_t>(m_block)), std::string(kBlockSize, '\0'));
                if (!keyStream)
                    return false;
                m_keyStream = std::move(*keyStream);
            }
            stream[at] = static_cast<char>(stream[at] ^ m_keyStream[at % kBlockSize]);
        }
        return true;
    }

protected:
    // The key of a block.
    virtual std::string key(uint32_t block) const = 0;
    // The hash of the verifier that the record keeps.
    virtual const EVP_MD* verifierHash() const = 0;

    const Library& m_library;

private:
    static constexpr size_t kBlockSize = 1024;

    std::optional<std::string> rc4(const std::string& key, const std::string& bytes) const {
        const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{
            EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
        std::string result(bytes.size(), '\0');
        int produced = 0;
        const auto* const in = reinterpret_cast<const unsigned char*>(bytes.data());
        if (!context ||
            !EVP_DecryptInit_ex2(context.get(), m_library.rc4(), nullptr, nullptr, nullptr) ||
            !EVP_CIPHER_CTX_set_key_length(context.get(), static_cast<int>(key.size())) ||
            !EVP_DecryptInit_ex2(context.get(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.data()), nullptr,
                                 nullptr) ||
            !EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(result.data()),
                               &produced, in, static_cast<int>(bytes.size())) ||
            produced != std::ssize(bytes))
            return std::nullopt;
        return result;
    }

    size_t m_block = 0;
    std::string m_keyStream;
};

// The scheme of 1997: MD5 hashes, and a key that a password and salt cut to 40 bits make.
class Rc4Md5Decrypter : public Rc4Decrypter {
public:
    Rc4Md5Decrypter(const Library& library, std::string_view password, std::string_view salt)
        : Rc4Decrypter(library) {
        constexpr size_t kCut = 5, kRepeats = 16;
        const std::string start = digest(library.md5(), utf16(password)).substr(0, kCut);
        std::string repeated;
        for (size_t count = 0; count < kRepeats; ++count)
            (repeated += start) += salt;
        m_base = digest(library.md5(), repeated).substr(0, kCut);
    }

private:
    std::string key(uint32_t block) const override {
        return digest(m_library.md5(), m_base + littleEndian(block));
    }
    const EVP_MD* verifierHash() const override { return m_library.md5(); }

    std::string m_base;
};

// The scheme of the system's cryptographic interface: SHA-1 hashes, and a key of 40 to 128 bits;
// one of 40 bits is padded with zeros, as that interface does.
class Rc4Sha1Decrypter : public Rc4Decrypter {
public:
    Rc4Sha1Decrypter(const Library& library, std::string_view password, std::string_view salt,
                     size_t keyBytes)
        : Rc4Decrypter(library),
          m_base(digest(library.sha1(), std::string(salt) + utf16(password))),
          m_keyBytes(keyBytes) {}

private:
    std::string key(uint32_t block) const override {
        constexpr size_t kShortKey = 5, kPaddedKey = 16;
        std::string key =
            digest(m_library.sha1(), m_base + littleEndian(block)).substr(0, m_keyBytes);
        if (m_keyBytes == kShortKey)
            key.resize(kPaddedKey, '\0');
        return key;
    }
    const EVP_MD* verifierHash() const override { return m_library.sha1(); }

    std::string m_base;
    size_t m_keyBytes;
};

// The record --------------------------------------------------------------------------------------

// The salt, the verifier and its hash, after the kind and the version.
std::unique_ptr<Decrypter> rc4Md5Decrypter(Bytes record, std::string& cause) {
    constexpr size_t kSalt = 6, kVerifier = 22, kHash = 38, kFieldSize = 16;
    if (record.size() < kHash + kFieldSize) {
        cause = kDamagedFile;
        return nullptr;
    }
    const Library* const library = Library::get(cause);
    if (!library)
        return nullptr;
    auto decrypter = std::make_unique<Rc4Md5Decrypter>(*library, kProtectionPassword,
                                                       slice(record, kSalt, kFieldSize));
    if (!decrypter->isPassword(slice(record, kVerifier, kFieldSize),
                               slice(record, kHash, kFieldSize))) {
        cause = kProtectedWorkbook;
        return nullptr;
    }
    return decrypter;
}

// After the version, flags and the size of a header that names the cipher and the key's size, then
// the salt, the verifier and its hash, each with its size but the verifier.
std::unique_ptr<Decrypter> rc4Sha1Decrypter(Bytes record, std::string& cause) {
    constexpr size_t kHeaderSizeAt = 10, kHeader = 14, kCipherAt = 8, kHashAt = 12, kKeySizeAt = 16;
    constexpr uint32_t kRc4 = 0x6801, kSha1 = 0x8004, kDefault = 0;
    constexpr uint32_t kShortKeyBits = 40, kLongKeyBits = 128;
    constexpr uint32_t kSaltSize = 16, kVerifierSize = 16, kHashSize = 20;
    constexpr size_t kShortestHeader = kKeySizeAt + 4;
    constexpr size_t kVerifierFields = 4 + kSaltSize + kVerifierSize + 4 + kHashSize;
    const uint32_t headerSize = get<uint32_t>(record, kHeaderSizeAt);
    if (headerSize < kShortestHeader || record.size() < kHeader + kVerifierFields ||
        headerSize > record.size() - kHeader - kVerifierFields) {
        cause = kDamagedFile;
        return nullptr;
    }
    const Bytes header = slice(record, kHeader, headerSize);
    const Bytes verifier = slice(record, kHeader + header.size());
    const uint32_t cipher = get<uint32_t>(header, kCipherAt), hash = get<uint32_t>(header, kHashAt);
    uint32_t keyBits = get<uint32_t>(header, kKeySizeAt);
    keyBits = keyBits == kDefault ? kShortKeyBits : keyBits;
    if ((cipher != kRc4 && cipher != kDefault) || (hash != kSha1 && hash != kDefault) ||
        keyBits < kShortKeyBits || keyBits > kLongKeyBits || keyBits % 8 != 0 ||
        get<uint32_t>(verifier, 0) != kSaltSize ||
        get<uint32_t>(verifier, 4 + kSaltSize + kVerifierSize) != kHashSize) {
        cause = kUnknownEncryption;
        return nullptr;
    }
    const Bytes encryptedHash = slice(verifier, 8 + kSaltSize + kVerifierSize, kHashSize);
    const Library* const library = Library::get(cause);
    if (!library)
        return nullptr;
    auto decrypter = std::make_unique<Rc4Sha1Decrypter>(*library, kProtectionPassword,
                                                        slice(verifier, 4, kSaltSize), keyBits / 8);
    if (!decrypter->isPassword(slice(verifier, 4 + kSaltSize, kVerifierSize), encryptedHash)) {
        cause = kProtectedWorkbook;
        return nullptr;
    }
    return decrypter;
}

// The key, then the check value of the password.
std::unique_ptr<Decrypter> xorDecrypter(Bytes fields, std::string& cause) {
    if (fields.size() < 4) {
        cause = kDamagedFile;
        return nullptr;
    }
    if (get<uint16_t>(fields, 2) != xorVerifier(kProtectionPassword)) {
        cause = kProtectedWorkbook;
        return nullptr;
    }
    return std::make_unique<XorDecrypter>(kProtectionPassword, get<uint16_t>(fields, 0));
}

// Before 1997 the record has only the key and the check value of obfuscation by XOR; since then
// it starts with the kind of encryption, and for RC4 the version of its scheme.
std::unique_ptr<Decrypter> decrypterFor(Bytes record, bool since1997, std::string& cause) {
    constexpr uint16_t kXor = 0, kRc4 = 1;
    if (!since1997)
        return xorDecrypter(record, cause);
    const auto kind = get<uint16_t>(record, 0);
    const auto major = get<uint16_t>(record, 2), minor = get<uint16_t>(record, 4);
    if (kind == kXor)
        return xorDecrypter(slice(record, 2), cause);
    if (kind == kRc4 && major == 1 && minor == 1)
        return rc4Md5Decrypter(record, cause);
    if (kind == kRc4 && major >= 2 && major <= 4 && minor == 2)
        return rc4Sha1Decrypter(record, cause);
    cause = kUnknownEncryption;
    return nullptr;
}

}  // namespace

bool decryptRecords(std::string& stream, std::string& cause) {
    constexpr uint16_t kFirstVersion1997 = 0x0600;
    const bool since1997 = get<uint16_t>(stream, 0) != kBegin ||
                           get<uint16_t>(stream, kHeaderSize) >= kFirstVersion1997;
    const auto sizeAt = [&](size_t at) {
        return std::min<size_t>(get<uint16_t>(stream, at + 2), stream.size() - at - kHeaderSize);
    };
    size_t at = 0;
    while (at + kHeaderSize <= stream.size() && get<uint16_t>(stream, at) != kFilePass)
        at += kHeaderSize + sizeAt(at);
    if (at + kHeaderSize > stream.size())
        return true;
    const auto decrypter =
        decrypterFor(slice(stream, at + kHeaderSize, sizeAt(at)), since1997, cause);
    if (!decrypter)
        return false;
    for (at += kHeaderSize + sizeAt(at); at + kHeaderSize <= stream.size();
         at += kHeaderSize + sizeAt(at)) {
        const size_t size = sizeAt(at);
        if (!decrypter->decrypt(stream, at + kHeaderSize, size,
                                plainBytesOf(get<uint16_t>(stream, at), size))) {
            cause = "OpenSSL failed to decrypt the workbook.";
            return false;
        }
    }
    return true;
}

}  // namespace vorpin::xls
