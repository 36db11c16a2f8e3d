/*
 * Holds readWorkspace and writeWorkspace to an exact byte layout. A Saved pairs a board with bytes
 * laid by hand for the same chip, traits and version, and stores the .fig file that both functions
 * consult. Tests compare in both directions, or change the board, the bytes or the .fig file and
 * look at the result or at the error text. Reading also sets process-wide state such as the
 * version and mode count, while writing must not. The last tests do the same with sample boards
 * from the source tree.
 */
#include <gmock/gmock.h>

#include "core/input/Workspace.h"
#include "tests/core/support/HandLaidWorkspace.h"
#include "tests/core/support/TestRun.h"

namespace vorpin::test {
namespace {

using testing::HasSubstr;

const std::string kSwitches =
    "PMIC_Config GPIO_Extend_Config Wizard_Config Extend_Key_Config Reset_Key_Config "
    "PMIC_GPIO_Config POWER_Config EINT_EXT_Config EINT_MD1_Config EINT_MD2_Config ";
// Ends with a space, as kSwitches does, so that more traits can be appended. Without it "current"
// and "PMIC_Config" would run together into one word.
const std::string k5H46 = "eint smt srcpin socket19 status bus current ";
const std::string kEverything = k5H46 + kSwitches + "AndroidPhone";

// What each chip's workspace has by the chip's name alone.
const std::pair<std::string, std::string> kChips[] = {
    {"KX0000", ""},
    {"KX3L48", "smt status"},
    {"KX3M57", "eint"},
    {"KX4J16", "adie"},
    {"KX5G62", "status"},
    {"KX5G63", "status"},
    {"KX5G65", "eint status"},
    {"KX5G71", "smt status bus"},
    {"KX5G73", "eint status"},
    {"KX5G81", "eint smt status"},
    {"KX5G84", "suspend eint smt srcpin status bus"},
    {"KX5H26M", "eint smt srcpin socket18 adc status bus"},
    {"KX5H41", k5H46},
    {"KX5H43", "smt srcpin status bus"},
    {"KX5H44", "eint smt srcpin socket18 adc status bus"},
    {"KX5H46", k5H46},
    {"KX5H88", "eint smt srcpin status bus"},
    {"KX7P35", "eint"},
    {"KX7P58", "eint"},
    {"KX7P62", "eint smt status bus"}};

// A hand-laid workspace beside its chip's .fig file.
struct Saved : HandLaidWorkspace {
    explicit Saved(const std::string& chip, const std::string& traits, int major = 1,
                   int minor = 20)
        : HandLaidWorkspace(chip, traits, major, minor) {
        // Stored before the first read, because run.files keeps what it has once read. A test that
        // needs another .fig file must overwrite this one before it calls read or write.
        run.write(chip + ".fig", fig);
    }

    std::optional<DrvData> read(std::string_view file) {
        return readWorkspace(file, run.files, &error);
    }
    std::optional<std::string> write() { return writeWorkspace(board, run.files, &error); }
    // A refused write becomes an empty text, which read refuses too, so the caller gets no board
    // in either case.
    std::optional<DrvData> reopen() { return read(write().value_or("")); }

    // The file with the first `before` replaced.
    std::string with(const std::string& before, const std::string& after) const {
        // Works on a copy, so bytes stays as laid. The searched text must occur in it: otherwise
        // find gives npos and replace throws.
        return std::string(bytes).replace(bytes.find(before), before.size(), after);
    }

    // Clears the part's name, the total and both record lists together, which is the state that
    // reading a file without a PMIC block leaves behind.
    void forgetPmic() {
        board.m_pmic_id = "";
        board.m_pmic_ldo_num = 0;
        board.m_pmic_ldo_data = {};
        board.m_pmic_ldo_interData = {};
    }

    TestRun run;
    std::string error;
};

TEST(Workspace, TheSmallestFileByteForByte) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes. A plain literal would be taken as a C string and end at
    // the first of them.
    const std::string none = "\0\0\0\0"s;
    // A text is stored as a length that includes its closing NUL, so an empty one has length 1 and
    // "KX1" has length 4.
    const std::string empty = "\1\0\0\0\0"s;
    const std::string file = "BWSF\1\0\0\0\x14\0\0\0\4\0\0\0KX1\0"s + none + empty + "0" + none +
                             none + none + empty + "0" + empty + "0" + none + none + none + empty +
                             "\xFE\xFF\xFF\xFF\0"s + none + none + none + none;
    Saved saved("KX1", "");
    // Drops the board laid by hand, so that apart from the chip and the key period the file shows
    // what default values look like.
    saved.board = {};
    saved.board.setChip("KX1");
    // A negative number shows the byte order: -2 is written as FE FF FF FF, lowest byte first.
    saved.board.m_key_period = -2;
    EXPECT_EQ(saved.write(), file);
    EXPECT_EQ(saved.read(file).value().m_key_period, -2);
}

TEST(Workspace, EveryChipOnEveryPlatformReadsAndWritesItsOwnFields) {
    for (const auto& [chip, traits] : kChips) {
        for (const char* platform : {"", "SmartPhone", "AndroidPhone", "SmartPhone AndroidPhone"}) {
            SCOPED_TRACE(chip + " " + platform);
            // The switches are on for every chip, so only the chip's own traits and the platform
            // vary between these files.
            Saved saved(chip, kSwitches + traits + " " + platform);
            EXPECT_TRUE(saved.read(saved.bytes) == saved.board) << saved.error;
            EXPECT_EQ(saved.write(), std::string(saved.bytes)) << saved.error;
        }
    }
}

TEST(Workspace, EachSwitchBringsItsOwnBlock) {
    for (const std::string& key : StrSplitVector(kSwitches)) {
        SCOPED_TRACE(key);
        // With a single switch on, a block that was read or written under another block's switch
        // would be noticed. With all of them on it would not.
        Saved saved("KX5H46", k5H46 + key);
        EXPECT_TRUE(saved.read(saved.bytes) == saved.board) << saved.error;
        EXPECT_EQ(saved.write(), std::string(saved.bytes));
    }
}

TEST(Workspace, EveryOlderVersionIsRead) {
    const std::pair<std::string, std::string> boards[] = {
        {"KX5H46", kEverything},
        {"KX5H44", kSwitches + "eint smt srcpin socket18 adc status bus AndroidPhone markers"},
        {"KX4J16", kSwitches + "adie markers"},
        {"KX5G71", "smt status bus SmartPhone"}};
    // Three versions before 1.0, then 1.0 to 1.20, which makes 24 for each of the four boards.
    std::vector<std::pair<int, int>> versions{{0, 0}, {0, 9}, {0, 99}};
    for (int minor = 0; minor <= 20; ++minor)
        versions.emplace_back(1, minor);
    for (const auto& [chip, traits] : boards) {
        for (const auto& [major, minor] : versions) {
            SCOPED_TRACE(formatText("%s %d.%d", chip.c_str(), major, minor));
            Saved saved(chip, traits, major, minor);
            EXPECT_TRUE(saved.read(saved.bytes) == saved.board) << saved.error;
            EXPECT_EQ(std::pair(ver_main, ver_sub), std::pair(major, minor));
            // A board that records a mode count sets the global to 5, and any other leaves it at
            // the default, so a count must not linger from the file before.
            EXPECT_EQ(gModeNum, saved.board.m_gModeNum ? 5 : kDefaultModeCount);
        }
    }
}

TEST(Workspace, ApplicationListsAreFilledUpOnReadingAndCutOnWriting) {
    Saved saved("KX0000", "PMIC_Config");
    // A reference into saved.board, so the changes below are what the next write sees.
    auto& applications = saved.board.m_pmic_ldo_data[0].m_vecPMICApp;
    const auto reopened = [&] { return saved.reopen().value().m_pmic_ldo_data[0].m_vecPMICApp; };
    applications = {{"A", 1}};
    EXPECT_EQ(reopened(), (std::vector<PmicApplication>{{"A", 1}, {"N/A", 0}, {"N/A", 0}}));
    // Gives one A and three B. The fourth is lost as long as the board's count is three, and
    // raising m_nPMICAppCount to 4 lets all four through.
    applications.resize(4, {"B", 2});
    EXPECT_EQ(reopened().size(), 3u);
    saved.board.m_nPMICAppCount = 4;
    EXPECT_EQ(reopened(), applications);
}

TEST(Workspace, OldFilesHaveNoApplicationsWhenTheChipHasFewerThanThree) {
    Saved saved("KX0000", "PMIC_Config", 1, 13);
    // Appended, so the entry falls into whichever section saved.fig ends with.
    saved.run.write("KX0000.fig", saved.fig + "PMIC_APP_COUNT = 2\n");
    Bytes file{saved.bytes.substr(0, saved.pmicOffset)};
    // Two regulators in total, none of them internal. Each record below is a name and five
    // numbers, with no application list.
    file.str("KX1PMU").i32(2).i32(0);
    for (const char* name : {"V1", "V2"})
        file.str(name).i32(1).i32(2).i32(3).i32(4).i32(5);
    const CLDO_save_data ldo = saved.read(file).value().m_pmic_ldo_data.at(1);
    EXPECT_EQ(ldo.m_ldo_name, "V2");
    // The two entries come from the .fig file's count and not from the file, which holds none.
    EXPECT_EQ(ldo.m_vecPMICApp, std::vector<PmicApplication>(2, {"N/A", 0}));
}

TEST(Workspace, ReadingSetsTheProcessStateAndWritingLeavesItAlone) {
    Saved saved("KX5G77M", "SmartPhone AndroidPhone");
    ASSERT_TRUE(saved.write());
    // The traits name both platforms, so a write that touched these globals would show here. The
    // check relies on their being zero when the test starts.
    EXPECT_FALSE(isSmartPhone || isAndroidPhone || g_bChip5G77 || ver_main || ver_sub);
    EXPECT_EQ(gModeNum, kDefaultModeCount);
    ASSERT_TRUE(saved.read(saved.bytes));
    EXPECT_TRUE(isSmartPhone && isAndroidPhone && g_bChip5G77);
}

TEST(Workspace, ACountInDigitsMayBeFollowedByADigitByte) {
    // Runs from one below '0' to one above '9', so both edges of the digit range are covered.
    for (int next = '0' - 1; next <= '9' + 1; ++next) {
        Saved saved("KX0000", "POWER_Config EINT_MD1_Config");
        // A text of next - 1 characters has the length next with its NUL, and that length follows
        // the digits of the count. At 48 its first byte is '0', and 12 must not be read as 120.
        saved.board.m_power_vec = Strings(12, std::string(next - 1, 'x'));
        saved.board.m_powerhd.col = 12;
        saved.board.m_eint_md1_vec[0].first.assign(next - 1, 'x');
        saved.board.m_adc_vec.resize(next);
        EXPECT_TRUE(saved.reopen() == saved.board) << next << saved.error;
    }
}

TEST(Workspace, DamageIsNamedByOffsetAndField) {
    Saved saved("KX5H46", kEverything);
    // Overwrites the four bytes of one number. The chip's length stands at byte 12, after the
    // signature and two version numbers. "KX5H46" takes 4 + 7 bytes, which puts the GPIO count at
    // byte 23.
    const auto at = [&](size_t offset, int value) {
        return std::string(saved.bytes).replace(offset, 4, Bytes().i32(value));
    };
    const auto renamed = [&](const std::string& name) {
        // Bytes().str writes the length anew for the longer name, so the text stays well formed
        // and only the check of the name itself can fail.
        return saved.with(Bytes().str(name), Bytes().str("../" + name));
    };
    const std::pair<std::string, std::string> cases[] = {
        {saved.with("BWSF", "BWSG"), "byte 0, signature: this is not a workspace"},
        {at(4, 2), "2.20 is newer"},
        {at(8, 21), "1.21 is newer"},
        {at(12, 0), "byte 12, chip: a text cannot take 0 bytes"},
        {at(12, 0x7FFFFFFF), "byte 12, chip: it takes 2147483647 bytes"},
        {at(23, -1), "byte 23, GPIO: -1 entries"},
        {at(23, 0x7FFFFFFF), "byte 23, GPIO: 2147483647 entries"},
        {saved.bytes.substr(0, 57), "byte 55, GPIO[0] pull: it takes 4 bytes"},
        {saved.with(Bytes().str("POWER").raw("1"), Bytes().str("POWER")), "digits is missing"},
        {saved.with(Bytes().str("POWER").raw("1"), Bytes().str("POWER").raw("-1")), "-1 entries"},
        {at(saved.pmicOffset + 11, 1 << 30), "regulator count: 1073741824 is not"},
        {at(saved.pmicOffset + 15, 3), "internal regulator count: 3 is not 0 to 2"},
        {Bytes().raw("BWSF").i32(1).i32(1).str("GpioModeNumFlex").i32(21), "21 is not 1 to 20"},
        {renamed("KX5H46"), "chip: the name would lead"},
        {renamed("KX1PMU"), "PMIC part: the name would lead"},
        {renamed(saved.board.m_gpioExt_id), "extender part: the name would lead"},
        {renamed(saved.board.m_hwMod_vec[0].str_hwMod_name), "modules[0] name: the name"},
        {renamed(saved.board.m_ModData_vec[0].str_mod_name), "settings[0] name: the name"},
        {saved.with("KX5H46", "KX9999"), "KX9999.fig"}};
    for (const auto& [file, cause] : cases) {
        EXPECT_FALSE(saved.read(file)) << cause;
        EXPECT_THAT(saved.error, HasSubstr(cause));
    }
}

TEST(Workspace, CountsInTheFigFileAreChecked) {
    for (const char* fig : {"[Chip Type]\nGPIO_ModeNum = 0", "[Chip Type]\nGPIO_ModeNum = 21",
                            "[I2C]\nCHANNEL_COUNT = 4097", "[CLK_BUF]\nCLK_BUF_COUNT = -1"}) {
        Saved saved("KX0000", "");
        // Replaces the .fig file before anything has read it. The workspace bytes stay as laid, so
        // the refusal comes from the count alone.
        saved.run.write("KX0000.fig", fig);
        EXPECT_FALSE(saved.read(saved.bytes));
        EXPECT_THAT(saved.error, HasSubstr("KX0000.fig is"));
        EXPECT_FALSE(saved.write());
    }
}

TEST(Workspace, AFileMayEndOnlyWhereItsPmicOrExtenderWouldBegin) {
    Saved saved("KX5H46", kEverything);
    std::vector<size_t> accepted;
    // Tries every length short of the whole file, including the empty one.
    for (size_t size = 0; size < saved.bytes.size(); ++size) {
        if (saved.read(saved.bytes.substr(0, size)))
            accepted.push_back(size);
    }
    EXPECT_EQ(accepted, (std::vector{saved.pmicOffset, saved.extenderOffset}));
    EXPECT_EQ(saved.read(saved.bytes.substr(0, saved.pmicOffset)).value().m_pmic_id, "");
    // The PMIC block is complete at this cut, so the part's name is there.
    EXPECT_EQ(saved.read(saved.bytes.substr(0, saved.extenderOffset)).value().m_pmic_id, "KX1PMU");

    Saved without("KX5H46", k5H46);
    // The same place is no valid end for a chip without the PMIC switch.
    EXPECT_FALSE(without.read(without.bytes.substr(0, without.pmicOffset)));
}

TEST(Workspace, WhateverIsReadFromADamagedFileCanBeSavedAgain) {
    Saved saved("KX5H46", kEverything);
    const std::string sound = saved.bytes;
    for (size_t offset = 0; offset < sound.size(); ++offset) {
        // A zero, a digit and a byte with all bits set, put in turn at each offset, reach lengths,
        // numbers and counts in digits alike.
        for (const char value : {'\0', '7', '\xFF'}) {
            const auto board = saved.read(std::string(sound).replace(offset, 1, 1, value));
            // Damage may hit the chip's name. A board whose chip has no .fig file here could not
            // be written, so it is skipped.
            if (!board || !saved.run.files.fig(board->m_chip_str_sub).exists())
                continue;
            saved.board = *board;
            EXPECT_TRUE(saved.reopen()) << offset << ": " << saved.error;
        }
    }
}

TEST(Workspace, AFileFromBeforeTheChipHadAPmicIsReadAndWritten) {
    Saved saved("KX5H46", kEverything);
    const std::string start = saved.bytes.substr(0, saved.pmicOffset);
    // Joins the part before the PMIC block to the part from the extender on, as if the block had
    // never been there.
    const std::string file = start + saved.bytes.substr(saved.extenderOffset);
    saved.forgetPmic();
    EXPECT_TRUE(saved.read(file) == saved.board) << saved.error;
    // Writing leaves the block out again instead of adding an empty one.
    EXPECT_EQ(saved.write(), file);

    // A block behind the missing one is taken whole or not at all.
    const DrvData cut = saved.read(file.substr(0, file.size() - 1)).value();
    // With the last byte gone the buses are dropped as a whole, while the reset key before them is
    // still read.
    EXPECT_EQ(cut.m_reset_key, saved.board.m_reset_key);
    EXPECT_TRUE(cut.m_i2c_vec.empty());
    // A block that is present but empty is accepted as well: a name of length 1, which is just its
    // NUL, and two zero counts.
    EXPECT_TRUE(saved.read(Bytes{start}.str("").i32(0).i32(0)));
}

TEST(Workspace, OnlyASmartPhoneMayHaveALengthOfZeroForItsPmic) {
    for (const std::string platform : {"SmartPhone", "AndroidPhone", ""}) {
        Saved saved("KX0000", "PMIC_Config " + platform);
        // The first zero is the length of the name. It lacks even the closing NUL, unlike an empty
        // text, whose length is 1.
        const Bytes file = Bytes{saved.bytes.substr(0, saved.pmicOffset)}.i32(0).i32(0);
        EXPECT_EQ(saved.read(file).has_value(), platform == "SmartPhone");
    }
}

TEST(Workspace, ABoardWithoutPmicAndExtenderKeepsItsLaterBlocks) {
    Saved saved("KX5H46", k5H46 + "SmartPhone PMIC_Config Wizard_Config Reset_Key_Config");
    saved.forgetPmic();
    // The wizard and reset key blocks lie behind the empty PMIC, so they match only if reading
    // finds the right place again.
    EXPECT_TRUE(saved.reopen() == saved.board) << saved.error;
}

TEST(Workspace, TheFigFileAndNotTheBoardDecidesWhatIsWritten) {
    Saved saved("KX5H46", kEverything);
    DrvData& b = saved.board;
    // Turns the board's own flags off while the .fig file still has the switches on. The written
    // bytes must not change.
    b.m_PMIC_Config = b.m_GPIO_Extend_Config = b.isSupportWizard = b.m_PmicGpio_Config = false;
    b.m_Power_Config = b.m_EintExt_Config = b.m_EintMD1_Config = b.m_ExtendedKey_Config = false;
    // A wrong name and column count, which must not reach the file either.
    b.m_powerhd = {"", 7};
    b.m_einthd_md1.col = 0;
    EXPECT_EQ(saved.write(), std::string(saved.bytes));

    Saved plain("KX5H46", k5H46);
    plain.board = b;
    const DrvData reopened = plain.reopen().value();
    // The board's header is not stored without its switch, so reading sets the default name with 0
    // columns.
    EXPECT_EQ(reopened.m_einthd_md2, (Header_H{"MD2_EINT", 0}));
    EXPECT_EQ(reopened.m_clk_buf_value_vec, b.m_clk_buf_value_vec);
}

TEST(Workspace, ABoardRenamedToASisterChipIsLaidOutForThatChip) {
    Saved saved("KX5G84", kSwitches + "suspend eint smt srcpin status bus AndroidPhone");
    // The sister chip gets the same .fig text, so any difference in layout follows from the chip's
    // name.
    saved.run.write("KX5H88.fig", saved.fig);
    saved.board.setChip("KX5H88");
    const auto reopened = saved.reopen();
    // Changed only after reopening, to form the expected board: KX5H88 has no suspend field, so
    // the value is lost on the way and comes back as 0.
    saved.board.m_gpio_vec[0].suspend_state = 0;
    EXPECT_TRUE(reopened == saved.board) << saved.error;
}

TEST(Workspace, InternalRegulatorsWithoutRecordsStayInTheTotal) {
    Saved saved("KX5H46", kEverything);
    saved.board.m_pmic_ldo_interData.clear();
    const DrvData reopened = saved.reopen().value();
    // The total still counts the internal regulator whose record was cleared, so it is one more
    // than the records that remain.
    EXPECT_EQ(reopened.m_pmic_ldo_num, 2);
    EXPECT_EQ(reopened.m_pmic_ldo_data, saved.board.m_pmic_ldo_data);
    // The buses come after the regulators in the file, so they match only if the lower record
    // count was followed.
    EXPECT_EQ(reopened.m_i2c_vec, saved.board.m_i2c_vec);
}

TEST(Workspace, AnotherChipsBusesAreKeptWhenItHasPagesForThem) {
    Saved paged("KX0000", "I2C_CONFIG bus");
    EXPECT_TRUE(paged.reopen() == paged.board);
    // Six bytes into the buses is too short for them, yet the file is accepted and the list stays
    // empty.
    EXPECT_TRUE(paged.read(paged.bytes.substr(0, paged.busOffset + 6)).value().m_i2c_vec.empty());

    Saved plain("KX0000", "bus");
    // Without the I2C_CONFIG trait the bytes are still written as laid, but reading leaves the
    // list empty.
    EXPECT_EQ(plain.write(), std::string(plain.bytes));
    EXPECT_TRUE(plain.read(plain.bytes).value().m_i2c_vec.empty());
}

TEST(Workspace, ABoardThatWouldNotReadBackIsRefused) {
    const std::pair<void (*)(DrvData&), const char*> cases[] = {
        {[](DrvData& b) { b.m_pmic_id = "KX1"; }, "must contain \"PMU\""},
        {[](DrvData& b) { b.m_gpioExt_id = "KX2PMU"; }, "must not contain \"PMU\""},
        {[](DrvData& b) { b.m_gpioExt_id = "a/b"; }, "another folder"},
        {[](DrvData& b) { b.m_gModeNum = 8; }, "have 8 modes"},
        {[](DrvData& b) { b.setChip("KX9999"); }, "KX9999.fig"},
        {[](DrvData& b) { b.m_power_vec[0].assign(0x100 + '0', 'x'); }, "would not read back"}};
    // Each change is made to a new board that could be written before, so the refusal belongs to
    // that one change.
    for (const auto& [change, cause] : cases) {
        Saved saved("KX5H46", kEverything);
        change(saved.board);
        EXPECT_FALSE(saved.write()) << cause;
        EXPECT_THAT(saved.error, HasSubstr(cause));
    }
}

TEST(Workspace, AnUntouchedDefaultPmicNeedsNoMarkInItsName) {
    Saved saved("KX0000", "PMIC_Config Reset_Key_Config");
    saved.run.write("KX0000.fig", saved.fig + "[PMIC]\nDEFAULT_PMIC_ID = NC\n");
    // "NC" lacks the "PMU" that a part's name otherwise needs. It passes because it is the default
    // named in the .fig file and its single regulator is untouched.
    saved.board.m_pmic_id = "NC";
    saved.board.m_pmic_ldo_data.assign(1, {});
    EXPECT_EQ(saved.reopen().value().m_reset_key, saved.board.m_reset_key);
    // One changed setting is enough to end the exception, and the write is refused.
    saved.board.m_pmic_ldo_data[0].m_enable_status = kStatusOn;
    EXPECT_FALSE(saved.write());
}

struct SampleWorkspace : testing::Test {
    static std::string load(const std::string& name) {
        return readFile(sourcePath("samples/boards/" + name + ".vws"));
    }

    PrefixChipFiles files{sourcePath("samples/chips/")};
    std::string error;
};

TEST_F(SampleWorkspace, IsSavedAsItWasRead) {
    for (const char* name : {"android", "smartphone", "featurephone"}) {
        const DrvData board = readWorkspace(load(name), files, &error).value();
        // Compares inside EXPECT_TRUE, so a mismatch prints the name and the error and not two
        // binary files.
        EXPECT_TRUE(writeWorkspace(board, files, &error) == load(name)) << name << error;
    }
}

TEST_F(SampleWorkspace, CutAtAnyLengthFailsOrLacksOnlyItsLastBlocks) {
    const std::string file = load("featurephone");
    const DrvData whole = readWorkspace(file, files, &error).value();
    int accepted = 0;
    for (size_t size = 0; size < file.size(); ++size) {
        if (const auto board = readWorkspace(file.substr(0, size), files, &error)) {
            // An accepted cut must not have lost the extended keypad.
            EXPECT_EQ(board->m_extendKeypad_vec, whole.m_extendKeypad_vec);
            ++accepted;
        }
    }
    // Before the PMIC, before the extender, and within the two counts that this chip never reads.
    EXPECT_EQ(accepted, 2 + 8);
}

}  // namespace
}  // namespace vorpin::test
