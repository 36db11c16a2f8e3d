#pragma once

// What the tests of both programs' chip-file readers share.

#include <gmock/gmock.h>

#include "tests/core/support/TestChip.h"
#include "tests/core/support/TestRun.h"

namespace vorpin::test {

// A run over the files of a test chip. `Program` names the dialect, the face and the two readers.
template <class Program>
struct ChipReading {
    explicit ChipReading(const TestChip& chip) {
        resetProcessState();
        chip.writeTo(folder.path());
        board.setChip(chip.name());
    }

    // Each of these sees the files as they are on disk now.
    bool readFig() { return Program::readFig(freshRun(), board, fig); }
    bool readBlocks() { return Program::readBlocks(freshRun(), board, fig); }
    bool read() { return readFig() && readBlocks(); }

    bool reconcile() {
        if (!read())
            return false;
        board.init(freshRun(), fig);
        return true;
    }

    RunContext freshRun() { return {Program::kFace, files.emplace(folder / ""), messages}; }

    const Strings& errors() { return messages.of(Messages::Kind::Error); }
    const Strings& notes() { return messages.of(Messages::Kind::Note); }

    TempFolder folder;
    std::optional<typename Program::Files> files;
    RecordedMessages messages;
    DrvData board;
    FigData fig;
};

// The text, cut or changed in one place, in every way that is likely to upset a reader.
inline Strings damagedCopies(const std::string& text) {
    Strings copies;
    for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        const std::string before = text.substr(0, start);
        const std::string line = text.substr(start, end - start);
        const std::string after = text.substr(end);
        const auto replaceLine = [&](const std::string& by) {
            copies.push_back(before + by + after);
        };
        copies.push_back(before + line.substr(0, line.size() / 2));
        replaceLine("");
        replaceLine(line.substr(0, line.find_last_of(" _")));
        replaceLine(std::string(line).insert(line.size() / 2, 1, start % 2 ? '\0' : '\xFF'));
        if (const size_t equals = line.find('='); equals != std::string::npos) {
            for (const char* value : {"", "-1", "21", "99999999999", "../x"})
                replaceLine(line.substr(0, equals) + "= " + value);
        }
    }
    return copies;
}

// What generators and pages take for granted when they index one list by another.
inline void expectConsistent(const DrvData& board, const FigData& fig) {
    EXPECT_EQ(board.m_gpio_vec.size(), fig.m_gpio.size());
    EXPECT_EQ(fig.m_gpio_pull.size(), fig.m_gpio.size());
    EXPECT_THAT(fig.m_gpio_ao_iso_pd.size(), testing::AnyOf(0, fig.m_gpio.size()));
    EXPECT_EQ(fig.m_gpio_name1_default.size(), fig.m_gpio_name1_var.size());
    EXPECT_EQ(fig.m_eint_inter_pin_str.size(), fig.m_eint_inter_var.size());
    EXPECT_EQ(board.m_adc_vec.size(), fig.m_adc_ch_str.size());
    EXPECT_EQ(board.m_power_vec.size(), fig.m_power_var.size());
    EXPECT_LE(fig.m_power_var.size(), fig.m_power_label.size());
    for (const int list : fig.m_power_var)
        EXPECT_TRUE(hasIndex(fig.m_power_lists, list));
    EXPECT_LE(fig.m_key_col, kMaxKeyColumns);
    EXPECT_TRUE(gModeNum >= 1 && gModeNum <= kMaxModeCount);
    EXPECT_TRUE(isPlainName(board.m_pmic_id) && isPlainName(board.m_gpioExt_id));
}

// Each damaged file must give a failure with a cause, or a board that fits its description.
template <class Program>
void expectDamageIsSurvived(TestChip chip) {
    chip.turnAllOn();
    chip.fig()["EINT_EX_PIN"] = {"0", "1", "2", "3"};
    chip.fig()["EINT_INT_PIN"] = {"9=EINT_A"};
    chip.fig()["EINT_INT_TIME_DELAY"] = {"9=5"};
    chip.fig()["ADC_EX_CH"] = {"0", "1"};
    chip.fig()["ADC_INT_CH"] = {"5=ADC_A"};
    chip.fig()["Signal_MapTo_VariableName"] = {"SIG0_1 GPIO_A"};
    chip.file("GPIO_protect.cmp").set("PROTECT", "PROTECT_0", "GPIO_A 1 1 0 1 0 0 0");
    ChipReading<Program> reading(chip);
    ASSERT_TRUE(reading.reconcile()) << reading.messages.cause();
    for (const auto& [name, ini] : chip.files()) {
        for (const std::string& damaged : damagedCopies(ini.text())) {
            SCOPED_TRACE(name + ":\n" + damaged);
            writeFile(reading.folder / name, damaged);
            reading.messages = {};
            reading.board.clear();
            reading.board.setChip(chip.name());
            const RunContext run = reading.freshRun();
            if (Program::readFig(run, reading.board, reading.fig) &&
                Program::readBlocks(run, reading.board, reading.fig)) {
                reading.board.init(run, reading.fig);
                reading.board.init(run, reading.fig);  // Now the board names its parts.
                expectConsistent(reading.board, reading.fig);
            } else {
                ASSERT_THAT(reading.messages.cause(), testing::StartsWith(reading.folder / ""));
            }
        }
        writeFile(reading.folder / name, ini.text());
    }
}

}  // namespace vorpin::test
