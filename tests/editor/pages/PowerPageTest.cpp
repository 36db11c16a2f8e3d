/*
 * Checks that a power domain offers and stores values from the list assigned to it, and that a
 * stored value outside that list is kept until the user replaces it.
 */
#include "editor/pages/PowerPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

using PowerPage = PageFixture<CProPage_POWER>;

TEST_F(PowerPage, EachDomainPicksFromItsOwnList) {
    fig.m_power_count = 3;
    fig.m_power_label = {"DVDD_NFC", "DVDD_SD", "DVDD_SIM"};
    fig.m_power_lists = {{" ", "VIO18", "VIO28"}, {" ", "VMC"}};
    // Domains 0 and 2 share the first list and domain 1 uses the second. A stored name such as
    // "OLD" is added to the end of its own cell's choices only.
    fig.m_power_var = {0, 1, 0};
    board.m_power_vec = {"", "OLD", "VIO33"};
    open(kAndroid);
    EXPECT_EQ(ui->headers(), Texts{"POWER"});
    EXPECT_EQ(ui->column("POWER"), (Texts{" ", "OLD", "VIO33"}));
    EXPECT_EQ(ui->cell({0, 1}).choices, (Texts{" ", "VIO18", "VIO28"}));
    EXPECT_EQ(ui->cell({1, 1}).choices, (Texts{" ", "VMC", "OLD"}));
    EXPECT_EQ(ui->cell({2, 1}).choices, (Texts{" ", "VIO18", "VIO28", "VIO33"}));
    EXPECT_EQ(ui->cell({1, 1}).toolTip, "DVDD_SD: POWER");
    EXPECT_EQ(ui->layoutFaults(), Texts{});

    ui->pick({1, "POWER"}, "VMC");
    EXPECT_EQ(board.m_power_vec, (Strings{"", "VMC", "VIO33"}));
    EXPECT_EQ(ui->column("POWER"), (Texts{" ", "VMC", "VIO33"}));
    EXPECT_EQ(ui->messages(), Texts{});
}

}  // namespace
}  // namespace vorpin::test
