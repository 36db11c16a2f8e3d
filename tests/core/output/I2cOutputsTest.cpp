/*
 * Checks the I2C header and device tree written from one shared set of devices, with channel
 * counts that differ between board and chip.
 */
#include "core/output/I2cOutputs.h"
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

// The three devices share a channel but differ in one point each: an address without digits, a
// blank name, and a complete entry.
void addDevices(TestRun& run) {
    run.board.m_i2c_channel_count = 2;
    run.fig.m_i2c_channel_num = 3;
    run.board.m_i2c_vec = {{"CAM", "I2C_CHANNEL_1", "0x"},
                           {" ", "I2C_CHANNEL_1", "0x10"},
                           {"GYRO", "I2C_CHANNEL_1", "0x4A"}};
}

// The bare 0x turns auto detection on and leaves the address empty; the blank name is skipped.
// Without devices even the channel lines go.
TEST(I2cOutputs, HeaderNamesChannelsAndDevices) {
    TestRun run;
    addDevices(run);
    EXPECT_EQ(
        run.generate(&DrvData::GenI2CHFile),
        "#define I2C_CHANNEL_0\t\t\t\t\t0\n#define I2C_CHANNEL_1\t\t\t\t\t1\n\n\n"
        "#define I2C_CAM_AUTO_DETECT\t\t\tTRUE\n#define I2C_CAM_CHANNEL\t\t\t\tI2C_CHANNEL_1\n"
        "#define I2C_CAM_SLAVE_7_BIT_ADDR\t\t\n\n\n"
        "#define I2C_GYRO_AUTO_DETECT\t\t\tFALSE\n#define I2C_GYRO_CHANNEL\t\t\t\tI2C_CHANNEL_1\n"
        "#define I2C_GYRO_SLAVE_7_BIT_ADDR\t\t0x4A\n\n\n");
    run.board.m_i2c_vec.clear();
    EXPECT_EQ(run.generate(&DrvData::GenI2CHFile), "");
}

TEST(I2cOutputs, TheEditorCountsTheChannelsOfTheChipDescription) {
    TestRun run("KX0000", Face::Editor);
    addDevices(run);
    EXPECT_THAT(run.generate(&DrvData::GenI2CHFile), Prints("I2C_CHANNEL_2\t\t\t\t\t2\n\n\n"));
}

// CAM has no address to give a node, so it is left out, and 0x4A is written in lower case.
TEST(I2cOutputs, DeviceTreeHasTheDevicesWithAnAddress) {
    TestRun run;
    addDevices(run);
    EXPECT_EQ(run.generate(&DrvData::GenI2cDtsiFile),
              std::string(kI2cDtsiHeading) +
                  "&i2c0 {\n\t#address-cells = <1>;\n\t#size-cells = <0>;\n};\n\n"
                  "&i2c1 {\n\t#address-cells = <1>;\n\t#size-cells = <0>;\n"
                  "\tgyro@4a {\n\t\tcompatible = \"corvane,gyro\";\n\t\treg = <0x4a>;\n"
                  "\t\tstatus = \"okay\";\n\t};\n};\n\n");
}

}  // namespace
}  // namespace vorpin::test
