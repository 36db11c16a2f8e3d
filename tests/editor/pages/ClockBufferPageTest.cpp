#include <gtest/gtest.h>

#include "editor/pages/ClockBufferPage.h"
#include "tests/editor/support/Driver.h"

namespace vorpin::test {
namespace {

class ClockBufferPage : public testing::Test {
protected:
    ClockBufferPage() {
        fig.m_clk_buf_num = 6;
        fig.m_clk_buf_status_str = {" ", "DISABLE", "SW_CONTROL", "HW_CONTROL"};
        fig.m_clk_buf_current_str = {" ", "0.4MA", "0.9MA", "1.4MA", "1.9MA"};
        drv.m_clk_buf_status_vec.assign(6, " ");
        drv.m_clk_buf_value_vec.assign(6, "1.4MA");
    }

    void open(const std::string& family) {
        drv.m_chip_str = family;
        ui.show(page);
    }

    FigData fig;
    DrvData drv;
    CProPage_CLOCKBUF page{fig, drv};
    Driver ui;  // After the page, which must outlive it.
};

TEST_F(ClockBufferPage, MostChipsHaveOnlyAStatus) {
    open("KX5H26");
    EXPECT_EQ(ui.tabs(), Texts{"ClockBuffer"});
    EXPECT_EQ(ui.headers(), Texts{"Status"});
    EXPECT_EQ(ui.rowCount(), 6);
    EXPECT_EQ(ui.cell({5, 0}).text, "Clock Buffer 5 Status");
    EXPECT_EQ(ui.cell({5, "Status"}).toolTip, "Clock Buffer 5 Status: Clock Buffer Status");
    EXPECT_EQ(ui.layoutFaults(), Texts{});
}

TEST_F(ClockBufferPage, OneFamilyHasPmicBuffersAndADrivingCurrent) {
    open("KX5H46");
    EXPECT_EQ(ui.headers(), (Texts{"Status", "Driving Current"}));
    EXPECT_EQ(ui.cell({3, 0}).text, "Clock Buffer 3 Status");
    EXPECT_EQ(ui.cell({4, 0}).text, "Clock Buffer 0 Status PMIC");
    EXPECT_EQ(ui.cell({4, "Driving Current"}).text, "1.4MA");
    EXPECT_EQ(ui.layoutFaults(), Texts{});
}

TEST_F(ClockBufferPage, StoresEachPick) {
    const struct {
        At cell;
        std::string option;
        const Strings& stored;
    } cases[] = {
        {{1, "Status"}, "HW_CONTROL", drv.m_clk_buf_status_vec},
        {{1, "Status"}, " ", drv.m_clk_buf_status_vec},
        {{5, "Driving Current"}, "1.9MA", drv.m_clk_buf_value_vec},
    };
    open("KX5H46");
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.option);
        ui.pick(edit.cell, edit.option);
        EXPECT_EQ(edit.stored[edit.cell.row], edit.option);
        EXPECT_EQ(ui.cell(edit.cell).text, edit.option);
        EXPECT_EQ(ui.messages(), Texts{});
    }
}

TEST_F(ClockBufferPage, AnUnknownValueShowsBlankAndStaysStored) {
    drv.m_clk_buf_status_vec[2] = "AUTO";
    open("KX5H26");
    EXPECT_EQ(ui.cell({2, "Status"}).text, " ");
    EXPECT_EQ(drv.m_clk_buf_status_vec[2], "AUTO");
}

TEST_F(ClockBufferPage, StripesItsRowsAndMarksThoseThatDiffer) {
    fig.m_clk_buf_diff = {0, 1};
    open("KX5H26");
    EXPECT_EQ(ui.cell({1, 0}).background, kDifferenceColour);
    EXPECT_EQ(ui.cell({1, 0}).textColour, kWhite);
    EXPECT_EQ(ui.cell({1, "Status"}).background, kOddRowColour);
    EXPECT_EQ(ui.cell({0, 0}).background, kWhite);
    EXPECT_EQ(ui.cell({3, 0}).background, kOddRowColour);
}

}  // namespace
}  // namespace vorpin::test
