/*
 * Drives the ADC page through its cells and checks the displayed text, the message boxes and the
 * names stored on the board. A fixture fills the chip data and board first; each test may change
 * them and then calls open, which builds the page from them for the given platform.
 */
#include "editor/pages/AdcPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

class AdcPage : public PageFixture<CProPage_ADC> {
protected:
    // Eleven channels, of which only channel 0 is connected; the others hold "NC".
    AdcPage() {
        fig.m_adc_count = 11;
        fig.m_adc_var = {"VBAT", "TEMP", "XM", "YM", "LIGHT", "NC"};
        fig.m_name_len = 5;
        board.m_adc_vec.assign(11, "NC");
        board.m_adc_vec[0] = "VBAT";
        board.m_adcuem_vec.resize(11);
    }
};

TEST_F(AdcPage, ShowsTheChannelsAndOffersANameThatOnlyTheBoardKnows) {
    // Only channel 0 has a label, so its tool tip says AUX0 while row 10 falls back to ADC10.
    fig.m_adc_ch_str = {"AUX0"};
    fig.m_adc_diff = {0, 1};
    // This name is missing from the chip's list. It is appended to the choices, and row 5 offers
    // it too.
    board.m_adc_vec[2] = "OLD";
    open(kFeaturePhone);
    EXPECT_EQ(ui->headers(), (Texts{"ADC Var", "UEM ADC String"}));
    EXPECT_EQ(ui->cell({0, 1}).toolTip, "AUX0: ADC Var Name");
    EXPECT_EQ(ui->cell({10, 2}).toolTip, "ADC10: UEM ADC String");
    EXPECT_EQ(ui->cell({1, 0}).background, kDifferenceColour);
    EXPECT_EQ(ui->cell({2, 1}).text, "OLD");
    EXPECT_EQ(ui->cell({5, 1}).choices.back(), "OLD");
    EXPECT_EQ(ui->layoutFaults(), Texts{});

    open(kAndroid);
    EXPECT_EQ(ui->headers(), Texts{"ADC Var"});
}

TEST_F(AdcPage, KeepsNamesUniqueAndWarnsOfTheTouchChannels) {
    const ShownBox used = {"The var name is used in some ADC!"};
    const auto warning = [](const char* text) {
        return ShownBox{text, "Warning!", BoxButtons::Ok, BoxIcon::Exclamation};
    };
    // The edits build on each other. Row 5 keeps TEMP when VBAT is refused, and even row 0 is told
    // that its own VBAT is used. XM in row 6 is stored despite the warning, so row 9 gets its
    // warning and then the refusal. NC may repeat freely.
    const struct {
        int row;
        std::string pick;
        std::vector<ShownBox> boxes;
        std::string stored;
    } cases[] = {
        {5, "TEMP", {}, "TEMP"},
        {5, "VBAT", {used}, "TEMP"},
        {0, "VBAT", {used}, "VBAT"},
        {6, "XM", {warning("ADC12 is only for AUX_XM function in Brindle!")}, "XM"},
        {9, "XM", {warning("ADC15 is only for AUX_YM function in Brindle!"), used}, "NC"},
        {6, "NC", {}, "NC"},
        {10, "LIGHT", {}, "LIGHT"},
    };
    open(kAndroid);
    for (const auto& edit : cases) {
        SCOPED_TRACE(formatText("%s in row %d", edit.pick.c_str(), edit.row));
        ui->pick({edit.row, "ADC Var"}, edit.pick);
        EXPECT_EQ(ui->boxes(), edit.boxes);
        EXPECT_EQ(board.m_adc_vec[edit.row], edit.stored);
        EXPECT_EQ(ui->cell({edit.row, "ADC Var"}).text, edit.stored);
    }
}

TEST_F(AdcPage, AConnectedChannelTakesAShortUemString) {
    open(kFeaturePhone);
    EXPECT_TRUE(ui->cell({1, "UEM ADC String"}).locked);
    ui->type({0, "UEM ADC String"}, "1234");
    EXPECT_EQ(ui->cell({0, "UEM ADC String"}).text, "1234");
    // The limit m_name_len is 5, yet five characters are refused and four pass. The rejected text
    // stays in the editor, while the board keeps the last valid one.
    ui->type({0, "UEM ADC String"}, "12345");
    EXPECT_EQ(ui->messages(), Texts{"Invalid Text Length!"});
    EXPECT_EQ(ui->editorText(), "12345");
    EXPECT_EQ(board.m_adcuem_vec[0], "1234");
}

}  // namespace
}  // namespace vorpin::test
