/*
 * Tests the page that edits the pins of a GPIO extender, using two part files that the fixture
 * writes first. A test changes the board, opens the page, acts through ui and then compares the
 * stored records with the shown cells. The board has to be prepared before the page opens, and the
 * answer to a question has to be set before the choice that raises it.
 */
#include "core/input/PartFiles.h"
#include "editor/pages/ExtenderPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

constexpr int kPart = 1038;

class ExtenderPage : public PageFixture<CProPage_GPIO_EXTEND> {
protected:
    // The files have to exist before changeExtenderPart puts part A, with its pins A0 to A2, on
    // the board.
    ExtenderPage() {
        writePart("A", 3, 3);
        writePart("B", 4, 2);
        changeExtenderPart(context, "A", board, fig);
    }

    // Writes a part file whose declared pin count may differ from the pins it describes. B
    // declares 4 but has entries for B0 and B1 alone, so a test can tell which of the two counts
    // the page follows.
    void writePart(const std::string& part, int declared, int described) {
        std::string text = formatText("[GPIO_EXT_TABLE]\nNUM_GPIO_EXT = %d\n", declared);
        for (int pin = 0; pin < described; ++pin) {
            text += formatText(
                "[GPIO_EXT_NAME%d]\nGPIOEXT_NAME = %s%d\n[GPIO_EXT__SEL%d]\n0\n12\nHIGH\n", pin,
                part.c_str(), pin, pin);
        }
        write("GPIO_EXT_" + part + ".cmp", text + "[GPIO_EXT_VARNAME]\nLED\nMOTOR\n");
    }
};

TEST_F(ExtenderPage, AFeaturePhoneHasNoVariableNames) {
    open(kFeaturePhone);
    EXPECT_EQ(ui->headers(), (Texts{"GPIO Extend name", "Value"}));
    EXPECT_EQ(ui->control(kPart).choices, (Texts{"A", "B"}));
    EXPECT_EQ(ui->control(kPart).text, "A");
    EXPECT_EQ(ui->cell({1, "Value"}).toolTip, "A1: Initial value");
    EXPECT_EQ(ui->layoutFaults(), Texts{});
}

TEST_F(ExtenderPage, StoresValuesAndUniqueNames) {
    const Texts duplicate = {"Duplicate selection of \"LED\""};
    // The cases run in order on one open page, so each starts from the records that the one before
    // it left. HIGH stores the number 0 but index 2, which tells it from the selection 0 at index
    // 0. Clearing row 2 frees OLD, so the last case can give it to row 1.
    const struct {
        At cell;
        std::string pick;
        Texts messages;
        CGPIO_EXT_save_data stored;
        std::string shown;
    } cases[] = {
        {{0, "Value"}, "12", {}, {"A0", 12, 1, " "}, "12"},
        {{0, "Value"}, "HIGH", {}, {"A0", 0, 2, " "}, "HIGH"},
        {{1, "VarName"}, "LED", {}, {"A1", 0, 0, "LED"}, "LED"},
        {{1, "VarName"}, "LED", duplicate, {"A1", 0, 0, "LED"}, "LED"},
        {{2, "VarName"}, "LED", duplicate, {"A2", 0, 0, "OLD"}, "OLD"},
        {{2, "VarName"}, " ", {}, {"A2", 0, 0, " "}, " "},
        {{1, "VarName"}, "OLD", {}, {"A1", 0, 0, "OLD"}, "OLD"},
    };
    board.m_gpio_ext_data[2].m_gpioExt_VarName = "OLD";
    open(kAndroid);
    for (const auto& edit : cases) {
        SCOPED_TRACE(formatText("%s in row %d", edit.pick.c_str(), edit.cell.row));
        ui->pick(edit.cell, edit.pick);
        EXPECT_EQ(ui->messages(), edit.messages);
        EXPECT_EQ(board.m_gpio_ext_data[edit.cell.row], edit.stored);
        EXPECT_EQ(ui->cell(edit.cell).text, edit.shown);
    }
}

TEST_F(ExtenderPage, AnotherPartReplacesThePinsOnceConfirmed) {
    open(kAndroid);
    ui->pick({0, "VarName"}, "LED");
    const DrvData before = board;
    // Choosing the current part raises no question; the one box checked below comes from B.
    ui->choose(kPart, "A");
    ui->choose(kPart, "B");
    EXPECT_EQ(ui->boxes(), std::vector{lossWarning(
                               "Now you want to change to B, and you will lose the configuation "
                               "of A gpio extend, \nYES to change gpio extend, NO to go back")});
    EXPECT_EQ(ui->control(kPart).text, "A");
    EXPECT_EQ(board, before);

    ui->answer(IDOK);
    ui->choose(kPart, "B");
    EXPECT_EQ(board.m_gpioExt_id, "B");
    EXPECT_EQ(ui->column(0), (Texts{"B0", "B1"}));  // The two that its file describes.
    EXPECT_EQ(ui->column("VarName"), (Texts{" ", " "}));
}

TEST_F(ExtenderPage, ABoardKeepsAPartThatHasNoFile) {
    board.m_gpioExt_id = "GONE";
    board.init(context, fig);
    const DrvData before = board;
    open(kAndroid);
    EXPECT_EQ(ui->messages(), Texts{"Gpio extend cmp is not found!"});
    EXPECT_EQ(ui->control(kPart).text, "");
    EXPECT_EQ(ui->rowCount(), 0);
    EXPECT_EQ(board, before);

    ui->answer(IDOK);
    ui->choose(kPart, "A");
    EXPECT_EQ(ui->column("GPIO Extend name"), (Texts{"A0", "A1", "A2"}));
}

TEST_F(ExtenderPage, ShowsOnlyThePinsThatTheBoardHas) {
    board.m_gpio_ext_data.resize(1);
    // Index 99 is past the three selections of the part, and the cell shows 0.
    board.m_gpio_ext_data[0].m_gpioExt_Intvar_index = 99;
    open(kAndroid);
    EXPECT_EQ(ui->column("Value"), Texts{"0"});
}

}  // namespace
}  // namespace vorpin::test
