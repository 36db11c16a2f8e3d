#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "tests/keyd/DaemonTest.h"

namespace keyd::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Server = DaemonTest;

TEST_F(Server, AnswersEachRequestCode) {
    const std::string input = "\0\xff\x80 raw\n\0 input!"s;
    const auto withInput = [&](std::string code) {
        code.resize(19, '#');
        return code + input;
    };
    const std::string inputKey = keyReply(kRecord, input);
    const std::string deviceKey = keyReply(kRecord);
    const std::string defaultText = padded(kDefaultText);
    const std::pair<std::string, std::string> cases[] = {
        {withInput("101"), inputKey},
        {withInput("101") + "ignored", inputKey},
        {withInput(" \t+0101abc"), inputKey},
        // Nothing of the longer requests before it may fill the gap.
        {withInput("101").substr(0, 24), keyReply(kRecord, padded(input.substr(0, 5), 16))},
        {"101", keyReply(kRecord, padded("", 16))},
        {"101................" + kDeviceBlock, deviceKey},
        {withInput("102"), deviceKey},
        {"", defaultText},
        {"102", deviceKey},
        {"100", defaultText},
        {withInput("1010"), defaultText},
        {withInput("-101"), defaultText},
        // Beyond 32 bits, where these would wrap around to 101.
        {withInput("4294967397"), defaultText},
        {withInput("-4294967195"), defaultText},
        {withInput("x101"), defaultText},
        // The code ends with the 256th byte.
        {std::string(253, ' ') + "1029", deviceKey},
        {std::string(256, '9'), defaultText},
    };
    setSaltFile(kRecord);
    const auto daemon = start();
    for (const auto& [request, reply] : cases)
        EXPECT_EQ(ask(request), reply) << testing::PrintToString(request);

    const ProcessResult result = daemon->stop(SIGKILL);
    EXPECT_EQ(result.out + result.err, "");
}

TEST_F(Server, WaitsForTheRestOfARequestThatComesInPieces) {
    const std::string input = "sixteen bytes in";
    const std::string code = padded("101", 19);
    const struct {
        std::vector<std::string> pieces;
        std::string reply;
    } cases[] = {
        {{"101", std::string(16, ' ') + input}, keyReply(kRecord, input)},
        {{code, input}, keyReply(kRecord, input)},
        {{code + input.substr(0, 15), input.substr(15)}, keyReply(kRecord, input)},
        {{" \t", "+101", std::string(13, '.'), input}, keyReply(kRecord, input)},
    };
    setSaltFile(kRecord);
    const auto daemon = start();
    for (const auto& [pieces, reply] : cases) {
        SCOPED_TRACE(testing::PrintToString(pieces));
        const auto begin = std::chrono::steady_clock::now();
        Client client;
        for (const std::string& piece : pieces) {
            ASSERT_TRUE(client.send(piece));
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(client.receive(), reply);
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 1500ms) << "not at the timeout";
    }
}

// Until the timeout it might still come; the end of the client's sending says that it will not.
TEST_F(Server, AnswersAShortRequestAtTheTimeoutOrWhenTheClientEndsIt) {
    setSaltFile(kRecord);
    const auto daemon = start();
    const std::string reply = keyReply(kRecord, padded("sixteen", 16));
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "ended" : "left open");
        const auto begin = std::chrono::steady_clock::now();
        Client client;
        client.send(padded("101", 19) + "sixteen");
        if (finish)
            client.finish();
        EXPECT_EQ(client.receive(), reply);
        const auto took = std::chrono::steady_clock::now() - begin;
        EXPECT_EQ(took >= 1900ms, !finish) << std::chrono::duration<double>(took).count() << " s";
    }
}

TEST_F(Server, GivesWaitingClientsTheirOwnReplies) {
    const auto daemon = start();
    Client first;
    Client second;
    second.send("7");
    first.send("102");
    EXPECT_EQ(second.receive(), padded(kDefaultText));
    EXPECT_EQ(first.receive(), keyReply(saltFile()));
}

TEST_F(Server, DropsASilentClientAfterTwoSeconds) {
    const auto daemon = start();
    const auto begin = std::chrono::steady_clock::now();
    Client silent;
    EXPECT_EQ(ask("102"), keyReply(saltFile()));
    EXPECT_EQ(silent.receive(), "");
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1900));
}

TEST_F(Server, OutlivesResetsAndGarbage) {
    const auto daemon = start();
    const std::string key = keyReply(saltFile());
    Client().resetOnClose();
    ASSERT_EQ(ask("102"), key);
    EXPECT_EQ(daemon->out(), "recv error\n");

    std::mt19937 random;
    for (int round = 0; round < 300; ++round) {
        std::string garbage(round % 3 == 0 ? 0 : random() % 2000, '\0');
        for (char& byte : garbage)
            byte = static_cast<char>(random());
        {
            Client rude;
            rude.send(garbage);
            if (round % 2 == 0)
                rude.resetOnClose();
        }
        ASSERT_EQ(ask("102"), key) << "round " << round;
    }
}

// Unread bytes would turn the close into a reset, which a client may see before the reply's end.
TEST_F(Server, EndsTheReplyNormallyAfterALongRequest) {
    const auto daemon = start();
    const std::string key = keyReply(saltFile());
    for (const size_t size : {257, 4096, 60000, 1 << 22}) {
        SCOPED_TRACE(size);
        Client client;
        // The largest is more than the daemon reads; its end stays unsent, and nobody waits for it.
        client.send(padded("102", size), false);
        EXPECT_EQ(client.receive(), key);
        EXPECT_EQ(client.receiveError(), 0) << std::strerror(client.receiveError());
    }
}

TEST_F(Server, IsNotHeldByAClientThatKeepsSending) {
    const auto daemon = start();
    const std::string key = keyReply(saltFile());
    const struct {
        const char* name;
        size_t chunk;
        std::chrono::milliseconds pause;
    } senders[] = {{"fast", 1 << 16, 0ms}, {"slow", 1, 5ms}};
    for (const auto& sender : senders) {
        SCOPED_TRACE(sender.name);
        Client rude;
        rude.send(padded("102", 300));
        std::thread keepSending([&] {
            const auto end = std::chrono::steady_clock::now() + 5s;
            while (std::chrono::steady_clock::now() < end &&
                   rude.send(std::string(sender.chunk, 'x')))
                std::this_thread::sleep_for(sender.pause);
        });
        const auto begin = std::chrono::steady_clock::now();
        EXPECT_EQ(ask("102"), key);
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
        keepSending.join();
        EXPECT_EQ(rude.receive(), key);
    }
}

TEST_F(Server, OutlivesAFailedAcceptAndAFailedReply) {
    allowFaults();
    const auto daemon = start();
    for (const char* fault : {"fail-accept", "fail-reply"}) {
        arm(fault);
        EXPECT_EQ(ask("102"), "") << fault;
        disarm(fault);
        EXPECT_EQ(ask("102"), keyReply(saltFile())) << fault;
    }
    EXPECT_EQ(daemon->out(), "recv error\nwrite error : \n");
}

TEST_F(Server, EndsRatherThanAnswerAfterAFailedEncryption) {
    allowFaults();
    for (const char* fault : {"fail-first-stage", "fail-second-stage"}) {
        SCOPED_TRACE(fault);
        const auto daemon = start();
        arm(fault);
        EXPECT_EQ(ask("102"), "");
        expectFailure(awaitEnd(*daemon), "keyd: Crypto failed\n");
        disarm(fault);
    }
}

}  // namespace
}  // namespace keyd::test
