/*
 * Checks the C tables of named nets that DrvData::GenUEMCFile writes for GPIO/GPO, EINT and ADC,
 * and the messages when it fails. Each test lets addNets fill the board and the chip's
 * description, takes something out in the failing cases, and compares the output or the recorded
 * messages. A change to addNets therefore reaches every test here.
 */
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

// A name and its number share an index: Jack, at 1, goes with EINT12, and Heat, at 1, with ADC5.
// Blank names stay out of the tables, so four pins give one GPIO row.
void addNets(TestRun& run) {
    run.board.m_gpio_vec.resize(4);
    run.board.m_gpio_vec[3].uem = "Lcd";
    run.board.m_gpo_vec.resize(2);
    run.board.m_gpo_vec[1].uem = "Amp";
    run.board.m_eintuem_vec = {"", "Jack"};
    run.board.m_adcuem_vec = {"", "Heat"};
    run.fig.m_eint_pin_str = {"EINT0", "EINT12"};
    run.fig.m_eint_inter_pin_str = {"20"};
    run.fig.m_eint_inter_var = {"CHARGER"};
    run.fig.m_adc_ch_str = {"ADC4", "ADC5"};
    run.fig.m_adc_var_inter = {"VBAT"};
    run.fig.m_adc_ch_str_inter = {"1"};
}

TEST(UemOutput, TablesListTheBoardsNetsAndThenTheChips) {
    TestRun run("KX4J16");
    addNets(run);
    // The MAX constants count named nets, not pins. Jack sits on EINT12 but is expected as 27,
    // while the chip's own CHARGER keeps its 20.
    EXPECT_EQ(run.generate(&DrvData::GenUEMCFile), R"(const kal_uint8 GPIO_LABELID_MAX = 2;
kal_uint8 EmGpioIdxMenu2Tbl[2];
const unsigned char netname[][MAX_NETNAME_TEXT] = {
"Lcd",
"Amp",
};
GPIO_MAP_ENTRY gpio_map_tbl[] = {
{GPIO_VALID, GPIO_PORT_3, netname[0], NULL},
{GPO_VALID, GPO_PORT_1, netname[1], NULL},
};


const kal_uint8 EINT_LABELID_MAX = 2;
const unsigned char eintname[][MAX_NETNAME_TEXT] = {
"Jack",
"CHARGER",
};
GPIO_MAP_ENTRY eint_map_tbl[] = {
{GPIO_VALID, 27, eintname[0], NULL},
{GPIO_VALID, 20, eintname[1], NULL},
};


const kal_uint8 ADC_LABELID_MAX = 2;
const unsigned char adcname[][MAX_NETNAME_TEXT] = {
"Heat",
"VBAT",
};
GPIO_MAP_ENTRY adc_map_tbl[] = {
{GPIO_VALID, 5, adcname[0], NULL},
{GPIO_VALID, 1, adcname[1], NULL},
};


)");
}

TEST(UemOutput, AnEmptyTableFails) {
    const auto noPins = [](TestRun& run) { run.board.m_gpio_vec = run.board.m_gpo_vec = {}; };
    const auto noEints = [](TestRun& run) { run.board.m_eintuem_vec = {""}; };
    const auto noInputs = [](TestRun& run) { run.board.m_adcuem_vec = {""}; };
    const auto noInputsAtAll = [](TestRun& run) {
        run.board.m_adcuem_vec = run.fig.m_adc_var_inter = {};
    };
    // The command line wants a name from the board itself, so the chip's CHARGER or VBAT does not
    // help it. The editor accepts those and fails for ADC when both sources are empty. Empty
    // reports mark a case that must succeed.
    const struct {
        Face face;
        void (*change)(TestRun&);
        Strings reports;
    } cases[] = {
        {Face::CommandLine,
         noPins,
         {"GPIO/GPO: UEM Name is empty!\nPlease fill at least one UEM name in GPIO/GPO page"}},
        {Face::CommandLine,
         noEints,
         {"EINT: UEM Name is empty!\nPlease fill at least one UEM name in EINT page"}},
        {Face::CommandLine,
         noInputs,
         {"ADC: UEM Name is empty!\nPlease fill at least one UEM name in ADC page!\n"}},
        {Face::Editor, noEints, {}},
        {Face::Editor, noInputs, {}},
        {Face::Editor,
         noInputsAtAll,
         {"ADC: UEM Name is empty!\r\nPlease fill at least one UEM name in ADC page"}},
    };
    for (const auto& c : cases) {
        TestRun run("KX0000", c.face);
        addNets(run);
        c.change(run);
        EXPECT_EQ(run.generate(&DrvData::GenUEMCFile).has_value(), c.reports.empty());
        EXPECT_EQ(run.messages.of(Messages::Kind::Report), c.reports);
        EXPECT_EQ(run.messages.cause().empty(), c.reports.empty());
    }
}

TEST(UemOutput, ANetWithoutANumberOrANameFails) {
    for (const auto list : {&FigData::m_eint_pin_str, &FigData::m_eint_inter_var,
                            &FigData::m_adc_ch_str, &FigData::m_adc_ch_str_inter}) {
        TestRun run;
        addNets(run);
        (run.fig.*list).pop_back();
        EXPECT_FALSE(run.generate(&DrvData::GenUEMCFile));
        EXPECT_THAT(run.messages.cause(), testing::HasSubstr(".fig: no "));
    }
}

}  // namespace
}  // namespace vorpin::test
