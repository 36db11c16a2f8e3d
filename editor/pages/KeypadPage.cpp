/*
 * Edits the key matrix and the keys that depend on it: download, mode, factory, recovery, power,
 * home and two-step keys. There is a normal and an extended matrix; activeMatrix picks one by the
 * key type, and the table, notice and reminder follow it. Editing a matrix key or changing the
 * type rebuilds the choices for the special keys. Copies of both matrices from the start of the
 * dialog decide whether the reminder shows.
 */
#include "editor/pages/KeypadPage.h"

#include "core/input/Reconciliation.h"
#include "core/model/Chips.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr int kDropHeight = 16;
constexpr int kColumnPairsWithHomeKey = 3;
constexpr Rect kMatrixRect = {7, 7, 533, 89};
constexpr Rect kMatrixRectWithoutSpecialKeys = {7, 7, 533, 194};

bool hasSpecialKeys(const FigData& fig) {
    return isAndroidPhone && fig.m_speclKey_config;
}

void showAll(std::initializer_list<CWnd*> controls, bool show) {
    for (CWnd* control : controls)
        control->ShowWindow(show);
}

// A key that the chip does not list becomes one of its keys.
void offerKeys(CComboBox& box, Strings& keys, const std::string& stored) {
    // The key has to be in the list before the box is filled, or the returned index would have no
    // item to select.
    const int selection = findOrAddOption(keys, stored);
    box.SetItems(keys);
    box.SetCurSel(selection);
}

// The index is a reference into the stored data, so a selection that the box refuses changes the
// saved value to 0.
void selectOrReset(CComboBox& box, int& index) {
    if (!box.SetCurSel(index))
        index = 0;
}

// The last row and the last column do not count.
bool needsPinMuxCheck(const KeyMatrix& before, const KeyMatrix& now) {
    for (int row = 0; row + 1 < countOf(before); ++row) {
        for (int index = 0; index + 1 < countOf(before[row]); ++index) {
            if (before[row][index] != now[row][index])
                return true;
        }
    }
    return false;
}

}  // namespace

CProPage_KEYPAD::CProPage_KEYPAD(FigData& fig, DrvData& drv)
    : ListPage(fig, drv,
               {"KEYPAD",
                {547, 305},
                1025,
                hasSpecialKeys(fig) ? kMatrixRect : kMatrixRectWithoutSpecialKeys}) {
    for (const CWnd* control : controls()) {
        if (control != &m_list)
            m_resizer.Add(*control, kAnchorBottom);
    }
}

void CProPage_KEYPAD::OnInitDialog() {
    // Both matrices are copied before anything can be edited, because the user may switch type and
    // edit either.
    m_firstNormalMatrix = m_drv.m_keypad_vec;
    m_firstExtendedMatrix = m_drv.m_extendKeypad_vec;
    m_list.SetRows({.count = [this] { return countOf(activeMatrix()); },
                    .name = [](int row) { return formatText("Row%d", row); },
                    .differences = &m_fig.m_keypad_diff});
    showMatrix("Column13");
    initKeyType();
    initSpecialKeys();
    initHomeKey();
    initPowerKey();
    initTwoStepKey();
    updateNotice();
    updateReminder();
}

// The matrix --------------------------------------------------------------------------------------

bool CProPage_KEYPAD::isExtended() const {
    // The stored type counts only when the configuration has an extended keypad; otherwise the
    // normal matrix is used whatever m_KeyType says.
    return m_fig.m_extended_key_config == 1 && m_drv.m_KeyType == kExtendedKeypad;
}

KeyMatrix& CProPage_KEYPAD::activeMatrix() const {
    return isExtended() ? m_drv.m_extendKeypad_vec : m_drv.m_keypad_vec;
}

// How many columns hold keys, which can be fewer than are shown. An extended key column counts
// twice, plus one for the power key; a chip with a home key has 2 * 3 + 1 = 7, whatever its
// configured count.
int CProPage_KEYPAD::keysInRow() const {
    if (!isExtended())
        return m_fig.m_key_col;
    const bool hasHomeKey = kHasHomeKey.matches(m_fig.m_chip_str);
    return 2 * (hasHomeKey ? kColumnPairsWithHomeKey : m_fig.m_extended_key_col) + 1;
}

Strings CProPage_KEYPAD::matrixHeaders(const char* lastExtendedHeader) const {
    Strings headers;
    if (!isExtended()) {
        headers = {"Column0", "Column1", "Column2", "Column3",  "Column4",  "Column5", "Column6",
                   "Column7", "Power",   "Column9", "Column10", "Column11", "Column12"};
    } else if (isAndroidPhone && kHasKeypadTypeMacro.matches(m_fig.m_chip_str)) {
        headers = {"Column0", "Column0_R", "Column1", "Column1_R", "Column2", "Column2_R", "Power"};
    } else {
        headers = {"Column0",   "Column0_R", "Column1",   "Column1_R",       "Column2",
                   "Column2_R", "Column3",   "Column3_R", "Column4",         "Column4_R",
                   "Power",     "Column5",   "Column5_R", lastExtendedHeader};
    }
    // Cuts the headers to the configured columns and never asks for more than there are names. In
    // the long extended list, 6 key columns give 13 headers; 7 would give 15 and are held to 14,
    // which is when lastExtendedHeader appears.
    const int columns = isExtended() ? 2 * m_fig.m_extended_key_col + 1 : m_fig.m_key_col;
    headers.resize(std::clamp(columns, 0, countOf(headers)));
    return headers;
}

void CProPage_KEYPAD::showMatrix(const char* lastExtendedHeader) {
    // The cells choose from m_keypad_str, so stored keys that are missing from it are added before
    // the columns are built.
    for (const Strings& row : activeMatrix()) {
        for (const std::string& key : row)
            findOrAddOption(m_fig.m_keypad_str, key);
    }
    const Strings headers = matrixHeaders(lastExtendedHeader);
    // The columns of a wide matrix are narrower, so that its power column stays in view.
    const Width width(1, std::max(9, countOf(headers) + 3));
    std::vector<Column> columns = {m_list.nameColumn(width)};
    for (int index = 0; index < countOf(headers); ++index) {
        // A column past the keys of a row keeps its header but has no cells to pick from. The
        // reference is good only until the next emplace_back, so header and width are set at once.
        Column& column = columns.emplace_back(index < keysInRow() ? keyColumn(index) : Column());
        column.header = headers[index];
        column.width = width;
    }
    m_list.SetColumns(std::move(columns));
}

Column CProPage_KEYPAD::keyColumn(int index) {
    // Looks the matrix up at each call instead of keeping a reference, because the key type can
    // change. A row shorter than the headers gives an empty cell, which is what keeps the
    // unchecked index in OnComboSelection in range.
    const auto cell = [this, index](int row) {
        const Strings& keys = activeMatrix()[row];
        return hasIndex(keys, index)
                   ? Cell::choiceShowing(m_fig.m_keypad_str, keys[index], kDropHeight)
                   : Cell();
    };
    const auto pick = [this, index](int row, const Option& option) {
        OnComboSelection(row, index, option.text);
    };
    return {.toolTip = formatText(" Column%d", index), .cell = cell, .OnComboSelection = pick};
}

void CProPage_KEYPAD::OnComboSelection(int row, int index, const std::string& key) {
    activeMatrix()[row][index] = key;
    // The special keys are chosen from the keys of the matrix, so their choices are rebuilt after
    // the new key is stored.
    rebuildSpecialChoices();
    updateReminder();
}

void CProPage_KEYPAD::initKeyType() {
    // On Android phones the type can be changed only on chips with the keypad type macro; on other
    // platforms the configuration alone decides.
    const bool canChoose = !isAndroidPhone || kHasKeypadTypeMacro.matches(m_fig.m_chip_str);
    showAll({&m_keyTypeGroup, &m_keyType}, m_fig.m_extended_key_config == 1 && canChoose);
    // The position of an item is the value kept in m_KeyType, so the order of these two must not
    // change.
    m_keyType.SetItems({"NORMAL_TYPE", "EXTEND_TYPE"});
    m_keyType.SetCurSel(m_drv.m_KeyType);
}

// The special keys were keys of the other matrix, so they are forgotten: they become "NONE", as the
// next reconciliation would make them.
void CProPage_KEYPAD::changeKeyType(int type) {
    // Comes first because activeMatrix and isExtended read it: the choices, columns, notice and
    // reminder below are then made for the new matrix.
    m_drv.m_KeyType = type;
    for (auto* keys :
         {&m_drv.m_dl_vec, &m_drv.m_mode_vec, &m_drv.m_factory_vec, &m_drv.m_recovery_vec}) {
        for (STR_INT_PAIR& key : *keys)
            key.second_str.clear();
    }
    fitSpecialKeys(m_drv);
    rebuildSpecialChoices();
    showMatrix("Column12");
    updateNotice();
    updateReminder();
}

void CProPage_KEYPAD::updateNotice() {
    m_notice.SetWindowText(m_fig.m_key_design_notices);
    m_notice.ShowWindow(isExtended() && !m_fig.m_key_design_notices.empty());
}

void CProPage_KEYPAD::updateReminder() {
    // The copy has to be of the matrix now shown; comparing across types would report a difference
    // without an edit.
    const KeyMatrix& before = isExtended() ? m_firstExtendedMatrix : m_firstNormalMatrix;
    m_reminder.ShowWindow(needsPinMuxCheck(before, activeMatrix()));
}

// The special keys --------------------------------------------------------------------------------

void CProPage_KEYPAD::initSpecialKeys() {
    showSpecialKeys(m_downloadKeys, "DownLoadKey", {"DownLoad_1", "DownLoad_2", "DownLoad_3"},
                    m_drv.m_dl_vec);
    showSpecialKeys(m_modeKeys, "Mode Key", {"Meta", "Recovery", "Factory"}, m_drv.m_mode_vec);
    showSpecialKeys(
        m_factoryKeys, "Factory Key",
        {"Factory Up", "Factory VolUp ", "Factory Down", "Factory VolDown", "Factory Left",
         "Factory Center", "Factory Right", "Factory Confirm", "Factory Back"},
        m_drv.m_factory_vec);
    showSpecialKeys(m_recoveryKeys, "Recovery Key",
                    {"Recovery Down", "Recovery VolDown", "Recovery Up", "Recovery VolUp",
                     "Recovery Menu", "Recovery Back", "Recovery Call"},
                    m_drv.m_recovery_vec);
    // The power key stays on offer even when the matrix does not contain it. The tables read this
    // list when they draw, so adding it after their set-up is early enough.
    findOrAddOption(m_fig.m_keysepec_vec, kPowerKey);
}

// Fills a two-column table whose picks go straight into the given keys. They are captured by
// reference, so they must outlive the table and not become fewer than the rows counted here.
void CProPage_KEYPAD::showSpecialKeys(Table& table, std::string header, Strings labels,
                                      std::vector<STR_INT_PAIR>& keys) {
    for (const STR_INT_PAIR& key : keys)
        findOrAddOption(m_fig.m_keysepec_vec, key.second_str);
    // The shorter side sets the rows, so 3 labels with 2 stored keys give 2 rows. Must be worked
    // out before the labels are moved into the lambda below.
    const int count = std::min(countOf(labels), countOf(keys));
    const auto label = [labels = std::move(labels)](int row) {
        return Cell::label(labels[row]).on(kOddRowColour);
    };
    const auto choice = [this, &keys](int row) {
        const std::string& key = keys[row].second_str;
        // An empty key is only displayed as the "none" choice; the stored text stays empty until
        // the user picks.
        return Cell::choiceShowing(m_fig.m_keysepec_vec, key.empty() ? kNoKey : key, kDropHeight)
            .on(kWhite);
    };
    const auto pick = [&keys](int row, const Option& option) {
        keys[row].second_str = option.text;
    };
    table.SetRows({.count = [count] { return count; }});
    table.SetColumns({{.header = std::move(header), .width = {5, 14}, .cell = label},
                      {.width = kRest, .cell = choice, .OnComboSelection = pick}});
    table.ShowWindow(hasSpecialKeys(m_fig));
}

// Starts the list afresh, so keys that have left the matrix are no longer offered. A key that
// occurs several times in the matrix is listed once.
void CProPage_KEYPAD::rebuildSpecialChoices() {
    Strings& choices = m_fig.m_keysepec_vec;
    choices = {kNoKey, kPowerKey};
    for (const Strings& row : activeMatrix()) {
        for (const std::string& key : row)
            findOrAddOption(choices, key);
    }
    // Sorts from index 1, which keeps the "none" choice on top. The reset key is offered after the
    // sort, so if it is new it stands last.
    SortStringArray(choices, 1);
    offerResetKey();
}

void CProPage_KEYPAD::offerResetKey() {
    if (m_drv.m_ResetKey_Config)
        findOrAddOption(m_fig.m_keysepec_vec, m_drv.m_reset_key);
}

// The single keys ---------------------------------------------------------------------------------

void CProPage_KEYPAD::initPowerKey() {
    // Android phones have a list of their own for the power key; elsewhere it is picked from the
    // matrix keys, and a stored key missing there is added to them.
    offerKeys(m_powerKey, isAndroidPhone ? m_fig.m_power_keypad_str : m_fig.m_keypad_str,
              m_drv.m_power_key);
    m_usesEint.SetCheck(m_drv.m_bkbd_eint);
    m_dinHigh.SetCheck(m_drv.m_pwrK_dinHigh != 0);
    if (isAndroidPhone) {
        showAll({&m_gpioLabel, &m_gpioNumber, &m_dinHigh}, hasSpecialKeys(m_fig));
        return;
    }
    // On other platforms these three controls show their values but cannot be changed.
    m_gpioNumber.EnableWindow(false);
    m_usesEint.EnableWindow(false);
    m_dinHigh.EnableWindow(false);
}

void CProPage_KEYPAD::initHomeKey() {
    // Needs both the chip and the configuration. When either is missing, the box is left unfilled
    // and the stored reset key is not touched.
    const bool hasHomeKey = kHasHomeKey.matches(m_fig.m_chip_str) && m_fig.m_reset_key_config == 1;
    showAll({&m_homeKeyLabel, &m_homeKey}, hasHomeKey);
    if (hasHomeKey)
        offerKeys(m_homeKey, m_fig.m_keypad_str, m_drv.m_reset_key);
}

void CProPage_KEYPAD::initTwoStepKey() {
    showAll({&m_twoStepGroup, &m_twoStep, &m_positionLabel, &m_rowLabel, &m_secondRow,
             &m_columnLabel, &m_secondColumn},
            !isAndroidPhone);
    m_secondRow.SetItems(numberedNames("", m_fig.m_key_row));
    m_secondColumn.SetItems(numberedNames("", m_fig.m_key_col));
    m_twoStep.SetCheck(m_drv.m_bkey_enable);
    // Must follow the SetItems calls, because it selects the stored row and column in those boxes.
    enableTwoStepKey(m_drv.m_bkey_enable);
}

// Also records the setting. Switching off keeps the stored row and column, so switching on again
// brings them back; they are tested against the boxes only while the key is enabled.
void CProPage_KEYPAD::enableTwoStepKey(bool enable) {
    m_drv.m_bkey_enable = enable;
    m_secondRow.EnableWindow(enable);
    m_secondColumn.EnableWindow(enable);
    if (enable) {
        selectOrReset(m_secondRow, m_drv.m_skey_row);
        selectOrReset(m_secondColumn, m_drv.m_skey_col);
    }
}

}  // namespace vorpin
