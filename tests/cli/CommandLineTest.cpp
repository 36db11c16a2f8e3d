#include <gmock/gmock.h>

#include "tests/core/support/TestBoard.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;

constexpr char kLog[] = "log/custom/drv/Drv_Tool/BSK.log";

Strings operator+(Strings first, const Strings& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TestChip fullChip(const std::string& name = "KX5H26", Platform platform = Platform::AndroidPhone) {
    TestChip chip(name, platform);
    chip.turnAllOn();
    return chip;
}

ProcessResult generate(const Installation& home, const Strings& more = {}) {
    return home.run("Vorpin", Strings{"a.vws", "out", "log"} + more);
}

TEST(Arguments, SayWhereTheOutputsAndTheLogGo) {
    const struct {
        Strings arguments;
        const char* written;
        const char* notWritten;
        std::string log;
    } cases[] = {
        {{"a.vws"}, "cust_adc.h", "out/cust_adc.h", "BSK.log"},
        {{"out/a.vws"}, "out/cust_adc.h", "cust_adc.h", "out/BSK.log"},
        {{"a.vws", "adc_h"}, "cust_adc.h", "cust_kpd.h", ""},
        {{"a.vws", "out", "adc_h"}, "out/cust_adc.h", "adc_h", ""},
        {{"a.vws", "out", "log"}, "out/cust_adc.h", "cust_adc.h", kLog},
        {{"a.vws", "out", "full"}, "out/cust_adc.h", "log", "full/custom/drv/Drv_Tool/BSK.log"},
        {{"a.vws", "out", "log", "-cust"}, "out/cust_adc.h.tmp", "out/cust_adc.h", kLog},
        {{"a.vws", "out", "log", "adc_h"}, "log/custom/drv/Drv_Tool", "out/cust_kpd.h", ""},
        {{"a.vws", "out", "log", "-cust", "adc_h"}, "out/cust_adc.h.tmp", "out/cust_kpd.h.tmp", ""},
        {{"a.vws", "out", "log", "other", "full"}, "out/cust_adc.h", "out/cust_adc.h.tmp", kLog},
    };
    for (const auto& [arguments, written, notWritten, log] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const Installation home;
        saveBoard(home, TestChip(), {}, arguments[0]);
        const ProcessResult result = home.run("Vorpin", arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(fs::exists(home / written));
        EXPECT_FALSE(fs::exists(home / notWritten));
        EXPECT_EQ(contains(result.out, "BSK gen no log file for AOSP!\n"), log.empty());
        for (const std::string place : {"BSK.log", kLog, log.empty() ? kLog : log.c_str()})
            EXPECT_EQ(fs::exists(home / place), place == log) << place;
    }
}

TEST(Arguments, AWrongNumberGivesTheFormsAndAMissingFolderStatus255) {
    const Installation home;
    saveBoard(home, TestChip());
    for (const Strings& arguments : {Strings{}, Strings(6, "a.vws")}) {
        const ProcessResult result = home.run("Vorpin", arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.out, EndsWith("Fail to Read work spacefile!"));
        EXPECT_THAT(result.err, HasSubstr("usage: Vorpin WORKSPACE"));
    }
    const ProcessResult result = home.run("Vorpin", {"a.vws", "nowhere", "log"});
    EXPECT_EQ(result.status, 255);
    EXPECT_THAT(result.out, EndsWith("The output file path: \nnowhere/\n"
                                     "does not exist, please check your param!!!\n"));
    EXPECT_EQ(result.err, "Vorpin: nowhere/: No such file or directory\n");
    EXPECT_THAT(listFolder(home / "log/custom/drv/Drv_Tool"), IsEmpty());
}

TEST(Arguments, TheProgramMayHaveAnyNameAndPathsAnyLength) {
    const Installation home;
    const std::string level = std::string(200, 'x') + '/';
    const std::string workspace = saveBoard(home, TestChip(), {}, level + level + level + "a.vws");
    fs::rename(home.program("Vorpin"), home.chips() + "generator-2");
    EXPECT_EQ(runProgram({home.chips() + "generator-2", workspace}).status, 0);
}

TEST(Outputs, FollowTheChipAndItsPlatform) {
    const Strings android = {"cust_gpio_boot.h", "cust_gpio_usage.h", "cust_eint.h", "cust_adc.h",
                             "cust_kpd.h",       "pmic_drv.h",        "pmic_drv.c"};
    const Strings buses = android + Strings{"cust_eint.dtsi", "cust_i2c.h", "cust_clk_buf.h"};
    const Strings deviceTree = buses + Strings{"cust_gpio.dtsi",     "cust_gpio_usage_mapping.dtsi",
                                               "cust_md1_eint.dtsi", "cust_pmic.dtsi",
                                               "cust_adc.dtsi",      "cust_clk_buf.dtsi",
                                               "cust_kpd.dtsi",      "cust_i2c.dtsi"};
    const std::pair<TestChip, Strings> cases[] = {
        {TestChip("KX5G24"), android},
        {fullChip("KX5G24"), android + Strings{"cust_eint_ext.h", "cust_eint_md1.h",
                                               "cust_eint_md2.h", "cust_power.h"}},
        {TestChip("KX7P58"), android + Strings{"cust_eint.dtsi"}},
        {TestChip("KX5G84"), buses + Strings{"cust_gpio_suspend.h"}},
        {TestChip("KX5G71"), deviceTree + Strings{"kx5G71-pinfunc.h"}},
        {TestChip("KX5H41"), deviceTree + Strings{"kx5H46-pinfunc.h"}},
        {TestChip("KX5H26M"), deviceTree + Strings{"kx5H26M-pinfunc.h", "pinctrl-cvn-kx5H26M.h"}},
        {fullChip("KX7P58", Platform::SmartPhone),
         {"boot_gpio_tool.h", "gpio_usage_tool.h", "eint_custom_tool.h", "auxadc_custom_def_tool.h",
          "cust_power.h"}},
    };
    for (const auto& [chip, outputs] : cases) {
        const Installation home;
        saveBoard(home, chip);
        EXPECT_EQ(generate(home).err, "") << chip.name();
        EXPECT_THAT(listFolder(home.out()), UnorderedElementsAreArray(outputs)) << chip.name();
    }
}

TEST(Outputs, ABuildSpecSelectsJustItsOwn) {
    const std::pair<const char*, Strings> cases[] = {
        {"gpio_usage_h", {"cust_gpio_usage.h"}},
        {"gpio_boot_h", {"cust_gpio_boot.h"}},
        {"pmic_drv_c", {"pmic_drv.c"}},
        {"pmic_c", {"pmic_drv.c"}},
        {"pmic_drv_h", {"pmic_drv.h"}},
        {"pmic_h", {"pmic_drv.h"}},
        {"eint_h", {"cust_eint.h"}},
        {"eint_ext_h", {"cust_eint_ext.h"}},
        {"md1_eint_h", {"cust_eint_md1.h"}},
        {"md2_eint_h", {"cust_eint_md2.h"}},
        {"i2c_h", {"cust_i2c.h"}},
        {"clk_buf_h", {"cust_clk_buf.h"}},
        {"adc_h", {"cust_adc.h"}},
        {"kpd_h", {"cust_kpd.h"}},
        {"power_h", {"cust_power.h"}},
        {"eint_dtsi", {"cust_eint.dtsi"}},
        {"gpio_dtsi", {"cust_gpio.dtsi"}},
        {"i2c_dtsi", {"cust_i2c.dtsi"}},
        {"adc_dtsi", {"cust_adc.dtsi"}},
        {"kpd_dtsi", {"cust_kpd.dtsi"}},
        {"md1_eint_dtsi", {"cust_md1_eint.dtsi"}},
        {"clk_buf_dtsi", {"cust_clk_buf.dtsi"}},
        {"pmic_dtsi", {"cust_pmic.dtsi"}},
        {"gpio_usage_mapping_dtsi", {"cust_gpio_usage_mapping.dtsi"}},
        {"my_pinfunc_h", {"kx5H26-pinfunc.h"}},
        {"pinctrl_h", {"pinctrl-cvn-kx5H26.h"}},
        {"cust_dtsi", {"cust.dtsi"}},
        {"suspend_h", {}},
        {"unknown", {}},
    };
    const Installation home;
    saveBoard(home, fullChip());
    for (const auto& [spec, outputs] : cases) {
        EXPECT_EQ(generate(home, {spec}).status, 0) << spec;
        EXPECT_EQ(listFolder(home.out()), outputs) << spec;
        for (const std::string& name : listFolder(home.out()))
            fs::remove(home / ("out/" + name));
    }
}

TEST(Outputs, ASmartPhonesAreWrittenWhateverTheBuildSpec) {
    const Installation home;
    saveBoard(home, fullChip("KX7P58", Platform::SmartPhone));
    EXPECT_EQ(generate(home, {"-cust", "cust_dtsi"}).status, 0);
    EXPECT_THAT(listFolder(home.out()),
                ElementsAre("auxadc_custom_def_tool.h", "boot_gpio_tool.h", "cust.dtsi",
                            "eint_custom_tool.h", "gpio_usage_tool.h"));
    EXPECT_THAT(readFile(home / "out/cust.dtsi"), EndsWith(" * Do Not Modify the File.\n */\n\n"));
}

TEST(Outputs, CustRenamesTheHeadersAndDriversButNoDeviceTreeFile) {
    for (const char* chip : {"KX5H26", "KX5G84"}) {
        const Installation home;
        saveBoard(home, fullChip(chip));
        ASSERT_EQ(generate(home, {"-cust"}).status, 0);
        for (const std::string& name : listFolder(home.out()))
            EXPECT_NE(name.ends_with(".tmp"), contains(name, ".dtsi") || contains(name, "kx"))
                << name;
    }
}

TEST(Outputs, TheInterruptHeadersSectionsFollowTheChip) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"KX5G24", "cust_eint.h", "cust_eint_ext.h"},
        {"KX5H26", "cust_eint2.h", "cust_eint_ext.h"},
        {"KX6N49", "cust_eint2.h", "cust_eint_ext2.h"}};
    for (const auto& [name, main, extended] : cases) {
        const Installation home;
        TestChip chip = fullChip(name);
        for (const std::string file :
             {"cust_eint.h", "cust_eint2.h", "cust_eint_ext.h", "cust_eint_ext2.h"})
            chip.block("EINT")[file + "_HEADER"] = {"<" + file + ">"};
        saveBoard(home, chip);
        ASSERT_EQ(generate(home).status, 0);
        EXPECT_THAT(readFile(home / "out/cust_eint.h"), HasSubstr(formatText("<%s>", main)));
        EXPECT_THAT(readFile(home / "out/cust_eint_ext.h"),
                    HasSubstr(formatText("<%s>", extended)));
    }
}

TEST(Failures, AnInputThatCannotBeUsedEndsTheRunBeforeAnyOutput) {
    const struct {
        const char* file;
        std::optional<std::string> bytes;  // Nothing removes it.
        const char* log;
        const char* cause;
        bool isFolder = false;
    } cases[] = {
        {"a.vws", std::nullopt, "Fail to open workspace file\n\n\nFail to Read work spacefile!\n",
         "a.vws: No such file or directory"},
        {"a.vws", "BWSF\1", "Fail to Read work spacefile!\n", "major version"},
        {"bin/KX0000.fig", std::nullopt, "Fail to Parse .Fig File!\n", "KX0000.fig: No such file"},
        {"bin/KX0000.fig", "", "Fail to Parse .Fig File!\n", "KX0000.fig: the file is empty"},
        {"bin/KX0000.fig", "", "Fail to Parse .Fig File!\n", "KX0000.fig: Is a directory", true},
        {"bin/KX0000.fig", "[Chip Type]\nAndroidPhone=1\nGPIO_ModeNum=8\n[GPIO]\nGPIO0=short\n",
         "Fail to Parse .Fig File!\n", "GPIO0"},
        {"bin/ADC_Vexa.cmp", "", "Fail to parse ADC_Vexa.cmp file\nFail to Parse .cmp File!\n",
         "ADC_variables"},
    };
    for (const auto& [file, bytes, log, cause, isFolder] : cases) {
        SCOPED_TRACE(cause);
        const Installation home;
        saveBoard(home, TestChip());
        fs::remove(home / file);
        if (isFolder)
            fs::create_directory(home / file);
        else if (bytes)
            writeFile(home / file, *bytes);
        const ProcessResult result = generate(home);
        EXPECT_EQ(result.status, 1);
        ASSERT_THAT(result.err, StartsWith("Vorpin: "));
        EXPECT_THAT(result.err, HasSubstr(cause));
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
        // The log has the line of standard error below the message.
        EXPECT_EQ(readFile(home / kLog), log + result.err.substr(8));
        EXPECT_THAT(listFolder(home.out()), IsEmpty());
    }
}

// Except their control bytes, which would forge lines of the log.
TEST(Failures, UnlistedNamesAreReportedAsTheyStand) {
    const Installation home;
    saveBoard(home, TestChip(), [](DrvData& board) {
        board.m_gpio_vec[0].name1 = "BAD\x1b[2J\r\nFORGED\a";
        board.m_gpio_vec[1].name1 = "%s%n";
        board.m_gpio_vec[1].name3 = "gpio_a";
        board.m_gpio_vec[2].name1 = "GPIO_A";
        board.m_gpio_vec[3].name1 = "OTHER";
    });
    const ProcessResult result = generate(home);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        readFile(home / kLog),
        "BAD?[2J??FORGED?\n\n"
        "BAD?[2J??FORGED?\n%s%n\n\n"
        "BAD?[2J??FORGED?\n%s%n\ngpio_a\nOTHER\n\n"
        "Fail to gen code!\nBAD?[2J??FORGED?\n%s%n\ngpio_a\nOTHER\nvariable name does not exist \n"
        "Please Check /kolm/corvane/custom/.../kernel/bsk/bsk/codegen.vws and GPIO setting!\n\n"
        "Gencode GPIO Setting have existed invalidate variable name.\n\n" +
            home.chips() + "GPIO_Vexa.cmp: GPIO_variables lacks OTHER, a name of GPIO3\n");
    EXPECT_THAT(result.err, HasSubstr("lacks OTHER, a name of GPIO3"));
}

TEST(Failures, AGeneratorThatFailsTakesItsFileWithItAndLeavesTheEarlierOnes) {
    const Installation home;
    saveBoard(home, fullChip(), [](DrvData& board) { board.m_eint_md1_vec[0].first = "MD1_B"; });
    writeFile(home / "out/cust_eint_md1.h", "from the last run");
    const ProcessResult result = generate(home);
    EXPECT_EQ(result.status, 255);
    EXPECT_THAT(result.out, EndsWith("EINT_MD: POLARITY of MD1_B must be configured.\n"
                                     "Fail to gen cust_eint_md1.h!"));
    EXPECT_EQ(result.err, "Vorpin: EINT_MD: POLARITY of MD1_B must be configured.\n");
    EXPECT_THAT(listFolder(home.out()), ElementsAre("cust_eint.h", "cust_eint_ext.h",
                                                    "cust_gpio_boot.h", "cust_gpio_usage.h"));
}

// An interrupt's name in the generator's words, whose control bytes would forge lines.
TEST(Failures, AGeneratorsWordsShowANamesControlBytesAsQuestionMarks) {
    const Installation home;
    saveBoard(home, fullChip(),
              [](DrvData& board) { board.m_eint_md1_vec[0].first = "MD1_B\x1b[2J\r\nFORGED\a"; });
    const ProcessResult result = generate(home);
    const std::string cause = "EINT_MD: POLARITY of MD1_B?[2J??FORGED? must be configured.";
    EXPECT_EQ(result.status, 255);
    EXPECT_THAT(result.out, EndsWith(cause + "\nFail to gen cust_eint_md1.h!"));
    EXPECT_EQ(readFile(home / kLog), "Fail to gen cust_eint_md1.h!\n" + cause + '\n');
    EXPECT_EQ(result.err, "Vorpin: " + cause + "\n");
}

TEST(Failures, AFragmentThatFailsTakesTheContainerWithIt) {
    const Installation home;
    saveBoard(home, fullChip(), [](DrvData& board) { board.m_eint_vec[0].first = "EINT_A"; });
    const ProcessResult result = generate(home, {"cust_dtsi"});
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.out, EndsWith("Fail to gen cust_eint.dtsi file!"));
    EXPECT_THAT(listFolder(home.out()), IsEmpty());
}

TEST(Failures, AFullDiskFailsWhicheverOutputMeetsIt) {
    for (const auto& [platform, spec] :
         {std::pair(Platform::AndroidPhone, "full"), std::pair(Platform::AndroidPhone, "cust_dtsi"),
          std::pair(Platform::SmartPhone, "full")}) {
        const Installation home;
        saveBoard(home, fullChip(platform == Platform::SmartPhone ? "KX7P58" : "KX5H26", platform));
        ASSERT_EQ(generate(home, {spec}).status, 0);
        for (const std::string& name : listFolder(home.out())) {
            SCOPED_TRACE(name);
            const std::string path = home / ("out/" + name);
            fs::remove(path);
            fs::create_symlink("/dev/full", path);
            const ProcessResult result = generate(home, {spec});
            if (hasEntry(Strings{"cust_kpd.h", "pmic_drv.h", "pmic_drv.c"}, name)) {
                EXPECT_EQ(result.status, 0) << "these are deleted first, and the link with them";
                continue;
            }
            EXPECT_NE(result.status, 0);
            EXPECT_THAT(result.out, HasSubstr("Fail to gen "));
            EXPECT_THAT(result.err, HasSubstr(name + ": No space left on device"));
            EXPECT_THAT(listFolder(home.out()), Not(Contains(name)));
        }
    }
}

TEST(Failures, ALogThatCannotBeWrittenIsToldOnceAndKeepsTheStatus) {
    for (const int status : {0, 1}) {
        const Installation home;
        saveBoard(home, fullChip());
        if (status != 0)
            fs::remove(home / "bin/ADC_Vexa.cmp");
        fs::create_directories(home / "log/custom/drv/Drv_Tool");
        fs::create_symlink("/dev/full", home / kLog);
        const ProcessResult result = generate(home);
        EXPECT_EQ(result.status, status);
        EXPECT_THAT(result.err,
                    StartsWith("Vorpin: " + std::string(kLog) + ": No space left on device\n"));
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), status + 1);
        EXPECT_EQ(listFolder(home.out()).empty(), status != 0);
    }
}

TEST(Failures, AnOutputThatCannotBeCreatedHasItsOwnMessage) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"cust_gpio_boot.h", "start to parse fig file!\nFail to gen cust_gpio_boot.h!", 1},
        {"cust_eint_ext.h", "Fail to gen cust_eint_ext.h!", 255},
        {"cust_clk_buf.h", "Fail to gen cust_clk_buf.h!!", 1},
        {"cust_adc.dtsi", "Start to gen cust_adc.dtsi...\nFail to gen cust_adc.dtsi!", 1},
        {"cust_power.h", "Fail to gen power.h!", 1}};
    for (const auto& [name, lastWords, status] : cases) {
        const Installation home;
        saveBoard(home, fullChip());
        fs::create_directory(home.out() + '/' + name);
        const ProcessResult result = generate(home);
        EXPECT_EQ(result.status, status) << name;
        EXPECT_THAT(result.out, EndsWith(lastWords));
        const std::string cause = "out/" + std::string(name) + ": Is a directory\n";
        EXPECT_EQ(result.err, "Vorpin: " + cause);
        const std::string message = lastWords;
        EXPECT_THAT(readFile(home / kLog),
                    EndsWith(message.substr(message.rfind('\n') + 1) + "\n" + cause));
    }
}

}  // namespace
}  // namespace vorpin::test
