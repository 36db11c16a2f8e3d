#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/keyd/support/Daemon.h"
#include "tests/support/Namespace.h"

namespace keyd::test {

inline const std::string kIv = "9b3e71c0d85a246f1e07b2c9a4d36f58";
inline const std::string kDeviceBlock =
    "\x9b\x3e\x71\xc0\xd8\x5a\x24\x6f\x1e\x07\xb2\xc9\xa4\xd3\x6f\x58";
inline const std::string kRecord = "..This salt has thirty-two lettersKEYDSALT........";

// The bytes, filled up with zeros.
inline std::string padded(std::string bytes, size_t size = kMessageSize) {
    bytes.resize(size);
    return bytes;
}

// The reply that holds the key for this record and input, worked out by the openssl command.
inline std::string keyReply(const std::string& record, const std::string& input = kDeviceBlock) {
    const auto encrypt = [](const std::string& hexKey, const std::string& bytes) {
        const ProcessResult result =
            runProgram({"openssl", "enc", "-aes-128-cbc", "-nopad", "-K", hexKey, "-iv", kIv},
                       {.input = bytes});
        EXPECT_EQ(result.out.size(), bytes.size()) << result.err;
        return result.out;
    };
    std::string secondKey;
    for (const unsigned char byte : encrypt(kFirstStageKey, input))
        secondKey += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16]};
    return padded(encrypt(secondKey, record.substr(2, 32)));
}

// A deployment in a network of its own, where the daemon's fixed port is free.
class DaemonTest : public testing::Test, protected Deployment {
protected:
    DaemonTest() { enterNetworkNamespace(); }

    std::string saltFile() const { return readFile(folder / "salt"); }
    void setSaltFile(const std::string& bytes) const { writeFile(folder / "salt", bytes); }

    // Lets a daemon that starts later be hit by the faults of faults/Faults.cpp.
    void allowFaults() {
        options.environment["LD_PRELOAD"] = KEYD_FAULTS_LIBRARY;
        options.environment["ASAN_OPTIONS"] = "verify_asan_link_order=0";
    }
    void arm(const std::string& fault) const { writeFile(folder / fault, ""); }
    void disarm(const std::string& fault) const { std::filesystem::remove(folder / fault); }
};

// The daemon ended with status 1, having printed just these texts.
inline void expectFailure(const ProcessResult& result, const std::string& err,
                          const std::string& out = "") {
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, err);
    EXPECT_EQ(result.out, out);
}

}  // namespace keyd::test
