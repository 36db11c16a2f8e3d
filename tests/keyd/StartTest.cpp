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
         "keyd: /dev/zero: the secrets file is longer than 256 bytes; it must hold only the two "
         "lines\n"},
        {"RO_QKVD_ADDRESS", "localhost",
         "keyd: the property ro.qkvd.address is not an IPv4 address: localhost\n"},
        {"RO_QKVD_ADDRESS", "192.0.2.1", "", "bind error : "},
        {"RO_QKVD_SESSION", "none/salt"},
    };
    const auto usable = options.environment;
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.property + "=" + bad.value);
        options.environment = usable;
        options.environment[bad.property] = bad.value;
        expectFailure(runToFailure(), bad.err, bad.out);
    }
}

// Each of these once put the record somewhere, over bytes of the file that are not the daemon's.
TEST_F(Start, RefusesAnOffsetThatIsNotPlainDecimal) {
    const std::string file(200, '-');
    setSaltFile(file);
    for (const std::string offset : {"abc", "0x100", "4294967296", "1e3", "100junk", " 100", "+100",
                                     "100 ", "2147483648", "-1", "-0"}) {
        SCOPED_TRACE(offset);
        options.environment["RO_QKVD_OFFSET"] = offset;
        expectFailure(runToFailure(),
                      "keyd: the property ro.qkvd.offset is not a decimal number from 0 to "
                      "2147483647: " +
                          offset + "\n");
        EXPECT_EQ(saltFile(), file);
    }
}

TEST_F(Start, NamesTheBadLineOfTheSecretsWithoutShowingIt) {
    const std::string badKey =
        "keyd: secrets:1: the first-stage key must be 32 hexadecimal digits; ";
    const std::string badText =
        "keyd: secrets:2: the default key text must be 27 upper-case letters; ";
    const std::string tooLong =
        "keyd: secrets: the secrets file is longer than 256 bytes; it must hold only the two "
        "lines\n";
    const std::string firstLine = kFirstStageKey + "\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", badKey + "the file ends before this line\n"},
        {"\n" + firstLine + kDefaultText, badKey + "the line is empty\n"},
        {firstLine.substr(1) + kDefaultText, badKey + "the line has 31 characters\n"},
        {"0" + firstLine + kDefaultText, badKey + "the line has 33 characters\n"},
        {"0x" + firstLine.substr(2) + kDefaultText, badKey + "character 2 is not one\n"},
        {"-1" + firstLine.substr(2) + kDefaultText, badKey + "character 1 is not one\n"},
        {kFirstStageKey + " \n" + kDefaultText, badKey + "character 33 is not one\n"},
        {kFirstStageKey + "\r\r\n" + kDefaultText, badKey + "character 33 is not one\n"},
        {firstLine, badText + "the file ends before this line\n"},
        {firstLine + "\r\n" + kDefaultText, badText + "the line is empty\n"},
        {firstLine + kDefaultText.substr(1), badText + "the line has 26 characters\n"},
        {firstLine + kDefaultText + "A", badText + "the line has 28 characters\n"},
        {firstLine + kDefaultText.substr(1) + "a", badText + "character 27 is not one\n"},
        {firstLine + kDefaultText + "\nmore",
         "keyd: secrets:3: the secrets file must have only two lines\n"},
        {firstLine + kDefaultText + "\n\n\r\n \n",
         "keyd: secrets:5: the secrets file must have only two lines\n"},
        {firstLine + kDefaultText + std::string(300, '\n'), tooLong},
        {std::string(300, '0'), tooLong},
    };
    for (const auto& [secrets, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(secrets));
        writeFile(folder / "secrets", secrets);
        expectFailure(runToFailure(), message);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "salt"));
}

TEST_F(Start, TakesTheSecretsAsAnEditorSavesThem) {
    const std::string secrets[] = {
        kFirstStageKey + "\n" + kDefaultText,
        kFirstStageKey + "\r\n" + kDefaultText + "\r\n",
        kFirstStageKey + "\n" + kDefaultText + "\n\n",
        kFirstStageKey + "\r\n" + kDefaultText + "\r\n\r\n",
        "\xEF\xBB\xBF" + kFirstStageKey + "\r\n" + kDefaultText + "\r\n",
    };
    for (const std::string& file : secrets) {
        SCOPED_TRACE(testing::PrintToString(file));
        writeFile(folder / "secrets", file);
        const auto daemon = start();
        EXPECT_EQ(ask("0"), padded(kDefaultText));
        EXPECT_EQ(ask("102"), keyReply(saltFile()));
    }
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
