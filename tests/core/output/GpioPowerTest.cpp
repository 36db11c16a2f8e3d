/*
 * Checks the suspend header, which turns each pin's sleep state into a word, and the power header,
 * which ties a power domain's label to the board's supply. The tests are tables: each case builds
 * a new run, sets the few fields that matter and compares the macro or the whole text.
 */
#include <gmock/gmock.h>

#include "tests/core/support/GpioRun.h"

namespace vorpin {
namespace {

using test::GpioRun;
using testing::HasSubstr;

// The state is an index into a list of choices that the pattern decides. State 1 means OUTPUT_HIGH
// for LLLL, but INPUT_PD for 0001 and INPUT_PU for --10. An index outside the list gives an empty
// value: LLLL still has a choice 6, but none for 7 or -1. In the first case the 2 in the other
// column turns OUTPUT_HIGH into DONT_CARE.
TEST(SuspendHeader, ReadsAPinsStateByItsIsolationPattern) {
    const struct {
        const char *aoAux, *pattern;
        int state;
        const char* written;
    } cases[] = {{"2", "LLLL", 1, "DONT_CARE"},
                 {"-", "LLLL", 0, "DONT_CARE"},
                 {"-", "LLLL", 1, "OUTPUT_HIGH"},
                 {"-", "LLLL", 6, "DONT_CARE"},
                 {"-", "LLLL", 7, ""},
                 {"-", "LLLL", -1, ""},
                 {"-", "00LL", 3, "INPUT_NOPULL"},
                 {"-", "00LL", 4, ""},
                 {"-", "LL01", 3, "INPUT_PD"},
                 {"-", "LL01", 4, "DONT_CARE"},
                 {"-", "0001", 1, "INPUT_PD"},
                 {"-", "0000", 1, "INPUT_NOPULL"},
                 {"-", "LL--", 4, "DONT_CARE"},
                 {"-", "--10", 1, "INPUT_PU"},
                 {"-", "--10", 2, "DONT_CARE"},
                 {"-", "--10", 3, "INPUT_PU"},
                 {"-", "1111", 0, ""}};
    for (const auto& c : cases) {
        GpioRun run("KX5G84", 1);
        run.setSleepColumns(c.aoAux, c.pattern);
        run.pin(0).suspend_state = c.state;
        EXPECT_EQ(
            test::macroValue(run.text(&DrvData::GenGPIOSuspendHFile_Vexa), "GPIO0_SLEEP_STATE"),
            c.written)
            << c.pattern << ' ' << c.state;
    }
}

// With no pins, the text still has the heading comment whose spelling differs.
TEST(SuspendHeader, TheEditorSpellsItsCommentInLowerCase) {
    EXPECT_THAT(GpioRun("KX5G84", 0).text(&DrvData::GenGPIOSuspendHFile_Vexa),
                HasSubstr("each GPIO pin"));
    EXPECT_THAT(GpioRun("KX5G84", 0, Face::Editor).text(&DrvData::GenGPIOSuspendHFile_Vexa),
                HasSubstr("each gpio pin"));
}

// A label that starts with MC1 belongs to MSDC, and its remainder is put on both sides: MC1_VDD_A
// with VIO18 gives MSDC_VIO18_VDD_A. LCD_MC has MC elsewhere and stays a GPIO label. A supply of
// NC leaves out the line.
TEST(PowerHeader, BindsADomainByItsLabel) {
    const struct {
        const char *label, *supply;
        std::string line;
    } cases[] = {{"MC1_VDD_A", "VIO18", "#define MSDC_POWER_VDD_A     MSDC_VIO18_VDD_A\n"},
                 {"MC1", "VMCH", "#define MSDC_POWER_MC1     MSDC_VMCH\n"},
                 {"LCD_MC", "VMC", "#define GPIO_LCD_MC     GPIO_VMC\n"},
                 {"AVDD33_USB_P1", "VUSB", "#define MUSB_POWER_PORT1     MUSB_VUSB\n"},
                 {"OTHER", "VIO28", "#define GPIO_OTHER     GPIO_VIO28\n"},
                 {"LCD", "NC", ""}};
    for (const auto& c : cases) {
        test::TestRun run;
        run.fig.m_power_count = 1;
        run.fig.m_power_label = {c.label};
        run.board.m_power_vec = {c.supply};
        EXPECT_EQ(run.generate(&DrvData::GenPOWERHFile_Vexa), c.line + "\n\n");
    }
}

TEST(PowerHeader, IsEmptyWithoutLabelsAndFailsWithTooFew) {
    test::TestRun run;
    run.fig.m_power_count = 2;
    run.board.m_power_vec = {"VIO18", "VIO28"};
    // No labels at all is accepted and gives empty text, while a list that is merely too short is
    // an error.
    EXPECT_EQ(run.generate(&DrvData::GenPOWERHFile_Vexa), "");
    run.fig.m_power_label = {"LCD"};
    EXPECT_FALSE(run.generate(&DrvData::GenPOWERHFile_Vexa));
    // Domains count from 0, so the single label covers domain 0 and domain 1 is the first without
    // one.
    EXPECT_THAT(run.messages.cause(), HasSubstr("[POWER] has no label for domain 1"));
}

}  // namespace
}  // namespace vorpin
