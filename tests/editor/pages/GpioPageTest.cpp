/*
 * Tests the GPIO page from the outside: a board is prepared for a chip, the page opens on it,
 * edits go in as a user would make them, and the outcome is mostly compared as two strings, one
 * for the stored record and one for the shown cells. Tables cover normalising, edits, refusals and
 * chip rules, while separate tests cover what needs several pins or steps. The import tests load
 * workbooks, mostly into copies of a prepared board. Pins, chip settings and phone flags must be
 * set before the page opens, since opening already rewrites records and picks the columns.
 */
#include <gtest/gtest.h>

#include "editor/pages/GpioPage.h"
#include "tests/editor/pages/PinBoard.h"
#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

using Shown = ShownPage<CProPage_GPIO>;

constexpr char kPlainChip[] = "KX0000";
// A dash stands for a value that is not set. Mode 4 is NC: the pin's list holds modes 0 to 3 and
// then NC, so a mode that a test appends gets index 5.
constexpr char kUnused[] = "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-";
// One mark per column, in header order: square brackets hold a choice, x and o are a ticked and an
// unticked box, a dash is a cell with nothing to edit, and angle brackets hold text that can be
// typed. The 16 marks match the 16 headers of the plain chip.
constexpr char kUnusedCells[] = "[NC] - - - - - - - - - - - - - - <>";
// The use digits stand for M0 to M3, pull is enable and then select high, and io is input and then
// output. The fourth use digit is a dash because mode 3 has no name after its colon.
constexpr char kOutput[] = "mode=0 use=100- pull=00 dir=1 io=01 inv=0 high=0";
constexpr char kOutputCells[] = "[0:GPIO5] x o o - o o [OUT] o x o o [] [] [] <>";

void runCases(const std::vector<PinCase>& cases) {
    runPinCases<CProPage_GPIO>(&DrvData::m_gpio_vec, cases);
}

// The call is made for its effect: it turns pin 5 into a GPIO in mode 0, which opens as kOutput.
void usePin5(PinBoard& board) {
    board.gpio(5);
}

ShownBox groupWarning(const char* text) {
    return {text, "WARNING", BoxButtons::Ok, BoxIcon::Exclamation};
}

// The tables read best with one line for the case, one for the edits, and one each for the results.
// clang-format off

TEST(GpioPage, NormalisesEachPinWhenItOpens) {
    // These cases make no edits, so the results show what opening alone does. Modes 3 (which has
    // no name), 99 and -1 become 4, NC. A list with the single name PAD or RESET leaves no modes
    // to allow, hence use=----, and its row kind decides whether the pin has a direction
    // (kModeGpioRow) or just its pulls (kNonGpioRow). With 0:CLK in place of the GPIO function,
    // the UEM cell goes away.
    runCases({
        {"a new pin", kPlainChip, 5, {}, {}, {}, kUnused, kUnusedCells},
        {"a GPIO", kPlainChip, 5, usePin5, {}, {}, kOutput, kOutputCells},
        {"an empty mode", kPlainChip, 5, [](auto& b) { b.gpio(5) = {.def_mode = 3, .name1 = "OLD"}; },
         {}, {}, kUnused, kUnusedCells},
        {"a mode past the list", kPlainChip, 5, [](auto& b) { b.gpio(5).def_mode = 99; },
         {}, {}, kUnused, kUnusedCells},
        {"a negative mode", kPlainChip, 5, [](auto& b) { b.gpio(5).def_mode = -1; },
         {}, {}, kUnused, kUnusedCells},
        {"no pull select", kPlainChip, 5, [](auto& b) { b.gpio(5); b.fig.m_bgpio_pull_sel_high = false; },
         {}, {},
         "mode=0 use=100- pull=0- dir=1 io=01 inv=0 high=0",
         "[0:GPIO5] x o o - o - [OUT] o x o o [] [] [] <>"},
        {"always a GPIO", kPlainChip, 5, [](auto& b) { b.fig.m_gpio[5] = {{"PAD"}, kModeGpioRow}; },
         {}, {},
         "mode=0 use=---- pull=00 dir=1 io=01 inv=0 high=0",
         "[PAD] - - - - o o [OUT] o x o o [] [] [] <>"},
        {"never a GPIO", kPlainChip, 5,
         [](auto& b) { b.fig.m_gpio[5] = {{"RESET"}, kNonGpioRow}; b.gpio(5).name2 = "OLD"; },
         {}, {},
         "mode=0 use=---- pull=00 dir=- io=-- inv=- high=-",
         "[RESET] - - - - o o - - - - - - - - <>"},
        {"no UEM name without a GPIO mode", kPlainChip, 5, [](auto& b) { b.fig.m_gpio[5].str_arr[0] = "0:CLK"; },
         {}, {}, kUnused, "[NC] - - - - - - - - - - - - - - -"},
    });
}

// A mode can also set the name. With 2:KROW3 the page fills in a keypad name and allows mode 0 as
// well, so a new pin gets use=101-; with isAndroidPhone set, 2:KCOL0 brings no name and use is
// 001-. A signal found in m_signal_needtoset_map gives name 1 as fixed text, shown without
// brackets, and clears name 3.
TEST(GpioPage, StoresEdits) {
    // An edit with one string clicks a box, one with two picks a value, and later edits build on
    // earlier ones. Picking IN also ticks In, so the click on Out leaves io=10, but a click on the
    // box of the current default, M0 or Out, changes nothing. Once mode 1 is the default and M0 is
    // cleared, the direction, the names and the UEM name go too. Picking PRESET brings settings
    // along: kOutput turns into an input with pull=11, inv=1 and high=1.
    runCases({
        {"every box", kPlainChip, 5, usePin5,
         {{"M2"}, {"InPull En"}, {"InPull SelHigh"}, {"In"}, {"INV"}, {"OutHigh"}}, {},
         "mode=0 use=101- pull=11 dir=1 io=11 inv=1 high=1",
         "[0:GPIO5] x o x - x x [OUT] x x x x [] [] [] <>"},
        {"the defaults stay allowed", kPlainChip, 5, usePin5, {{"M0"}, {"Out"}}, {}, kOutput, kOutputCells},
        {"an input", kPlainChip, 5, usePin5, {{"Def.Dir", "IN"}, {"Out"}}, {},
         "mode=0 use=100- pull=00 dir=0 io=10 inv=0 high=0",
         "[0:GPIO5] x o o - o o [IN] x o o o [] [] [] <>"},
        {"the last GPIO mode goes", kPlainChip, 5, [](auto& b) { b.gpio(5).uem = "NET"; },
         {{"VarName1", "ALPHA"}, {"Def.Mode", "1:A5"}, {"M0"}}, {},
         "mode=1 use=010- pull=00 dir=- io=-- inv=0 high=0",
         "[1:A5] o x o - o o - - - o o - - - -"},
        {"an empty mode is NC", kPlainChip, 5, usePin5, {{"Def.Mode", "3:"}}, {}, kUnused, kUnusedCells},
        {"a preset", kPlainChip, 5, usePin5, {{"VarName3", "PRESET"}}, {},
         "mode=0 use=100- pull=11 dir=0 io=10 inv=1 high=1 ,,PRESET",
         "[0:GPIO5] x o o - x x [IN] x o x x [] [] [PRESET] <>"},
        {"the blank", kPlainChip, 5, [](auto& b) { b.gpio(5).name2 = "BETA"; },
         {{"VarName2", " "}}, {}, kOutput, kOutputCells},
        {"a keypad line", kPlainChip, 5, [](auto& b) { b.fig.m_gpio[5].str_arr[2] = "2:KROW3"; },
         {{"Def.Mode", "2:KROW3"}}, {},
         "mode=2 use=101- pull=00 dir=1 io=01 inv=0 high=0 gpio_keypad_row3_pin,,",
         "[2:KROW3] x o x - o o [OUT] o x o o [gpio_keypad_row3_pin] [] [] <>"},
        {"a keypad line without a mode number", kPlainChip, 5, [](auto& b) { b.fig.m_gpio[5] = {{"KCOL0"}, kModeGpioRow}; },
         {{"Def.Mode", "KCOL0"}}, {},
         "mode=0 use=---- pull=00 dir=1 io=01 inv=0 high=0 gpio_keypad_col0_pin,,",
         "[KCOL0] - - - - o o [OUT] o x o o [gpio_keypad_col0_pin] [] [] <>"},
        {"a keypad line on Android", kPlainChip, 5,
         [](auto& b) { b.fig.m_gpio[5].str_arr[2] = "2:KCOL0"; isAndroidPhone = true; },
         {{"Def.Mode", "2:KCOL0"}}, {},
         "mode=2 use=001- pull=00 dir=- io=-- inv=0 high=0",
         "[2:KCOL0] o o x - o o - - - o o - - - -"},
        {"a signal's own name", kPlainChip, 5,
         [](auto& b) { b.gpio(5).name3 = "BETA"; b.fig.m_signal_needtoset_map["A5"] = "OWNED"; },
         {{"Def.Mode", "1:A5"}}, {},
         "mode=1 use=110- pull=00 dir=1 io=01 inv=0 high=0 OWNED,,",
         "[1:A5] x x o - o o [OUT] o x o o OWNED [] [] <>"},
    });
}

TEST(GpioPage, RefusesWhatIsInUse) {
    // Functions are compared without their mode number: 2:GPIO9 on pin 5 collides with 0:GPIO9 on
    // pin 9. No OK is set up as the answer, so the record stays as it was. PRESET is held by a
    // GPIO and by a GPO, and the GPIO message alone comes, so the GPIOs are looked through first.
    runCases({
        {"a function", kPlainChip, 5, [](auto& b) { b.gpio(5); b.gpio(9); b.fig.m_gpio[5].str_arr[2] = "2:GPIO9"; },
         {{"Def.Mode", "2:GPIO9"}}, {kConflictQuestion}, kOutput, kOutputCells},
        {"a GPIO's name", kPlainChip, 5, [](auto& b) { b.gpio(5); b.gpio(9).name3 = b.drv.m_gpo_vec[0].name1 = "PRESET"; },
         {{"VarName1", "PRESET"}}, {{"The var name is used in some GPIO!"}}, kOutput, kOutputCells},
        {"a GPO's name", kPlainChip, 5, [](auto& b) { b.gpio(5); b.drv.m_gpo_vec[2].name2 = "BETA"; },
         {{"VarName1", "BETA"}}, {{"The var name is used in some GPO!"}}, kOutput, kOutputCells},
        {"a PMIC pin's name", kPlainChip, 5, [](auto& b) { b.gpio(5); b.drv.m_gpiopmic_vec[0].name1 = "BETA"; },
         {{"VarName2", "BETA"}}, {{"The var name is used in some GPIO_EXT!"}}, kOutput, kOutputCells},
    });
}

// On KX5G71, pin 36 opens as an input although it was set up like any other GPIO, and it has no
// boxes for Out and OutHigh, which gives io=1- and high=-.
TEST(GpioPage, FollowsTheRulesOfEachChip) {
    // The inner lambda copies pin and name, because it runs after this call has returned. The new
    // mode lands behind NC at index 5, hence mode=5 in the results.
    const auto addMode = [](int pin, const char* name) {
        return [=](PinBoard& b) { b.fig.m_gpio[pin].str_arr.emplace_back(name); };
    };
    // A group warning does not undo the pick: pin 64 ends at ESIG with or without it. No warning
    // comes when pin 64 completes the group, pins 63, 65 and 66 being at mode 5 already. The
    // resistor list writes pin 5 as 05 and the pin still gets its R0 and R1 boxes, but at NC they
    // are gone. On KX5G62 a pin can have names in mode 1 without its GPIO mode allowed, which the
    // plain chip does not offer.
    runCases({
        {"resistors", "KX4J16", 5,
         [](auto& b) { b.gpio(5); b.fig.m_gpiospin_num = {"3", "05"}; b.drv.m_ADieGpio_vec[1].name1 = "BETA"; },
         {{"R1"}, {"VarName1", "BETA"}, {"VarName2", "ALPHA"}}, {{"The var name is used in some A Die GPIO!"}},
         "mode=0 use=100- pull=00 dir=1 io=01 inv=0 high=0 R=01 ,ALPHA,",
         "[0:GPIO5] x o o - o o o x [OUT] o x o o [] [ALPHA] [] <>"},
        {"no resistors at NC", "KX4J16", 5, [](auto& b) { b.fig.m_gpiospin_num = {"5"}; },
         {}, {}, kUnused, "[NC] - - - - - - - - - - - - - - - - <>"},
        {"ESIG", "KX5G63", 64, addMode(64, "ESIG"),
         {{"Def.Mode", "ESIG"}}, {groupWarning("The GPIO63~GPIO66 should be set to ESIG at the same time!")},
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=-",
         "[ESIG] - - - - - - - - - - - - - - <>"},
        {"the last pin of an ESIG group", "KX5G63", 64,
         [&](auto& b) { for (int pin = 63; pin <= 66; ++pin) { addMode(pin, "ESIG")(b); b.gpio(pin).def_mode = pin == 64 ? 0 : 5; } },
         {{"Def.Mode", "ESIG"}}, {},
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=-",
         "[ESIG] - - - - - - - - - - - - - - <>"},
        {"an analog mode", "KX5G62", 36, addMode(36, "AUXADC"),
         {{"Def.Mode", "AUXADC"}}, {groupWarning("The GPIO36~GPIO43 should be set to DSI at the same time!")},
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=-",
         "[AUXADC] - - - - - - - - - - - - - <>"},
        {"names without a GPIO mode", "KX5G62", 5, {}, {{"Def.Mode", "1:A5"}, {"VarName1", "ALPHA"}}, {},
         "mode=1 use=010- pull=00 dir=- io=-- inv=0 high=0 ALPHA,,",
         "[1:A5] o x o - o o [] - - o [ALPHA] [] [] <>"},
        {"an input-only pin", "KX5G71", 36, [](auto& b) { b.gpio(36).nSMTGroup = 1; b.fig.m_gpio[36].m_strSMTGroup = "7"; },
         {}, {},
         "mode=0 use=100- pull=00 dir=0 io=1- inv=0 high=-",
         "[0:GPIO36] x o o - o o [IN] x - - [] [] [] - -"},
        {"an input-only pin in mode 1", "KX5G71", 36,
         [](auto& b) { b.gpio(36).name1 = "BETA"; b.fig.m_gpio[36].str_arr[2] = "2:EINT4"; },
         {{"Def.Mode", "1:A36"}}, {},
         "mode=1 use=11-- pull=-- dir=- io=-- inv=- high=- BETA,,",
         "[1:A36] x x - - - - - - - - [BETA] [] [] - -"},
        {"a pin without levels", "KX5G71", 62, [](auto& b) { b.gpio(62); }, {}, {},
         "mode=0 use=100- pull=0- dir=1 io=01 inv=0 high=-",
         "[0:GPIO62] x o o - o - [OUT] o x - [] [] [] - -"},
        {"a missing pin", "KX3L48", 50, [](auto& b) { b.gpio(50).name1 = "BETA"; }, {}, {},
         "mode=0 use=100- pull=-- dir=- io=-- inv=- high=-",
         "1:A50 x o o - - - - - - - - - - - <> - -"},
        {"a dedicated pin", "KX5H43", 160, [](auto& b) { b.gpio(160).name1 = "BETA"; },
         {{"Def.Mode", "1:A160"}}, {},
         "mode=1 use=110- pull=-- dir=- io=-- inv=- high=-",
         "[1:A160] - - - - - - - - - - - - - - -"},
    });
}

// clang-format on

TEST(GpioPage, Mode1TakesTheWholeGroup) {
    // A pick on pin 160 moves pins 159 to 168 to mode 1. The loop looks one pin past each end, at
    // 158 and 169, which must still be at NC, so a group that reached too far would fail.
    PinBoard board("KX5H43");
    Shown shown(board);
    shown.ui.pick({160, "Def.Mode"}, "1:A160");
    for (int pin = 158; pin <= 169; ++pin)
        EXPECT_EQ(board.drv.m_gpio_vec[pin].def_mode, pin == 158 || pin == 169 ? 4 : 1) << pin;
    EXPECT_EQ(describe(board.drv.m_gpio_vec[168]),
              "mode=1 use=010- pull=-- dir=- io=-- inv=- high=-");
}

TEST(GpioPage, MarksAConflictForAsLongAsItLasts) {
    // Pin 3 writes entry 11 below, so the mode lists need at least 12 entries. The three pins get
    // UTXD1 under the numbers 9, 10 and 11 and still conflict, since the function counts and not
    // the number.
    PinBoard board(kPlainChip, 12);
    for (const int pin : {1, 2, 3})
        board.fig.m_gpio[pin].str_arr[pin + 8] = formatText("%d:UTXD1", pin + 8);
    board.gpio(1).def_mode = 9;
    board.gpio(2).def_mode = 10;
    // Set beforehand on a pin without a conflict. Row 0 must still open unmarked, so the mark has
    // to come from comparing the pins.
    board.fig.m_gpio[0].IS_dupliMode = 1;
    Shown shown(board);
    const auto marks = [&] {
        std::string text;
        for (int pin = 0; pin < 5; ++pin)
            text += shown.ui.cell({pin, "Def.Mode"}).background == kConflictColour ? '!' : '.';
        return text;
    };
    EXPECT_EQ(marks(), ".!!..");

    shown.ui.answer(IDOK);
    shown.ui.pick({3, "Def.Mode"}, "11:UTXD1");
    EXPECT_EQ(shown.ui.boxes(), std::vector{kConflictQuestion});
    EXPECT_EQ(board.drv.m_gpio_vec[3].def_mode, 11);
    EXPECT_EQ(marks(), ".!!!.");

    // Two users of UTXD1 remain, so both keep their marks. Once pin 2 leaves as well, pin 3 is
    // alone and loses its mark without being edited itself.
    shown.ui.pick({1, "Def.Mode"}, "NC");
    EXPECT_EQ(marks(), "..!!.");
    shown.ui.pick({2, "Def.Mode"}, "1:A2");
    EXPECT_EQ(marks(), ".....");
    EXPECT_EQ(shown.ui.messages(), Texts{});
}

TEST(GpioPage, OffersEachPinItsOwnNamesInByteOrder) {
    PinBoard board(kPlainChip);
    // BETA is also a common name and is offered once. Byte order puts capitals before small
    // letters, so a_pin comes after PRESET.
    board.fig.m_gpio[1].m_mapto_var_vec = {"a_pin", "BETA", "OWN"};
    // A name that is in no list is offered at the end, and just on the pin that holds it: pin 2
    // does not get it.
    board.gpio(0).name1 = "ADDED";
    board.gpio(1);
    board.gpio(2);
    Shown shown(board);
    const auto names = [&](int pin) { return shown.ui.cell({pin, "VarName1"}).choices; };
    EXPECT_EQ(names(0), (Texts{" ", "ALPHA", "BETA", "PRESET", "ADDED"}));
    EXPECT_EQ(names(1), (Texts{" ", "ALPHA", "BETA", "OWN", "PRESET", "a_pin"}));
    EXPECT_EQ(names(2), (Texts{" ", "ALPHA", "BETA", "PRESET"}));
}

TEST(GpioPage, TheResistorLayoutOffersAndExtendsTheChipsLists) {
    PinBoard board("KX4J16");
    board.gpio(0).name2 = "ADDED";
    board.gpio(1);
    Shown shown(board);
    // This layout keeps the order of the chip's list instead of sorting it, and appends ADDED from
    // pin 0 to the list itself, so pin 1 offers it too.
    const Texts expected{" ", "PRESET", "ALPHA", "BETA", "ADDED"};
    EXPECT_EQ(shown.ui.cell({1, "VarName2"}).choices, expected);
    EXPECT_EQ(board.fig.m_gpio_name2_var, expected);
    EXPECT_EQ(shown.ui.cell({1, "R0"}).toolTip, "GPIO1R0");
}

TEST(GpioPage, ChoosesItsColumnsByChipAndPlatform) {
    const struct {
        const char* chip;
        bool smartPhone;
        const char* afterPull;
    } cases[] = {
        {kPlainChip, false,
         "Def.Dir,In,Out,INV,OutHigh,VarName1,VarName2,VarName3,UEM GPIO String,"},
        {"KX4J16", false,
         "R0,R1,Def.Dir,In,Out,INV,OutHigh,VarName1,VarName2,VarName3,UEM GPIO String,"},
        {"KX5G62", false, "Def.Dir,In,Out,OutHigh,VarName1,VarName2,VarName3,UEM GPIO String,"},
        {"KX5H43", false, "Def.Dir,In,Out,OutHigh,VarName1,VarName2,VarName3,SMT#,SMT,"},
        {"KX5H43", true, "Def.Dir,In,Out,OutHigh,VarName1,VarName2,VarName3,SMT#,"},
    };
    for (const auto& layout : cases) {
        SCOPED_TRACE(layout.chip);
        PinBoard board(layout.chip);
        isSmartPhone = layout.smartPhone;
        Shown shown(board);
        std::string headers;
        for (const std::string& header : shown.ui.headers())
            headers += header + ",";
        EXPECT_EQ(headers,
                  std::string("Def.Mode,M0,M1,M2,M3,InPull En,InPull SelHigh,") + layout.afterPull);
        EXPECT_FALSE(shown.ui.control("LoadExcel").visible);
        EXPECT_EQ(shown.ui.layoutFaults(), Texts{});
    }
}

TEST(GpioPage, NamesItsRowsAndMarksThoseThatDiffer) {
    PinBoard board(kPlainChip);
    board.fig.m_gpio_diff = {0, 1};
    Shown shown(board);
    EXPECT_EQ(shown.ui.cell({12, 19}).text, "GPIO12");
    EXPECT_EQ(shown.ui.cell({12, "Def.Mode"}).toolTip, "GPIO12: Default Mode");
    EXPECT_EQ(shown.ui.cell({12, "M2"}).toolTip, "GPIO12: Mode2 is allowed to use.");
    EXPECT_EQ(shown.ui.cell({12, "VarName3"}).toolTip, "GPIO12: Var Name3");
    EXPECT_EQ(shown.ui.cell({1, 0}).background, kDifferenceColour);
}

TEST(GpioPage, TakesAUemNameThatIsShortEnough) {
    PinBoard board(kPlainChip);
    const GPIO_Data& pin = board.gpio(5);
    Shown shown(board);
    shown.ui.type({5, "UEM GPIO String"}, "1234567");
    EXPECT_EQ(pin.uem, "1234567");
    // Seven characters fit and eight do not. After the refusal the editor keeps the typed text
    // while the record keeps the earlier name.
    shown.ui.type({5, "UEM GPIO String"}, "12345678");
    EXPECT_EQ(shown.ui.messages(), Texts{"Invalid Text Length!"});
    EXPECT_EQ(shown.ui.editorText(), "12345678");
    EXPECT_EQ(pin.uem, "1234567");
}

// clang-format off

TEST(GpioPage, KeepsEveryUemNameItTakes) {
    const auto inMode = [](int pin, int mode) { return [=](PinBoard& b) { b.gpio(pin).def_mode = mode; }; };
    // The flag at the end tells whether the pin takes a UEM name once the edits are done. Outside
    // NC and ESIG it depends on an allowed GPIO mode, so 0:CLK or a cleared M0 gives false; NC and
    // ESIG give true without one.
    runUemCases<CProPage_GPIO>(&DrvData::m_gpio_vec, "UEM GPIO String", {
        {"a GPIO", kPlainChip, 5, usePin5, {}, true},
        {"a pin that may not use its GPIO mode", kPlainChip, 5, inMode(5, 1), {}, false},
        {"a GPIO whose GPIO mode goes", kPlainChip, 5, usePin5, {{"Def.Mode", "1:A5"}, {"M0"}}, false},
        {"a pin whose mode 0 is no GPIO", kPlainChip, 5, [](auto& b) { b.gpio(5); b.fig.m_gpio[5].str_arr[0] = "0:CLK"; },
         {}, false},
        {"a pin that is always a GPIO", kPlainChip, 5, [](auto& b) { b.fig.m_gpio[5] = {{"PAD"}, kModeGpioRow}; }, {}, true},
        {"a new pin at NC", kPlainChip, 5, {}, {}, true},
        {"a GPIO put at NC", kPlainChip, 5, usePin5, {{"Def.Mode", "NC"}}, true},
        {"a pin in the ESIG mode", "KX5G63", 5, [](auto& b) { b.fig.m_gpio[5].str_arr.emplace_back("ESIG"); },
         {{"Def.Mode", "ESIG"}}, true},
        {"a GPIO of the resistor layout", "KX4J16", 5, usePin5, {}, true},
        {"a pin of the resistor layout that may not use its GPIO mode", "KX4J16", 5, inMode(5, 2), {}, false},
    });
}

// clang-format on

class GpioImport : public testing::Test {
protected:
    // Pin 2 gets both kinds of name so that the tests can see what an import replaces: OLD goes
    // and NET stays.
    GpioImport() {
        board.fig.m_loadExcel_config = true;
        board.gpio(2).name1 = "OLD";
        board.gpio(2).uem = "NET";
    }

    // The answer must be in place before the press, because the press opens the file dialog. An
    // empty path stands for a cancelled dialog.
    static void import(Driver& ui, std::optional<std::string> path) {
        ui.answerFile(std::move(path));
        ui.press("LoadExcel");
    }

    using Check = std::function<void(Driver& ui, const std::vector<GPIO_Data>& imported)>;

    // Imports each workbook into a copy of the board, which must take it without a word.
    void importEach(std::initializer_list<std::string> names, const Check& check) const {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            // With a fresh copy, a value left by one workbook cannot hide that the next one failed
            // to set it.
            PinBoard copy = board;
            Shown shown(copy);
            import(shown.ui, sourcePath("tests/editor/workbooks/" + name));
            EXPECT_EQ(shown.ui.messages(), Texts{});
            check(shown.ui, copy.drv.m_gpio_vec);
        }
    }

    // Has to be declared before pins, which refers into it, as members are built in this order.
    PinBoard board{kPlainChip};
    const std::vector<GPIO_Data>& pins = board.drv.m_gpio_vec;
};

TEST_F(GpioImport, SetsEveryPinFromEitherFormat) {
    importEach({"pins.xls", "pins.xlsx"}, [](Driver& ui, const std::vector<GPIO_Data>& imported) {
        EXPECT_EQ(describe(imported[0]),
                  "mode=0 use=110- pull=11 dir=0 io=10 inv=1 high=0 LED_PIN,,SPARE_PIN");
        EXPECT_EQ(describe(imported[1]),
                  "mode=2 use=101- pull=10 dir=1 io=01 inv=0 high=1 KEY_BOLD_PIN,42,Zähler");
        EXPECT_EQ(describe(imported[2]),
                  "mode=0 use=100- pull=00 dir=0 io=10 inv=0 high=0 uem=NET");
        // The workbook gives this pin mode 3, which has no name on this chip, so the pin ends at
        // NC.
        EXPECT_EQ(describe(imported[3]), kUnused);
        EXPECT_EQ(imported[199].def_mode, 0);
        EXPECT_EQ(describeRow(ui, 0),
                  "[0:GPIO0] x x o - x x [IN] x o x o [LED_PIN] [] [SPARE_PIN] <>");
        EXPECT_EQ(ui.cell({0, "VarName1"}).choices.back(), "LED_PIN");
        EXPECT_EQ(ui.layoutFaults(), Texts{});
    });
}

// LibreOffice and Gnumeric each saved the same sheet as .xls and .xlsx, and Gnumeric also as .xls
// of 1995; the CSV beside each file shows its cells as that program shows them. Flags and modes
// formatted as dates and times give their numbers, and a text formula the text that is shown,
// also where LibreOffice saved it without its result. Pin 1 has a single mode, for which the
// sheet gives 4. A text of 30,000 characters stands right of the columns that are read.
TEST_F(GpioImport, TakesEachSheetAsItsProgramShowsIt) {
    // The GPIO function sits at mode 1 and mode 3 has a name. The pin can therefore have a
    // direction and names in mode 1, and use has four digits, 1100, instead of ending in a dash.
    board.fig.m_gpio[0].str_arr = {"0:A0", "1:GPIO0", "2:B0", "3:C0", kNotConnected};
    board.fig.m_gpio[1] = {{"PAD"}, kModeGpioRow};
    const auto check = [](Driver&, const std::vector<GPIO_Data>& imported) {
        EXPECT_EQ(describe(imported[0]),
                  "mode=1 use=1100 pull=10 dir=1 io=01 inv=0 high=1 LED_K1,42,SPARE");
        EXPECT_EQ(describe(imported[1]),
                  "mode=0 use=---- pull=10 dir=1 io=01 inv=0 high=1 LED_PAD,pad,");
        EXPECT_EQ(describe(imported[2]),
                  "mode=0 use=100- pull=00 dir=0 io=10 inv=0 high=0 uem=NET");
    };
    importEach({"shown-calc.xls", "shown-calc.xlsx", "shown-gnumeric.xls", "shown-gnumeric.xlsx",
                "shown-gnumeric-95.xls"},
               check);
}

// LibreOffice saved these flags, all text formulas, twice as .xls with the number 0 for each, and
// shows them as the CSV beside each file has them: as the .xlsx twin has them too. The embedded
// spreadsheet object has a sheet of its own, which is not the workbook's.
TEST_F(GpioImport, TakesWhatLibreOfficeShowsNotWhatItSaved) {
    // Mode 1 is again the GPIO one. It is allowed beside the default mode 2, so the direction and
    // the names stay. Reading the saved zeros could not give use=1110.
    board.fig.m_gpio[0].str_arr = {"0:A0", "1:GPIO0", "2:B0", "3:C0", kNotConnected};
    importEach({"resaved-flags.xls", "resaved-flags.xlsx"},
               [](Driver&, const std::vector<GPIO_Data>& imported) {
                   EXPECT_EQ(describe(imported[0]),
                             "mode=2 use=1110 pull=10 dir=1 io=01 inv=0 high=1 LED_K1,K1,");
               });
    importEach({"embedded.xls"}, [](Driver&, const std::vector<GPIO_Data>& imported) {
        EXPECT_EQ(describe(imported[0]),
                  "mode=2 use=1110 pull=10 dir=1 io=01 inv=0 high=0 OUTER_NAME,,");
    });
}

TEST_F(GpioImport, ChangesNothingWhenItFailsOrIsCancelled) {
    const TempFolder folder;
    const std::string good = sourcePath("tests/editor/workbooks/pins.xlsx");
    // The first 3000 bytes keep the start of the ZIP archive but lose the directory at its end, so
    // the file is reported as damaged and not as something other than a workbook.
    writeFile(folder / "cut.xlsx", readFile(good).substr(0, 3000));
    // Modes 0 to 2 are left. The refusal comes at row 5, after the rows of pins 0 to 2, so the
    // final comparison also shows that no part of a refused workbook is applied.
    board.fig.m_gpio[3].str_arr.resize(3);  // The workbook gives it mode 3.
    Shown shown(board);
    // Taken after the page has opened, because opening normalises the records and would itself
    // make a difference.
    const std::vector<GPIO_Data> before = pins;

    import(shown.ui, std::nullopt);
    EXPECT_EQ(shown.ui.fileDialogs().at(0).filter, "GPIO excel config files (*.xls *.xlsx)");
    EXPECT_EQ(shown.ui.messages(), Texts{});
    writeFile(folder / "notes.xls", "Pin,Mode\nGPIO0,1\n");
    const std::pair<std::string, std::string> refused[] = {
        {folder / "cut.xlsx", "The file is damaged."},
        {folder / "notes.xls", "The file is no .xls or .xlsx workbook."},
        {good, "B5 holds the default mode 3, which GPIO3 does not have."},
        {sourcePath("tests/editor/workbooks/recalc-xlwt-refused.xls"),
         "G2 holds a formula that the import cannot work out: it calls SIN, which the import does "
         "not work out; and the program that wrote the file saved no real results of formulas, "
         "such as B2 with \"\", where its formula gives 2. Saving the workbook as .xlsx in a "
         "spreadsheet program keeps the results."}};
    for (const auto& [path, cause] : refused) {
        import(shown.ui, path);
        EXPECT_EQ(shown.ui.messages(), Texts{"read excel fail\n" + cause}) << path;
    }
    EXPECT_TRUE(pins == before);
}

}  // namespace
}  // namespace vorpin::test
