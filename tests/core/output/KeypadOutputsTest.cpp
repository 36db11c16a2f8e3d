/*
 * Checks the keypad outputs: the feature phone header, the Linux header and the device tree. The
 * feature phone test fills the board by hand, while the others start from addKeypad and change one
 * thing. A key's place in the matrix is its hardware code, and the device tree also needs the
 * key's Linux code, so a key without one is an error there. The choice between normal and extended
 * matrix depends on the board's type and on ver_sub.
 */
#include "core/output/KeypadOutputs.h"
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// Cells get the DEVICE_KEY_ prefix except MAX_DEVICE_KEYS, which is already a full name, and the
// last cell has no continuation. Row 1, column 0 of the normal matrix is CAMERA, which therefore
// becomes the two-step key.
TEST(KeypadOutputs, FeaturePhoneMapsEveryCell) {
    TestRun run;
    run.board.m_keypad_vec = {{"1", "NONE"}, {"CAMERA", "MAX_DEVICE_KEYS"}};
    run.board.m_extendKeypad_vec = {{"2"}};
    run.board.m_ExtendedKey_Config = run.board.m_bkey_enable = true;
    run.board.m_skey_row = 1;
    run.board.m_key_period = 300;
    run.board.m_power_key = "END";
    EXPECT_EQ(
        run.generate(&DrvData::GenKeypadHFile),
        "#if defined(__COLUMN_EXTEND_KEYPAD__)\n#define KEYPAD_MAPPING \\\nDEVICE_KEY_2\n\n"
        "#else //else \n#define KEYPAD_MAPPING \\\n"
        "DEVICE_KEY_1, \\\nDEVICE_KEY_NONE, \\\nDEVICE_KEY_CAMERA, \\\nMAX_DEVICE_KEYS\n\n"
        "#endif \n\n#define KEY_PRESS_PERIOD 300\n\n#define POWERKEY_POSITION DEVICE_KEY_END\n\n"
        "#define SECOND_KEY_ROW 1\n#define SECOND_KEY_COLUMN 0\n"
        "#define TWO_STEP_KEY DEVICE_KEY_CAMERA\n\n");
    // The rows have two columns, 0 and 1, so column 2 names no cell.
    run.board.m_skey_col = 2;
    EXPECT_FALSE(run.generate(&DrvData::GenKeypadHFile));
    EXPECT_THAT(run.messages.cause(), HasSubstr("two-step key"));
}

// The interrupt flag is set for each chip, yet only the KX5G24 cases write the power key's
// interrupt switches, and the _Vexa one adds four more.
TEST(KeypadOutputs, HeaderHasTheChipsSwitches) {
    const std::pair<const char*, std::string> cases[] = {
        {"KX0000", ""},
        {"KX5H26M", "#define KPD_USE_EXTEND_TYPE   KPD_NO\n\n"},
        {"KX5G24", "#define KPD_PWRKEY_USE_EINT       KPD_YES\n\n"},
        {"KX5G24_Vexa",
         "#define KPD_PWRKEY_USE_EINT       KPD_YES\n\n"
         "#define KPD_PWRKEY_EINT           CUST_EINT_KPD_PWRKEY_NUM\n"
         "#define KPD_PWRKEY_DEBOUNCE       CUST_EINT_KPD_PWRKEY_DEBOUNCE_CN\n"
         "#define KPD_PWRKEY_POLARITY       CUST_EINT_KPD_PWRKEY_POLARITY\n"
         "#define KPD_PWRKEY_SENSITIVE      CUST_EINT_KPD_PWRKEY_SENSITIVE\n\n"},
    };
    for (const auto& [chip, switches] : cases) {
        TestRun run(chip);
        addKeypad(run);
        run.board.m_bkbd_eint = true;
        EXPECT_THAT(run.generate(&DrvData::GenKeypadHFile_Vexa),
                    AllOf(Prints("#define CVN_PMIC_RST_KEY    5\n\n" + switches + "/* HW keycode"),
                          PrintsNo("Customation")));
    }
}

// The extended matrix is used from version 9 with the extended type; version 8 ignores the type.
// Type 2 is neither matrix, which gives an empty map rather than a failure. With the extended
// matrix KEY_HOME has index 6 in the header but position 5 in the device tree.
TEST(KeypadOutputs, VersionAndTypeChooseTheMappedMatrix) {
    const std::string normal = "\t[0] = KEY_VOLUMEDOWN,\t\t\\\n\t[4] = KEY_HOME,\t\t\\\n";
    const struct {
        int version, type;
        std::string header, deviceTree;
    } cases[] = {
        {9, kNormalKeypad, normal, "114 0 0 0 102 0 0 "},
        {8, kExtendedKeypad, normal, "114 0 0 0 102 0 0 "},
        // The device tree counts the rows by the normal matrix's width.
        {9, kExtendedKeypad, "\t[1] = KEY_CAMERA,\t\t\\\n\t[6] = KEY_HOME,\t\t\\\n",
         "0 212 0 0 0 102 0 "},
        {9, 2, "", "0 0 0 0 0 0 0 "},
    };
    for (const auto& c : cases) {
        TestRun run;
        addKeypad(run);
        // ver_sub belongs neither to the run nor to its board, so each case has to set it before
        // generating.
        ver_sub = c.version;
        run.board.m_KeyType = c.type;
        EXPECT_THAT(run.generate(&DrvData::GenKeypadHFile_Vexa),
                    Prints("{\t\\\n" + c.header + "}\t \n"));
        EXPECT_THAT(run.generate(&DrvData::GenKpdDtsiFile), Prints("init-map = <" + c.deviceTree));
    }
}

// KEY_HOME has two hardware codes, 4 in the matrix and 5 as the reset key, so DL3 and the recovery
// key are each defined twice. The expected text includes the exact spaces, which differ even
// between the two DL3 lines.
TEST(KeypadOutputs, SpecialKeysGetEveryCodeOfTheirKey) {
    TestRun run;
    addKeypad(run);
    run.board.m_SpecialKey_Config = true;
    EXPECT_THAT(
        run.generate(&DrvData::GenKeypadHFile_Vexa),
        AllOf(
            Prints("\n\n#define  DL1  2    /* KEY_POWER */\n#define DL3  4    /* KEY_HOME */\n"
                   "#define  DL3  5    /* KEY_HOME */\n/*"),
            Prints("*/\n#define KX5GXX_RECOVERY_KEY  4    /* KEY_HOME */\n"
                   "#define KX5GXX_RECOVERY_KEY  5    /* KEY_HOME */\n"
                   "#define KX5GXX_FACTORY_KEY  0    /* KEY_VOLUMEDOWN */\n/*"),
            Prints("    KEYS_RSTKEY_MAP,\t\t\\\n  { KEY_VOLUMEDOWN,   \"VLDown\"  }, \\\n"
                   "  { KEY_HOME,   \"home\"  }, \\\n}\n#define CUST_KEY_UP  KEY_VOLUMEUP    \n/*"),
            Prints("*/\n#define RECOVERY_KEY_MENU  KEY_HOME   \n")));
}

// Only spaces differ from the command line: the first DL3 line has two after the directive instead
// of one, and the trailing spaces of KEY_UP and KEY_MENU change too.
TEST(KeypadOutputs, TheEditorSpacesTheSpecialKeysDifferently) {
    TestRun run("KX0000", Face::Editor);
    addKeypad(run);
    run.board.m_SpecialKey_Config = true;
    EXPECT_THAT(run.generate(&DrvData::GenKeypadHFile_Vexa),
                AllOf(Prints("#define  DL3  4 "), Prints("x[] = {     \t\\\n"),
                      Prints("KEY_UP  KEY_VOLUMEUP   \n"), Prints("KEY_MENU  KEY_HOME    \n")));
}

TEST(KeypadOutputs, DeviceTreeHasTheCodes) {
    TestRun run;
    addKeypad(run);
    // The map is three lines of 24 codes, 72 in all. Each zero takes two characters, so substr(10)
    // drops five zeros to make room for the five codes written out before it.
    std::string zeros;
    for (int i = 0; i < 24; ++i)
        zeros += "0 ";
    EXPECT_EQ(
        run.generate(&DrvData::GenKpdDtsiFile),
        std::string(kKeypadDtsiHeading) +
            "&keypad{\n\tcorvane,kpd-key-debounce = <1024>;\n"
            "\tcorvane,kpd-sw-pwrkey = <116>;\n\tcorvane,kpd-hw-pwrkey = <2>;\n"
            "\tcorvane,kpd-sw-rstkey  = <102>;\n\tcorvane,kpd-hw-rstkey = <5>;\n"
            "\tcorvane,kpd-use-extend-type = <0>;\n\t/*HW Keycode [0~71] -> Linux Keycode*/\n"
            "\tcorvane,kpd-hw-map-num = <72>;\n\tcorvane,kpd-hw-init-map = <114 0 0 0 102 " +
            zeros.substr(10) + "\n\t\t\t\t" + zeros + "\n\t\t\t\t" + zeros +
            ">;\n\tcorvane,kpd-pwrkey-eint-gpio = <7>;\n\tcorvane,kpd-pwkey-gpio-din  = <1>;\n"
            "\tcorvane,kpd-hw-dl-key0 = <2>;\n\tcorvane,kpd-hw-dl-key2 = <4>;\n"
            "\tcorvane,kpd-hw-recovery-key = <4>;\n\tcorvane,kpd-hw-recovery-key = <5>;\n"
            "\tcorvane,kpd-hw-factory-key = <0>;\n\tstatus = \"okay\";\n};\n");

    // Both spellings of the key must lead to the same code.
    for (const char* key : {"END_CALL", "ENDCALL"}) {
        run.board.m_power_key = key;
        EXPECT_THAT(run.generate(&DrvData::GenKpdDtsiFile), Prints("sw-pwrkey = <107>"));
    }
    // No reset key means that its lines are left out, not that they are written with code 0.
    run.board.m_reset_key = kNoKey;
    EXPECT_THAT(run.generate(&DrvData::GenKpdDtsiFile),
                AllOf(PrintsNo("rstkey"), PrintsNo("dl-key1")));
}

// Each change spoils one input, and the cause must name the culprit. The functions capture
// nothing, so they convert to plain function pointers and receive the run as an argument.
TEST(KeypadOutputs, AKeyWithoutACodeFailsTheDeviceTree) {
    const std::pair<void (*)(TestRun&), const char*> cases[] = {
        {[](TestRun& run) { run.board.m_keypad_vec[0][1] = "F13"; }, "\"F13\""},
        {[](TestRun& run) { run.board.m_reset_key = "F14"; }, "\"F14\""},
        {[](TestRun& run) { run.fig.m_keypad_code.resize(2); }, "\"VOLUMEDOWN\""},
        {[](TestRun& run) { run.board.m_keypad_vec.clear(); }, "no rows"},
        {[](TestRun& run) {
             // The extended map still takes its row width from the normal matrix, so a missing
             // normal row is an error here too.
             run.board.m_KeyType = kExtendedKeypad;
             run.board.m_keypad_vec.pop_back();
         },
         "row 1"},
    };
    for (const auto& [change, cause] : cases) {
        TestRun run;
        addKeypad(run);
        change(run);
        EXPECT_FALSE(run.generate(&DrvData::GenKpdDtsiFile));
        EXPECT_THAT(run.messages.cause(), HasSubstr(cause));
    }
}

TEST(KeypadOutputs, AKeyBeyondTheMapNeedsNoCode) {
    TestRun run;
    addKeypad(run);
    // Nine columns put cell [7][8] at 7 * 9 + 8 = 71, the last of the 72 places, and cell [8][0]
    // at 72, just past the end. HOME must therefore close the map, while F13, which has no code,
    // must not cause a failure.
    run.board.m_keypad_vec.assign(9, Strings(9, kNoKey));
    run.board.m_keypad_vec[7][8] = "HOME";
    run.board.m_keypad_vec[8][0] = "F13";
    EXPECT_THAT(run.generate(&DrvData::GenKpdDtsiFile), Prints("0 102 >;\n"));
}

}  // namespace
}  // namespace vorpin::test
