/*
 * Fills a board and the lists of its chip by hand, runs one generator of `older` on them and
 * compares the device tree text it writes. `run.board` holds what a user chose, `run.fig` what the
 * chip offers, and `run.messages` what a failed run reported. Several tests change one value and
 * generate again in the same run, so a later expectation builds on all that was set before it. The
 * expected texts spell out tabs, blank lines and letter case, since these belong to the layout
 * under test.
 */
#include "editor/app/OlderLayouts.h"
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;

TEST(OlderLayouts, InterruptsAreNodesOfTheController) {
    TestRun run("KX5G73", Face::Editor);
    addEintLines(run, 14);
    run.board.m_eint_vec[1] = interrupt("Touch", kPolarityHigh, kLevelSensitive);
    run.board.m_eint_vec[12] = interrupt("IDDIG", kUnset, kUnset);
    run.fig.m_eint_gpio_mapping = {"89", "90"};
    EXPECT_THAT(run.generate(older::GenEintDtsiFile),
                Prints("*/\n\n&eintc {\n\tTouch@1 {\n\t\tcompatible = \"corvane, Touch-eint\";\n"
                       "\t\tinterrupt-parent = <&eintc>;\n\t\tinterrupts = <90 4>;\n"
                       "\t\tdebounce = <90 32000>;\n\t};\n\n};\n"));

    // A level that is set but unknown fails the run, unlike the unset one of IDDIG, which is not
    // reported here either.
    run.board.m_eint_vec[1].level = 3;
    EXPECT_FALSE(run.generate(older::GenEintDtsiFile));
    EXPECT_THAT(run.messages.of(Messages::Kind::Report),
                ElementsAre("EINT: LEVEL of Touch must be configured."));
    // Touch still has the bad level, so the empty list has to be noticed before the levels are
    // checked. The error then stands in the generated text itself.
    run.fig.m_eint_pin_str.clear();
    EXPECT_THAT(run.generate(older::GenEintDtsiFile),
                Prints("&eintc {\nError: m_eint_pin_str is empty!!  \n\n};\n"));
}

TEST(OlderLayouts, ModemSourcePinsAreCountedWithoutTheBlankChoice) {
    TestRun run("KX5H26", Face::Editor);
    auto& eints = run.board.m_eint_md1_vec;
    eints = {interrupt("Sim1"), interrupt("Sim2")};
    eints[0].srcpin = "B";
    eints[1].srcpin = kBlank;
    run.fig.m_eint_md1_srcpin = {" ", "A", "B"};
    EXPECT_THAT(
        run.generate(older::GenMdEintDtsiFile),
        Prints("\tSim2@1 {\n\t\tcompatible = \"corvane, Sim2-eint\";\n"
               "\t\tinterrupts = <1 2>;\n\t\tdebounce = <1 32000>;\n\t\tdedicated = <1 0>;\n"
               "\t\tsrc_pin = <1 1>;\n\t\tsockettype=<1 0>;\n\t};\n\n};\n"));
    // With this list the number is looked up instead of counted. B is at position 2 of the source
    // pins, or 1 without the blank, and entry 1 here is 9, hence `<0 9>` for Sim1.
    run.fig.m_eint_md1_srcpin_index = {"7", "9"};
    EXPECT_THAT(run.generate(older::GenMdEintDtsiFile), Prints("src_pin = <0 9>"));
}

TEST(OlderLayouts, I2cAndAdcNamesKeepTheirCase) {
    TestRun run("KX5H26", Face::Editor);
    run.fig.m_i2c_channel_num = 2;
    // Channel 0 has no device but still gets its empty node. The address loses its `0x` in the
    // node's name and keeps it in `reg`.
    run.board.m_i2c_vec = {{"GYRO", "I2C_CHANNEL_1", "0x4A"}};
    EXPECT_THAT(run.generate(older::GenI2cDtsiFile),
                Prints("&i2c0 {\n};\n\n&i2c1 {\n\tGYRO@4A {\n\t\tcompatible = \"corvane,GYRO\";\n"
                       "\t\treg = <0x4A>;\n\t};\n\n};\n\n"));

    run.board.m_adc_vec = {"NC", "TEMPERATURE"};
    EXPECT_FALSE(run.generate(older::GenAdcDtsiFile));
    // The number comes from the channel's name, not from its position: TEMPERATURE is entry 1, and
    // ADC3 makes it 3. The entry at "NC" gets no line.
    run.fig.m_adc_ch_str = {"ADC0", "ADC3"};
    EXPECT_THAT(run.generate(older::GenAdcDtsiFile),
                Prints("&auxadc {\n\tAUXADC@ {\n\t\tcompatible = \"corvane, AUXADC_CH\";\n"
                       "\t\tTEMPERATURE = <3>;\n\t};\n};\n"));
}

TEST(OlderLayouts, ClockBuffersAreNumberedWithinTheirController) {
    TestRun run("KX5H46", Face::Editor);
    addEightClockBuffers(run);
    // Numbers start at 1 again in the second controller, so the board's seventh buffer is
    // `buffer3` there. A buffer without a line of its own, such as the second, still uses up its
    // number and its place among the four currents.
    EXPECT_EQ(run.generate(older::GenClkBufDtsiFile),
              "&rf_clock_buffer_ctrl {\n\tcompatible = \"corvane, rf_clock_buffer\";\n"
              "\tbuffer1 = <1>;\n\tbuffer3 = <2>;\n\tbuffer4 = <0>;\n"
              "\tcorvane,clkbuf-driving-current=<1 0 0 3>;\n};\n"
              "&pmic_clock_buffer_ctrl {\n\tcompatible = \"corvane, pmic_clock_buffer\";\n"
              "\tbuffer1 = <2>;\n\tbuffer2 = <0>;\n\tbuffer3 = <1>;\n"
              "\tcorvane,clkbuf-driving-current=<3 0 2 0>;\n};\n");
    // The same board on a chip with a single run of numbers: what was `buffer3` of the second
    // controller is now 4 + 3 = 7, and no currents are written.
    run.board.setChip("KX5H26");
    EXPECT_THAT(run.generate(older::GenClkBufDtsiFile),
                AllOf(Prints("\tbuffer7 = <1>;\n};\n"), PrintsNo("current")));
}

TEST(OlderLayouts, ClockBuffersOfANewBoardHaveNoNegativeCode) {
    TestRun run("KX5H46", Face::Editor);
    addEightClockBuffers(run);
    // The values stay filled in, so a -1 in the output would point to the blank statuses.
    run.board.m_clk_buf_status_vec.assign(8, kBlank);
    EXPECT_THAT(run.generate(older::GenClkBufDtsiFile), PrintsNo("-1"));
}

TEST(OlderLayouts, ClockBuffersBeyondTheListsOrTheLayoutFail) {
    // First eight buffers with only seven values, then nine with full lists, one more than the two
    // groups of four hold. The statuses number nine both times, so they are not what fails.
    for (const auto& [count, entries] : {std::pair{8, 7}, {9, 9}}) {
        TestRun run("KX5H46", Face::Editor);
        run.fig.m_clk_buf_num = count;
        run.board.m_clk_buf_status_vec.assign(9, "DISABLE");
        run.board.m_clk_buf_value_vec.assign(entries, "0.4MA");
        EXPECT_FALSE(run.generate(older::GenClkBufDtsiFile));
        EXPECT_NE(run.messages.cause(), "");
    }
}

TEST(OlderLayouts, KeypadHasItsMapOnOneLine) {
    TestRun run("KX5H26", Face::Editor);
    addKeypad(run);
    // Five codes are written out and the loop adds 67 zeros, for codes 5 to 71, which makes 72.
    // Each number is followed by a space, also the last one before the `>`.
    std::string map = "114 0 0 0 102 ";
    for (int code = 5; code < 72; ++code)
        map += "0 ";
    EXPECT_THAT(
        run.generate(older::GenKpdDtsiFile),
        AllOf(
            Prints("&keypad {\t\n\tKPD@ {\n\t\tcompatible = \"corvane, kpd\";\n"
                   "\t\tkpd-key-debounce = <1024>;\n"),
            Prints("Keycode*/\n\t\tkpd-hw-init-map = <" + map + ">;\n"),
            Prints("\t\tkpd-hw-dl-key2 = <4>;\n\t\t/***"),
            Prints("\t\tkpd-hw-recovery-key = <5>;\n\t\tkpd-hw-factory-key  = <0>;\n\t};\n};\n")));
}

TEST(OlderLayouts, PmicListsRegulatorsThenSuppliesThenNames) {
    TestRun run("KX5H26", Face::Editor);
    run.board.m_pmic_id = "PM1234AB";
    // The label keeps the underscore, as in `vcam_af`, while the node and regulator names drop it.
    // "N/A" is no application and gets no supply line.
    addRegulator(run, "Vcam_af", kStatusOn, {"N/A", "MAIN_CAMERA"});
    addRegulator(run, "VGP", kNoStatus, {"TOUCH"});
    EXPECT_THAT(
        run.generate(older::GenPMIC_DTSIFile_Vexa),
        AllOf(
            Prints("/ {\n\tpmic_regulator {\n\t\tcompatible = \"corvane,pm1234\";\n"
                   "\t\t/*reg = <0x01>*/\n\t\tregulators {\n"
                   "\t\t\tpm1234_vcam_af_reg: ldo_vcamaf {\n"
                   "\t\t\t\tregulator-name = \"vcamaf\";\n\t\t\t\tregulator-default-on = <2>;"),
            Prints("\t\t\tMAIN_CAMERA-supply = <&kx_pmic_vcam_af_ldo_reg>;\n"
                   "\t\t\tTOUCH-supply = <&kx_pmic_vgp_ldo_reg>;\n"
                   "\t\t\tMAIN_CAMERA = \"VCAMAF\";\n\t\t\tTOUCH = \"VGP\";\n\t\t};\n\t};\n};\n")));
    // PM1234AB is shortened to `pm1234` above; an id this short has to come out whole.
    run.board.m_pmic_id = "P1";
    EXPECT_THAT(run.generate(older::GenPMIC_DTSIFile_Vexa), Prints("\tp1_vgp_reg: "));
}

}  // namespace
}  // namespace vorpin::test
