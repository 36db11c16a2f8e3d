/*
 * Runs the row rules straight on pin records, with no page shown. A LookCase names a rule
 * function, a list of pins and a pin; runLookCases builds a board for it, lets the case alter the
 * pin's function names and record, and then looks three times: twice at the record itself and once
 * at a copy with a typed UEM name. In the first test's table no expected record shows a UEM name,
 * even where the row would keep one typed later. The second table holds the counterparts, whose
 * names outlive the look that removes their mode flags.
 */
#include <gtest/gtest.h>

#include "editor/pages/PinRowRules.h"
#include "tests/editor/pages/PinBoard.h"

namespace vorpin::test {
namespace {

using Rules = PinOffer (*)(const FigData& fig, int number, GPIO_Data& pin);

// The mode flags from "01-0": 0, 1, or "-" for kUnset; later modes are kUnset.
GPIO_Data withModes(GPIO_Data pin, std::string_view modes) {
    // The position in the string is the mode number, so "0010" sets the flag of mode 2 to 1. A
    // string longer than UseMode_Arr makes at() throw instead of writing past the end.
    for (size_t mode = 0; mode < modes.size(); ++mode)
        pin.UseMode_Arr.at(mode) = modes[mode] == '-' ? kUnset : modes[mode] - '0';
    return pin;
}

// One row of a table: where the pin is, how it is set up and what the looks must leave. The tables
// fill it by position, so the order of the fields matters.
struct LookCase {
    const char* what;
    const char* chip;
    Rules rules;
    // A pointer to member, since the board that owns the list does not exist until the case runs.
    // It lets one table cover GPIO, GPO and PMIC pins.
    std::vector<GPIO_Data> DrvData::*pins;
    int number;
    // Runs before the first look and may change both the chip's function names for the pin and the
    // pin's record.
    std::function<void(FigData& fig, GPIO_Data& pin)> prepare;
    const char* record;  // After the first look, and after the second.
    bool keepsUem;       // Whether a UEM name that is typed after the first look survives the next.
};

const auto kGpio = &DrvData::m_gpio_vec;
const auto kGpo = &DrvData::m_gpo_vec;
const auto kPmic = &DrvData::m_gpiopmic_vec;

// A page normalises each record when it opens. Opening it a second time must change nothing, and a
// UEM name must survive the next look wherever the row offers one.
void runLookCases(const std::vector<LookCase>& cases) {
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A board for each case, because prepare edits the board's function lists and those edits
        // must not reach the next case.
        PinBoard board(c.chip);
        // A reference into the board's own list, so that both looks work on the same record and
        // the second starts from what the first left.
        GPIO_Data& pin = (board.drv.*c.pins).at(c.number);
        c.prepare(board.fig, pin);
        const PinOffer offer = c.rules(board.fig, c.number, pin);
        EXPECT_EQ(describe(pin), c.record) << "after the first look";
        EXPECT_EQ(offer.keepsUem, c.keepsUem);
        // Copied between the looks, so the typed name starts from the first look's result and does
        // not disturb the record that the second look is compared on.
        GPIO_Data typed = pin;
        c.rules(board.fig, c.number, pin);
        EXPECT_EQ(describe(pin), c.record) << "after the second look";

        typed.uem = "TYPED";
        // This look must agree with the offer made by the first one: where keepsUem was true
        // "TYPED" stays, elsewhere the look must empty the field.
        c.rules(board.fig, c.number, typed);
        EXPECT_EQ(typed.uem, c.keepsUem ? "TYPED" : "") << "a UEM name typed after the first look";
    }
}

// clang-format off

// Where the rules' result is already what the next look leaves, the rules have their way.
TEST(PinRowRules, TakeTheUemNameOfAPinThatMayUseNoGpioMode) {
    // Builds a prepare step for a pin with the given mode and flags. The inner lambda outlives
    // this call, so it captures by value; the flags are a pointer to a string literal, which stays
    // valid.
    const auto stored = [](int mode, const char* modes) {
        return [=](FigData&, GPIO_Data& pin) {
            pin = withModes({.def_mode = mode, .name1 = "ALPHA", .uem = "N9"}, modes);
        };
    };
    // A row may expect true and still show no UEM name. The first case sets the flag of mode 1
    // alone, so the first look drops N9; that look also clears the flags to "----", and a name
    // typed afterwards is kept because nothing then tells against it.
    runLookCases({
        {"a pin at NC, on the GPIO page", "KX0000", applyGpioRowRules, kGpio, 5, stored(4, "0100"),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-", true},
        {"a pin in another mode, on the GPIO page", "KX0000", applyGpioRowRules, kGpio, 5, stored(1, "0100"),
         "mode=1 use=010- pull=00 dir=- io=-- inv=0 high=0", false},
        {"a pin in the ESIG mode", "KX5G63", applyGpioRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr.emplace_back("ESIG");
             // All four flags are 0, so no mode speaks for N9 and it goes. The same mode with the
             // flag of mode 0 set keeps its name in the next test.
             pin = withModes({.def_mode = 5, .uem = "N9"}, "0000");
         },
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=-", true},
        {"a pin at NC, on the resistor layout", "KX4J16", applyGpioRowRules, kGpio, 5, stored(4, "0110"),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-", true},
        {"a pin at NC, on the compact page", "KX5G73", applyCompactRowRules, kGpio, 5, stored(4, "0000"),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-", true},
        {"a pin in an interrupt's mode, on the compact page", "KX5G73", applyCompactRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr[2] = "2:EINT5";
             // The one flag set is that of mode 2, which is an interrupt here and no GPIO. The
             // flag stays, as "001-", so every later look can still refuse a UEM name.
             pin = withModes({.def_mode = 2, .uem = "N9"}, "0010");
         },
         "mode=2 use=001- pull=00 dir=- io=-- inv=0 high=0", false},
        {"an interrupt line that may use only PWM", "KX5H46", applyCompactRowRules, kGpio, 4,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[4].str_arr[2] = "2:PWM2";
             // The look moves the line from mode 2 to mode 0 as an input and clears its flags.
             // PWM2 is the one flagged function, so ALPHA and N9 both go.
             pin = withModes({.def_mode = 2, .eint_mode = 1, .name1 = "ALPHA", .uem = "N9"}, "0010");
         },
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=-", true},
        {"an interrupt line whose mode 0 is empty", "KX5G73", applyCompactRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr[0] = "0:";
             // The record is in mode 1 with no flags given, so it does not look like a line
             // already settled in mode 0, and ALPHA is dropped.
             pin = {.def_mode = 1, .eint_mode = 1, .name1 = "ALPHA"};
         },
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=-", false},
        {"a pin at NC whose row has no GPIO mode", "KX0000", applyGpioRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr[0] = "0:CLK";
             // The unset pull is what a look leaves at NC, yet N9 is dropped: with CLK in mode 0
             // the row has no GPIO mode to offer a UEM name for.
             pin = {.pull = kUnset, .uem = "N9"};
         },
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-", false},
        {"a pin at NC that no look left so", "KX0000", applyGpioRowRules, kGpio, 5,
         [](FigData&, GPIO_Data& pin) { pin = {.pull = 1, .uem = "N9"}; },
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-", true},
        {"an interrupt line at NC", "KX5G73", applyCompactRowRules, kGpio, 5,
         [](FigData&, GPIO_Data& pin) { pin = {.eint_mode = 1, .uem = "N9"}; },
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=-", true},
        {"the pin that stays in mode 1", "KX5G84", applyCompactRowRules, kGpio, 16, stored(1, "0100"),
         "mode=1 use=-1-- pull=-- dir=- io=-- inv=- high=-", true},
        {"a PMIC GPIO at NC", "KX0000", applyPmicGpioRowRules, kPmic, 1, stored(4, "0011"),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=-", true},
        {"a PMIC GPIO in another mode", "KX0000", applyPmicGpioRowRules, kPmic, 1, stored(2, "0011"),
         "mode=2 use=001- pull=00 dir=- io=-- inv=0 high=0", false},
        {"a GPO pin at NC", "KX0000", applyGpoRowRules, kGpo, 1,
         [](FigData&, GPIO_Data& pin) {
             // The GPO rules leave BETA in place at NC and take just the UEM name.
             pin = withModes({.def_mode = 4, .name3 = "BETA", .uem = "N9"}, "0100");
         },
         "mode=4 use=---- pull=0- dir=- io=-- inv=- high=0 ,,BETA", true},
        {"a GPO pin in another mode", "KX0000", applyGpoRowRules, kGpo, 1,
         [](FigData&, GPIO_Data& pin) {
             pin = withModes({.def_mode = 1, .name3 = "BETA", .uem = "N9"}, "0100");
         },
         "mode=1 use=010- pull=0- dir=- io=-- inv=- high=0 ,,BETA", false},
    });
}

// A look takes the modes of a pin at NC, of an interrupt line and of the pin that stays in mode 1,
// and with them the GPIO mode for which the look kept the pin's names. The next look keeps them.
TEST(PinRowRules, KeepWhatTheFirstLookKeptThoughTheModesAreGone) {
    // Sets the flag of mode 0 alone. At NC this is enough to save NET, while ALPHA still goes, as
    // the expected records show.
    const auto mayBeGpio = [](int mode) {
        return [=](FigData&, GPIO_Data& pin) {
            pin = withModes({.def_mode = mode, .name1 = "ALPHA", .uem = "NET"}, "1");
        };
    };
    // A record as a look leaves it, with a name typed since.
    const auto looked = [](GPIO_Data record) {
        // The unset pull marks a record at NC as already looked at. With it NET stays; the first
        // test's record with a pull of 1 has no such mark and loses N9.
        return [=](FigData&, GPIO_Data& pin) { pin = record; };
    };
    runLookCases({
        {"a pin at NC that may be a GPIO, on the GPIO page", "KX0000", applyGpioRowRules, kGpio, 5, mayBeGpio(4),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a pin that a look left at NC, on the GPIO page", "KX0000", applyGpioRowRules, kGpio, 5, looked({.pull = kUnset, .uem = "NET"}),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a pin in the ESIG mode that may be a GPIO", "KX5G63", applyGpioRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr.emplace_back("ESIG");
             // The flag of mode 0 is the difference from the first test's ESIG case, and it keeps
             // NET.
             pin = withModes({.def_mode = 5, .name1 = "ALPHA", .uem = "NET"}, "1");
         },
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a pin in the camera mode that may be a GPIO", "KX5G62", applyGpioRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr.emplace_back("CSI_SUB_D0");
             pin = withModes({.def_mode = 5, .name1 = "ALPHA", .uem = "NET"}, "1");
         },
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"an input-only pin at NC that may be a GPIO", "KX5G71", applyGpioRowRules, kGpio, 36, mayBeGpio(4),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a pin at NC that may be a GPIO, on the compact page", "KX5G73", applyCompactRowRules, kGpio, 5, mayBeGpio(4),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a pin that a look left at NC, on the compact page", "KX5G73", applyCompactRowRules, kGpio, 5, looked({.pull = kUnset, .eint_mode = 0, .uem = "NET"}),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"an interrupt line whose mode 0 is no GPIO", "KX5G73", applyCompactRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr[0] = "0:SPI";
             fig.m_gpio[5].str_arr[2] = "2:GPIO5";
             // The GPIO function sits in mode 2 here, and so does the flag. The rules must
             // therefore go by the function's name and not by mode 0: the line ends in mode 0, yet
             // keeps ALPHA and NET.
             pin = withModes({.def_mode = 0, .eint_mode = 1, .name1 = "ALPHA", .uem = "NET"}, "0010");
         },
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=- ALPHA,, uem=NET", true},
        {"an interrupt line that a look left, named since", "KX5G73", applyCompactRowRules, kGpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr[0] = "0:";
             fig.m_gpio[5].str_arr[2] = "2:GPIO5";
             // Mode 0, direction in and a pull select of 0 are what a look leaves on an interrupt
             // line, so the names count as typed since and stay, although mode 0 is empty.
             pin = {.def_mode = 0, .def_dir = kDirIn, .pull_sel_high = 0, .eint_mode = 1, .name1 = "ALPHA",
                    .uem = "NET"};
         },
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=- ALPHA,, uem=NET", true},
        {"an interrupt line beyond the chip's lines", "KX5G73", applyCompactRowRules, kGpio, 195,
         [](FigData&, GPIO_Data& pin) {
             // With eint_mode set, a line within range would be forced to mode 0 and input. Pin
             // 195 is treated as an ordinary pin: it stays in mode 1, whose flag joins that of
             // mode 0 as "110-", and keeps its pull and ALPHA.
             pin = withModes({.def_mode = 1, .pull = 1, .eint_mode = 1, .name1 = "ALPHA"}, "1");
         },
         "mode=1 use=110- pull=10 dir=1 io=01 inv=0 high=0 ALPHA,,", true},
        {"the pin that stays in mode 1 and may be a GPIO", "KX5G84", applyCompactRowRules, kGpio, 16,
         [](FigData&, GPIO_Data& pin) { pin = withModes({.def_mode = 0, .uem = "NET"}, "0000"); },
         "mode=1 use=-1-- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"the pin that a look left in mode 1", "KX5G84", applyCompactRowRules, kGpio, 16, looked(withModes({.def_mode = 1, .pull = kUnset, .uem = "NET"}, "-1--")),
         "mode=1 use=-1-- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a PMIC GPIO at NC that may be a GPIO", "KX0000", applyPmicGpioRowRules, kPmic, 1, mayBeGpio(4),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a PMIC GPIO that a look left at NC", "KX0000", applyPmicGpioRowRules, kPmic, 1,
         looked({.pull = kUnset, .uem = "NET"}),
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET", true},
        {"a GPO pin at NC that may be a GPO", "KX0000", applyGpoRowRules, kGpo, 1, mayBeGpio(4),
         "mode=4 use=---- pull=0- dir=- io=-- inv=- high=0 uem=NET", true},
        {"a GPO pin that a look left at NC", "KX0000", applyGpoRowRules, kGpo, 1,
         looked({.def_mode = 4, .out_high = 0, .uem = "NET"}),
         "mode=4 use=---- pull=0- dir=- io=-- inv=- high=0 uem=NET", true},
    });
}

// clang-format on

}  // namespace
}  // namespace vorpin::test
