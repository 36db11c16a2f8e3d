/*
 * Checks how the inputs of a board are joined with their channels and printed as headers, C
 * constants or device tree properties. Board names and channel texts are parallel lists, so a name
 * finds its channel by index. The tests then damage one of the lists to show which generators
 * tolerate it.
 */
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

void addInputs(TestRun& run) {
    run.board.m_adc_vec = {"TEMPERATURE", "NC", "ID"};
    run.fig.m_adc_ch_str = {"ADC3", "ADC4", "ADC12"};
    // LIGHT is known here but is on no board input, so the generators that list such names give it
    // the error channel.
    run.fig.m_adc_var = {"ID", "LIGHT", "TEMPERATURE", "NC"};
    run.fig.m_adc_var_inter = {"VBAT"};
    run.fig.m_adc_ch_str_inter = {"0x1"};
}

TEST(AdcOutputs, EachPlatformNamesTheChannels) {
    TestRun run;
    addInputs(run);
    EXPECT_EQ(run.generate(&DrvData::GenADCHFile_Vexa),
              "#define AUXADC_TEMPERATURE_CHANNEL     3\n#define AUXADC_ID_CHANNEL     12\n\n\n");
    EXPECT_EQ(
        run.generate(&DrvData::GenADCHFile_SP),
        "#define TEMPERATURE     3\n#define ID     12\n#define LIGHT     ADC_ERR_CHANNEL_NO\n\n\n");
    EXPECT_EQ(run.generate(&DrvData::GenADCCFile),
              "const unsigned char TEMPERATURE = 3;\nconst unsigned char ID = 12;\n"
              "const unsigned char LIGHT = DCL_ADC_ERR_CHANNEL_NO;\n"
              "const unsigned char VBAT = 0x1;\n\n\n");
    EXPECT_THAT(run.generate(&DrvData::GenAdcDtsiFile),
                Prints("\";\n\t\tcorvane,temperature0 = <3>;\n\t\tcorvane,id = <12>;\n\t\tstatus"));
}

TEST(AdcOutputs, AnInputWithoutAChannelIsPassedOverInCButFailsTheDeviceTree) {
    TestRun run;
    addInputs(run);
    run.fig.m_adc_ch_str.pop_back();
    EXPECT_THAT(run.generate(&DrvData::GenADCHFile_SP), PrintsNo("ID"));
    EXPECT_FALSE(run.generate(&DrvData::GenAdcDtsiFile));
    EXPECT_THAT(run.messages.cause(), testing::HasSubstr("ADC input 2"));
    // VBAT is still named as an internal input, and the C file may not leave it without a channel.
    run.fig.m_adc_ch_str_inter.clear();
    EXPECT_FALSE(run.generate(&DrvData::GenADCCFile));
}

TEST(AdcOutputs, AChannelWithoutANumberRepeatsTheLastOneOnTheCommandLineOnly) {
    for (const auto& [face, line] : {std::pair{Face::CommandLine, "ID_CHANNEL     3\n"},
                                     {Face::Editor, "ID_CHANNEL     0\n"}}) {
        TestRun run("KX0000", face);
        addInputs(run);
        // ADCX has no digits. The repeated number is 3 and not the 4 of ADC4, because that input
        // is NC and is skipped before its channel is read.
        run.fig.m_adc_ch_str[2] = "ADCX";
        EXPECT_THAT(run.generate(&DrvData::GenADCHFile_Vexa), Prints(line));
    }
}

}  // namespace
}  // namespace vorpin::test
