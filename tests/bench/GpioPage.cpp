// How long the GPIO pages take to open, and to redraw after an edit, on a large chip. The times
// include the test driver's events and the painting of a full-screen window.

#include "editor/pages/GpioPage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "editor/pages/CompactGpioPage.h"
#include "tests/editor/support/Driver.h"

namespace vorpin::test {
namespace {

constexpr int kPins = 300;
constexpr int kModes = 8;
constexpr int kNames = 1000;
constexpr int kRounds = 21;

std::string variableName(int number) {
    return formatText("GPIO_SOME_FUNCTION_%03d_PIN", number * 7 % kNames);
}

// The worst case for the lists of names: every pin has names of its own.
void makeBoard(const char* chip, FigData& fig, DrvData& drv) {
    gModeNum = kModes;
    fig.m_chip_str = drv.m_chip_str = chip;
    fig.m_bgpio_pull_sel_high = true;
    fig.m_eint_count = kPins;
    Strings names{kBlank};
    for (int number = 0; number < kNames; ++number)
        names.push_back(variableName(number));
    fig.m_gpio_name1_var = fig.m_gpio_name2_var = fig.m_gpio_name3_var = names;
    for (int pin = 0; pin < kPins; ++pin) {
        MyCStringArray& row = fig.m_gpio.emplace_back();
        row.str_arr = {formatText("0:GPIO%d", pin)};
        for (int mode = 1; mode < kModes; ++mode)
            row.str_arr.push_back(formatText("%d:SIGNAL%d_%d", mode, pin, mode));
        row.str_arr.emplace_back(kNotConnected);
        row.m_mapto_var_vec = {formatText("GPIO_OWN_%d_PIN", pin), variableName(pin)};
        drv.m_gpio_vec.push_back({.def_mode = 0, .name1 = variableName(pin)});
    }
}

template <class Action>
double milliseconds(const Action& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void report(const char* what, std::vector<double> times, int target) {
    std::sort(times.begin(), times.end());
    std::printf("  %-12s %6.1f ms (target: at most %d)\n", what, times[times.size() / 2], target);
}

template <class Page>
void measure(const char* title, const char* chip) {
    FigData fig;
    DrvData drv;
    makeBoard(chip, fig, drv);
    std::vector<double> opening, ticking, picking;
    for (int round = 0; round < kRounds; ++round) {
        Page page(fig, drv);
        Driver ui;
        opening.push_back(milliseconds([&] { ui.show(page); }));
        ui.resize(1920, 1080);
        ticking.push_back(milliseconds([&] { ui.tick({round, "M3"}); }));
        ui.click({round, "Def.Mode"});
        ui.key("Down");
        picking.push_back(milliseconds([&] { ui.key("Return"); }));
    }
    std::printf("%s\n", title);
    report("ready", opening, 300);
    report("check box", ticking, 16);
    report("default mode", picking, 16);
}

}  // namespace
}  // namespace vorpin::test

int main() {
    vorpin::test::measure<vorpin::CProPage_GPIO>("GPIO page", "KX5G77");
    vorpin::test::measure<vorpin::CProPage_5G73_GPIO>("compact GPIO page", "KX5G73");
}
