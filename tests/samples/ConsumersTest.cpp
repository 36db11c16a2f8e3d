// Gives the sample boards' outputs to the tools that a board's build gives them to.

#include <sstream>

#include <gmock/gmock.h>

#include "tests/samples/Consumers.h"
#include "tests/samples/SampleRun.h"

namespace vorpin::test {
namespace {

using testing::IsEmpty;
using testing::Not;

// C -----------------------------------------------------------------------------------------------

void compile(const SampleRun& run, const std::string& source) {
    runTool({"gcc", "-fsyntax-only", "-Wall", "-Wextra", "-Werror", "-I", run.out(), "-I", stubs(),
             "-x", "c", "-"},
            source);
}

// A statement for each of the header's macros that stands for an expression. A compiler does not
// look at a macro that nothing uses.
std::string usingMacros(const std::string& header) {
    std::string statements;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        std::string directive;
        std::string name;
        std::string value;
        std::istringstream(line) >> directive >> name >> value;
        if (directive == "#define" && !name.ends_with(')') && !value.empty() && value[0] != '{')
            statements += "(void)sizeof((long[]){(long)" + name + "});\n";
    }
    return statements;
}

TEST(Gcc, TakesEachHeaderAndSourceAlone) {
    for (const Sample& sample : fullRuns()) {
        const SampleRun run(sample);
        EXPECT_THAT(run.outputs(".h"), Not(IsEmpty()));
        for (const char* ending : {".h", ".c"}) {
            for (const std::string& name : run.outputs(ending)) {
                SCOPED_TRACE(sample.folder() + '/' + name);
                compile(run, including({name}));
            }
        }
    }
}

TEST(Gcc, TakesAllHeadersTogetherWithEachMacroInUse) {
    for (const Sample& sample : fullRuns()) {
        SCOPED_TRACE(sample.folder());
        const SampleRun run(sample);
        std::string statements;
        for (const std::string& name : run.outputs(".h"))
            statements += usingMacros(readFile(run.out() + '/' + name));
        EXPECT_NE(statements, "");
        if (sample.board == "android")
            statements +=
                "DEFINE_KEYS_KEYMAP(keys); int map[] = KPD_INIT_KEYMAP(); (void)keys, (void)map;";
        compile(run, including({sample.board + ".h"}) + including(run.outputs(".h")) +
                         "void use(void) {\n" + statements + "}\n");
    }
}

// Device tree -------------------------------------------------------------------------------------

// The number by which other nodes refer to this one.
std::string handleOf(const std::string& tree, const char* node) {
    return std::to_string(std::stoi(runTool({"fdtget", tree, node, "phandle"})));
}

// Volume down and the camera key, then 70 empty places.
std::string keyMap() {
    std::string codes = "114 212";
    for (int place = 2; place < 72; ++place)
        codes += " 0";
    return codes;
}

// Both programs write the pins alike.
void expectPins(const std::string& tree) {
    expectProperties(tree, {{"/pio/gpio@1/pins_cmd_dat", "pins", std::to_string(1 << 8 | 1)},
                            {"/pio/gpio@1/pins_cmd_dat", "slew-rate", "1"},
                            {"/pio/gpio@1/pins_cmd_dat", "bias-disable", ""},
                            {"/pio/gpio@0/pins_cmd_dat", "bias-pull-down", "11"},
                            {"/pio/gpio@49/pins_cmd_dat", "input-schmitt-enable", "1"},
                            {"/gpio", "pinctrl-200", handleOf(tree, "/pio/gpio@199")}});
}

void expectCommandLinePeripherals(const std::string& tree) {
    expectProperties(tree, {{"/headset", "debounce", "3 256000"},
                            {"/nfc", "interrupts", "95 4"},  // Line 90 is on pin 95.
                            {"/nfc", "interrupt-parent", handleOf(tree, "/eintc")},
                            {"/gpio_usage_mapping", "GPIO_GPS_LNA_PIN", "197"},
                            {"/eintc/MD1_SIM2_HOT_PLUG_EINT@1", "src_pin", "1 1"},
                            {"/pmic/vcam_af", "regulator-name", "vcamaf"},
                            {"/pmic/vgp1", "regulator-default-on", "2"},
                            {"/camera", "vcamio_sub-supply", handleOf(tree, "/pmic/vcam_io")},
                            {"/touch", "vtouch-supply", handleOf(tree, "/pmic/vgp1")},
                            {"/auxadc/adc_channel", "corvane,board_revision", "4"},
                            {"/rf_clock_buffers", "corvane,clkbuf-config", "2 1 1 0"},
                            {"/pmic_clock_buffers", "corvane,clkbuf-driving-current", "3 2 0 1"},
                            {"/keypad", "corvane,kpd-sw-rstkey", "115"},
                            {"/keypad", "corvane,kpd-hw-init-map", keyMap()},
                            {"/i2c0/touch_panel@5d", "reg", std::to_string(0x5d)}});
}

TEST(Dtc, TakesEachFragmentAlone) {
    for (const char* program : {"Vorpin", "Vorpin.exe"}) {
        const SampleRun run({"android", program});
        EXPECT_THAT(run.outputs(".dtsi"), Not(IsEmpty()));
        for (const std::string& name : run.outputs(".dtsi")) {
            SCOPED_TRACE(program + ('/' + name));
            compileTree(run, {"kx5H46-pinfunc.h", name});
        }
    }
}

TEST(Dtc, TheCommandLinesFragmentsHoldTheBoard) {
    const SampleRun run({"android", "Vorpin"});
    const std::string tree = compileAllFragments(run);
    expectPins(tree);
    expectCommandLinePeripherals(tree);
}

TEST(Dtc, TheContainerHoldsTheSamePeripherals) {
    const SampleRun run(kContainerRun);
    expectCommandLinePeripherals(compileTree(run, {"cust.dtsi"}));
}

TEST(Dtc, TheEditorsFragmentsHoldTheBoardInTheOlderLayouts) {
    const SampleRun run({"android", "Vorpin.exe"});
    const std::string tree = compileAllFragments(run);
    expectPins(tree);
    expectProperties(tree, {{"/eintc/HEADSET@3", "debounce", "3 256000"},
                            {"/eintc/NFC@90", "interrupts", "95 4"},
                            {"/eintc/MD1_SIM2_HOT_PLUG_EINT@1", "src_pin", "1 1"},
                            {"/pmic_regulator/regulators/ldo_vgp1", "regulator-default-on", "2"},
                            {"/pmic_regulator/regulators_supply", "MAIN_CAMERA_AF", "VCAMAF"},
                            {"/pmic_regulator/regulators_supply", "TOUCH_PANEL-supply",
                             handleOf(tree, "/pmic/vgp1")},
                            {"/auxadc/AUXADC", "BOARD_REVISION", "4"},
                            {"/rf_clock_buffers", "buffer1", "2"},
                            {"/pmic_clock_buffers", "corvane,clkbuf-driving-current", "3 2 0 1"},
                            {"/keypad/KPD", "kpd-sw-rstkey", "115"},
                            {"/keypad/KPD", "kpd-hw-init-map", keyMap()},
                            {"/i2c0/TOUCH_PANEL@5D", "reg", std::to_string(0x5d)}});
}

}  // namespace
}  // namespace vorpin::test
