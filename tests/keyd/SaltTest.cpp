#include <csignal>
#include <set>

#include "tests/keyd/DaemonTest.h"

namespace keyd::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Salt = DaemonTest;

TEST_F(Salt, ANewFileIsPrivateAndItsKeysOutliveAKill) {
    options.environment["RO_QKVD_OFFSET"] = "100";
    auto daemon = start();
    const std::string file = saltFile();
    ASSERT_EQ(file.size(), 150u);
    EXPECT_EQ(file.substr(0, 100), padded("", 100));
    EXPECT_EQ(file.substr(134, 8), "KEYDSALT");
    EXPECT_EQ(fs::status(folder / "salt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string key = keyReply(file.substr(100));
    EXPECT_EQ(ask("102"), key);

    daemon->stop(SIGKILL);
    daemon = start();
    EXPECT_EQ(ask("102"), key);
    EXPECT_EQ(saltFile(), file);
}

TEST_F(Salt, TheRecordLiesAtItsOffsetAndOtherBytesStay) {
    const std::pair<std::string, size_t> cases[] = {{"", 0}, {"70", 70}, {"010", 10}, {"180", 180}};
    for (const auto& [property, offset] : cases) {
        SCOPED_TRACE(property);
        std::string file(200, '-');
        setSaltFile(file);
        options.environment["RO_QKVD_OFFSET"] = property;
        const auto daemon = start();
        const std::string record = saltFile().substr(offset, 50);
        EXPECT_EQ(record.size(), 50u);
        EXPECT_EQ(saltFile(), file.replace(offset, 50, record));
        EXPECT_EQ(ask("102"), keyReply(record));
    }
}

TEST_F(Salt, EachRequestReadsTheRecordAfresh) {
    const auto daemon = start();
    for (const std::string& record : {kRecord, padded("", 34) + "KEYDSALT" + padded("", 8),
                                      kRecord.substr(0, 34) + "........KEYDSALT"}) {
        setSaltFile(record);
        EXPECT_EQ(ask("102"), keyReply(record));
        EXPECT_EQ(saltFile(), record);
    }
}

TEST_F(Salt, TheRequestThatFindsADamagedRecordUsesANewOne) {
    const std::string head = kRecord.substr(0, 34);
    const std::string damaged[] = {
        "",
        kRecord.substr(0, 49),
        head + "KEYDSALt........",
        head + "\0KEYDSALT......."s,
        head + ".........KEYDSALT",
        head.substr(1) + "KEYDSALT.........",
    };
    const auto daemon = start();
    std::set<std::string> keys{keyReply(kRecord)};
    for (const std::string& file : damaged) {
        SCOPED_TRACE(testing::PrintToString(file));
        setSaltFile(file);
        const std::string key = ask("102");
        EXPECT_EQ(key, keyReply(saltFile()));
        EXPECT_EQ(ask("102"), key);
        EXPECT_TRUE(keys.insert(key).second);
    }

    fs::remove(folder / "salt");
    EXPECT_EQ(ask("no key"), padded(kDefaultText));
    EXPECT_EQ(saltFile().size(), 50u);
}

TEST_F(Salt, AReadErrorEndsTheDaemonAndKeepsTheRecord) {
    allowFaults();
    setSaltFile(kRecord);
    const auto daemon = start();
    arm("fail-read");
    EXPECT_EQ(ask("102"), "");
    expectFailure(awaitEnd(*daemon), "");
    expectFailure(runToFailure(), "");
    EXPECT_EQ(saltFile(), kRecord);
}

TEST_F(Salt, NoKeyComesFromARecordThatIsNotSafelyStored) {
    const std::pair<std::string, std::string> cases[] = {{"fail-random", "keyd: Crypto failed\n"},
                                                         {"fail-write", ""},
                                                         {"fail-sync", ""},
                                                         {"fail-folder-sync", ""}};
    allowFaults();
    for (const auto& [fault, message] : cases) {
        SCOPED_TRACE(fault);
        const auto daemon = start();
        fs::remove(folder / "salt");
        arm(fault);
        EXPECT_EQ(ask("102"), "");
        expectFailure(awaitEnd(*daemon), message);
        EXPECT_EQ(saltFile().find("KEYDSALT"), std::string::npos);
        disarm(fault);
    }
}

}  // namespace
}  // namespace keyd::test
