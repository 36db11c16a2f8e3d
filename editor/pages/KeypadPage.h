/*
 * Places the keypad page's controls as members and ties them to the board's data. Each control is
 * built with the page itself as its first argument, in declaration order and after ListPage has
 * bound m_drv. Most callbacks write the user's choice straight into m_drv, so there is no separate
 * step that collects the values. The home key, the key type and the two-step box also call a
 * method of the page, because their choice affects more than one value.
 */
#pragma once

#include "editor/pages/ListPage.h"

namespace vorpin {

// The key matrix, the power, home and two-step keys, and an Android phone's special keys.
class CProPage_KEYPAD : public ListPage {
public:
    // Both arguments must outlive the page: ListPage keeps them as references, and the callbacks
    // below write through m_drv.
    CProPage_KEYPAD(FigData& fig, DrvData& drv);

private:
    // The largest unsigned 16-bit number, given to both number edits as their limit.
    static constexpr int kLargestNumber = 65535;

    void OnInitDialog() override;

    // The matrix
    bool isExtended() const;
    // The const does not reach through a reference such as m_drv, so the matrix returned can still
    // be edited.
    KeyMatrix& activeMatrix() const;
    int keysInRow() const;
    Strings matrixHeaders(const char* lastExtendedHeader) const;
    void showMatrix(const char* lastExtendedHeader);
    Column keyColumn(int index);
    void OnComboSelection(int row, int index, const std::string& key);
    void initKeyType();
    void changeKeyType(int type);
    void updateNotice();
    void updateReminder();

    // The special keys
    void initSpecialKeys();
    void showSpecialKeys(Table& table, std::string header, Strings labels,
                         std::vector<STR_INT_PAIR>& keys);
    void rebuildSpecialChoices();
    void offerResetKey();

    // The single keys
    void initPowerKey();
    void initHomeKey();
    void initTwoStepKey();
    void enableTwoStepKey(bool enable);

    KeyMatrix m_firstNormalMatrix;  // The two matrices when the page was first shown.
    KeyMatrix m_firstExtendedMatrix;

    // The four tables stand side by side with gaps of 4: the first ends at 7 + 121 = 128 and the
    // next starts at 132. The last ends at 400 + 140 = 540, the right edge of the two-step group
    // too.
    Table m_downloadKeys{*this, 1026, {7, 101, 121, 100}};
    Table m_modeKeys{*this, 1027, {132, 101, 117, 100}};
    Table m_factoryKeys{*this, 1028, {253, 101, 143, 100}};
    Table m_recoveryKeys{*this, 1029, {400, 101, 140, 100}};

    CGroupBox m_powerGroup{*this, 1045, "Power key ", {7, 204, 182, 94}};
    CStatic m_gpioLabel{*this, 1059, "PwrKeyEint Gpio Number", {13, 217, 94, 9}};
    CNumberEdit m_gpioNumber{
        *this, 1032, {109, 215, 55, 13}, m_drv.m_pwrKgpio_number, kLargestNumber};
    CStatic m_powerKeyLabel{*this, IDC_STATIC, "Power Key definition", {13, 233, 94, 9}};
    // Stores the entry's text, not its index, so the order of the entries does not matter to the
    // stored value.
    CComboBox m_powerKey{*this, 1019, {109, 231, 74}, [this](int) {
                             m_drv.m_power_key = m_powerKey.GetWindowText();
                             return true;
                         }};
    CCheckBox m_usesEint{
        *this, 1022, "PowerKey use EINT", {13, 247, 122, 12}, [this](bool checked) {
            m_drv.m_bkbd_eint = checked;
        }};
    CCheckBox m_dinHigh{
        *this, 1030, "PowerKey Gpio DIN High", {13, 261, 122, 12}, [this](bool checked) {
            m_drv.m_pwrK_dinHigh = checked;
        }};
    CStatic m_homeKeyLabel{*this, 1086, "Home Key", {13, 279, 94, 9}};
    // The new key is stored first, so offerResetKey() already finds it in m_drv.
    CComboBox m_homeKey{*this, 1087, {109, 277, 74}, [this](int) {
                            m_drv.m_reset_key = m_homeKey.GetWindowText();
                            offerResetKey();
                            return true;
                        }};

    CGroupBox m_keyTypeGroup{*this, 1043, "Key_Type", {196, 204, 95, 31}};
    CComboBox m_keyType{*this, 1031, {203, 216, 81}, [this](int index) {
                            changeKeyType(index);
                            return true;
                        }};
    CStatic m_periodLabel{*this, IDC_STATIC, "Keypress_Period", {197, 240, 65, 9}};
    CNumberEdit m_period{*this, 1020, {204, 252, 51, 13}, m_drv.m_key_period, kLargestNumber};

    CGroupBox m_twoStepGroup{*this, 1039, "2 Step Key", {316, 204, 224, 44}};
    CCheckBox m_twoStep{*this, 1021, "2 Step key Enable", {330, 215, 90, 14}, [this](bool checked) {
                            enableTwoStepKey(checked);
                        }};
    CStatic m_positionLabel{*this, 1040, "2nd Key position", {330, 233, 76, 9}};
    CStatic m_rowLabel{*this, 1041, "Row", {411, 233, 22, 9}};
    // Row and column are stored as the index of the entry, unlike the power and home keys.
    CComboBox m_secondRow{*this, 1023, {435, 231, 32}, [this](int index) {
                              m_drv.m_skey_row = index;
                              return true;
                          }};
    CStatic m_columnLabel{*this, 1042, "Col", {477, 233, 20, 9}};
    CComboBox m_secondColumn{*this, 1024, {499, 231, 32}, [this](int index) {
                                 m_drv.m_skey_col = index;
                                 return true;
                             }};

    // Starts without a text, unlike m_reminder.
    CHint m_notice{*this, 1088, "", {266, 252, 152, 50}};
    CHint m_reminder{*this,
                     1089,
                     "Please remember to check\\revise the related pin-mux config @GPIO Setting "
                     "when you modify the Row & Column setting",
                     {424, 252, 116, 50}};
};

}  // namespace vorpin
