/*
 * Checks the pin settings that the boot headers hold for three kinds of platform. A test makes a
 * run with a chip, a number of pins and a program, changes a few pins, and compares the generated
 * text or a single macro in it. Board pins and figure data are parallel lists with the GPIO number
 * as index, so a run needs one pin more than the highest number it touches. Chip name and program
 * both select rules, which is why many tests are tables over the two.
 */
#include <gmock/gmock.h>

#include "tests/core/support/GpioRun.h"

namespace vorpin {
namespace {

using test::GpioRun;
using test::macroValue;
using testing::EndsWith;
using testing::HasSubstr;

constexpr auto kAndroid = &DrvData::GenGPIOHFile_Vexa;
constexpr auto kSmartPhone = &DrvData::GenGPIOHFile_SP;
constexpr auto kFeaturePhone = &DrvData::GenGPIOHFile;
constexpr Face kCli = Face::CommandLine;
constexpr Face kEditor = Face::Editor;

TEST(AndroidBootHeader, ListsGpioPmicAndExtenderPins) {
    GpioRun run("KX0000", 1);
    // Only what is set here departs from an untouched pin: mode 3 is printed as 03, pull_sel_high
    // as PULL_UP and out_high as OUT_ONE.
    run.pin(0).def_mode = 3;
    run.pin(0).def_dir = kDirOut;
    run.pin(0).inv = run.pin(0).pull_sel_high = run.pin(0).out_high = 1;
    // The PMIC and extender sections are switched on by these flags. The PMIC pin uses macros that
    // begin with GPIOEXT, with a number that starts at 0 again.
    run.board.m_PmicGpio_Config = run.board.m_GPIO_Extend_Config = true;
    run.board.m_gpiopmic_vec.resize(1);
    // An extender pin gets a define for its port and a second one for its name. P0 has a blank
    // name and therefore only the first, while P1 and LED both stand for 2.
    run.board.m_gpio_ext_data = {{"P0", 1, 0, kBlank}, {"P1", 2, 0, "LED"}};
    EXPECT_EQ(run.text(kAndroid),
              "//Configuration for GPIO SMT(Schmidt Trigger) Group output start\n"
              "//Configuration for GPIO SMT(Schmidt Trigger) Group output end\n"
              "//Configureation for Pin 0\n"
              "#define GPIO0_MODE      GPIO_MODE_03\n"
              "#define GPIO0_DIR       GPIO_DIR_OUT\n"
              "#define GPIO0_PULLEN    GPIO_PULL_DISABLE\n"
              "#define GPIO0_PULL      GPIO_PULL_UP\n"
              "#define GPIO0_DATAOUT   GPIO_OUT_ONE\n"
              "#define GPIO0_DATAINV   GPIO_DATA_UNINV\n\n"
              "//Configureation for pmic gpio \n\n"
              "//Configureation for Pin 0\n"
              "#define GPIOEXT0_MODE      GPIO_MODE_00\n"
              "#define GPIOEXT0_DIR       GPIO_DIR_IN\n"
              "#define GPIOEXT0_PULLEN    GPIO_PULL_ENABLE\n"
              "#define GPIOEXT0_DATAOUT   GPIO_OUT_ZERO\n"
              "#define GPIOEXT0_DATAINV   GPIO_DATA_UNINV\n\n"
              "#define P0 1\n#define P1 2\n\n#define LED 2\n\n\n");
}

TEST(AndroidBootHeader, FollowsTheChipsRulesForAPinInAMode) {
    // Most rows come in pairs that differ in one column and so show the limit of a rule. Mode 1
    // enables the pull of pin 186 on KX5H43 though it is set to 0, but not that of pin 187. Mode 8
    // turns IES off on KX5G63, where mode 7 leaves it on. An empty value means that macroValue
    // gives back nothing, as for pin 44 on KX3L48.
    const struct {
        const char* chip;
        Face face;
        int pin, mode, pull;
        const char *macro, *value;
    } cases[] = {
        {"KX5G63", kCli, 0, 9, 1, "MODE", "GPIO_MODE_00"},
        {"KX5G62", kCli, 0, 9, 1, "MODE", "GPIO_MODE_ana"},
        {"KX3L48", kCli, 0, 9, 1, "MODE", "GPIO_MODE_09"},
        {"KX3L48", kEditor, 0, 9, 1, "MODE", "GPIO_MODE_00"},
        {"KX5G62", kCli, 0, 9, 1, "PULLEN", "GPIO_PULL_DISABLE"},
        {"KX3L48", kCli, 0, 9, 1, "PULLEN", "GPIO_PULL_ENABLE"},
        {"KX3L48", kEditor, 0, 9, 1, "PULLEN", "GPIO_PULL_DISABLE"},
        {"KX5H43", kCli, 186, 1, 0, "PULLEN", "GPIO_PULL_ENABLE"},
        {"KX5H43", kCli, 187, 1, 0, "PULLEN", "GPIO_PULL_DISABLE"},
        {"KX5H26M", kCli, 115, 1, 0, "PULLEN", "GPIO_PULL_ENABLE"},
        {"KX5H26", kCli, 115, 2, 0, "PULLEN", "GPIO_PULL_DISABLE"},
        {"KX5G71", kCli, 40, 1, 0, "PULLEN", "GPIO_PULL_ENABLE"},
        {"KX5H41", kCli, 177, 1, 0, "PULLEN", "GPIO_PULL_ENABLE"},
        {"KX5G63", kCli, 0, 7, 0, "IES", "1"},
        {"KX5G63", kCli, 0, 8, 0, "IES", "0"},
        {"KX3L48", kCli, 0, 9, 0, "IES", "0"},
        {"KX5H43", kCli, 0, 0, 0, "IES", ""},
        {"KX5H43", kCli, 0, 0, 0, "SMT", "GPIO_SMT_DISABLE"},
        {"KX5G84", kCli, 0, 0, 0, "SMT", ""},
        {"KX5G84", kCli, 0, 0, 0, "DATAINV", ""},
        {"KX7P41", kCli, 0, 0, 0, "DATAINV", "GPIO_DATA_UNINV"},
        {"KX3L48", kCli, 44, 0, 0, "MODE", ""},
        {"KX3L48", kCli, 55, 0, 0, "MODE", "GPIO_MODE_00"},
    };
    for (const auto& c : cases) {
        // One more than the pin's number, so that the pin under test is the last one in the list.
        GpioRun run(c.chip, c.pin + 1, c.face);
        run.pin(c.pin).def_mode = c.mode;
        run.pin(c.pin).pull = c.pull;
        const std::string macro = formatText("GPIO%d_%s", c.pin, c.macro);
        EXPECT_EQ(macroValue(run.text(kAndroid), macro), c.value) << c.chip << ' ' << macro;
    }
}

TEST(AndroidBootHeader, TheProgramsSpaceTwoLinesDifferently) {
    // The two programs swap the widths of the gaps after IES and SMT. The text is compared with
    // its blanks, so tidying the columns would break this.
    const std::pair<Face, const char*> cases[] = {
        {kCli, "#define GPIO0_IES       0\n#define GPIO0_SMT     GPIO_SMT_ENABLE\n\n"},
        {kEditor, "#define GPIO0_IES     0\n#define GPIO0_SMT       GPIO_SMT_ENABLE\n\n"}};
    for (const auto& [face, lines] : cases) {
        GpioRun run("KX3L48", 1, face);
        run.pin(0).nSMTGroup = 1;
        EXPECT_THAT(run.text(kAndroid), HasSubstr(lines));
    }
}

TEST(AndroidBootHeader, TheFirstPinOfAnSmtGroupDecidesIt) {
    GpioRun run("KX5H43", 5);
    // Group A is 1 from its first pin, although the second says 0. The first pin of B is unset,
    // which drops the group even though its second pin has a value. C shows that 0 is a value and
    // is printed.
    const std::pair<const char*, int> pins[] = {
        {"A", 1}, {"A", 0}, {"B", kUnset}, {"B", 1}, {"C", 0}};
    for (int i = 0; i < 5; ++i)
        std::tie(run.fig.m_gpio[i].m_strSMTGroup, run.pin(i).nSMTGroup) = pins[i];
    EXPECT_THAT(run.text(kAndroid),
                HasSubstr("start\n#define GPIO_SMT_GROUP_A   1\n#define GPIO_SMT_GROUP_C   0\n//"));
}

TEST(AndroidBootHeader, TheEditorTakesAnUnsetPullFromTheNcDefault) {
    // The pull comes from the NC default only if the AO column is not "-" and the program is the
    // editor: INPH then gives up and PL gives down. OH names no pull, so the macro gets no value.
    // The command line prints down even for INPH.
    const struct {
        Face face;
        const char *aoAux, *ncDefault, *pull;
    } cases[] = {{kEditor, "-", "INPH", "GPIO_PULL_DOWN"},
                 {kEditor, "1", "INPH", "GPIO_PULL_UP"},
                 {kEditor, "1", "PL", "GPIO_PULL_DOWN"},
                 {kEditor, "1", "OH", ""},
                 {kCli, "1", "INPH", "GPIO_PULL_DOWN"}};
    for (const auto& c : cases) {
        GpioRun run("KX5G84", 1, c.face);
        run.fig.m_bgpio_pull_sel_high = true;
        run.fig.m_gpio_ao_aux = {c.aoAux};
        run.fig.m_gpio_nc_default = {c.ncDefault};
        EXPECT_EQ(macroValue(run.text(kAndroid), "GPIO0_PULL"), c.pull) << c.aoAux << c.ncDefault;
    }
}

TEST(AndroidBootHeader, TheEditorWarnsOfGroupsPartlyInMode1) {
    // An empty text expects no notice. Pins 115 to 117 are switched together and raise none, while
    // pin 32 alone does on KX5H44. The command line gives no notice for KX5H26, whatever its pins.
    const struct {
        const char* chip;
        Face face;
        std::vector<int> pins;
        std::string groups;
    } cases[] = {{"KX5H44", kEditor, {32, 197}, "GPIO32 ~ GPIO41/GPIO190 ~ GPIO197"},
                 {"KX5H43", kEditor, {178}, "DSI(GPIO169 ~ GPIO178)"},
                 {"KX5H46", kEditor, {70}, "GPIO70 ~ GPIO74"},
                 {"KX5H26", kEditor, {115, 116, 117}, ""},
                 {"KX5H26M", kEditor, {32}, ""},
                 {"KX5G71", kEditor, {35}, ""},
                 {"KX5H26", kCli, {32}, ""}};
    for (const auto& c : cases) {
        // The highest pin in the table is 197, so 198 pins are needed.
        GpioRun run(c.chip, 198, c.face);
        for (const int pin : c.pins)
            run.pin(pin).def_mode = 1;
        // Without a finished header, a missing notice would prove nothing, so the round ends here
        // on failure.
        ASSERT_TRUE(run.generate(kAndroid));
        const Strings warning{c.groups + " group member did not select mode1 at the same time!"};
        EXPECT_EQ(run.messages.of(Messages::Kind::Notice), c.groups.empty() ? Strings() : warning)
            << c.chip;
    }
}

TEST(GpioHeaders, StopTheBuildOfABoardThatBreaksTheE1Rule) {
    // The rule goes by the whole chip name: KX5G84M begins the same but must build without the
    // error.
    for (const char* chip : {"KX5G84", "KX5G84M"}) {
        GpioRun run(chip, 102);
        run.pin(101).def_mode = 2;
        // The same line has to appear in the boot header, the C file and the suspend header, so a
        // build stops whichever of them it compiles first.
        for (const std::string& text : {run.text(kAndroid), run.text(&DrvData::GenGPIOCFile_Vexa),
                                        run.text(&DrvData::GenGPIOSuspendHFile_Vexa)})
            EXPECT_EQ(contains(text, "#error You should not use GPIO100~ 103"),
                      run.board.m_chip_str == "KX5G84");
    }
}

TEST(SmartPhoneBootHeader, AnUntouchedPinIsAnUnpulledOutput) {
    for (const Face face : {kCli, kEditor}) {
        GpioRun run("KX5G84", 1, face);
        // The pin itself is left untouched. The programs differ only in how they write its mode,
        // as DEFAULT or as 00.
        run.fig.m_bgpio_pull_sel_high = true;
        EXPECT_EQ(run.text(kSmartPhone),
                  formatText("//Configureation for Pin 0\n"
                             "#define GPIO0_MODE      GPIO_MODE_%s\n"
                             "#define GPIO0_DIR       GPIO_DIR_OUT\n"
                             "#define GPIO0_PULLEN    GPIO_PULL_DISABLE\n"
                             "#define GPIO0_PULL      GPIO_PULL_DOWN\n"
                             "#define GPIO0_DATAOUT   GPIO_DATA_OUT0\n"
                             "#define GPIO0_DATAINV   GPIO_DATA_UNINV\n\n\n\n",
                             face == kCli ? "DEFAULT" : "00"));
    }
}

TEST(FeaturePhoneBootHeader, AGpoPinWithMode4OrMoreIsNotConnected) {
    for (const Face face : {kCli, kEditor}) {
        GpioRun run("KX0000", 0, face);
        run.board.m_gpo_vec.resize(3);
        // Mode 3 is the last one that is printed as a mode. The second pin has 4, and the third
        // keeps its unset mode, and both become MODE_NC.
        run.board.m_gpo_vec[0].def_mode = 3;
        run.board.m_gpo_vec[1].def_mode = 4;
        run.board.m_gpo_vec[2].name3 = "led";
        const std::string text = run.text(kFeaturePhone);
        EXPECT_THAT(text, HasSubstr("#define GPO_PORT0_MODE   MODE_3\n"
                                    "#define GPO_PORT1_MODE   MODE_NC\n"
                                    "#define GPO_PORT2_MODE   MODE_NC\n"));
        // The named pin is written as its number combined with 0x70. The editor ends the text with
        // two more line breaks than the command line.
        EXPECT_THAT(text, EndsWith(face == kCli ? "(2|0x70)\n\n\n" : "(2|0x70)\n\n\n\n\n"));
    }
}

TEST(FeaturePhoneBootHeader, ListsResistorAndAnalogDiePins) {
    GpioRun run("KX4J16", 2);
    // Pin 1 gets a mode, a pull choice and both resistors, so its R0 of 1 is printed, and
    // pull_sel_high 0 appears as PUPD 1. Pin 0 gets only R0 and is printed as zeros.
    run.pin(1).def_mode = run.pin(1).pull_sel_high = run.pin(1).R1 = 0;
    run.pin(0).R0 = run.pin(1).R0 = 1;
    run.board.i_SpecGpioNum_vec = {0, 1};
    run.fig.m_gpiospin_num = {"0", "1"};
    // The number 70 is read from the pin's name, and the named pin is written as that number
    // combined with 0x80.
    run.fig.m_gpio_ADie_var = {{"GPIO70", {}}};
    run.board.m_ADieGpio_vec.resize(1);
    run.board.m_ADieGpio_vec[0].name2 = "buzzer";
    const std::string text = run.text(kFeaturePhone);
    EXPECT_THAT(
        text,
        HasSubstr(
            "#define GPIO_PORT0_PUPD  0\n#define GPIO_PORT0_R0 0\n#define GPIO_PORT0_R1 0\n"
            "#define GPIO_PORT1_PUPD  1\n#define GPIO_PORT1_R0 1\n#define GPIO_PORT1_R1 0\n\n\n"
            "#define GPIO_PORT70_OE  0\n"));
    EXPECT_THAT(text, EndsWith("#define MODE15_GPIO70 0\n#define GPIO_PORT_70   (70|0x80)\n\n\n"));

    // The board has pins 0 and 1, so 2 is one past the end. The cause names the file and section
    // to look in, as the number comes from there and not from the board.
    run.board.i_SpecGpioNum_vec[1] = 2;
    EXPECT_FALSE(run.generate(kFeaturePhone));
    EXPECT_THAT(run.messages.cause(), HasSubstr("KX4J16.fig: [GPIO_SPEC_NUM] names GPIO2"));
}

}  // namespace
}  // namespace vorpin
