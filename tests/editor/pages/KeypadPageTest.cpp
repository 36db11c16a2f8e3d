/*
 * Checks the keypad page through the test driver: which controls a platform and chip family bring,
 * how the key matrix is laid out, and what edits store in the board. The fixture describes a
 * normal and an extended matrix, and the board keeps the keys of both. Keys picked in the matrix
 * on display feed the choices of the special key tables, so several tests edit the matrix first
 * and then read those choices. Settings that the page should find must be in the chip description
 * or the board before it opens.
 */
#include "editor/pages/KeypadPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

// The ids by which the driver finds the controls. Those of the matrix and of the four special key
// tables also serve as the third part of a cell's place.
enum Id {
    kPowerKeyBox = 1019,
    kPeriod = 1020,
    kTwoStep = 1021,
    kUsesEint = 1022,
    kSecondRow = 1023,
    kSecondColumn = 1024,
    kMatrix = 1025,
    kDownload = 1026,
    kMode = 1027,
    kFactory = 1028,
    kRecovery = 1029,
    kDinHigh = 1030,
    kKeyType = 1031,
    kGpioNumber = 1032,
    kHomeKey = 1087,
    kNotice = 1088,
    kReminder = 1089,
};

// Of the families used here, the only one whose page offers the home key box.
constexpr char kHomeKeyChip[] = "KX5H46";

class KeypadPage : public PageFixture<CProPage_KEYPAD> {
protected:
    KeypadPage() {
        fig.m_key_row = 3;
        fig.m_key_col = 9;
        fig.m_extended_key_config = 1;
        fig.m_extended_key_row = 2;
        fig.m_extended_key_col = 7;
        fig.m_key_design_notices = "Two keys of a pair cannot be pressed together.";
        fig.m_keypad_str = {"NONE", "BACK", "HOME", "MENU"};
        fig.m_power_keypad_str = {"POWER", "ENDCALL"};
        fig.m_speclKey_config = true;
        fig.m_reset_key_config = 1;
        board.m_ResetKey_Config = true;
        // Comes last, when the matrix sizes are in the chip description. Tests write to the
        // matrices before they open a page, so these must exist from here on.
        board.init(context, fig);
    }

    // Matrix column 0 stands in table column 1: key(1, 2) is the cell {1, 3}, whose tool tip reads
    // "Row1 Column2".
    static At key(int row, int column) { return {row, column + 1, kMatrix}; }
    // Reads the first row of the mode table, which stands for the special key tables here.
    Texts specialChoices() { return ui->cell({0, 1, kMode}).choices; }

    // Those of the controls that come and go which can be worked.
    std::vector<int> usableControls() {
        // The order matters: erasing keeps it, and the expected lists are compared element by
        // element.
        std::vector<int> ids = {kTwoStep, kUsesEint,   kDownload, kDinHigh,
                                kKeyType, kGpioNumber, kHomeKey};
        std::erase_if(ids,
                      [&](int id) { return !ui->control(id).visible || !ui->control(id).enabled; });
        return ids;
    }
};

TEST_F(KeypadPage, ControlsGoByPlatformAndChip) {
    const struct {
        Platform platform;
        const char* family;
        int switches;
        std::vector<int> usable;
    } cases[] = {
        {kFeaturePhone, "KX0000", 1, {kTwoStep, kKeyType}},
        {kFeaturePhone, "KX0000", 0, {kTwoStep}},
        {kAndroid, "KX0000", 1, {kUsesEint, kDownload, kDinHigh, kGpioNumber}},
        {kAndroid, "KX5G63", 1, {kUsesEint, kDownload, kDinHigh, kKeyType, kGpioNumber}},
        {kAndroid,
         kHomeKeyChip,
         1,
         {kUsesEint, kDownload, kDinHigh, kKeyType, kGpioNumber, kHomeKey}},
        {kAndroid, kHomeKeyChip, 0, {kUsesEint}},
        {kAndroid, kHomeKeyChip, 2, {kUsesEint, kDownload, kDinHigh, kGpioNumber}},
    };
    for (const auto& chip : cases) {
        SCOPED_TRACE(chip.family);
        // One number drives three settings. With 2, the home key chip keeps the download table and
        // the GPIO number but loses the key type and home key boxes, so those two need exactly 1,
        // while the others need only a value other than 0.
        fig.m_extended_key_config = fig.m_reset_key_config = chip.switches;
        fig.m_speclKey_config = chip.switches != 0;
        open(chip.platform, chip.family);
        EXPECT_EQ(usableControls(), chip.usable);
        EXPECT_EQ(ui->layoutFaults(), Texts{});
    }
}

TEST_F(KeypadPage, MatrixColumnsGoByTypePlatformAndChip) {
    const struct {
        int type;
        Platform platform;
        const char* family;
        int rows;
        int columns;
        int power;
        // How many matrix columns can be edited. It may be less than the columns shown: the home
        // key chip on a feature phone shows 14 and unlocks 7.
        int keys;
    } cases[] = {
        {kNormalKeypad, kFeaturePhone, "KX0000", 3, 9, 8, 9},
        {kExtendedKeypad, kFeaturePhone, "KX0000", 2, 14, 10, 14},
        {kExtendedKeypad, kFeaturePhone, kHomeKeyChip, 2, 14, 10, 7},
        {kExtendedKeypad, kAndroid, kHomeKeyChip, 2, 7, 6, 7},
    };
    for (const auto& matrix : cases) {
        SCOPED_TRACE(matrix.family);
        board.m_KeyType = matrix.type;
        open(matrix.platform, matrix.family);
        const Texts headers = ui->headers(kMatrix);
        EXPECT_EQ(ui->rowCount(kMatrix), matrix.rows);
        EXPECT_EQ(countOf(headers), matrix.columns);
        EXPECT_EQ(indexOf(headers, "Power"), matrix.power);
        // The two sides of the limit: with 7 keys, column 6 is open and column 7 is locked.
        EXPECT_FALSE(ui->cell(key(1, matrix.keys - 1)).locked);
        EXPECT_TRUE(ui->cell(key(1, matrix.keys)).locked);
        EXPECT_EQ(ui->cell(key(1, 2)).toolTip, "Row1 Column2");
    }
}

TEST_F(KeypadPage, AMatrixKeyBecomesASpecialChoiceAndBringsTheReminder) {
    // The cases build on each other. MENU is listed once although two keys have it, BACK goes
    // before it although it was picked later, and setting the BACK key to NONE takes BACK and the
    // reminder away again.
    const struct {
        int row;
        int column;
        std::string pick;
        Texts choices;
        bool reminder;
    } cases[] = {
        {2, 0, "MENU", {"NONE", "MENU", "POWER"}, false},
        {0, 8, "MENU", {"NONE", "MENU", "POWER"}, false},
        {1, 7, "BACK", {"NONE", "BACK", "MENU", "POWER"}, true},
        {1, 7, "NONE", {"NONE", "MENU", "POWER"}, false},
    };
    open(kAndroid);
    EXPECT_EQ(specialChoices(), (Texts{"NONE", "POWER"}));
    for (const auto& edit : cases) {
        SCOPED_TRACE(formatText("row %d, column %d", edit.row, edit.column));
        ui->pick(key(edit.row, edit.column), edit.pick);
        EXPECT_EQ(board.m_keypad_vec[edit.row][edit.column], edit.pick);
        EXPECT_EQ(ui->cell(key(edit.row, edit.column)).text, edit.pick);
        EXPECT_EQ(specialChoices(), edit.choices);
        EXPECT_EQ(ui->control(kReminder).visible, edit.reminder);
    }
}

TEST_F(KeypadPage, EachSpecialKeyTableHasItsOwnList) {
    const struct {
        int list;
        std::string lastLabel;
        // A reference into the board, so it shows what a pick has stored.
        const std::vector<STR_INT_PAIR>& keys;
    } cases[] = {{kDownload, "DownLoad_3", board.m_dl_vec},
                 {kMode, "Factory", board.m_mode_vec},
                 {kFactory, "Factory Back", board.m_factory_vec},
                 {kRecovery, "Recovery Call", board.m_recovery_vec}};
    open(kAndroid, kHomeKeyChip);
    ui->choose(kHomeKey, "HOME");
    EXPECT_EQ(board.m_reset_key, "HOME");
    ui->pick(key(0, 0), "MENU");
    // HOME is not in the matrix; it is offered because the home key box was set to it, and it
    // follows the power key.
    EXPECT_EQ(specialChoices(), (Texts{"NONE", "MENU", "POWER", "HOME"}));
    for (const auto& table : cases) {
        const int last = countOf(table.keys) - 1;
        EXPECT_EQ(ui->cell({last, 0, table.list}).text, table.lastLabel);
        // Checked just before the table's own pick, so a pick that leaked over from an earlier
        // table would fail here.
        EXPECT_EQ(table.keys.back().second_str, "NONE");
        ui->pick({last, 1, table.list}, "HOME");
        EXPECT_EQ(table.keys.back().second_str, "HOME");
        EXPECT_EQ(ui->cell({last, 1, table.list}).text, "HOME");
    }
}

TEST_F(KeypadPage, AnotherKeyTypeSwapsTheMatrixAndForgetsTheSpecialKeys) {
    board.m_keypad_vec[0][0] = board.m_mode_vec[0].second_str = "MENU";
    // Column 1 of the extended matrix appears under the header "Column0_R".
    board.m_extendKeypad_vec[1][1] = "BACK";
    open(kAndroid, kHomeKeyChip);
    EXPECT_FALSE(ui->control(kNotice).visible);

    ui->choose(kKeyType, "EXTEND_TYPE");
    EXPECT_EQ(board.m_KeyType, kExtendedKeypad);
    EXPECT_EQ(ui->cell({1, "Column0_R", kMatrix}).text, "BACK");
    // MENU is no longer offered, since only the normal matrix holds it.
    EXPECT_EQ(specialChoices(), (Texts{"NONE", "BACK", "POWER"}));
    // As the next Edit would make them.
    for (const auto* keys :
         {&board.m_dl_vec, &board.m_mode_vec, &board.m_factory_vec, &board.m_recovery_vec}) {
        for (const STR_INT_PAIR& key : *keys)
            EXPECT_EQ(key.second_str, "NONE") << key.first;
    }
    EXPECT_EQ(ui->cell({0, 1, kMode}).text, "NONE");
    ui->pick(key(0, 0), "HOME");
    EXPECT_EQ(board.m_extendKeypad_vec[0][0], "HOME");
    EXPECT_TRUE(ui->control(kNotice).visible);
    EXPECT_TRUE(ui->control(kReminder).visible);
    EXPECT_EQ(ui->layoutFaults(), Texts{});

    ui->choose(kKeyType, "NORMAL_TYPE");
    // The normal matrix kept its keys while the extended one was on display.
    EXPECT_EQ(ui->cell(key(0, 0)).text, "MENU");
    EXPECT_FALSE(ui->control(kNotice).visible);
    EXPECT_FALSE(ui->control(kReminder).visible);
}

TEST_F(KeypadPage, OffersKeysThatOnlyTheBoardKnows) {
    // "OLD" is missing from the chip's key list, yet both the matrix cells and the power key box
    // must offer it, or the stored key could not be picked again.
    board.m_keypad_vec[0][0] = "OLD";
    open(kFeaturePhone);
    EXPECT_EQ(ui->cell(key(2, 2)).choices, (Texts{"NONE", "BACK", "HOME", "MENU", "OLD", "POWER"}));
    EXPECT_EQ(ui->control(kPowerKeyBox).text, "POWER");
    ui->choose(kPowerKeyBox, "OLD");
    EXPECT_EQ(board.m_power_key, "OLD");
}

TEST_F(KeypadPage, StoresThePowerKeyOfAnAndroidPhone) {
    // Starts at 1 so that the press has something to clear.
    board.m_pwrK_dinHigh = 1;
    open(kAndroid);
    ui->choose(kPowerKeyBox, "ENDCALL");
    ui->press(kUsesEint);
    ui->press(kDinHigh);
    EXPECT_EQ(board.m_power_key, "ENDCALL");
    EXPECT_TRUE(board.m_bkbd_eint);
    EXPECT_EQ(board.m_pwrK_dinHigh, 0);
}

TEST_F(KeypadPage, StoresOnlyNumbersThatFitSixteenBits) {
    // The stored number carries over from case to case: "65536" leaves 1024, and "12x" leaves
    // 65535 instead of storing 12. "x7" brings the message and still ends with 7 stored.
    const struct {
        std::string typed;
        Texts messages;
        int stored;
    } cases[] = {
        {"65536", {"Please enter an integer between 0 and 65535."}, 1024},
        {"65535", {}, 65535},
        {"12x", {"Please enter an integer."}, 65535},
        {"x7", {"Please enter an integer."}, 7},
        {"0", {}, 0},
    };
    board.m_key_period = board.m_pwrKgpio_number = 1024;
    open(kAndroid);
    EXPECT_EQ(ui->control(kPeriod).text, "1024");
    for (const int field : {kPeriod, kGpioNumber}) {
        for (const auto& edit : cases) {
            SCOPED_TRACE(edit.typed);
            ui->fill(field, edit.typed);
            EXPECT_EQ(ui->messages(), edit.messages);
            EXPECT_EQ(field == kPeriod ? board.m_key_period : board.m_pwrKgpio_number, edit.stored);
            EXPECT_EQ(ui->control(field).text, std::to_string(edit.stored));
            // Pressed after the checks, so message, record and text must be right before this key.
            ui->key("Tab");
        }
    }
}

TEST_F(KeypadPage, TheTwoStepKeyStaysInsideTheMatrix) {
    // Row 3 lies outside the three rows 0 to 2 and falls back to 0 once the two-step key is
    // switched on. Column 8 is the last of nine and stays.
    board.m_skey_row = 3;
    board.m_skey_col = 8;
    open(kFeaturePhone);
    EXPECT_FALSE(ui->control(kSecondRow).enabled);
    ui->press(kTwoStep);
    EXPECT_TRUE(board.m_bkey_enable);
    EXPECT_EQ(board.m_skey_row, 0);
    EXPECT_EQ(ui->control(kSecondColumn).text, "8");
    ui->choose(kSecondRow, "2");
    ui->choose(kSecondColumn, "5");
    EXPECT_EQ(std::pair(board.m_skey_row, board.m_skey_col), std::pair(2, 5));
    ui->press(kTwoStep);
    EXPECT_FALSE(board.m_bkey_enable);
}

}  // namespace
}  // namespace vorpin::test
