/*
 * Drives the PMIC settings page through its grid and checks two things after a user's action: what
 * the page shows and what the board data holds. Small part files written by the fixture describe
 * the regulators, and the driver picks, ticks and answers boxes in place of a user. A test first
 * gives the board the settings of a part and only then opens the page, because the page shows the
 * board's state. Tests that need odd settings put them in between these two steps.
 */
#include "core/input/PartFiles.h"
#include "editor/pages/PmicPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

constexpr int kPart = 1031;
constexpr char kCompactChip[] = "KX5H46";

// The first regulator can be configured in every way, the second in none.
constexpr char kTwoRegulators[] = R"([PMIC_TABLE]
NUM_LDO = 2
[LDO_NAME1]
LDO_NAME = VCAM
[LDO_VOLTAGE_SEL1]
1.8
2.8
[LDO_MODE_SEL1]
by_enable
by_SRCLKEN
[LDO_ENABLE_CONFIGURABLE1]
CONFIGURABLE = YES
[SlEEP_VOLTAGE_CONFIGURABLE1]
CONFIGURABLE = YES
[LDO_NAME2]
LDO_NAME = VSIM
[LDO_VOLTAGE_SEL2]
3.0
)";

class PmicPage : public PageFixture<CProPage_PMIC> {
protected:
    PmicPage() {
        // The order matters: CAMERA is stored with index 1 and SIM with index 2, after "N/A" at 0.
        write("Application.cmp", "[APPLICATION]\nCAMERA\nSIM\n");
        write("PMIC_APMU.cmp", kTwoRegulators);
        write("PMIC_4K39PMU.cmp", "[LDO_NAME1]\nLDO_NAME = VNEW\n[LDO_VOLTAGE_SEL1]\n1.2\n");
        // Without this the compact layout has no column for the default status.
        fig.m_PMIC_ON_OFF_Config = true;
    }

    // Gives the board new settings for the part APMU.
    void fit(Platform platform, const std::string& family = "KX0000") {
        setChip(platform, family);
        changePmicPart(context, "APMU", board, fig);
    }

    void openNew(Platform platform, const std::string& family = "KX0000") {
        fit(platform, family);
        open(platform, family);
    }

    // Looks the row up anew at each call, so it also reads the new regulators after a change of
    // part.
    CLDO_save_data& ldo(int row) { return board.m_pmic_ldo_data[row]; }
};

TEST_F(PmicPage, ColumnsGoByPlatformAndChip) {
    const struct {
        Platform platform;
        const char* family;
        bool onOff;
        Texts headers;
    } cases[] = {
        {kFeaturePhone,
         "KX0000",
         true,
         {"LDO name", "Enable Configurable", "Voltage Configurable", "Sleep Voltage Config",
          "Application", "AppName2"}},
        {kAndroid,
         "KX0000",
         true,
         {"LDO name", "Default Enable/Disable", "Voltages", "Mode By enable/by SRCLKEN", "AppName1",
          "AppName2"}},
        {kAndroid,
         kCompactChip,
         true,
         {"LDO name", "Default Enable/Disable", "AppName1", "AppName2"}},
        {kAndroid, kCompactChip, false, {"LDO name", "AppName1", "AppName2"}},
        {kFeaturePhone, kCompactChip, false, {"LDO name", "AppName1", "AppName2"}},
    };
    fig.m_nPMICAppCount = 2;
    for (const auto& layout : cases) {
        fig.m_PMIC_ON_OFF_Config = layout.onOff;
        openNew(layout.platform, layout.family);
        EXPECT_EQ(ui->headers(), layout.headers);
        EXPECT_EQ(ui->column(0), (Texts{"VCAM", "VSIM"}));
        EXPECT_EQ(ui->layoutFaults(), Texts{});
    }
}

TEST_F(PmicPage, AFeaturePhoneSetsWhatTheRegulatorCanConfigure) {
    openNew(kFeaturePhone);
    EXPECT_EQ(ldo(1).m_ldo_vol, 3'000'000);  // What the page shows is what the board has.
    EXPECT_EQ(ldo(0).m_sleep_volt, 1'800'000);
    // VSIM's sections declare nothing configurable, so these cells are locked.
    EXPECT_TRUE(ui->cell({1, 1}).locked);
    EXPECT_TRUE(ui->cell({1, 3}).locked);
    EXPECT_EQ(ui->cell({0, 3}).toolTip, ": sleep Voltage ");

    ui->tick({0, 1});
    // Entry 1 of the list 1.8, 2.8 is stored both as its index and in microvolts, and the normal
    // voltage stays as it was.
    ui->pick({0, 3}, "2.8V");
    EXPECT_EQ(ldo(0).m_enable_status, kStatusOn);
    EXPECT_EQ(ldo(0).m_sleep_vol_index, 1);
    EXPECT_EQ(ldo(0).m_sleep_volt, 2'800'000);
    EXPECT_EQ(ldo(0).m_ldo_vol, 1'800'000);
    EXPECT_EQ(ui->cell({0, 1}).check, 1);
    EXPECT_EQ(ui->cell({0, 3}).text, "2.8V");
    // A second tick goes back to no status, not to off.
    ui->tick({0, 1});
    EXPECT_EQ(ldo(0).m_enable_status, kNoStatus);
}

TEST_F(PmicPage, AnAndroidPhoneSetsEnableVoltageAndMode) {
    openNew(kAndroid);
    EXPECT_TRUE(ui->cell({1, 3}).locked);
    ui->tick({0, 1});
    ui->pick({0, "Voltages"}, "2.8V");
    ui->pick({0, 3}, "by_SRCLKEN");
    EXPECT_TRUE(ldo(0).m_enable);
    EXPECT_EQ(ldo(0).m_ldo_vol_index, 1);
    // Android keeps tenths of a volt: 2.8 V is 28 here but 2'800'000 on a feature phone.
    EXPECT_EQ(ldo(0).m_ldo_vol, 28);
    EXPECT_EQ(ldo(0).m_ldo_mode, kBySrcLken);
    EXPECT_EQ(ui->cell({0, 3}).text, "by_SRCLKEN");

    // A regulator that is put to use gets the voltage that its row shows.
    ui->pick({1, "AppName2"}, "SIM");
    EXPECT_EQ(ldo(1).m_ldo_vol, 30);
}

TEST_F(PmicPage, TheCompactLayoutSetsAStatus) {
    openNew(kAndroid, kCompactChip);
    EXPECT_TRUE(ui->cell({1, 1}).locked);
    const std::pair<const char*, int> cases[] = {
        {"ON", kStatusOn}, {"OFF", kStatusOff}, {"SKIP", kStatusSkip}, {" ", kNoStatus}};
    for (const auto& [text, status] : cases) {
        ui->pick({0, 1}, text);
        EXPECT_EQ(ldo(0).m_enable_status, status);
        EXPECT_EQ(ui->cell({0, 1}).text, text);
    }
}

TEST_F(PmicPage, AnApplicationHasOneRegulator) {
    const Texts duplicate = {"Duplicate selection of \"SIM\""};
    // The edits build on each other, so their order counts. Row 0 takes SIM, row 1 takes CAMERA
    // and then fails to get SIM; picking SIM again in its own cell is reported as well. Only once
    // row 0 has gone back to "N/A" can row 1 have SIM. A refused pick leaves the cell and the
    // board as they were.
    const struct {
        int row;
        int slot;
        std::string pick;
        Texts messages;
        PmicApplication stored;
    } cases[] = {
        {0, 2, "SIM", {}, {"SIM", 2}},           {1, 0, "CAMERA", {}, {"CAMERA", 1}},
        {1, 0, "SIM", duplicate, {"CAMERA", 1}}, {0, 2, "SIM", duplicate, {"SIM", 2}},
        {0, 2, "N/A", {}, {"N/A", 0}},           {1, 1, "SIM", {}, {"SIM", 2}},
    };
    openNew(kAndroid);
    for (const auto& edit : cases) {
        SCOPED_TRACE(formatText("%s in row %d", edit.pick.c_str(), edit.row));
        // Slots count from 0 but headers from 1: slot 2 is "AppName3".
        const At cell = {edit.row, formatText("AppName%d", edit.slot + 1)};
        ui->pick(cell, edit.pick);
        EXPECT_EQ(ui->messages(), edit.messages);
        EXPECT_EQ(ldo(edit.row).m_vecPMICApp[edit.slot], edit.stored);
        EXPECT_EQ(ui->cell(cell).text, edit.stored.first);
    }
}

TEST_F(PmicPage, SurvivesSettingsThatDoNotFitThePart) {
    for (const Platform platform : {kFeaturePhone, kAndroid}) {
        fit(platform);
        // One regulator where the part has two, with indexes past both voltages and a negative
        // mode. The page must show one row and leave the cells blank that it cannot resolve.
        board.m_pmic_ldo_data = {{.m_ldo_name = "VCAM",
                                  .m_ldo_vol = 7,
                                  .m_ldo_vol_index = 9,
                                  .m_vecPMICApp = {{"SIM", 99}},
                                  .m_ldo_mode = -3,
                                  .m_sleep_vol_index = 9}};
        open(platform);
        EXPECT_EQ(ui->rowCount(), 1);
        EXPECT_EQ(ui->cell({0, 2}).text, "");
        EXPECT_EQ(ui->cell({0, 3}).text, "");
        EXPECT_EQ(ui->cell({0, 4}).text, "SIM");
        // Slot 2 is picked while only slot 0 exists, so slot 1 is filled with "N/A". The stray
        // index 99 and the voltage 7 stay, since neither was edited.
        ui->pick({0, "AppName3"}, "CAMERA");
        EXPECT_EQ(ldo(0).m_vecPMICApp,
                  (std::vector<PmicApplication>{{"SIM", 99}, {"N/A", 0}, {"CAMERA", 1}}));
        EXPECT_EQ(ldo(0).m_ldo_vol, 7);
    }
}

TEST_F(PmicPage, AnotherPartReplacesTheRegulatorsOnceConfirmed) {
    openNew(kFeaturePhone);
    ui->pick({0, "Application"}, "SIM");
    const DrvData before = board;
    // No answer is queued yet, so the change is not confirmed: the box is shown, the part stays
    // and the board is untouched.
    ui->choose(kPart, "4K39PMU");
    EXPECT_EQ(ui->boxes(), std::vector{lossWarning(
                               "Now you want to change to 4K39PMU, and you will lose the "
                               "configuation of APMU PMIC, \nYES to change PMIC, NO to go back")});
    EXPECT_EQ(ui->control(kPart).text, "APMU");
    EXPECT_EQ(board, before);

    ui->answer(IDOK);
    ui->choose(kPart, "4K39PMU");
    // boxes() empties its record, so this counts only the question of the second attempt.
    EXPECT_EQ(ui->boxes().size(), 1u);
    EXPECT_EQ(board.m_pmic_id, "4K39PMU");
    EXPECT_EQ(ldo(0).m_ldo_vol, 1'200'000);
    EXPECT_EQ(ui->column(0), Texts{"VNEW"});
    EXPECT_EQ(ui->column("Application"), Texts{"N/A"});
}

TEST_F(PmicPage, ABoardKeepsAPartThatHasNoFile) {
    fit(kAndroid);
    // No file was written for this part, so the list offers just the two that have one and selects
    // neither.
    board.m_pmic_id = "GONEPMU";
    board.init(context, fig);
    const DrvData before = board;
    open(kAndroid);
    EXPECT_EQ(ui->messages(), Texts{"Pmic cmp is not found!"});
    EXPECT_EQ(ui->control(kPart).choices, (Texts{"4K39PMU", "APMU"}));
    EXPECT_EQ(ui->control(kPart).text, "");
    EXPECT_EQ(ui->rowCount(), 0);
    EXPECT_EQ(board, before);

    ui->answer(IDOK);
    ui->choose(kPart, "APMU");
    EXPECT_EQ(ui->column("LDO name"), (Texts{"VCAM", "VSIM"}));
}

}  // namespace
}  // namespace vorpin::test
