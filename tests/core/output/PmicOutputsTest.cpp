/*
 * Checks the PMIC headers, sources and device tree for three styles of part. The older style
 * builds its text from the regulators' names and voltages, the newer one copies numbered sections
 * from the part's own .cmp file, and the feature phone style writes settings and DCL calls. The
 * helpers addOlderPart and addNewerPart set up a board for the first two; a regulator's position
 * in the list matters, since it picks the section. Tests that run several generators on one run
 * also check that header and source agree.
 */
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// VCAM is used by one application and VFREE by none, as N/A stands for no application. VRF is an
// internal regulator that is switched on and follows the clock signal.
void addOlderPart(TestRun& run) {
    run.board.m_pmic_id = "PM1";
    // The voltage is in tenths of a volt here, so 28 selects CAM_2_8.
    addRegulator(run, "VCAM", kNoStatus, {"N/A", "CAM"}).m_ldo_vol = 28;
    addRegulator(run, "VFREE", kNoStatus, {"N/A"});
    run.board.m_pmic_ldo_interData = {{"VRF", 12, {12}, {{"RF", 0}}, true, kBySrcLken}};
}

// In each section the external regulators come before the internal ones. VFREE has no application
// and so appears nowhere, not even among the common functions.
TEST(PmicOutputs, OlderHeaderHasExternalAndInternalRegulators) {
    TestRun run;
    addOlderPart(run);
    EXPECT_EQ(
        run.generate(&DrvData::GenPMICHFile_Vexa),
        "#include <mach/upmu_sw.h>\n\n\n//****for customer use*******// \n\n"
        "//[CAM]\ntypedef enum\n{\n"
        "    CAM_1_8 = UPMU_VOLT_1_8_0_0_V,\n    CAM_2_8 = UPMU_VOLT_2_8_0_0_V\n}CAM_sel_enum;\n"
        "extern void CAM_Enable(kal_bool enable);\nextern void CAM_Set_Volt(CAM_sel_enum volt);\n\n"
        "//[RF]\ntypedef enum\n{\n    RF_1_2 = UPMU_VOLT_1_2_0_0_V\n}RF_sel_enum;\n"
        "extern void RF_Enable(kal_bool enable);\nextern void RF_Set_Volt(RF_sel_enum volt);\n\n"
        "\n//PMIC default enable/disable result\n"
        "#define SELECT_CAM_EN  KAL_FALSE\n#define SELECT_CAM_VOLTAGE  CAM_2_8\n"
        "#define SELECT_RF_EN  KAL_TRUE\n#define SELECT_RF_VOLTAGE  RF_1_2\n\n"
        "//PMIC mode select \n"
        "typedef enum\n{\n   BY_ENABLE = 0,\n   BY_SRCLKEN = 1\n}MODE_sel_enum;\n"
        "#define CAM_SELECT_PMIC_MODE  BY_ENABLE\n#define RF_SELECT_PMIC_MODE  BY_SRCLKEN\n\n"
        "////For Common use \n"
        "extern void bsk_pmic_VCAM_enable(kal_bool enable);\n"
        "extern void bsk_pmic_VCAM_sel(kal_uint32 volt);\n"
        "extern void bsk_pmic_VRF_enable(kal_bool enable);\n"
        "extern void bsk_pmic_VRF_sel(kal_uint32 volt);\n"
        "\n//For PMIC driver use\nvoid pmic_init(void);\n\n\n");
    // In this format the default settings and the mode choices disappear, and the common functions
    // follow the mode type directly.
    run.fig.m_pmic_volt_format = kMicrovolts;
    EXPECT_THAT(run.generate(&DrvData::GenPMICHFile_Vexa),
                AllOf(PrintsNo("SELECT"), Prints("MODE_sel_enum;\n////For")));
}

// The face changes just the number of blank lines after the include. Part NC on KX5H26 has no
// include at all, but its regulators still get their functions.
TEST(PmicOutputs, OlderSourceBeginsByFaceAndPart) {
    const struct {
        Face face;
        const char* chip;
        const char* part;
        std::string include;
    } cases[] = {
        {Face::CommandLine, "KX0000", "PM1", "#include \"pmic_drv.h\"\n\n\n"},
        {Face::Editor, "KX0000", "PM1", "#include \"pmic_drv.h\"\n\n"},
        {Face::CommandLine, "KX5H26", "NC", ""},
    };
    for (const auto& c : cases) {
        TestRun run(c.chip, c.face);
        addOlderPart(run);
        run.board.m_pmic_id = c.part;
        EXPECT_THAT(run.generate(&DrvData::GenPMICCFile_Vexa).value(),
                    AllOf(testing::StartsWith(c.include + "//[CAM]\n"),
                          HasSubstr("bsk_pmic_VCAM_sel((kal_uint32)volt);\n}\n\n\n//[RF]\n"),
                          HasSubstr("\n      bsk_pmic_VRF_enable(SELECT_RF_EN);\n")));
    }
}

// Sections are numbered by the regulator's place, starting at 1: VCAM takes 1, VGP 2 and VIB 3.
// The status then chooses between the ON and OFF section, so on1() and off2() are copied.
void addNewerPart(TestRun& run) {
    run.board.m_pmic_id = "PM2";
    addRegulator(run, "VCAM", kStatusOn, {"CAM", "N/A"});
    addRegulator(run, "VGP", kStatusOff, {});
    addRegulator(run, "VIB", kStatusSkip, {});
    run.fig.m_app_var = {"N/A", "CAM", "TOUCH"};
    // ON2 and OFF3 are here so that a wrong choice would show in the output: VGP is off, and VIB
    // with its skip status must copy neither.
    run.write("PMIC_PM2.cmp",
              "[pmic_drv.h_HEADER]\nh1\n[pmic_drv.h_TAILER]\nh2\n"
              "[pmic_drv.c_HEADER]\nc1\n[pmic_drv.c_TAILER]\nc2\n"
              "[LDO_APPNAME1]\nLDO_A\n[LDO_APPNAME2]\nLDO_B\n[LDO_APPNAME3]\nLDO_C\n"
              "[LDO_ENABLE_ON1]\non1();\n[LDO_ENABLE_ON2]\non2();\n[LDO_ENABLE_OFF2]\noff2();\n"
              "[LDO_ENABLE_OFF3]\noff3();\n[LDO_APPNAME_DEFAULT]\nLDO_NONE\n");
}

// Both files put the part's header section first and its tailer last. CAM has a regulator and gets
// LDO_A, TOUCH has none and gets LDO_NONE, and N/A is passed over. The editor's form has fewer
// blank lines around the copied text.
TEST(PmicOutputs, NewerFormsCopyThePartsSections) {
    const struct {
        Face face;
        const char* header;
        const char* source;
    } cases[] = {
        {Face::CommandLine,
         "h1\n\n\n#define PMIC_APP_CAM         LDO_A\n\n"
         "\n\n\n/**********Output default name********************/\n\n"
         "#define PMIC_APP_TOUCH         LDO_NONE\n\nh2\n\n\n",
         "c1\n\n\nvoid pmu_drv_tool_customization_init(void)\n{\n"
         "    on1();\n\n\n    off2();\n\n\n}\nc2\n\n\n"},
        {Face::Editor,
         "h1\n#define PMIC_APP_CAM         LDO_A\n"
         "\n\n\n/**********Output default name********************/\n\n"
         "#define PMIC_APP_TOUCH         LDO_NONE\nh2\n",
         "c1\nvoid pmu_drv_tool_customization_init(void)\n{\n    on1();\n    off2();\n}\nc2\n"},
    };
    for (const auto& c : cases) {
        TestRun run("KX5H26M", c.face);
        addNewerPart(run);
        EXPECT_EQ(run.generate(&DrvData::GenPMICHFile_Vexa), c.header);
        EXPECT_EQ(run.generate(&DrvData::GenPMICCFile_Vexa), c.source);
    }
}

TEST(PmicOutputs, NewerHeaderFailsWithoutARegulatorsName) {
    TestRun run("KX5H26");
    addNewerPart(run);
    // Being the fourth regulator, VNEW needs [LDO_APPNAME4], which the part's file lacks. The name
    // is required although no application uses the regulator.
    addRegulator(run, "VNEW", kNoStatus, {});
    EXPECT_FALSE(run.generate(&DrvData::GenPMICHFile_Vexa));
    EXPECT_THAT(run.messages.cause(), HasSubstr("PMIC_PM2.cmp: [LDO_APPNAME4]"));
}

// The node label keeps the underscore of VCAM_AF on both chips, but KX5H26 drops it from the
// regulator's name. Status on, off and skip become 2, 1 and 0. A SUB_CAMERA name supplies both
// main2 and sub, so one application gives two lines, while plain CAMERA says no supply and gives
// none.
TEST(PmicOutputs, DeviceTreeBindsCamerasAndTouchPanel) {
    for (const auto& [chip, name] : {std::pair{"KX5H26", "vcamaf"}, {"KX5G71", "vcam_af"}}) {
        TestRun run(chip);
        addRegulator(run, "VCAM_AF", kStatusOn, {"MAIN_CAMERA_AVDD", "SUB_CAMERA_IO"});
        addRegulator(run, "VGP", kStatusOff, {"CAP_TOUCH_VDD"});
        addRegulator(run, "VIB", kStatusSkip, {"CAMERA"});
        EXPECT_THAT(
            run.generate(&DrvData::GenPMIC_DTSIFile_Vexa),
            AllOf(Prints(formatText("&kx_pmic_vcam_af_ldo_reg {\n\tregulator-name = \"%s\";\n"
                                    "\tregulator-default-on = <2>;",
                                    name)),
                  Prints("\"vgp\";\n\tregulator-default-on = <1>;"),
                  Prints("\"vib\";\n\tregulator-default-on = <0>;"),
                  Prints("\n&kd_camera_hw1 {\n"
                         "\tvcamavdd-supply = <&kx_pmic_vcam_af_ldo_reg>;\n"
                         "\tvcamio_main2-supply = <&kx_pmic_vcam_af_ldo_reg>;\n"
                         "\tvcamio_sub-supply = <&kx_pmic_vcam_af_ldo_reg>;\n\n\n"
                         "\tstatus = \"okay\";\n};\n\n"
                         "&touch {\n\tvtouch-supply = <&kx_pmic_vgp_ldo_reg>;\n\tstatus")));
    }
}

// The header gives volts as two digits and the rest as six, so 12'050'000 microvolts becomes
// 12_050000 and 900'000 becomes 00_900000.
TEST(PmicOutputs, FeaturePhoneSetsWhatEachRegulatorLetsItSet) {
    TestRun run;
    run.board.m_pmic_id = "PM3";
    CLDO_save_data& core = addRegulator(run, "VCORE", kStatusOn, {"Cpu", "N/A"});
    core.m_ldo_vol = 12'050'000;
    core.m_sleep_volt = 900'000;
    addRegulator(run, "VFIX", kStatusOn, {}).m_ldo_vol = 2'800'000;
    // VCORE may set its enable state and sleep voltage; VFIX may set neither, so the header gives
    // it a voltage alone.
    run.fig.m_pmic_ldo_var[0].m_enable_config = run.fig.m_pmic_ldo_var[0].m_sleepVolt_config = true;
    // A single possible voltage leaves nothing to choose, so the source opens and closes VFIX
    // without setting it.
    run.fig.m_pmic_ldo_var[1].m_ldo_vol.resize(1);
    run.fig.m_pmic_ldo_num = 5;  // The internal regulators have no description.
    EXPECT_EQ(run.generate(&DrvData::GenPMICHFile),
              "//init setting\n//VCORE\n#define VCORE_EN            DCL_TRUE\n"
              "#define VCORE_VOLTAGE PMU_VOLT_12_050000_V\n"
              "#define VCORE_SLEEP_VOLTAGE PMU_VOLT_00_900000_V\n\n"
              "//VFIX\n#define VFIX_VOLTAGE PMU_VOLT_02_800000_V\n\n"
              "//Application name\n#define CpuPower VCORE\n\n\n");
    EXPECT_THAT(run.generate(&DrvData::GenPMICCFile),
                AllOf(Prints("SLEEP_VOLTAGE pmuCtrlSleepVoltage;\n"), Prints("=VCORE_VOLTAGE;"),
                      Prints("=VCORE_SLEEP_VOLTAGE;"), Prints("=VCORE_EN;"),
                      Prints("//[VFIX]\n  DclPMU_Close(handle);\n}\n")));
    // The board still holds a sleep voltage, but without this permission the source must not
    // mention it, not even as a declaration.
    run.fig.m_pmic_ldo_var[0].m_sleepVolt_config = false;
    EXPECT_THAT(run.generate(&DrvData::GenPMICCFile), PrintsNo("SLEEP"));

    // A board without a PMIC still needs the function to exist, so an empty body is written for
    // either spelling of "no part".
    for (const char* part : {"NC", ""}) {
        run.board.m_pmic_id = part;
        EXPECT_EQ(run.generate(&DrvData::GenPMICCFile),
                  "void pmu_drv_tool_customization_init(void)  \n {}  \n ");
    }
    // The part is still empty from the loop's last turn, and the header shrinks to its first line.
    EXPECT_EQ(run.generate(&DrvData::GenPMICHFile), "//init setting\n");
}

}  // namespace
}  // namespace vorpin::test
