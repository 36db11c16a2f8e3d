#include "tests/keyd/DaemonTest.h"

namespace keyd::test {
namespace {

using Start = DaemonTest;

TEST_F(Start, RefusesPropertiesThatItCannotUse) {
    const struct {
        std::string property, value, err, out;
    } cases[] = {
        {"RO_QKVD_SECRETS", "", "keyd: the property ro.qkvd.secrets must name the secrets file\n"},
        {"RO_QKVD_SECRETS", "none",
         "keyd: cannot read the secrets file none: No such file or directory\n"},
        {"RO_QKVD_SECRETS", ".", "keyd: cannot read the secrets file .: Is a directory\n"},
        {"RO_QKVD_SECRETS", "/dev/zero",
         "keyd: /dev/zero:1: the first-stage key must be 32 hexadecimal digits\n"},
        {"RO_QKVD_ADDRESS", "localhost",
         "keyd: the property ro.qkvd.address is not an IPv4 address: localhost\n"},
        {"RO_QKVD_ADDRESS", "192.0.2.1", "", "bind error : "},
        {"RO_QKVD_SESSION", "none/salt"},
        {"RO_QKVD_OFFSET", "-1"},
    };
    const auto usable = options.environment;
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.property + "=" + bad.value);
        options.environment = usable;
        options.environment[bad.property] = bad.value;
        expectFailure(runToFailure(), bad.err, bad.out);
    }
}

TEST_F(Start, NamesTheBadLineOfTheSecretsWithoutShowingIt) {
    const std::string badKey =
        "keyd: secrets:1: the first-stage key must be 32 hexadecimal digits\n";
    const std::string badText =
        "keyd: secrets:2: the default key text must be 27 upper-case letters\n";
    const std::string firstLine = kFirstStageKey + "\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", badKey},
        {firstLine.substr(1) + kDefaultText, badKey},
        {"0" + firstLine + kDefaultText, badKey},
        {"0x" + firstLine.substr(2) + kDefaultText, badKey},
        {"-1" + firstLine.substr(2) + kDefaultText, badKey},
        {firstLine, badText},
        {firstLine + kDefaultText.substr(1), badText},
        {firstLine + kDefaultText + "A", badText},
        {firstLine + kDefaultText.substr(1) + "a", badText},
        {firstLine + kDefaultText + "\nmore",
         "keyd: secrets:3: the secrets file must have only two lines\n"},
    };
    for (const auto& [secrets, message] : cases) {
        SCOPED_TRACE(secrets);
        writeFile(folder / "secrets", secrets);
        expectFailure(runToFailure(), message);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "salt"));

    // The last line end may be missing.
    writeFile(folder / "secrets", firstLine + kDefaultText);
    const auto daemon = start();
    EXPECT_EQ(ask("0"), padded(kDefaultText));
}

TEST_F(Start, FailsWhenTheCipherIsNotAvailable) {
    writeFile(folder / "openssl.cnf",
              "openssl_conf = init\n[init]\nalg_section = algorithms\n"
              "[algorithms]\ndefault_properties = provider=none\n");
    options.environment["OPENSSL_CONF"] = folder / "openssl.cnf";
    expectFailure(runToFailure(), "keyd: Failed to initialize crypto.\n");
}

TEST_F(Start, ASecondDaemonCannotTakeThePort) {
    const auto first = start();
    const std::string key = keyReply(saltFile());
    expectFailure(runToFailure(), "", "bind error : ");
    EXPECT_EQ(ask("102"), key);
}

TEST_F(Start, ListensEverywhereUnlessGivenAnAddress) {
    auto daemon = start();
    EXPECT_FALSE(Client("127.0.0.2").connected());

    daemon.reset();
    options.environment["RO_QKVD_ADDRESS"] = "";
    daemon = start();
    EXPECT_EQ(ask("0", "127.0.0.2"), padded(kDefaultText));
}

}  // namespace
}  // namespace keyd::test
