/*
 * Checks the files that tell drivers which pin, modes and clock belong to a usage name, in their
 * Android, PMIC, smart phone and feature phone forms. Most tests start from a UsageRun, which
 * writes a chip description and the block of mode keys and frequencies as input files, then name
 * pins on the board and compare the output. The names carried by pins come first, then kHeading,
 * then 0xff defaults for offered names that no pin carries. Both inputs must be written before a
 * generator runs.
 */
#include <gmock/gmock.h>

#include "tests/core/support/GpioRun.h"

namespace vorpin {
namespace {

using test::macroValue;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

constexpr auto kAndroid = &DrvData::GenGPIOCFile_Vexa;
constexpr auto kPmic = &DrvData::GenGPIOEXTCFile_Vexa;
constexpr auto kSmartPhone = &DrvData::GenGPIOCFile_SP;
constexpr auto kFeaturePhone = &DrvData::GenGPIOCFile;

// GPIO_MODE pairs a word to look for in mode names with a macro suffix, and GPIO_FREQ pairs a
// usage name with its clock frequency. The lines differ on purpose in form: CRLF ends, an equals
// sign with and without spaces, and one line starting with a semicolon.
constexpr char kBlock[] =
    "[GPIO_MODE]\r\nGPIO = _M_GPIO\r\nEINT = _M_EINT\r\n;UART = _M_NO\r\nPWM=_M_PWM\r\n\r\n"
    "[GPIO_FREQ]\r\nCAM = CLK_26M\r\n";

// When no default follows, the output ends with this heading and two more line breaks.
const std::string kHeading =
    "\n/*Output for default variable names*/\n/*@XXX_XX_PIN in gpio.cmp          */\n\n";

// A chip of four modes whose GPIO, GPO and PMIC pins all have the same mode names.
struct UsageRun : test::GpioRun {
    UsageRun(const std::string& chip, const Strings& modes, Face face = Face::CommandLine,
             int pinCount = 1)
        : GpioRun(chip, pinCount, face, 4) {
        // Modes A and B become " MODE0(A) MODE1(B)", so the number of names passed decides the
        // number of words in a row.
        std::string row;
        for (size_t i = 0; i < modes.size(); ++i)
            row += formatText(" MODE%zu(%s)", i, modes[i].c_str());
        // GPIO and GPIOEXT rows end with an extra PD word and the GPO row does not. With four
        // modes they therefore have five words and four.
        std::string text = "[GPIO]\n";
        for (int i = 0; i < pinCount; ++i)
            text += formatText("GPIO%d =%s PD\n", i, row.c_str());
        write(chip + ".fig",
              text + "[GPO]\nGPO0 =" + row + "\n[GPIOEXT]\nGPIOEXT0 =" + row + " PD\n");
        writeBlock(kBlock);
        // One pin of each kind matches the single GPO0 and GPIOEXT0 rows written above.
        board.m_gpo_vec.resize(1);
        board.m_gpiopmic_vec.resize(1);
    }

    // Puts the same text under all three names, so that a test need not care which one its
    // generator reads. A later call replaces the block for the next output.
    void writeBlock(std::string_view text) const {
        for (const char* name : {"GPIO.cmp", "GPIO_SP.cmp", "GPIO_Vexa.cmp"})
            write(name, text);
    }

    // The two lists run in parallel: marks[i] says how names[i] is to be treated, so they need the
    // same length.
    void offer(const Strings& names, const std::vector<NameMark>& marks) {
        fig.m_gpio_name1_var = names;
        fig.m_gpio_name1_default = marks;
    }
};

// Each key gets the first mode whose name holds it, even one that is not allowed: GPIO finds mode
// 0 though its flag is 0, and PWM finds mode 1. Mode 2 is allowed and not yet listed, so it
// follows on a line of its own with wider spacing. Both names of the pin get the full set.
TEST(AndroidUsageHeader, GivesEachNameItsKeyedAndItsOtherAllowedModes) {
    UsageRun run("KX0000", {"GPIO0", "PWM1", "PWM2", "UART1"});
    run.pin(0).name1 = "A";
    run.pin(0).name3 = "B";
    run.pin(0).UseMode_Arr = {0, 1, 1, 0};
    EXPECT_EQ(run.text(kAndroid),
              "#define A         GPIO0\n#define A_M_GPIO  GPIO_MODE_00\n#define A_M_PWM  "
              "GPIO_MODE_01\n#define A_M_PWM   GPIO_MODE_02\n\n"
              "#define B         GPIO0\n#define B_M_GPIO  GPIO_MODE_00\n#define B_M_PWM  "
              "GPIO_MODE_01\n#define B_M_PWM   GPIO_MODE_02\n\n" +
                  kHeading + "\n\n");
}

// A set eint_mode makes mode 0 the interrupt mode, ahead of the mode called EINT1. Of two clock
// modes the later one counts, so X_CLKM03A wins over CLKM1. The command line reduces the signal to
// its number, 03A to 3 and 1X to 1, while the editor keeps the text as it stands.
TEST(AndroidUsageHeader, NamesInterruptModesAndSignals) {
    const struct {
        Face face;
        Strings modes;
        int eintMode;
        const char* lines;
    } cases[] = {
        {Face::CommandLine, {"", "EINT1", "", ""}, 0, "#define CAM_M_EINT  GPIO_MODE_01\n"},
        {Face::CommandLine, {"", "EINT1", "", ""}, 1, "#define CAM_M_EINT  GPIO_MODE_00\n"},
        {Face::Editor,
         {"", "", "MD_EINT1", ""},
         1,
         "#define CAM_M_EINT   GPIO_MODE_00\n#define CAM_M_MDEINT   GPIO_MODE_02\n"},
        {Face::CommandLine,
         {"CLKM1", "X_CLKM03A", "LPCE2B", "NCEB1X"},
         0,
         "#define CAM_CLK     CLK_OUT3\n#define CAM_FREQ    CLK_26M\n#define CAM_LPCE     "
         "2\n#define CAM_NCE     1\n"},
        {Face::Editor,
         {"CLKM1", "X_CLKM03A", "LPCEXB", "NCEB1X"},
         0,
         "#define CAM_CLK     CLK_OUT03A\n#define CAM_FREQ    CLK_26M\n#define CAM_LPCE     "
         "X\n#define CAM_NCE     1X\n"},
    };
    for (const auto& c : cases) {
        UsageRun run("KX7P41", c.modes, c.face);
        run.pin(0).name1 = "CAM";
        run.pin(0).eint_mode = c.eintMode;
        // On this chip the pin number is joined with 0x80000000; on KX0000 the plain GPIO0 is
        // written.
        EXPECT_EQ(run.text(kAndroid), "#define CAM         (GPIO0 | 0x80000000)\n" +
                                          (c.lines + ("\n" + kHeading)) + "\n\n");
    }
}

// MD_EINT1 counts as an ordinary interrupt mode here and NCEB1 gives no line. V has no entry in
// GPIO_FREQ, hence GPIO_CLKSRC_NONE.
TEST(AndroidUsageHeader, PmicPinsHaveNoModemInterruptOrChipEnable) {
    UsageRun run("KX7P35", {"MD_EINT1", "X_CLKM3", "NCEB1", ""});
    run.board.m_gpiopmic_vec[0].name2 = "V";
    EXPECT_EQ(run.text(kPmic),
              "#define V         (GPIOEXT0 | 0x80000000)\n#define V_M_EINT  GPIO_MODE_00\n"
              "#define V_CLK     CLK_OUT0\n#define V_FREQ    GPIO_CLKSRC_NONE\n\n" +
                  kHeading + "\n\n");
}

// A name on a GPIO, GPO or PMIC pin needs no default, whichever name field holds it. PLAIN has no
// mark, so the first header skips it, and FREE is written once though offered twice.
TEST(AndroidUsageHeader, OnlyANameThatNoPinCarriesGetsADefaultAndOnlyOne) {
    UsageRun run("KX0000", {"", "", "", ""});
    run.pin(0).name2 = "ON_GPIO";
    run.board.m_gpo_vec[0].name3 = "ON_GPO";
    run.board.m_gpiopmic_vec[0].name1 = "ON_PMIC";
    run.offer({"PLAIN", "ON_GPIO", "ON_GPO", "ON_PMIC", "FREE", "FREE"},
              {kPlainName, kAtName, kAtName, kAtName, kStarName, kAtName});
    run.fig.m_gpiopmic_name1_var = run.fig.m_gpio_name1_var;
    // With each name now marked for the PMIC header, PLAIN gets its default there. FREE is left
    // out, as the GPIO header already has it.
    run.fig.m_gpiopmic_name1_default.assign(6, kAtName);
    EXPECT_THAT(run.text(kAndroid), EndsWith(kHeading + "#define FREE  0xff\n\n\n"));
    EXPECT_THAT(run.text(kPmic), EndsWith(kHeading + "#define PLAIN  0xff\n\n\n"));
}

// Generating also changes the board: on certain chips it names a pin and sets its allowed modes.
// The chip is not matched by its beginning alone, since KX5H88 presets pin 203 and KX5H88M does
// not.
TEST(AndroidUsageHeader, PresetsCameraPinsInTheBoard) {
    const struct {
        const char* chip;
        int pin;
        const char* name;
        int modeCount;
    } cases[] = {
        {"KX5G84", 16, "GPIO_OTG_IDDIG_EINT_PIN", 5}, {"KX5H88", 202, "GPIO_CAMERA_RCN_A_PIN", 2},
        {"KX5H88", 203, "GPIO_CAMERA_RDP2_A_PIN", 3}, {"KX5H88M", 203, "", 0},
        {"KX5H26M", 35, "GPIO_CAMERA_RDP1_A_PIN", 4}, {"AKX5H26", 35, "", 0},
        {"AKX5H44", 36, "GPIO_CAMERA_RCN_A_PIN", 3}};
    for (const auto& c : cases) {
        // The pin under test must exist, so the board gets one pin more than its number.
        test::GpioRun run(c.chip, c.pin + 1);
        ASSERT_TRUE(run.generate(kAndroid));
        const GPIO_Data& pin = run.pin(c.pin);
        EXPECT_EQ(pin.name1, c.name) << c.chip;
        // The pin is read after generate(), because the preset flags do not come from the test.
        EXPECT_EQ(std::count(pin.UseMode_Arr.begin(), pin.UseMode_Arr.end(), 1), c.modeCount)
            << c.chip;
    }
}

// RDP is no key of the block but appears in the name given to pin 197, so it finds mode RDP0. PWM
// is a key of the block, yet PWM1 gets no line, because the name does not contain it.
TEST(AndroidUsageHeader, ACameraPinsKeysAreLookedForInItsOwnName) {
    UsageRun run("KX5H88", {"GPI197", "RDP0", "PWM1", ""}, Face::CommandLine, 198);
    EXPECT_THAT(run.text(kAndroid),
                HasSubstr("(GPIO197 | 0x80000000)\n"
                          "#define GPIO_CAMERA_RDP0_A_PIN_M_GPIO  GPIO_MODE_00\n"
                          "#define GPIO_CAMERA_RDP0_A_PIN_M_RDP   GPIO_MODE_01\n\n"));
}

// The macro is 1 or 0 for the whole board, and pin 0 decides it here. With "-" the two faces read
// the sleep state in opposite ways: state 0 gives 1 on the command line and 0 in the editor. With
// column 2 and mode 2, allowing mode 2 alone gives 1, and allowing mode 1 as well gives 0.
TEST(AndroidUsageHeader, OnePinCanForbidDualVcoreSuspend) {
    const struct {
        Face face;
        const char* aoAux;
        int mode, state, eintMode;
        std::array<int, kMaxModeCount> allowed;
        const char* value;
    } cases[] = {{Face::CommandLine, "0", 4, 0, 0, {}, "1"},
                 {Face::CommandLine, "-", 0, 0, 0, {}, "1"},
                 {Face::CommandLine, "-", 0, 1, 0, {}, "0"},
                 {Face::Editor, "-", 0, 0, 0, {}, "0"},
                 {Face::Editor, "-", 0, 1, 0, {}, "1"},
                 {Face::CommandLine, "0", 0, 0, 0, {1}, "0"},
                 {Face::CommandLine, "0", 0, 0, 1, {}, "1"},
                 {Face::CommandLine, "2", 2, 0, 0, {0, 0, 1}, "1"},
                 {Face::CommandLine, "2", 2, 0, 0, {0, 1, 1}, "0"},
                 {Face::CommandLine, "2", 1, 0, 0, {0, 0, 1}, "0"},
                 {Face::CommandLine, "99", 99, 0, 0, {0, 0, 1}, "0"}};
    for (const auto& c : cases) {
        UsageRun run("KX5G84", {"", "", "", ""}, c.face, 2);
        run.setSleepColumns(c.aoAux, "LLLL");
        run.pin(0).def_mode = c.mode;
        run.pin(0).suspend_state = c.state;
        run.pin(0).eint_mode = c.eintMode;
        run.pin(0).UseMode_Arr = c.allowed;
        // The loop variable refers to the array's own element, so the difference of addresses is
        // the index of the case.
        EXPECT_EQ(macroValue(run.text(kAndroid), "CVN_DUAL_VCORE_SUSPEND"), c.value)
            << "case " << &c - cases;
        // The result is also reported exactly once, as a notice in the editor and as a status on
        // the command line.
        EXPECT_THAT(run.messages.of(c.face == Face::Editor ? Messages::Kind::Notice
                                                           : Messages::Kind::Status),
                    ElementsAre(EndsWith(*c.value == '1' ? " is Enable!" : " is Disable!")));
    }
}

// GPIO and GPO pins share the HW_GPIO prefix, so both names point to HW_GPIO0. CAM and LED are
// offered as defaults too, but pins carry them; FREE_PIN remains and keeps its _PIN ending.
TEST(SmartPhoneUsageHeader, ListsGpioAndGpoNamesAndKeepsDefaultNamesWhole) {
    UsageRun run("KX0000", {"A", "CLKM2", "EINT5", "B"});
    run.pin(0).name1 = "CAM";
    run.board.m_gpo_vec[0].name2 = "LED";
    run.offer({"CAM", "LED", "FREE_PIN"}, {kAtName, kAtName, kAtName});
    EXPECT_EQ(run.text(kSmartPhone),
              "#define CAM          HW_GPIO0\n#define CAM_M_EINT   GPIO_MODE_02\n"
              "#define CAM_CLK     GPIO_CLK_OUT2\n#define CAM_FREQ    CLK_26M\n\n"
              "#define LED         HW_GPIO0\n#define LED_M_EINT   GPIO_MODE_02\n"
              "#define LED_CLK     GPIO_CLK_OUT2\n#define LED_FREQ    GPIO_CLKSRC_NONE\n\n" +
                  kHeading + "#define FREE_PIN  0xff\n\n\n");
}

// Mode 3 is allowed but KCOL is no key, so its line takes the word from the mode name KCOL3. The
// keypad name also gets the pin's default mode and has no clock lines. On the GPO pin the same
// name has clock lines, but neither a default nor a KCOL mode.
TEST(FeaturePhoneVariables, ListsOrdinaryKeypadAndGpoNames) {
    UsageRun run("KX0000", {"GPIO0", "CLKM1", "LPCE2B", "KCOL3"});
    run.pin(0).def_mode = 3;
    run.pin(0).UseMode_Arr = {1, 0, 0, 1};
    run.pin(0).name1 = "CAM";
    run.pin(0).name2 = "gpio_keypad_c";
    // The copy must come after pin 0 is filled in. Clearing name1 then leaves the keypad name as
    // the GPO pin's only one.
    run.board.m_gpo_vec[0] = run.pin(0);
    run.board.m_gpo_vec[0].name1.clear();
    EXPECT_EQ(run.text(kFeaturePhone),
              "const char CAM = GPIO_PORT_0;\n"
              "const char CAM_M_GPIO = GPIO_CMD_SET_MODE_0;\n"
              "const char CAM_CLK = GPIO_CLK1;\n"
              "const char CAM_FREQ = CLK_26M;\n"
              "const char CAM_LPCE = 2;\n\n"
              "const char CAM_M_KCOL = GPIO_CMD_SET_MODE_3;\n\n"
              "const char gpio_keypad_c_M_DEFAULT = GPIO_CMD_SET_MODE_3;\n"
              "const char gpio_keypad_c = GPIO_PORT_0;\n"
              "const char gpio_keypad_c_M_GPIO = GPIO_CMD_SET_MODE_0;\n"
              "const char gpio_keypad_c_M_KCOL = GPIO_CMD_SET_MODE_3;\n\n"
              "const char gpio_keypad_c = GPO_PORT_0;\n"
              "const char gpio_keypad_c_M_GPIO = GPIO_CMD_SET_MODE_0;\n"
              "const char gpio_keypad_c_CLK = GPIO_CLK1;\n"
              "const char gpio_keypad_c_FREQ = BSK_none_clk;\n\n" +
                  kHeading + "\n\n");
}

// The mark decides what an unused name gets: an at mark gives the name and one line per mode key,
// a star mark gives the name and its M_DEFAULT. The star name "second" is on a pin, so just its
// M_DEFAULT is added.
TEST(FeaturePhoneVariables, DefinesUnusedNamesByTheirMark) {
    UsageRun run("KX4J16", {"", "", "", ""});
    run.pin(0).name2 = "second";
    // The board's analog pin takes its port number from the entry at the same index, so GPIO70
    // becomes GPIO_PORT_70.
    run.fig.m_gpio_ADie_var = {{"GPIO70", {}}};
    run.board.m_ADieGpio_vec.resize(1);
    run.board.m_ADieGpio_vec[0].name3 = "analog";
    run.offer({"at", "star", "second", "analog"}, {kAtName, kStarName, kStarName, kAtName});
    EXPECT_THAT(run.text(kFeaturePhone),
                EndsWith(kHeading + "const char at = 0xff;\n"
                                    "const char at_M_GPIO = 0xff;\n"
                                    "const char at_M_EINT = 0xff;\n"
                                    "const char at_M_PWM = 0xff;\n"
                                    "const char star = 0xff;\n"
                                    "const char star_M_DEFAULT = 0xff;\n"
                                    "const char second_M_DEFAULT = 0xff;\n\n\n"
                                    "//for KX4J16 ADie setting;\n"
                                    "const char analog = GPIO_PORT_70;\n"));
}

TEST(UsageOutputs, WithoutModeKeysANameGetsItsPinOnly) {
    UsageRun run("KX0000", {"GPIO0", "CLKM1", "A", "B"});
    run.writeBlock("[GPIO_FREQ]\n");
    run.pin(0).name1 = "V";
    // Allowing each mode shows that the flags alone produce nothing: without keys, neither mode
    // lines nor the clock line for CLKM1 appear.
    run.pin(0).UseMode_Arr.fill(1);
    EXPECT_THAT(run.text(kAndroid), StartsWith("#define V         GPIO0\n" + kHeading));
    EXPECT_THAT(run.text(kSmartPhone), StartsWith("#define V          HW_GPIO0\n" + kHeading));
    EXPECT_THAT(run.text(kFeaturePhone), StartsWith("const char V = GPIO_PORT_0;\n" + kHeading));
}

// Five names give GPIO rows of six words where a four-mode chip expects five. The Android header
// accepts the surplus, but the other generators do not.
TEST(UsageOutputs, FailOnARowOfTheWrongLength) {
    UsageRun longRows("KX0000", {"A", "B", "C", "D", "E"});
    EXPECT_TRUE(longRows.generate(kAndroid));
    EXPECT_FALSE(longRows.generate(kSmartPhone));
    EXPECT_FALSE(longRows.generate(kPmic));
    EXPECT_THAT(longRows.messages.cause(),
                EndsWith("KX0000.fig: row GPIOEXT0 has 6 words instead of 5"));
    // Without GPIO pins those rows are no longer looked at, so the failure comes from the GPO row.
    longRows.board.m_gpio_vec.clear();
    EXPECT_FALSE(longRows.generate(kFeaturePhone));
    EXPECT_THAT(longRows.messages.cause(), HasSubstr("row GPO0"));

    // A row that is too short fails even the Android header.
    EXPECT_FALSE(UsageRun("KX0000", {"A"}).generate(kAndroid));
}

}  // namespace
}  // namespace vorpin
