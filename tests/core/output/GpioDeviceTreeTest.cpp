/*
 * Checks the text written from a chip's GPIO rows: the device tree fragment, the pin function and
 * pin control headers and the usage mapping. A TreeRun gives the figure's rows their mode names; a
 * test then changes pins or rows and compares what text() returns. Where a generator must refuse
 * its input, the test calls generate() and reads the cause from the run's messages.
 */
#include <gmock/gmock.h>

#include "tests/core/support/GpioRun.h"

namespace vorpin {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

constexpr auto kFragment = &DrvData::GenGPIO_DTSIFile;
constexpr auto kPinFunctions = &DrvData::GenGPIO_PINFUNCHFile_Vexa;
constexpr auto kPinControl = &DrvData::GenGPIO_PINCTRLCVNHFile_Vexa;

// A chip of twelve modes, of which each pin has names for 0, 1 and 10.
struct TreeRun : test::GpioRun {
    TreeRun(const std::string& chip, int pinCount)
        : GpioRun(chip, pinCount, Face::CommandLine, 12) {
        for (MyCStringArray& row : fig.m_gpio)
            row.str_arr = {"0:IO", "1:CS[1]", "2:", "3:",     "4:",  "5:", "6:",
                           "7:",   "8:",      "9:", "10:TEN", "11:", "NC"};
    }

    void markRow(int number) {
        fig.m_gpio.at(number).gpio_type = kNonGpioRow;
        fig.m_gpio.at(number).str_arr = {"RESET"};
    }
};

// Mode numbers wrap at the chip's twelve modes: 12 finds the name of mode 0 and 13 that of mode 1.
// Brackets cannot stand in a macro name, so CS[1] becomes CS_1. The bias depends on chip and pin
// as well as on the pull: with pull 0, pin 21 gets bias-disable but pin 22 an empty line.
TEST(GpioFragment, ANodeNamesItsFunctionAndItsBias) {
    const struct {
        const char* chip;
        int pin, mode, pull;
        const char *function, *bias;
    } cases[] = {{"KX5H26", 0, 12, 0, "IO", ""},
                 {"KX5H26", 0, 10, 2, "TEN", ""},
                 {"KX5H26", 21, 1, 0, "CS_1", "bias-disable;"},
                 {"KX5H26", 22, 1, 0, "CS_1", ""},
                 {"KX3L48", 0, 13, 1, "CS_1", "bias-disable;"}};
    for (const auto& c : cases) {
        TreeRun run(c.chip, c.pin + 1);
        run.pin(c.pin).def_mode = c.mode;
        run.pin(c.pin).pull = c.pull;
        EXPECT_THAT(
            run.text(kFragment),
            HasSubstr(formatText("<PINMUX_GPIO%d__FUNC_%s>;\n\t\t\tslew-rate = <0>;\n\t\t\t%s\n",
                                 c.pin, c.function, c.bias)));
    }
}

// State 0 is the default one, so gpio22 has state 23. The names break after gpio8 and again twelve
// names later.
TEST(GpioFragment, ListsAStateForEveryPinAndBreaksTheNamesLine) {
    const std::string text = TreeRun("KX5H26", 23).text(kFragment);
    EXPECT_THAT(text, HasSubstr("\"gpio7\",\"gpio8\",\n\"gpio9\",\"gpio10\","));
    EXPECT_THAT(text, HasSubstr("\"gpio20\",\n\"gpio21\",\"gpio22\";\n\tpinctrl-0 = "));
    EXPECT_THAT(text, EndsWith("\tpinctrl-23 = <&gpio22>;\n\n\tstatus = \"okay\";\n\n};\n"));
    EXPECT_THAT(TreeRun("KX5H26", 0).text(kFragment), HasSubstr("= \"default\";\n"));
}

TEST(GpioFragment, FailsOnAModeOrARowThatTheChipLacks) {
    TreeRun run("KX5H26", 2);
    run.pin(1).def_mode = -1;
    EXPECT_FALSE(run.generate(kFragment));
    EXPECT_THAT(run.messages.cause(), HasSubstr("row GPIO1 has no mode -1"));
    // The board keeps its two pins, so each generator now meets a pin without a row.
    run.fig.m_gpio.pop_back();
    for (const auto generator :
         {kFragment, kPinFunctions, kPinControl, &DrvData::GenGPIOHFile_Vexa})
        EXPECT_FALSE(run.generate(generator));
    EXPECT_THAT(run.messages.cause(), HasSubstr("has no row GPIO1"));
}

TEST(PinHeaders, ListNamedModesAndAMarkedRowsOneEntry) {
    TreeRun run("KX5H26", 2);
    run.markRow(1);
    // Mode 5 lies beyond the marked row's single word, which must be used all the same.
    run.pin(1).def_mode = 5;
    EXPECT_THAT(run.text(kFragment), HasSubstr("<PINMUX_GPIO1__FUNC_RESET>"));
    EXPECT_THAT(run.text(kPinFunctions),
                EndsWith(".h\"\n\n"
                         "#define PINMUX_GPIO0__FUNC_IO (CVN_PIN_NO(0) | 0)\n"
                         "#define PINMUX_GPIO0__FUNC_CS_1 (CVN_PIN_NO(0) | 1)\n"
                         "#define PINMUX_GPIO0__FUNC_TEN (CVN_PIN_NO(0) | 10)\n\n"
                         "#define PINMUX_GPIO1__FUNC_RESET (CVN_PIN_NO(1) | 0)\n\n"
                         "#endif /* __DTS_KX5H26_PINFUNC_H */"));
    // Here the name is a string, not part of a macro, so CS[1] keeps its brackets.
    const std::string control = run.text(kPinControl);
    EXPECT_THAT(control,
                HasSubstr("CVN_FUNCTION(1, \"CS[1]\"),\n\t\tCVN_FUNCTION(10, \"TEN\")\n\t),\n"));
    EXPECT_THAT(control, HasSubstr("SUPPORT),\n\t\tCVN_FUNCTION(0, \"RESET\")\n\t),\n};"));
}

TEST(UsageMapping, ListsEveryPinThatCarriesAMappedName) {
    TreeRun run("KX5H26", 2);
    run.fig.m_gpio_usage_mapping = {"", "SIM"};
    run.pin(0).name1 = "OTHER";
    // Each pin with the name gets its own line, whichever name field holds it; OTHER and the empty
    // mapping entry give none.
    run.pin(0).name3 = run.pin(1).name2 = "SIM";
    EXPECT_THAT(run.text(&DrvData::GenGpioUsageMappingDtsiFile),
                EndsWith("&gpio_usage_mapping {\n\tSIM = <0>;\n\tSIM = <1>;\n};\n"));
}

}  // namespace
}  // namespace vorpin
