/*
 * Checks the clock buffer page: which columns and row titles a chip gets, how picks reach the
 * board, and how rows are coloured. The fixture prepares six buffers, and each test opens the page
 * with a chip name, which decides between one column and two. Data changed before open is what the
 * page shows.
 */
#include "editor/pages/ClockBufferPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

class ClockBufferPage : public PageFixture<CProPage_CLOCKBUF> {
protected:
    // The blank " " is a real option and the starting status; both board vectors need one entry
    // for each of the six buffers.
    ClockBufferPage() {
        fig.m_clk_buf_num = 6;
        fig.m_clk_buf_status_str = {" ", "DISABLE", "SW_CONTROL", "HW_CONTROL"};
        fig.m_clk_buf_current_str = {" ", "0.4MA", "0.9MA", "1.4MA", "1.9MA"};
        board.m_clk_buf_status_vec.assign(6, " ");
        board.m_clk_buf_value_vec.assign(6, "1.4MA");
    }
};

TEST_F(ClockBufferPage, MostChipsHaveOnlyAStatus) {
    open(kAndroid, "KX5H26");
    EXPECT_EQ(ui->tabs(), Texts{"ClockBuffer"});
    EXPECT_EQ(ui->headers(), Texts{"Status"});
    EXPECT_EQ(ui->rowCount(), 6);
    EXPECT_EQ(ui->cell({5, 0}).text, "Clock Buffer 5 Status");
    EXPECT_EQ(ui->cell({5, "Status"}).toolTip, "Clock Buffer 5 Status: Clock Buffer Status");
    EXPECT_EQ(ui->layoutFaults(), Texts{});
}

TEST_F(ClockBufferPage, OneFamilyHasPmicBuffersAndADrivingCurrent) {
    open(kAndroid, "KX5H46");
    EXPECT_EQ(ui->headers(), (Texts{"Status", "Driving Current"}));
    EXPECT_EQ(ui->cell({3, 0}).text, "Clock Buffer 3 Status");
    // The numbering starts again at 0 for the PMIC buffers: row 4 is their first, after rows 0 to
    // 3.
    EXPECT_EQ(ui->cell({4, 0}).text, "Clock Buffer 0 Status PMIC");
    EXPECT_EQ(ui->cell({4, "Driving Current"}).text, "1.4MA");
    EXPECT_EQ(ui->layoutFaults(), Texts{});
}

TEST_F(ClockBufferPage, StoresEachPick) {
    const struct {
        At cell;
        std::string option;
        // A reference into the board, so the check after a pick reads the new value and not a copy
        // from before it.
        const Strings& stored;
    } cases[] = {
        {{1, "Status"}, "HW_CONTROL", board.m_clk_buf_status_vec},
        {{1, "Status"}, " ", board.m_clk_buf_status_vec},
        {{5, "Driving Current"}, "1.9MA", board.m_clk_buf_value_vec},
    };
    // This chip is needed because the last case edits the driving current, a column that KX5H26
    // does not show.
    open(kAndroid, "KX5H46");
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.option);
        ui->pick(edit.cell, edit.option);
        EXPECT_EQ(edit.stored[edit.cell.row], edit.option);
        EXPECT_EQ(ui->cell(edit.cell).text, edit.option);
        EXPECT_EQ(ui->messages(), Texts{});
    }
}

TEST_F(ClockBufferPage, AnUnknownValueShowsBlankAndStaysStored) {
    // AUTO is not among the status options, so the cell falls back to blank. Opening the page must
    // not write that blank over the stored value.
    board.m_clk_buf_status_vec[2] = "AUTO";
    open(kAndroid, "KX5H26");
    EXPECT_EQ(ui->cell({2, "Status"}).text, " ");
    EXPECT_EQ(board.m_clk_buf_status_vec[2], "AUTO");
}

TEST_F(ClockBufferPage, StripesItsRowsAndMarksThoseThatDiffer) {
    // The flag at index 1 marks row 1, and only in its title cell, with white text. Its status
    // cell keeps the stripe of odd rows, as row 3 does.
    fig.m_clk_buf_diff = {0, 1};
    open(kAndroid, "KX5H26");
    EXPECT_EQ(ui->cell({1, 0}).background, kDifferenceColour);
    EXPECT_EQ(ui->cell({1, 0}).textColour, kWhite);
    EXPECT_EQ(ui->cell({1, "Status"}).background, kOddRowColour);
    EXPECT_EQ(ui->cell({0, 0}).background, kWhite);
    EXPECT_EQ(ui->cell({3, 0}).background, kOddRowColour);
}

}  // namespace
}  // namespace vorpin::test
