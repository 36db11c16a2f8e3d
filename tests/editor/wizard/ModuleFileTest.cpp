/*
 * Writes small module files into a temporary folder and checks what ReadModuleFile makes of them.
 * A result carries a module, a message, or both: a faulty preset still yields a module, while a
 * file that cannot be read or lacks an item yields none.
 */
#include <gmock/gmock.h>

#include "editor/app/ProfileChipFiles.h"
#include "editor/wizard/ModuleFile.h"
#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

using testing::ElementsAre;

// The blank line between the choices must be skipped, and B=1 must stay whole although it looks
// like a key with a value.
const std::string kOneItem =
    "[MODULE_INFO]\nINFO_NUM=1\n[INFO_0_NAME]\nINFO_NAME=Chip\n[INFO_0_CONTENT]\nA\n\nB=1\n";

// The text goes to BT.cmp whatever name is asked for, so another name tests a missing or refused
// file.
ModuleFile read(const std::string& text, const std::string& name = "BT") {
    const TempFolder folder;
    writeFile(folder / "Wizard/BT.cmp", text);
    ProfileChipFiles files(folder / "");
    return ReadModuleFile(files, name);
}

// PROTECT_2 is not reached because PROTECT_1 is absent, and TYPE3 is not because TYPE2 has no
// info_0. In PROTECT_0 the x reads as 0 and the surplus 8 is dropped. TYPE1 counts even without
// names.
TEST(ModuleFile, EndsItsPresetsAndTypesAtTheFirstGap) {
    const ModuleFile file =
        read(kOneItem +
             "[GPIO_PROTECT]\nPROTECT_0=VAR 1 2 3 4 5 x 7 8\nPROTECT_2=LATE 0 0 0 0 0 0 0\n"
             "[TYPE0]\ninfo_0=A\n[GPIO_NAME0]\nP\nQ\n[EINT_NAME0]\nE\n"
             "[TYPE1]\ninfo_0=B=1\n[TYPE2]\ninfo_1=A\n[TYPE3]\ninfo_0=A\n");
    ASSERT_TRUE(file.module);
    EXPECT_EQ(file.message, "");
    EXPECT_THAT(file.module->info, ElementsAre(INFO_STRUCT{"Chip", {"A", "B=1"}}));
    EXPECT_THAT(file.module->m_gpio_pro_vec,
                ElementsAre(GPIO_ProtecSetting{"VAR", 1, 2, 3, 4, 5, 0, 7}));
    EXPECT_THAT(file.module->m_gpioeint_vec,
                ElementsAre(Type_info{{"A"}, {"P", "Q"}, {"E"}}, Type_info{{"B=1"}}));
}

TEST(ModuleFile, AllowsSeveralChoicesOnlyForAnExactYes) {
    for (const std::string value : {"YES", "yes", "YESS"}) {
        const ModuleFile file = read(kOneItem + "[INFO_0_PROPERTY]\nMULTIPLE_CHECK=" + value);
        EXPECT_EQ(file.module.value().info[0].is_multiple_check, value == "YES") << value;
    }
}

// Reading stops at the short PROTECT_1, so C is lost too and one preset remains.
TEST(ModuleFile, ReportsAShortPresetAndKeepsThoseBefore) {
    const ModuleFile file = read(kOneItem +
                                 "[GPIO_PROTECT]\nPROTECT_0=A 0 0 0 0 0 0 0\nPROTECT_1=B 1 0\n"
                                 "PROTECT_2=C 0 0 0 0 0 0 0\n");
    EXPECT_EQ(file.message,
              "PROTECT_1 's parameter number is not correct in BT.cmp [GPIO_PROTECT] section.\n");
    EXPECT_EQ(file.module.value().m_gpio_pro_vec.size(), 1u);
}

// "../Wizard/BT" would lead to the file just written, so it is the name itself that is refused.
// The huge INFO_NUM must end at the first item without a name instead of being worked through.
TEST(ModuleFile, IsRefusedWhenMissingIncompleteOrBadlyNamed) {
    const struct {
        ModuleFile file;
        std::string message;  // After the file's path, unless it could not be read.
        std::string cause;    // The same.
    } cases[] = {
        {read(kOneItem, "WIFI"), kModuleFileError, "/Wizard/WIFI.cmp: No such file or directory"},
        {read(kOneItem, "../Wizard/BT"), kModuleFileError,
         "the module \"../Wizard/BT\" holds a path separator or \"..\", so it has no file in "
         "the Wizard folder"},
        {read(""), ": [MODULE_INFO] INFO_NUM is missing or declares no item", ""},
        {read("[MODULE_INFO]\nINFO_NUM=0\n"),
         ": [MODULE_INFO] INFO_NUM is missing or declares no item", ""},
        {read("[MODULE_INFO]\nINFO_NUM=1\n[INFO_0_NAME]\nINFO_NAME=Chip\n"),
         ": [INFO_0_CONTENT] is missing or empty", ""},
        {read("[MODULE_INFO]\nINFO_NUM=2000000000\n[INFO_0_CONTENT]\nA\n"),
         ": [INFO_0_NAME] INFO_NAME is missing or empty", ""},
    };
    for (const auto& [file, message, cause] : cases) {
        SCOPED_TRACE(message + cause);
        EXPECT_FALSE(file.module);
        // A file that cannot be read gives the fixed message and puts the path and reason in
        // cause. Other refusals put the path in the message and leave cause empty.
        if (message == kModuleFileError) {
            EXPECT_EQ(file.message, message);
            EXPECT_THAT(file.cause, testing::EndsWith(cause));
        } else {
            EXPECT_THAT(file.message, testing::EndsWith("/Wizard/BT.cmp" + message));
            EXPECT_EQ(file.cause, "");
        }
    }
}

}  // namespace
}  // namespace vorpin::test
