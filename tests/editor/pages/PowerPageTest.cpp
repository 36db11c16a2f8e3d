#include "editor/pages/PowerPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

using PowerPage = PageFixture<CProPage_POWER>;

TEST_F(PowerPage, EachDomainPicksFromItsOwnList) {
    fig.m_power_count = 2;
    fig.m_power_label = {"DVDD_NFC", "DVDD_SD"};
    fig.m_power_var = {{" ", "VIO18", "VIO28"}, {" ", "VMC"}};
    board.m_power_vec = {"", "OLD"};
    open(kAndroid);
    EXPECT_EQ(ui->headers(), Texts{"POWER"});
    EXPECT_EQ(ui->column("POWER"), (Texts{" ", "OLD"}));
    EXPECT_EQ(ui->cell({0, 1}).choices, (Texts{" ", "VIO18", "VIO28"}));
    EXPECT_EQ(ui->cell({1, 1}).choices, (Texts{" ", "VMC", "OLD"}));
    EXPECT_EQ(ui->cell({1, 1}).toolTip, "DVDD_SD: POWER");
    EXPECT_EQ(ui->layoutFaults(), Texts{});

    ui->pick({1, "POWER"}, "VMC");
    EXPECT_EQ(board.m_power_vec, (Strings{"", "VMC"}));
    EXPECT_EQ(ui->column("POWER"), (Texts{" ", "VMC"}));
    EXPECT_EQ(ui->messages(), Texts{});
}

}  // namespace
}  // namespace vorpin::test
