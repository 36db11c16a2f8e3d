// A value that is changed on its page and saved shows up in what Vorpin generates.

#include "tests/editor/app/EditorFixture.h"

namespace vorpin::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// One case of the test below: on a board of `platform`, `make` edits the page `tab`, after which
// the file `output` must contain `line`. `make` is a plain function pointer, so its lambdas cannot
// capture anything and have to reach the page through `ui`.
struct Change {
    const char* name;
    Platform platform;
    const char* tab;
    void (*make)(Driver& ui);
    const char* output;
    const char* line;
};

// GoogleTest finds this by its name and argument type, and PrintToStringParamName turns the result
// into the test's name. Names in the table must therefore be unique and consist of letters, digits
// and underscores.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

constexpr Platform kFeature = Platform::FeaturePhone;
constexpr Platform kAndroid = Platform::AndroidPhone;

// Gives line 1 of the interrupt page on display a name and a debounce time.
void connectEint(Driver& ui, const char* name, const char* time) {
    ui.pick({1, "EINT Var"}, name);
    const At cell{1, "Debounce Time (ms)"};
    // The cell offers a list on some interrupt pages and takes free text on others. Where there is
    // a list, `time` must be one of its entries.
    ui.cell(cell).choices.empty() ? ui.type(cell, time) : ui.pick(cell, time);
    ui.pick({1, "Polarity"}, "Low");
    ui.pick({1, "Sensitive_Level"}, "Level");
    ui.pick({1, "Debounce En"}, "Enable");
}

// Each is made on a new board of a TestChip with every switch on.
const Change kChanges[] = {
    {"Interrupt", kAndroid, "EINT", [](Driver& ui) { connectEint(ui, "EINT_A", "128"); },
     "cust_eint.h", "EINT_A_DEBOUNCE_CN      128\n"},
    {"ExtendedInterrupt", kAndroid, "EINT_EXT", [](Driver& ui) { connectEint(ui, "EINT_B", "41"); },
     "cust_eint_ext.h", "EINT_B_DEBOUNCE_CN      41\n"},
    {"Modem1Interrupt", kAndroid, "MD1_EINT",
     [](Driver& ui) {
         // The modem headers name a line by its number, so row 1 is expected as `MD1_1` and not
         // under the name picked here.
         connectEint(ui, "MD1_B", "42");
         ui.pick({1, "Dedicated En"}, "Disable");
         ui.pick({1, "Socket Type"}, "0");
     },
     "cust_eint_md1.h", "MD1_1_DEBOUNCE_CN      42\n"},
    {"Modem2Interrupt", kAndroid, "MD2_EINT", [](Driver& ui) { connectEint(ui, "MD2_B", "43"); },
     "cust_eint_md2.h", "MD2_1_DEBOUNCE_CN      43\n"},
    {"AdcName", kAndroid, "ADC",
     [](Driver& ui) {
         ui.pick({1, "ADC Var"}, "ADC_B");
     },
     "cust_adc.h", "#define AUXADC_ADC_B_CHANNEL     1\n"},
    {"AdcUemString", kFeature, "ADC",
     [](Driver& ui) {
         ui.pick({0, "ADC Var"}, "ADC_A");
         ui.type({0, "UEM ADC String"}, "Battery");
     },
     "uem_drv.c", "\"Battery\""},
    {"MatrixKey", kAndroid, "KEYPAD",
     [](Driver& ui) {
         ui.pick({1, "Column1", 1025}, "HOME");
     },
     "cust_kpd.h", "[4] = KEY_HOME,"},
    {"ExtendedMatrixAndSpecialKey", kAndroid, "KEYPAD",
     [](Driver& ui) {
         // The type comes before the key because it changes the key's position: this cell is 4 in
         // the case above and 7 here. The last number of a cell is the control id of its table,
         // needed as this page has more than one.
         ui.choose(1031, "EXTEND_TYPE");
         ui.pick({1, "Column1", 1025}, "VOLUMEUP");
         ui.pick({1, 1, 1027}, "VOLUMEUP");
     },
     "cust_kpd.h", "#define KX5GXX_RECOVERY_KEY  7    /* KEY_VOLUMEUP */\n"},
    {"TwoStepKey", kFeature, "KEYPAD",
     [](Driver& ui) {
         ui.pick({1, "Column2", 1025}, "UP");
         ui.press("2 Step key Enable");
         ui.choose(1023, "1");
         ui.choose(1024, "2");
     },
     "keypad_drv.h", "#define TWO_STEP_KEY DEVICE_KEY_UP"},
    {"I2cDevice", kAndroid, "I2C",
     [](Driver& ui) {
         // The expected text spans two lines, so it also checks that the channel and the address
         // belong to the same device.
         ui.pick({1, "Slave Device"}, "TOUCH");
         ui.pick({1, "Channel"}, "I2C_CHANNEL_1");
         ui.type({1, "Device Address"}, "0x5D");
     },
     "cust_i2c.h", "I2C_CHANNEL_1\n#define I2C_TOUCH_SLAVE_7_BIT_ADDR\t\t0x5D\n"},
    {"RegulatorApplication", kAndroid, "PMIC",
     [](Driver& ui) {
         ui.pick({1, "AppName2"}, "APP_SIM");
     },
     "pmic_drv.h", "APP_SIM"},
    {"RegulatorOfAnotherPart", kFeature, "PMIC",
     [](Driver& ui) {
         // The answer has to be waiting before the choice is made, since the question comes up
         // while `choose` runs.
         ui.answer(IDOK);
         ui.choose(1031, "PMU200");
         ui.pick({0, "Sleep Voltage Config"}, "2.8V");
     },
     "pmic_drv.h", "#define VUSB_SLEEP_VOLTAGE PMU_VOLT_02_800000_V"},
    {"ClockBuffer", kAndroid, "ClockBuffer",
     [](Driver& ui) {
         // Rows count from 0 and the generated buffers from 1, so row 1 is `CLK_BUF2`.
         ui.pick({1, "Status"}, "SW_CONTROL");
     },
     "cust_clk_buf.h", "#define CLK_BUF2_STATUS\tCLOCK_BUFFER_SW_CONTROL\n"},
    {"PinOfAnotherExtender", kAndroid, "GPIO Ext",
     [](Driver& ui) {
         ui.answer(IDOK);
         ui.choose(1038, "EXT200");
         ui.pick({2, "Value"}, "1");
         ui.pick({2, "VarName"}, "EXT_B");
     },
     "cust_gpio_boot.h", "#define EXT_B 1\n"},
    {"PowerDomain", kAndroid, "POWER",
     [](Driver& ui) {
         ui.pick({1, "POWER"}, "VIO28");
     },
     "cust_power.h", "#define GPIO_DOMAIN_B     GPIO_VIO28\n"},
};

class PageToOutput : public testing::TestWithParam<Change>, public EditorFixture {
protected:
    // A feature phone's board cannot be saved without a UEM name in each of these blocks.
    std::string generated(const char* output) {
        // The names go straight into the board, before each save, and into the last entry of each
        // list, because `AdcUemString` edits row 0. The lists must not be empty, or `back()` is
        // undefined.
        if (isFeaturePhone()) {
            g_DrvData.m_gpio_vec.back().uem = "Pin";
            g_DrvData.m_eintuem_vec.back() = "Line";
            g_DrvData.m_adcuem_vec.back() = "Channel";
        }
        return saveAndGenerate(output);
    }
};

TEST_P(PageToOutput, TheSavedChangeIsGenerated) {
    const Change& change = GetParam();
    TestChip chip(change.platform == kAndroid ? "KX5H46" : "KX0000", change.platform);
    chip.turnAllOn();
    // The parts that some cases switch to must be in the chip before the board is made from it.
    chip.addPmic("PMU200", {"VUSB"});
    chip.addExtender("EXT200", 3);
    newBoard(chip);
    // An edit without changes comes first, so that whatever the sheet itself does to a new board
    // is already in the first output.
    edit();
    // Without this check a case would also pass if its line were generated for any board, edited
    // or not.
    EXPECT_THAT(generated(change.output), Not(HasSubstr(change.line)));

    edit([&] {
        ui.openTab(change.tab);
        change.make(ui);
    });
    EXPECT_THAT(generated(change.output), HasSubstr(change.line));
}

INSTANTIATE_TEST_SUITE_P(Blocks, PageToOutput, testing::ValuesIn(kChanges),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace vorpin::test
