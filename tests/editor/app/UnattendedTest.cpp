/*
 * Runs the editor program with command-line arguments instead of a display and checks its exit
 * status, what it prints, its log and the output files. A test usually builds a fresh
 * Installation, saves a board into it with saveBoard, spoils one thing in the board or in the
 * files, and then starts the program through generate. The expected texts follow the state on
 * disk, so whatever is spoilt has to be spoilt between saveBoard and the run. A failure is
 * expected with status 1 and its message on standard error, and timesLogged then checks that the
 * log tells of it once.
 */
#include <gmock/gmock.h>

#include "tests/core/support/Peripherals.h"
#include "tests/core/support/TestBoard.h"
#include "tests/support/Namespace.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// Relative to the installation's folder. The log lands here when "log" is the third argument; with
// the workspace path alone it goes to bin/BSK.log instead.
constexpr char kLog[] = "log/custom/drv/Drv_Tool/BSK.log";

// The workspace has to be saved as a.vws beforehand. The "./" gives the path a folder and comes
// back word for word in the messages about the workspace file.
ProcessResult generate(const Installation& home) {
    return home.run("Vorpin.exe", {"./a.vws", "out", "log"});
}

// How often the text stands in the log, whose line ends are CR LF.
int timesLogged(const Installation& home, const std::string& text) {
    // With the CRs gone, expected texts can be written with plain \n line ends, as they appear on
    // standard error.
    std::string log = readFile(home / kLog);
    std::erase(log, '\r');
    int times = 0;
    // The search goes on one character after the last hit, not after its end, so overlapping hits
    // count too: "aa" stands twice in "aaa".
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++times;
    return times;
}

// The closure copies mode and pins, so it can be kept in a table of cases after the temporary list
// is gone. A pin beyond the board makes at() throw instead of writing outside the vector.
BoardChange inMode(int mode, const std::vector<int>& pins) {
    return [=](DrvData& board) {
        for (const int pin : pins)
            board.m_gpio_vec.at(pin).def_mode = mode;
    };
}

// A path that the command line split at a space is joined again: "w/my" and "board.vws" open "w/my
// board.vws". Without a second argument the outputs go beside the workspace.
TEST(Unattended, TheArgumentsSayWhereTheOutputsAndTheLogGo) {
    const struct {
        Strings arguments;
        const char* workspace;
        // Files that must exist after the run; further ones are not looked for. With "-cust" some
        // names end in .tmp while others keep their plain name.
        Strings written;
    } cases[] = {
        {{"w/a.vws"}, "w/a.vws", {"w/cust_adc.h", "bin/BSK.log"}},
        {{"w/my", "board.vws"}, "w/my board.vws", {"w/cust_adc.h", "bin/BSK.log"}},
        {{"w/a.vws", "new", "log"}, "w/a.vws", {"new/cust_adc.h", kLog}},
        {{"w/a.vws", "out", "log", "adc_h"}, "w/a.vws", {"out/cust_kpd.h", kLog}},
        {{"w/a.vws", "out", "log", "-cust"},
         "w/a.vws",
         {"out/cust_adc.h.tmp", "out/pmic_drv.c.tmp", "out/cust_i2c.h", "out/cust_gpio_suspend.h",
          kLog}},
    };
    // Each case gets its own installation, so a file left by one case cannot satisfy the next.
    for (const auto& [arguments, workspace, written] : cases) {
        const Installation home;
        saveBoard(home, TestChip("KX5G84"), {}, workspace);
        const ProcessResult result = home.run("Vorpin.exe", arguments);
        EXPECT_EQ(result.status, 0);
        // Joining the two streams checks at once that both stayed empty.
        EXPECT_EQ(result.out + result.err, "");
        for (const std::string& name : written)
            EXPECT_TRUE(fs::exists(home / name)) << name;
    }
}

TEST(Unattended, WithoutArgumentsAndWithoutADisplayItSaysSo) {
    const ProcessResult result = Installation().run("Vorpin.exe", {});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("no display"));
}

// The table holds only what a chip gets beyond the seven common files added below. KX5G24 thus
// ends with exactly 7 files and KX5H41 with 12 + 7 = 19.
TEST(Unattended, TheNewerChipsGetOtherOutputsThanOnTheCommandLine) {
    const std::pair<const char*, Strings> cases[] = {
        {"KX5G24", {}},
        {"KX7P58", {"cust_eint.dtsi"}},
        {"KX5H43", {"cust_eint.dtsi", "cust_i2c.h", "cust_clk_buf.h"}},
        {"KX5G71",
         {"cust_eint.dtsi", "cust_i2c.h", "cust_clk_buf.h", "cust_i2c.dtsi", "cust_gpio.dtsi",
          "kx5G71-pinfunc.h"}},
        {"KX5H41",
         {"cust_eint.dtsi", "cust_i2c.h", "cust_clk_buf.h", "cust_i2c.dtsi", "cust_gpio.dtsi",
          "kx5H46-pinfunc.h", "pinctrl-cvn-kx5H46.h", "cust_adc.dtsi", "cust_kpd.dtsi",
          "cust_md1_eint.dtsi", "cust_clk_buf.dtsi", "cust_pmic.dtsi"}},
    };
    // Taken by value, because the common names are appended to outputs and the table itself is
    // const.
    for (auto [chip, outputs] : cases) {
        const Installation home;
        saveBoard(home, TestChip(chip));
        EXPECT_EQ(generate(home).err, "") << chip;
        outputs.insert(outputs.end(), {"cust_gpio_boot.h", "cust_gpio_usage.h", "cust_eint.h",
                                       "cust_adc.h", "cust_kpd.h", "pmic_drv.h", "pmic_drv.c"});
        // The match is exact in both directions, so an unexpected extra file fails the test as
        // much as a missing one.
        EXPECT_THAT(listFolder(home.out()), UnorderedElementsAreArray(outputs)) << chip;
    }
}

// With nobody to answer, a question is logged and the run goes on to write its outputs. The power
// VIO18 in second place raises the question about DOMAIN_B, and pin 70 alone in mode 1 raises the
// notice, since 71 to 74 of its group are not in that mode. The chip has 80 pins, so the whole
// group exists.
TEST(Unattended, QuestionsAndNoticesGoToTheLogAndTheRunGoesOn) {
    const Installation home;
    saveBoard(home, TestChip("KX5H46", Platform::AndroidPhone, 80).turnOn({"POWER_Config"}),
              [](DrvData& board) {
                  board.m_power_vec = {"VIO28", "VIO18"};
                  board.m_gpio_vec[70].def_mode = 1;
              });
    EXPECT_EQ(generate(home).status, 0);
    EXPECT_EQ(timesLogged(home,
                          "warning! \n\n The power of DOMAIN_B is VIO18!          \nAre you sure "
                          "to gencode? \n\n"),
              1);
    EXPECT_EQ(timesLogged(home, "GPIO70 ~ GPIO74 group member did not select mode1"), 1);
    EXPECT_THAT(listFolder(home.out()), Contains("cust_power.h"));
}

TEST(Unattended, ABrokenRuleEndsTheRunBeforeAnyOutput) {
    // GPIO_A stands twice on pin 3, and also on GPO1 and GPIO_EXT0. The expected message lists
    // each of these places once, so GPIO3 appears a single time. GPIO_B, twice on one pin, and
    // GPIO_C, on pins 5 and 6, are not mentioned in it.
    const auto repeatName = [](DrvData& board) {
        board.m_gpio_vec[3].name1 = board.m_gpio_vec[3].name3 = "GPIO_A";
        board.m_gpo_vec[1].name2 = board.m_gpiopmic_vec[0].name1 = "GPIO_A";
        board.m_gpio_vec[4].name1 = board.m_gpio_vec[4].name2 = "GPIO_B";
        board.m_gpio_vec[5].name1 = board.m_gpio_vec[6].name1 = "GPIO_C";
    };
    // A group counts as broken when only part of it is in the mode. On KX5G62 pin 30 is set
    // without 31 to 35, so GPIO30~GPIO35 is reported, while 36 to 43 draw no complaint. On KX3L48
    // pins 31 and 87 each stand alone in their group, which gives two lines under one heading.
    const struct {
        const char* chip;
        BoardChange change;
        std::string message;
    } cases[] = {
        {"KX5G84", inMode(2, {101}), "GPIO100~103 can not select mode 2 on PAVO E1!"},
        {"KX5G62", inMode(9, {30, 36, 37, 38, 39, 40, 41, 42, 43}),
         "Fail to gen code!\nThe GPIO30~GPIO35 should be set to CSI_SUB at the same time!\nPlease "
         "Check GPIO setting!\n"},
        // The board ends at pin 143, so that 142 and 143 are a whole group.
        {"KX3L48", inMode(9, {31, 63, 64, 65, 66, 87, 142, 143}),
         "Fail to gen code!\nThe GPIO14~GPIO31 should be set to ESIG at the same time!\n"
         "The GPIO87~GPIO90 should be set to ESIG at the same time!\nPlease Check GPIO setting!\n"},
        {"KX5G24", [](DrvData& board) { board.m_gpio_vec[0].name1 = "OTHER"; },
         "Fail to gen code!\nOTHER\nvariable name does not exist \n"
         "Please Check /kolm/corvane/custom/.../kernel/bsk/bsk/codegen.vws and GPIO setting!\n"},
        // A name's control bytes would forge lines of the log.
        {"KX5G24", [](DrvData& board) { board.m_gpio_vec[0].name1 = "BAD\x1b[2J\r\nFORGED\a"; },
         "Fail to gen code!\nBAD?[2J??FORGED?\nvariable name does not exist \n"
         "Please Check /kolm/corvane/custom/.../kernel/bsk/bsk/codegen.vws and GPIO setting!\n"},
        {"KX5G24", repeatName,
         "Fail to gen code!\nGPIO_A var name is used in GPIO3! \nGPIO_A var name is used in GPO1! "
         "\n"
         "GPIO_A var name is used in GPIO_EXT0! \n\n"
         "var name setting is repeated,please check GPIO/GPO/GPIO_EXT setting!\n"},
    };
    for (const auto& [name, change, message] : cases) {
        SCOPED_TRACE(message);
        const Installation home;
        // 144 pins, numbered 0 to 143, so that the highest pin set in the table exists for inMode.
        TestChip chip(name, Platform::AndroidPhone, 144);
        chip.turnOn({"PMIC_GPIO_Config"}).fig()["Signal_NeedToSet_VariableName"] = {"SIG_A GPIO_A",
                                                                                    "SIG_B GPIO_B"};
        saveBoard(home, chip, change);
        const ProcessResult result = generate(home);
        EXPECT_EQ(result.status, 1);
        // Standard error ends with a line end in either case: one is added to a message without
        // its own, and none is doubled.
        EXPECT_EQ(result.err, message.ends_with('\n') ? message : message + '\n');
        EXPECT_EQ(timesLogged(home, message), 1);
        // The rules are checked before the first generator writes, so not even a partial set of
        // outputs is left.
        EXPECT_THAT(listFolder(home.out()), IsEmpty());
    }
}

TEST(Unattended, AFailureGivesStatus1AndItsMessageOnStandardError) {
    const struct {
        const char* file;
        // No value leaves the file missing, whereas an empty string puts an empty file in its
        // place; the two give different messages.
        std::optional<std::string> bytes;  // Nothing removes it.
        // The numbers follow from the bytes: "BWSF" fills bytes 0 to 3, so reading the version
        // starts at byte 4 with 0 bytes left.
        const char* message;
    } cases[] = {
        {"a.vws", std::nullopt,
         "Fail to open Vorpin Workspace file!\n./a.vws: No such file or directory\n"},
        {"a.vws", "BWSF",
         "Fail to read Workspace file!\n./a.vws: byte 4, major version: it takes 4 bytes, and the "
         "file ends after 0\n"},
        {"bin/KX0000.fig", std::nullopt,
         "Read Workspace Error: Unsupport Chip Version!\nthe chip KX0000 has no file "
         "bin/KX0000.fig: No such file or directory\n"},
        {"bin/KX0000.fig", "",
         "Fail to parse the fig file!!\nbin/KX0000.fig: the file is empty or holds no section\n"},
        {"bin/KX0000.fig", "[Chip Type]\nAndroidPhone=1\nGPIO_ModeNum=8\n[GPIO]\nGPIO0=short\n",
         "Fail to parse the fig file!!\nbin/KX0000.fig: [GPIO] GPIO0 has \"short\" for mode 0, "
         "which "
         "is not of the form MODE0(name)\n"},
        {"bin/I2C_Vexa.cmp", std::nullopt,
         "Fail to parse the cmp file!\n Please put cmp files in the same dir of exe file!\n"
         "bin/I2C_Vexa.cmp: No such file or directory\n"},
        {"out/cust_adc.h/in the way", "",
         "Fail to gen cust_adc.h!\nout/cust_adc.h: Is a directory\n"},
    };
    for (const auto& [file, bytes, message] : cases) {
        const Installation home;
        saveBoard(home, TestChip());
        // Removing comes first, so that a case without bytes ends with no file. The case
        // "out/cust_adc.h/in the way" has nothing to remove; its file makes cust_adc.h a folder,
        // which the generator then cannot open for writing.
        fs::remove(home / file);
        if (bytes)
            writeFile(home / file, *bytes);
        // The table writes chip files as "bin/...", and the loop puts the real folder in place of
        // those 4 characters. It resumes behind the inserted path, because a "bin/" inside that
        // path would otherwise be found and replaced again without end.
        std::string expected = message;
        // The editor names its chip files by their whole path.
        for (size_t at = expected.find("bin/"); at != std::string::npos;
             at = expected.find("bin/", at + home.chips().size()))
            expected.replace(at, 4, home.chips());
        const ProcessResult result = generate(home);
        EXPECT_EQ(result.status, 1) << message;
        EXPECT_EQ(result.err, expected);
        EXPECT_EQ(timesLogged(home, expected), 1) << message;
    }

    // A lone workspace argument puts the outputs into the workspace's folder. "a.vws" has no
    // folder part, so there is nowhere to put them, unlike "./a.vws".
    const Installation home;
    saveBoard(home, TestChip());
    EXPECT_EQ(home.run("Vorpin.exe", {"a.vws"}).err,
              "Fail to find workspace path!\na.vws: the path names no folder for the outputs\n");
}

// A name's control bytes, which would forge lines, stand there as "?".
TEST(Unattended, AGeneratorsReasonStandsOnceInTheLogAndOnStandardError) {
    // std::pair turns the literals into const char*, so both entries have one type despite their
    // different lengths. Each control byte becomes one "?": ESC, CR, LF and BEL give four, while
    // the printable "[2J" stays.
    for (const auto& [name, shown] :
         {std::pair("EINT_A", "EINT_A"),
          std::pair("EINT_A\x1b[2J\r\nFORGED\a", "EINT_A?[2J??FORGED?")}) {
        const Installation home;
        saveBoard(home, TestChip(), [name = name](DrvData& board) {
            board.m_eint_vec.at(0) = interrupt(name, kNoPolarity);
        });
        const ProcessResult result = generate(home);
        const std::string cause =
            std::string("EINT: POLARITY of ") + shown + " must be configured.";
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "Fail to gen cust_eint.h!\n" + cause + "\n");
        // The first count finds heading and cause together; the second makes sure that the cause
        // does not stand anywhere else in the log as well.
        EXPECT_EQ(timesLogged(home, "Fail to gen cust_eint.h!\n" + cause + "\n"), 1);
        EXPECT_EQ(timesLogged(home, cause), 1);
    }
}

// The chip's name stands in the cause, and the name of its file too.
TEST(Unattended, AChipNamesControlBytesStandAsQuestionMarksInTheCause) {
    const Installation home;
    saveBoard(home, TestChip());
    // The stored name, its length first and a NUL after it.
    const std::string name = "KX0000\x1b[2J\r\nFORGED\a";
    std::string bytes = readFile(home / "a.vws");
    // The length 11 is given because the literal holds NULs: 4 length bytes, 6 characters and the
    // closing NUL. The stored length 7 counts that NUL too.
    const std::string stored("\x07\0\0\0KX0000\0", 11);
    // Without the stored name, replace would get npos as its position and throw, so the test stops
    // here with a clear failure.
    ASSERT_NE(bytes.find(stored), std::string::npos);
    // The new name has 19 characters, so its length byte is 20 and the other three stay 0. Only
    // the workspace is changed; the chip file keeps its old name, and the lookup by the new one
    // fails.
    bytes.replace(bytes.find(stored), stored.size(),
                  std::string{static_cast<char>(name.size() + 1), 0, 0, 0} + name + '\0');
    writeFile(home / "a.vws", bytes);
    const ProcessResult result = generate(home);
    const std::string message =
        "Read Workspace Error: Unsupport Chip Version!\nthe chip "
        "KX0000?[2J??FORGED? has no file " +
        home.chips() + "KX0000?[2J??FORGED?.fig: No such file or directory\n";
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(timesLogged(home, message), 1);
}

// The run is tried once with success and once with a missing cmp file, to show that the log's
// trouble neither causes nor hides a failure.
TEST(Unattended, ALogThatCannotBeWrittenIsToldOnceAndKeepsTheStatus) {
    for (const int status : {0, 1}) {
        const Installation home;
        saveBoard(home, TestChip());
        if (status != 0)
            fs::remove(home / "bin/I2C_Vexa.cmp");
        fs::create_directories(home / "log/custom/drv/Drv_Tool");
        // /dev/full can be opened, but a write to it fails for lack of space. The log therefore
        // opens normally and fails only later, unlike in the next test.
        fs::create_symlink("/dev/full", home / kLog);
        const ProcessResult result = generate(home);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(
            result.err,
            "Vorpin.exe: " + std::string(kLog) + ": No space left on device\n" +
                (status == 0 ? ""
                             : "Fail to parse the cmp file!\n Please put cmp files in the "
                               "same dir of exe file!\n" +
                                   home.chips() + "I2C_Vexa.cmp: No such file or directory\n"));
    }
}

// The run goes on without its log, which is told of once, as it starts, with its path and cause.
TEST(Unattended, ALogThatCannotBeCreatedIsToldAtOnceWithItsCause) {
    for (const int status : {0, 1}) {
        const Installation home;
        saveBoard(home, TestChip());
        if (status != 0)
            fs::remove(home / "bin/I2C_Vexa.cmp");
        // A plain file stands where the log's folder should be, so no path below it can be
        // created.
        writeFile(home / "log", "");
        const ProcessResult result = generate(home);
        const std::string message =
            "Fail to open BSK log file!\n" + std::string(kLog) + ": Not a directory\n";
        EXPECT_EQ(result.status, status);
        // This notice goes to standard output and standard error alike, whereas the cmp failure
        // appears on standard error only.
        EXPECT_EQ(result.out, message);
        EXPECT_EQ(result.err,
                  message + (status == 0
                                 ? ""
                                 : "Fail to parse the cmp file!\n Please put cmp files in "
                                   "the same dir of exe file!\n" +
                                       home.chips() + "I2C_Vexa.cmp: No such file or directory\n"));
        EXPECT_THAT(listFolder(home.out()), Contains("cust_adc.h").Times(status == 0 ? 1 : 0));
    }
}

TEST(Unattended, BothProgramsTellOfALogOnAFullDiskOnce) {
    for (const std::string program : {"Vorpin", "Vorpin.exe"}) {
        const Installation home;
        saveBoard(home, TestChip());
        fs::create_directory(home / "log");
        // Declared outside the try block so that it lasts through the run, and after home so that
        // it is destroyed before home.
        std::optional<SmallFileSystem> disk;
        try {
            disk.emplace(home / "log", 1 << 16);
        } catch (const std::system_error& refusal) {
            // Where the small file system cannot be set up, the test is skipped, not failed. The
            // skip leaves the whole test, so the other program is not tried either.
            GTEST_SKIP() << refusal.what();
        }
        // The folders have to be made after the disk is in place and before it is filled. The
        // outputs go to out, outside the full disk, so the run still succeeds.
        fs::create_directories(home / "log/custom/drv/Drv_Tool");
        disk->fill();
        const ProcessResult result = home.run(program, {"./a.vws", "out", "log"});
        EXPECT_EQ(result.status, 0) << program;
        EXPECT_EQ(result.err, program + ": " + kLog + ": No space left on device\n");
        EXPECT_THAT(listFolder(home.out()), Contains("cust_adc.h")) << program;
    }
}

// Unlike a broken rule, a generator that fails here does not leave the folder empty: its own file
// is gone, but adc_var.c remains. The log is read raw, hence the CR LF in the expected text.
TEST(Unattended, AFeaturePhonesFailedOutputIsDeletedAndLogged) {
    const Installation home;
    saveBoard(home, TestChip("KX0000", Platform::FeaturePhone),
              [](DrvData& board) { board.m_adcuem_vec[0].clear(); });
    EXPECT_EQ(generate(home).status, 1);
    EXPECT_THAT(readFile(home / kLog),
                EndsWith("Fail to gen uem_drv.c!\r\nthe workspace has no UEM name on its ADC "
                         "page\r\nFail to gen uem_drv.c!!\r\n"));
    EXPECT_FALSE(fs::exists(home / "out/uem_drv.c"));
    EXPECT_TRUE(fs::exists(home / "out/adc_var.c"));
}

}  // namespace
}  // namespace vorpin::test
