/*
 * Checks the header and the device tree made from a board's clock buffer lists. Both generators
 * read the same status list, and on KX5H46 also a list of driving currents. Entry 0 describes
 * buffer 1, and on that chip the first four entries are RF buffers and the next four PMIC buffers.
 * The last test shortens the lists to find out which output notices.
 */
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

TEST(ClockBufferOutputs, MostChipsHaveOnlyStatuses) {
    TestRun run("KX5H26");
    // A board without buffers is no failure: both generators succeed with empty text.
    EXPECT_EQ(run.generate(&DrvData::GenClkBufHFile), "");
    EXPECT_EQ(run.generate(&DrvData::GenClkBufDtsiFile), "");
    // The blank second entry drops CLK_BUF2 from the header without renumbering the later buffers.
    // In the device tree the quantity still counts five entries, although the config list has four
    // values.
    run.board.m_clk_buf_status_vec = {"SW_CONTROL", " ", "HW_CONTROL", "OTHER", "DISABLE"};
    EXPECT_THAT(run.generate(&DrvData::GenClkBufHFile),
                Prints("CURR;\n\n#define CLK_BUF1_STATUS\tCLOCK_BUFFER_SW_CONTROL\n"
                       "#define CLK_BUF3_STATUS\tCLOCK_BUFFER_HW_CONTROL\n"
                       "#define CLK_BUF4_STATUS\tCLOCK_BUFFER_OTHER\n"
                       "#define CLK_BUF5_STATUS\tCLOCK_BUFFER_DISABLE\n\n\n"));
    EXPECT_THAT(run.generate(&DrvData::GenClkBufDtsiFile),
                Prints("quantity = <5>;\n\tcorvane,clkbuf-config = <1 2 2 0>;\n\tstatus"));
}

TEST(ClockBufferOutputs, OneChipHasRfAndPmicBuffersWithDrivingCurrents) {
    TestRun run("KX5H46");
    addEightClockBuffers(run);
    // Buffer 3 has a status but no driving current line, so the two lists are printed
    // independently. The status of buffer 5 carries the suffix _PMIC, while its number runs on
    // from the RF buffers.
    EXPECT_THAT(run.generate(&DrvData::GenClkBufHFile),
                Prints("#define RF_CLK_BUF2_DRIVING_CURR    CLK_BUF_DRIVING_CURR_1_4MA\n"
                       "#define CLK_BUF3_STATUS\tCLOCK_BUFFER_HW_CONTROL\n"
                       "#define CLK_BUF4_STATUS\tCLOCK_BUFFER_DISABLE\n"
                       "#define RF_CLK_BUF4_DRIVING_CURR    CLK_BUF_DRIVING_CURR_1_9MA\n"
                       "#define CLK_BUF5_STATUS_PMIC\tCLOCK_BUFFER_HW_CONTROL\n"
                       "#define PMIC_CLK_BUF5_DRIVING_CURR    CLK_BUF_DRIVING_CURR_1_9MA\n"));
    EXPECT_THAT(
        run.generate(&DrvData::GenClkBufDtsiFile),
        Prints("&rf_clock_buffer_ctrl {\n\tcorvane,clkbuf-quantity = <4>;\n"
               "\tcorvane,clkbuf-config = <1 2 0>;\n"
               "\tcorvane,clkbuf-driving-current = <1 2 3>;\n\tstatus = \"okay\";\n};\n\n"
               "&pmic_clock_buffer_ctrl {\n\tcorvane,clkbuf-quantity = <4>;\n"
               "\tcorvane,clkbuf-config = <2 0 1 >;\n"
               "\tcorvane,clkbuf-driving-current = <3 0 2 1>;\n\tstatus = \"okay\";\n};\n"));
}

TEST(ClockBufferOutputs, ABufferThatAListLacksFails) {
    // Eight entries in both lists are complete. With six of each, the command line still writes
    // the header but not the device tree.
    const struct {
        Face face;
        size_t statuses, currents;
        bool header, deviceTree;
    } cases[] = {
        {Face::CommandLine, 8, 0, true, true},  // A workspace from before the driving currents.
        {Face::CommandLine, 8, 7, false, false}, {Face::CommandLine, 6, 6, true, false},
        {Face::Editor, 8, 0, false, true},       {Face::Editor, 6, 8, false, false},
    };
    for (const auto& c : cases) {
        TestRun run("KX5H46", c.face);
        addEightClockBuffers(run);
        run.board.m_clk_buf_status_vec.resize(c.statuses);
        run.board.m_clk_buf_value_vec.resize(c.currents);
        EXPECT_EQ(run.generate(&DrvData::GenClkBufHFile).has_value(), c.header);
        EXPECT_EQ(run.generate(&DrvData::GenClkBufDtsiFile).has_value(), c.deviceTree);
        // The messages gather over both calls, so a cause must be there as soon as one of them has
        // failed.
        EXPECT_EQ(run.messages.cause().empty(), c.header && c.deviceTree);
    }
}

}  // namespace
}  // namespace vorpin::test
