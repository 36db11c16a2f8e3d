#include <gtest/gtest.h>

#include "editor/pages/PinRowRules.h"
#include "tests/editor/pages/PinBoard.h"

namespace vorpin::test {
namespace {

using Rules = PinOffer (*)(const FigData& fig, int number, GPIO_Data& pin);

struct LookCase {
    const char* what;
    const char* chip;
    Rules rules;
    std::vector<GPIO_Data> DrvData::*pins;
    int number;
    std::function<void(FigData& fig, GPIO_Data& pin)> prepare;
    const char* record;  // After the first look, and after the second.
};

// A page normalises each record when it opens. Opening it a second time must change nothing.
TEST(PinRowRules, ASecondLookChangesNothing) {
    const auto gpio = &DrvData::m_gpio_vec;
    const LookCase cases[] = {
        {"an interrupt line beyond the chip's lines", "KX5G73", applyCompactRowRules, gpio, 195,
         [](FigData&, GPIO_Data& pin) {
             pin = {.def_mode = 1, .pull = 1, .eint_mode = 1, .name1 = "ALPHA"};
             pin.UseMode_Arr[0] = 1;
         },
         "mode=1 use=110- pull=10 dir=1 io=01 inv=0 high=0 ALPHA,,"},
        {"a pin at NC that may be a GPIO, on the GPIO page", "KX0000", applyGpioRowRules, gpio, 5,
         [](FigData&, GPIO_Data& pin) {
             pin = {.name1 = "ALPHA", .uem = "NET"};
             pin.UseMode_Arr[0] = 1;
         },
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET"},
        {"a pin in the ESIG mode that may be a GPIO", "KX5G63", applyGpioRowRules, gpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr.emplace_back("ESIG");
             pin = {.def_mode = 5, .name1 = "ALPHA", .uem = "NET"};
             pin.UseMode_Arr[0] = 1;
         },
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET"},
        {"a pin in the camera mode that may be a GPIO", "KX5G62", applyGpioRowRules, gpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr.emplace_back("CSI_SUB_D0");
             pin = {.def_mode = 5, .name1 = "ALPHA", .uem = "NET"};
             pin.UseMode_Arr[0] = 1;
         },
         "mode=5 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET"},
        {"a pin at NC that may be a GPIO, on the compact page", "KX5G73", applyCompactRowRules,
         gpio, 5,
         [](FigData&, GPIO_Data& pin) {
             pin = {.uem = "NET"};
             pin.UseMode_Arr[0] = 1;
         },
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET"},
        {"an interrupt line whose mode 0 is no GPIO", "KX5G73", applyCompactRowRules, gpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr[0] = "0:SPI";
             pin = {.def_mode = 0, .eint_mode = 1, .name1 = "ALPHA", .uem = "NET"};
             pin.UseMode_Arr[2] = 1;
             fig.m_gpio[5].str_arr[2] = "2:GPIO5";
         },
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=- ALPHA,, uem=NET"},
        {"an interrupt line whose mode 0 is empty", "KX5G73", applyCompactRowRules, gpio, 5,
         [](FigData& fig, GPIO_Data& pin) {
             fig.m_gpio[5].str_arr[0] = "0:";
             pin = {.def_mode = 1, .eint_mode = 1, .name1 = "ALPHA"};
         },
         "mode=0 use=---- pull=00 dir=0 io=-- inv=- high=- ALPHA,,"},
        {"the pin that stays in mode 1", "KX5G84", applyCompactRowRules, gpio, 16,
         [](FigData&, GPIO_Data& pin) { pin = {.def_mode = 0, .uem = "NET"}; },
         "mode=1 use=-1-- pull=-- dir=- io=-- inv=- high=- uem=NET"},
        {"a GPO pin at NC that may be a GPO", "KX0000", applyGpoRowRules, &DrvData::m_gpo_vec, 1,
         [](FigData&, GPIO_Data& pin) {
             pin = {.def_mode = 4, .uem = "NET"};
             pin.UseMode_Arr[0] = 1;
         },
         "mode=4 use=---- pull=0- dir=- io=-- inv=- high=0 uem=NET"},
        {"a PMIC GPIO at NC that may be a GPIO", "KX0000", applyPmicGpioRowRules,
         &DrvData::m_gpiopmic_vec, 1,
         [](FigData&, GPIO_Data& pin) {
             pin = {.uem = "NET"};
             pin.UseMode_Arr[0] = 1;
         },
         "mode=4 use=---- pull=-- dir=- io=-- inv=- high=- uem=NET"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.what);
        PinBoard board(c.chip);
        GPIO_Data& pin = (board.drv.*c.pins).at(c.number);
        c.prepare(board.fig, pin);
        c.rules(board.fig, c.number, pin);
        EXPECT_EQ(describe(pin), c.record) << "after the first look";
        c.rules(board.fig, c.number, pin);
        EXPECT_EQ(describe(pin), c.record) << "after the second look";
    }
}

}  // namespace
}  // namespace vorpin::test
