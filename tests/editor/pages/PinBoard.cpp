/*
 * Builds the board that the pin page tests share and runs their case tables against it. A runner
 * makes a new board for each case, prepares it, opens a page over it, and applies the edits
 * through the driver. The outcome is compared as short texts, one for the pin's record and one for
 * its row of cells, so a failure shows the whole state at once.
 */
#include "tests/editor/pages/PinBoard.h"

#include <gtest/gtest.h>

#include "editor/pages/Table.h"

namespace vorpin::test {
namespace {

// With four modes, pin 5 gets "0:GPIO5", "1:A5", "2:B5", the bare "3:" and then the not-connected
// entry. That last entry comes on top of the mode count.
std::vector<MyCStringArray> makeRows(int count, const std::string& function, int modeCount) {
    std::vector<MyCStringArray> rows(count);
    for (int pin = 0; pin < count; ++pin) {
        const std::string number = std::to_string(pin);
        Strings& modes = rows[pin].str_arr;
        modes = {"0:" + function + number, "1:A" + number, "2:B" + number};
        for (int mode = 3; mode < modeCount; ++mode)
            modes.push_back(formatText("%d:", mode));
        modes.emplace_back(kNotConnected);
    }
    return rows;
}

// The flags run together without a separator: 1, unset, 0 gives "1-0".
std::string flags(const std::vector<int>& values) {
    std::string text;
    for (const int value : values)
        text += value == kUnset ? "-" : std::to_string(value);
    return text;
}

// The order of the tests decides: a check box wins over everything, and a drop-down shows in
// brackets even when it is locked. The result is never empty.
std::string describeCell(const ShownCell& cell) {
    if (cell.check >= 0)
        return cell.check ? "x" : "o";
    if (!cell.choices.empty())
        return "[" + cell.text + "]";
    if (!cell.locked)
        return "<" + cell.text + ">";
    return cell.text.empty() ? "-" : cell.text;
}

}  // namespace

PinBoard::PinBoard(const std::string& chip, int modeCount) {
    resetProcessState();
    // Set after the reset, as the mode count is also kept outside the board, where an earlier case
    // may have left another value.
    gModeNum = fig.fig_gModeNum = modeCount;
    drv.setChip(chip);
    fig.m_chip_str = drv.m_chip_str;
    fig.m_bgpio_pull_sel_high = true;
    fig.m_name_len = 8;
    fig.m_eint_count = 190;
    fig.m_gpio = makeRows(200, "GPIO", modeCount);
    fig.m_gpiopmic = makeRows(12, "GPIO", modeCount);
    fig.m_gpo = makeRows(3, "GPO", kGpoModeCount);
    fig.m_gpio_ADie_var = {{"AGPIO0", {"AGPIO", "N/A", "AUDIO", "NC"}},
                           {"AGPIO1", {"AGPIO", "NC"}}};
    fig.m_gpio_name1_var = fig.m_gpio_name2_var = fig.m_gpio_name3_var = fig.m_gpiopmic_name1_var =
        fig.m_gpiopmic_name2_var = fig.m_gpiopmic_name3_var = {kBlank, "PRESET", "ALPHA", "BETA"};
    // "PRESET" is the only name with settings, and they differ between the GPIO and PMIC tables.
    // "ALPHA" and "BETA" are plain names.
    fig.m_gpio_setting = {{"PRESET", 1, 1, kDirIn, 1, 0, 1, 1}};
    fig.m_gpiopmic_setting = {{"PRESET", 1, 0, kDirIn, 1, 1, 0, 1}};
    // The records are sized from the description, so one index means the same pin in both.
    drv.m_gpio_vec.resize(fig.m_gpio.size());
    drv.m_gpiopmic_vec.resize(fig.m_gpiopmic.size());
    drv.m_gpo_vec.resize(fig.m_gpo.size());
    drv.m_ADieGpio_vec.resize(fig.m_gpio_ADie_var.size());
}

GPIO_Data& PinBoard::gpio(int pin) {
    // The checked access throws for a pin beyond the board, such as 200, which makes the unchecked
    // one below valid.
    drv.m_gpio_vec.at(pin).def_mode = 0;
    return drv.m_gpio_vec[pin];
}

std::string describe(const GPIO_Data& pin) {
    std::string text =
        "mode=" + flags({pin.def_mode}) +
        " use=" + flags({pin.UseMode_Arr.begin(), pin.UseMode_Arr.begin() + kDefaultModeCount}) +
        " pull=" + flags({pin.pull, pin.pull_sel_high}) + " dir=" + flags({pin.def_dir}) +
        " io=" + flags({pin.use_din, pin.use_dout}) + " inv=" + flags({pin.inv}) +
        " high=" + flags({pin.out_high});
    // Both resistor flags appear as soon as one is set, so "R=1-" means that only R0 applies.
    if (pin.R0 != kUnset || pin.R1 != kUnset)
        text += " R=" + flags({pin.R0, pin.R1});
    if (pin.hasName())
        text += " " + pin.name1 + "," + pin.name2 + "," + pin.name3;
    return pin.uem.empty() ? text : text + " uem=" + pin.uem;
}

std::string describeRow(Driver& ui, int row) {
    std::string text;
    for (const std::string& header : ui.headers()) {
        const ShownCell cell = ui.cell({row, header});
        text += (text.empty() ? "" : " ") + describeCell(cell);
        if (cell.background == kConflictColour)
            text += "!";
    }
    return text;
}

void Edit::make(Driver& ui, int row) const {
    // An empty option means a click on a check box, so an empty text cannot be picked this way.
    if (option.empty())
        ui.tick({row, column});
    else
        ui.pick({row, column}, option);
}

void runPinCases(const MakePage& makePage, std::vector<GPIO_Data> DrvData::*pins,
                 const std::vector<PinCase>& cases) {
    for (const PinCase& test : cases) {
        SCOPED_TRACE(test.what);
        PinBoard board(test.chip);
        if (test.prepare)
            test.prepare(board);
        // The page is made after the preparation and declared before the driver, which refers to
        // it and so is destroyed first.
        const auto page = makePage(board);
        Driver ui(*page);
        for (const Edit& edit : test.edits)
            edit.make(ui, test.row);
        EXPECT_EQ(ui.boxes(), test.boxes);
        EXPECT_EQ(describe((board.drv.*pins)[test.row]), test.record);
        EXPECT_EQ(describeRow(ui, test.row), test.cells);
    }
}

void runUemCases(const MakePage& makePage, std::vector<GPIO_Data> DrvData::*pins,
                 const std::string& header, const std::vector<UemCase>& cases) {
    for (const UemCase& test : cases) {
        SCOPED_TRACE(test.what);
        PinBoard board(test.chip);
        if (test.prepare)
            test.prepare(board);
        const GPIO_Data& pin = (board.drv.*pins)[test.row];
        const At uem{test.row, header};
        {
            // The inner block closes this page and its driver before the second page opens on the
            // same board.
            const auto page = makePage(board);
            Driver ui(*page);
            for (const Edit& edit : test.edits)
                edit.make(ui, test.row);
            EXPECT_EQ(ui.cell(uem).locked, !test.takesName);
            ui.click(uem);
            // The name is typed wherever an editor opens, even if the case expects none; the last
            // check then finds a name that should not be there.
            if (ui.editorText()) {
                ui.type(uem, "NET_A");
                EXPECT_EQ(pin.uem, "NET_A");
            }
        }
        // A copy, because the reference follows whatever the next page does to the record.
        const GPIO_Data accepted = pin;
        const auto page = makePage(board);
        Driver ui(*page);
        EXPECT_EQ(describe(pin), describe(accepted)) << "after the next look";
        EXPECT_EQ(ui.cell(uem).text, test.takesName ? "NET_A" : "");
    }
}

}  // namespace vorpin::test
