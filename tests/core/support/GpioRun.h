#pragma once

#include "tests/core/support/TestRun.h"

namespace vorpin::test {

// A run on a board of untouched GPIO pins, whose chip has an empty row for each.
struct GpioRun : TestRun {
    GpioRun(const std::string& chip, int pinCount, Face face = Face::CommandLine, int modeCount = 8)
        : TestRun(chip, face) {
        gModeNum = modeCount;
        board.m_gpio_vec.resize(pinCount);
        fig.m_gpio.resize(pinCount);
    }

    GPIO_Data& pin(int number) { return board.m_gpio_vec.at(number); }

    // Gives every pin this AO/AUX text and this isolation pattern of four characters.
    void setSleepColumns(const std::string& aoAux, std::string_view pattern) {
        const size_t count = fig.m_gpio.size();
        fig.m_gpio_ao_aux.assign(count, aoAux);
        fig.m_gpio_ao_iso_e.assign(count, {pattern.at(0)});
        fig.m_gpio_ao_iso_o.assign(count, {pattern.at(1)});
        fig.m_gpio_ao_iso_pu.assign(count, {pattern.at(2)});
        fig.m_gpio_ao_iso_pd.assign(count, {pattern.at(3)});
    }

    // What a generator prints, which is expected to succeed.
    template <class Generator>
    std::string text(Generator generator) {
        return generate(generator).value();
    }
};

// The value of a macro that a header defines; empty when it does not.
inline std::string macroValue(const std::string& header, const std::string& name) {
    const std::string start = "#define " + name;
    for (size_t at = header.find(start); at != std::string::npos; at = header.find(start, at + 1)) {
        const Strings words = StrSplitVector(header.substr(at, header.find('\n', at) - at));
        if (words.at(1) == name)
            return words.at(2);
    }
    return {};
}

}  // namespace vorpin::test
