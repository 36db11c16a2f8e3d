/*
 * Writes small chip files into a temporary folder and reads them back through ProfileChipFiles.
 * The tests go from single values and whole sections to finding files by name and listing the
 * chips and parts of a folder. Much of the sample text is there to be skipped or not to match.
 */
#include <gmock/gmock.h>

#include "editor/app/ProfileChipFiles.h"
#include "tests/core/support/TestChip.h"

namespace vorpin::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ProfileChipFilesTest : public testing::Test {
protected:
    const ChipFile& fileWith(std::string_view text) {
        writeFile(folder / "a.cmp", text);
        return files.open("a.cmp");
    }

    TempFolder folder;
    // Must stay below `folder`, from which it is initialised. Joining with "" makes the path end
    // in a separator.
    ProfileChipFiles files{folder / ""};
};

TEST_F(ProfileChipFilesTest, NamesMatchWholeAndInAnyCase) {
    // Near misses surround the wanted line: another section with the same key, the longer key
    // GPIO10, a comment and a repeated key. The value is split off at the first `=`, so `a = b`
    // stays whole.
    const ChipFile& file = fileWith(
        "Stray = 1\r\n[GPIOEXT]\r\nGPIO1 = ext\r\n  [ gpio ] \r\nGPIO10 = ten\r\n;GPIO1 = no\r\n"
        "\tgpio1\t=  a = b \r\nGPIO1 = again\r\nCOUNT=7\r\nEMPTY =\r\n[GPIO]\r\nGPIO2 = late");
    EXPECT_EQ(file.value("GPIO", "GPIO1"), "a = b");
    EXPECT_EQ(file.number("GPIO", "COUNT "), 7);
    // An empty value is found, whereas a missing key gives nullopt.
    EXPECT_EQ(file.value("GPIO", "EMPTY"), "");
    EXPECT_EQ(file.value("GPIO", "GPIO"), std::nullopt);
    EXPECT_EQ(file.value("GPIO", "GPIO2"), std::nullopt) << "only the first section counts";
    EXPECT_EQ(file.value("GPI", "GPIO1"), std::nullopt);
}

TEST_F(ProfileChipFilesTest, LinesComeTrimmedAndWithoutCommentsOrEmptyLines) {
    const ChipFile& file = fileWith("[L]\n\n  LDO B \r\n ; note\n\t\nx  =  y = z\n[\n[M]\nlast");
    EXPECT_THAT(file.list("L"), ElementsAre("LDO B", "x=y = z"));
    EXPECT_EQ(file.body("L"), "LDO B\nx=y = z\n");
    EXPECT_EQ(file.body("M"), "last\n");
    EXPECT_THAT(file.list("N"), IsEmpty());
}

TEST_F(ProfileChipFilesTest, FindsFilesAndFoldersInAnyCaseButPrefersTheExactName) {
    writeFile(folder / "WIZARD/hw_module.CMP", "[S]\nwizard");
    writeFile(folder / "GPIO.cmp", "[S]\nupper");
    writeFile(folder / "gpio.cmp", "[S]\nlower");
    EXPECT_THAT(files.open("Wizard/HW_Module.cmp").list("S"), ElementsAre("wizard"));
    EXPECT_THAT(files.open("gpio.cmp").list("S"), ElementsAre("lower"));
    EXPECT_THAT(files.open("None/x.cmp").error(), testing::HasSubstr(folder / "None/x.cmp"));
}

TEST_F(ProfileChipFilesTest, ListsChipsAndPartsSorted) {
    // KX1 has two files but is listed once. A name that is only an ending, a longer ending and the
    // folder KX4.fig do not count as chips.
    for (const char* name : {"KX2.FIG", "KX1.fig", "KX1.Fig", ".fig", "KX3.fig.bak", "KX4.fig/x",
                             "pmic_PMU2.cmp", "PMIC_PMU1.CMP", "GPIO_EXT_E.cmp", "GPIO.cmp"})
        writeFile(folder / name, "");
    EXPECT_THAT(files.chips(), ElementsAre("KX1", "KX2"));
    EXPECT_THAT(files.pmicParts(), ElementsAre("PMU1", "PMU2"));
    EXPECT_THAT(files.extenderParts(), ElementsAre("E"));
    EXPECT_THAT(ProfileChipFiles(folder / "none/").chips(), IsEmpty());
}

}  // namespace
}  // namespace vorpin::test
