#include <gtest/gtest.h>

#include "core/model/Lists.h"
#include "editor/pages/CompactGpioPage.h"
#include "tests/editor/pages/PinBoard.h"

namespace vorpin::test {
namespace {

using Shown = ShownPage<CProPage_5G73_GPIO>;

constexpr char kOutput[] = "mode=0 use=100- pull=00 dir=1 io=01 inv=0 high=0";

void runCases(const std::vector<PinCase>& cases) {
    runPinCases<CProPage_5G73_GPIO>(&DrvData::m_gpio_vec, cases);
}

auto use(int pin) {
    return [pin](PinBoard& board) { board.gpio(pin); };
}

// clang-format off

TEST(CompactGpioPage, StoresEdits) {
    runCases({
        {"a new pin", "KX5G73", 5, {}, {}, {},
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-",
         "o [NC] - - - - - - - - - - - - - - - <>"},
        {"a GPIO", "KX5G73", 5, [](auto& b) { b.gpio(5).uem = "NET"; },
         {{"M1"}, {"OutHigh"}, {"VarName2", "ALPHA"}}, {},
         "mode=0 use=110- pull=00 dir=1 io=01 inv=0 high=1 ,ALPHA, uem=NET",
         "o [0:GPIO5] x x o - o o [OUT] o x x [] [ALPHA] [] - - <NET>"},
        {"an interrupt", "KX5G73", 5, {}, {{"EintMode"}, {"InPull En"}, {"VarName1", "BETA"}}, {},
         "mode=0 use=---- pull=10 dir=0 io=-- inv=- high=- BETA,,",
         "x 0:GPIO5 - - - - x o IN - - - [BETA] [] [] - - <>"},
        {"an interrupt line whose row has no GPIO mode", "KX5G73", 5,
         [](auto& b) { b.fig.m_gpio[5].str_arr[0] = "0:UART_RX"; b.gpio(5).eint_mode = 1; }, {}, {},
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=-",
         "x 0:UART_RX - - - - o o IN - - - - - - - - -"},
        {"an interrupt no longer", "KX5G73", 5, use(5), {{"EintMode"}, {"EintMode"}}, {},
         "mode=0 use=100- pull=00 dir=0 io=10 inv=0 high=0",
         "o [0:GPIO5] x o o - o o [IN] x o o [] [] [] - - <>"},
        {"a pin without an interrupt line", "KX5G73", 190, use(190), {}, {}, kOutput,
         "- [0:GPIO190] x o o - o o [OUT] o x o [] [] [] - - <>"},
        {"a signal's own name, by picking the same mode again", "KX5G73", 5,
         [](auto& b) { b.gpio(5).def_mode = 1; b.fig.m_signal_needtoset_map["A5"] = "OWNED"; },
         {{"Def.Mode", "1:A5"}}, {},
         "mode=1 use=110- pull=00 dir=1 io=01 inv=0 high=0 OWNED,,",
         "o [1:A5] x x o - o o [OUT] o x o OWNED [] [] - - <>"},
        {"a function in use", "KX5G73", 5, [](auto& b) { b.gpio(5); b.gpio(9); b.fig.m_gpio[5].str_arr[2] = "2:GPIO9"; },
         {{"Def.Mode", "2:GPIO9"}}, {kConflictQuestion}, kOutput,
         "o [0:GPIO5] x o o - o o [OUT] o x o [] [] [] - - <>"},
        {"only GPIO and GPO names count", "KX5G73", 5,
         [](auto& b) { b.gpio(5); b.drv.m_gpo_vec[0].name1 = "ALPHA"; b.drv.m_gpiopmic_vec[0].name1 = "BETA"; },
         {{"VarName1", "ALPHA"}, {"VarName1", "BETA"}, {"VarName1", "BETA"}},
         {{"The var name is used in some GPO!"}, {"The var name is used in some GPIO!"}},
         "mode=0 use=100- pull=00 dir=1 io=01 inv=0 high=0 BETA,,",
         "o [0:GPIO5] x o o - o o [OUT] o x o [BETA] [] [] - - <>"},
    });
}

TEST(CompactGpioPage, KeepsEveryUemNameItTakes) {
    const auto inMode2 = [](const char* name, int eintMode) {
        return [=](PinBoard& b) {
            b.fig.m_gpio[5].str_arr[2] = name;
            b.gpio(5) = {.def_mode = 2, .eint_mode = eintMode};
        };
    };
    runUemCases<CProPage_5G73_GPIO>(&DrvData::m_gpio_vec, "UEM GPIO String", {
        {"a GPIO", "KX5G73", 5, use(5), {}, true},
        {"a pin in an interrupt's mode", "KX5G73", 5, inMode2("2:EINT5", 0), {}, false},
        {"an interrupt line", "KX5G73", 5, use(5), {{"EintMode"}}, true},
        {"an interrupt line that may use only PWM", "KX5G73", 5, inMode2("2:PWM2", 1), {}, true},
        {"an interrupt line whose mode 0 is no GPIO", "KX5G73", 5,
         [](auto& b) { b.fig.m_gpio[5].str_arr[0] = "0:SPI"; b.gpio(5).eint_mode = 1; }, {}, false},
        {"a new pin at NC", "KX5G73", 5, {}, {}, true},
        {"a GPIO put at NC", "KX5G73", 5, use(5), {{"Def.Mode", "NC"}}, true},
    });
}

TEST(CompactGpioPage, FollowsTheRulesOfEachChip) {
    const auto offerBoundName = [](int pin) {
        return [pin](PinBoard& b) { b.gpio(pin); b.fig.m_gpio_name1_var.emplace_back("GPIO_CAMERA_RCP_B_PIN"); };
    };
    const ShownBox specialPull{"GPIO099 InPull_En for special usage, if you want to use, please contact Corvane!",
                               "Vorpin", BoxButtons::Ok, BoxIcon::Information};
    runCases({
        {"the E1 erratum", "KX5G84", 102, use(102),
         {{"Def.Mode", "2:B102"}}, {{"GPIO102 can not select mode2 on PAVO E1!", "Error"}}, kOutput,
         "o [0:GPIO102] x o o - - o o [OUT] o x o [] [] [] - - <>"},
        {"no erratum under a longer name", "KX5G84M", 102, use(102), {{"Def.Mode", "2:B102"}}, {},
         "mode=2 use=101- pull=00 dir=1 io=01 inv=0 high=0",
         "o [2:B102] x o x - - o o [OUT] o x o [] [] [] - - <>"},
        {"the pin that stays in mode 1", "KX5H88", 16, {}, {}, {},
         "mode=1 use=-1-- pull=-- dir=- io=-- inv=- high=-",
         "- [1:A16] - x - - - - - - - - - - - - - <>"},
        {"a bound name, and no pull select", "KX5H88", 43, offerBoundName(43),
         {{"VarName1", "GPIO_CAMERA_RCP_B_PIN"}}, {{"The var name has been bind for some GPIO!"}}, kOutput,
         "o [0:GPIO43] x o o - o - [OUT] o x o [] [] [] - - <>"},
        {"a bound name on a high pin", "KX5H88", 197, offerBoundName(197),
         {{"VarName1", "GPIO_CAMERA_RCP_B_PIN"}}, {},
         "mode=0 use=100- pull=00 dir=1 io=01 inv=0 high=0 GPIO_CAMERA_RCP_B_PIN,,",
         "- [0:GPIO197] x o o - o o [OUT] o x o [GPIO_CAMERA_RCP_B_PIN] [] [] - - <>"},
        {"open drain", "KX7P62", 1, [](auto& b) { b.fig.m_gpio_open_drain = {0, 1}; },
         {{"Def.Mode", "1:A1"}, {"M0"}, {"Def.Mode", "0:GPIO1"}, {"Def.Mode", "0:GPIO1"}},
         {{"Please add external pull-up resister when you set it to GPO!"},
          {"Please remember to add external pull-up resister when set it to GPO!", "Vorpin", BoxButtons::Ok, BoxIcon::Exclamation}},
         "mode=0 use=110- pull=00 dir=1 io=01 inv=0 high=0",
         "o [0:GPIO1] x x o - o o [OUT] o x o [] [] [] - - <>"},
        {"the special pull", "KX5H44", 99, use(99),
         {{"InPull En"}, {"InPull En"}, {"InPull SelHigh"}}, {specialPull, specialPull},
         "mode=0 use=100- pull=01 dir=1 io=01 inv=0 high=0",
         "o [0:GPIO99] x o o - o x [OUT] o x o [] [] [] - - <>"},
        {"a mode without pull", "KX5H46", 93, use(93), {{"Def.Mode", "1:A93"}}, {},
         "mode=1 use=110- pull=-- dir=1 io=01 inv=0 high=0",
         "o [1:A93] x x o - - - [OUT] o x o [] [] [] - - <>"},
        {"neither pull nor output", "KX5G81", 150, use(150), {}, {},
         "mode=0 use=100- pull=-- dir=1 io=0- inv=0 high=0",
         "o [0:GPIO150] x o o - - - [OUT] o - o [] [] [] - - <>"},
        {"a group's pin as a GPIO", "KX5H46", 72, use(72), {}, {},
         "mode=0 use=100- pull=00 dir=0 io=1- inv=0 high=0",
         "o [0:GPIO72] x o o - o o IN x - o [] [] [] - - <>"},
        {"a group's pin in mode 1", "KX5H46", 72, [](auto& b) { b.gpio(72).name1 = "BETA"; },
         {{"Def.Mode", "1:A72"}}, {},
         "mode=1 use=110- pull=-- dir=- io=-- inv=- high=-",
         "o [1:A72] x x o - - - - - - - - - - - - <>"},
    });
}

// clang-format on

TEST(CompactGpioPage, Mode1TakesTheWholeGroup) {
    PinBoard board("KX5H26");
    board.gpio(31).name1 = "BETA";
    Shown shown(board);
    shown.ui.pick({25, "Def.Mode"}, "1:A25");
    for (int pin = 21; pin <= 32; ++pin)
        EXPECT_EQ(board.drv.m_gpio_vec[pin].def_mode, pin == 21 || pin == 32 ? 4 : 1) << pin;
    EXPECT_EQ(describe(board.drv.m_gpio_vec[31]),
              "mode=1 use=110- pull=-- dir=- io=-- inv=- high=-");
}

TEST(CompactGpioPage, AModeThatTheErratumRefusesLeavesNoConflictMark) {
    PinBoard board("KX5G84");
    board.gpio(9);
    board.fig.m_gpio[102].str_arr[2] = "2:GPIO9";
    Shown shown(board);
    shown.ui.answer(IDOK);
    shown.ui.pick({102, "Def.Mode"}, "2:GPIO9");
    EXPECT_EQ(shown.ui.messages(),
              (Texts{kConflictQuestion.text, "GPIO102 can not select mode2 on PAVO E1!"}));
    EXPECT_NE(shown.ui.cell({9, "Def.Mode"}).background, kConflictColour);
}

TEST(CompactGpioPage, SmtIsSetForAWholeGroup) {
    PinBoard board("KX5H46");
    for (const int pin : {1, 2, 3}) {
        board.fig.m_gpio[pin].m_strSMTGroup = pin == 2 ? "B" : "A";
        board.drv.m_gpio_vec[pin].nSMTGroup = 0;
    }
    Shown shown(board);
    EXPECT_EQ(shown.ui.cell({2, "SMT#"}).text, "B");
    shown.ui.tick({3, "SMT"});
    EXPECT_EQ(board.drv.m_gpio_vec[1].nSMTGroup, 1);
    EXPECT_EQ(board.drv.m_gpio_vec[2].nSMTGroup, 0);
    shown.ui.tick({1, "SMT"});
    EXPECT_EQ(shown.ui.cell({3, "SMT"}).check, 0);
}

// A default mode that the rules would at once replace by another is no option.
TEST(CompactGpioPage, OffersOnlyTheDefaultModesThatItKeeps) {
    PinBoard board("KX5H88", 20);
    board.gpio(5);
    board.gpio(16);
    Shown shown(board);
    EXPECT_EQ(shown.ui.cell({5, "Def.Mode"}).choices, (Texts{"0:GPIO5", "1:A5", "2:B5", "NC"}));
    EXPECT_EQ(shown.ui.cell({16, "Def.Mode"}).choices, Texts{"1:A16"});
    shown.ui.pick({5, "Def.Mode"}, "2:B5");
    EXPECT_EQ(board.drv.m_gpio_vec[5].def_mode, 2);
}

// A check box that the rules would tick again at once shows its state but takes no click.
TEST(CompactGpioPage, LocksTheBoxesThatItsRulesSet) {
    PinBoard board("KX5G73", 8);
    board.gpio(5);
    Shown shown(board);
    Driver& ui = shown.ui;
    const auto locked = [&] {
        std::string headers;
        for (const std::string& header : ui.headers()) {
            if (const ShownCell cell = ui.cell({5, header}); cell.check >= 0 && cell.locked)
                headers += header + ' ';
        }
        return headers;
    };
    EXPECT_EQ(locked(), "M0 Out ");
    const GPIO_Data before = board.drv.m_gpio_vec[5];
    ui.tick({5, "Out"});
    EXPECT_TRUE(board.drv.m_gpio_vec[5] == before);
    EXPECT_EQ(ui.cell({5, "Out"}).check, 1);

    ui.pick({5, "Def.Dir"}, "IN");
    ui.pick({5, "Def.Mode"}, "1:A5");
    EXPECT_EQ(locked(), "M1 In ");
    ui.tick({5, "EintMode"});
    EXPECT_EQ(locked(), "");
    EXPECT_EQ(ui.messages(), Texts{});
}

TEST(CompactGpioPage, OffersEachPinItsOwnSleepStates) {
    PinBoard board("KX5G84", 8);
    board.fig.m_gpio_ao_aux = {"-", "-", "2", "-", "-"};
    board.fig.m_gpio_ao_iso_e = board.fig.m_gpio_ao_iso_o = {"0", "1", "L", "L", "L"};
    board.fig.m_gpio_ao_iso_pu = board.fig.m_gpio_ao_iso_pd = Strings(5, "L");
    for (const int pin : {0, 1, 2, 3})
        board.gpio(pin);
    board.drv.m_gpio_vec[3].suspend_state = 99;
    board.drv.m_gpio_vec[4].suspend_state = 2;
    Shown shown(board);
    const auto cell = [&](int pin) { return shown.ui.cell({pin, "Suspend_State"}); };

    EXPECT_EQ(cell(0).choices,
              (Texts{" ", "INPUT_PU", "INPUT_PD", "INPUT_NOPULL", "INPUT_DONT_CARE"}));
    EXPECT_EQ(cell(1).choices, Texts{" "});
    EXPECT_TRUE(cell(2).locked);
    EXPECT_EQ(cell(3).text, " ");
    EXPECT_TRUE(cell(4).locked);
    EXPECT_EQ(cell(4).text, "OUTPUT_LOW");

    shown.ui.pick({0, "Suspend_State"}, "INPUT_PD");
    shown.ui.pick({3, "Suspend_State"}, "INPUT_PD");
    EXPECT_EQ(board.drv.m_gpio_vec[0].suspend_state, 2);
    EXPECT_EQ(board.drv.m_gpio_vec[3].suspend_state, 4);
    shown.ui.tick({0, "EintMode"});
    EXPECT_TRUE(cell(0).locked);
    EXPECT_FALSE(hasEntry(shown.ui.headers(), "UEM GPIO String"));
    EXPECT_EQ(shown.ui.layoutFaults(), Texts{});
}

}  // namespace
}  // namespace vorpin::test
