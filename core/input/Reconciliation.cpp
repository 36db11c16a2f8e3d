#include "core/input/Reconciliation.h"

#include "core/input/ChipValues.h"
#include "core/input/PartFiles.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

// With g_bChip5G77, the interrupts from here on are set up like extended ones.
constexpr int kFirstSplitEint = 16;
constexpr int kExtendedDebounceTime = 3;

constexpr char kDefaultDrivingCurrent[] = "1.4MA";

void nameIfEmpty(std::string& text, const char* name) {
    if (text.empty())
        text = name;
}

void fitNames(Strings& list, int count, const char* unnamed) {
    list.resize(count);
    for (std::string& text : list)
        nameIfEmpty(text, unnamed);
}

void fitPins(DrvData& board, const FigData& fig) {
    board.m_gModeNum = fig.fig_gModeNum;
    board.m_gpio_vec.resize(fig.m_gpio.size());
    board.m_gpo_vec.resize(fig.m_gpo.size());
    board.m_gpiopmic_vec.resize(fig.m_gpiopmic.size());
    board.m_ADieGpio_vec.resize(fig.m_gpio_ADie_var.size());
    for (size_t pin = 0; pin < fig.m_gpio.size(); ++pin) {
        int& schmittTrigger = board.m_gpio_vec[pin].nSMTGroup;
        if (fig.m_gpio[pin].m_strSMTGroup.empty())
            schmittTrigger = kUnset;
        else if (schmittTrigger == kUnset)
            schmittTrigger = 0;
    }
    board.i_SpecGpioNum_vec.clear();
    for (const std::string& number : fig.m_gpiospin_num)
        board.i_SpecGpioNum_vec.push_back(leadingInt(number));
}

// Gives a line without a name, or with the name "NC", the settings of an unused one.
void resetIfUnused(STR_INT_PAIR& line, int debounceTime) {
    if (!line.first.empty() && line.first != kNotConnected)
        return;
    line.first = kNotConnected;
    line.second = debounceTime;
    line.polarity = kNoPolarity;
    line.level = kNoSensitivity;
    line.enable = kNoEnabling;
}

void fitController(Face face, EintController controller, std::vector<STR_INT_PAIR>& lines,
                   int count) {
    lines.resize(count);
    for (int i = 0; i < count; ++i)
        settleUnusedEint(face, controller, i, lines[i]);
}

void fitInterrupts(const RunContext& run, DrvData& board, const FigData& fig) {
    fitController(run.face, EintController::Main, board.m_eint_vec, fig.m_eint_count);
    board.m_eintuem_vec.resize(fig.m_eint_count);
    if (run.isEditor())
        board.m_eint_ext_uem_vec.resize(fig.m_eint_count);
    fitController(run.face, EintController::Extended, board.m_eint_ext_vec, fig.m_eint_ext_count);
    fitController(run.face, EintController::Modem1, board.m_eint_md1_vec, fig.m_eint_md1_count);
    fitController(run.face, EintController::Modem2, board.m_eint_md2_vec, fig.m_eint_md2_count);
    board.m_einthd_md1 = {"MD1_EINT", fig.m_EintMD1_Config ? fig.m_eint_md1_count : 0};
    board.m_einthd_md2 = {"MD2_EINT", fig.m_EintMD2_Config ? fig.m_eint_md2_count : 0};
}

void fitMatrix(KeyMatrix& matrix, int columns, const FigData& fig) {
    for (Strings& row : matrix)
        fitNames(row, columns, fig.m_keypad_str.empty() ? "" : kNoKey);
}

void collectKeys(const KeyMatrix& matrix, Strings& keys) {
    for (const Strings& row : matrix) {
        std::copy_if(row.begin(), row.end(), std::back_inserter(keys),
                     [](const std::string& key) { return !key.empty() && key != kNoKey; });
    }
}

// An Extend_Key_Config other than 0 and 1 leaves the rows as they are and offers none of their
// keys.
void fitMatrices(const RunContext& run, DrvData& board, FigData& fig) {
    const int config = fig.m_extended_key_config;
    board.m_keypad_vec.resize(fig.m_key_row);
    if (config != 0)
        board.m_extendKeypad_vec.resize(fig.m_extended_key_row);
    if (config != 0 && config != 1)
        return;
    fitMatrix(board.m_keypad_vec, fig.m_key_col, fig);
    if (config == 1)
        fitMatrix(board.m_extendKeypad_vec, 2 * fig.m_extended_key_col + 1, fig);
    const int keyType = run.isEditor() && config == 1 ? board.m_KeyType : kNormalKeypad;
    if (keyType == kNormalKeypad)
        collectKeys(board.m_keypad_vec, fig.m_keysepec_vec);
    else if (keyType == kExtendedKeypad)
        collectKeys(board.m_extendKeypad_vec, fig.m_keysepec_vec);
}

void fitKeypad(const RunContext& run, DrvData& board, FigData& fig) {
    if (fig.m_key_col > kMaxKeyColumns) {
        remark(run, formatText("Acceptable maximum Col size is %d", kMaxKeyColumns), " .\n\n");
        fig.m_key_col = kMaxKeyColumns;
    }
    fig.m_keysepec_vec = {kNoKey};
    fitMatrices(run, board, fig);
    nameIfEmpty(board.m_power_key, kPowerKey);
    nameIfEmpty(board.m_reset_key, kNoKey);
    if (board.m_reset_key != kNoKey)
        fig.m_keysepec_vec.push_back(board.m_reset_key);
    if (run.isEditor()) {
        SortStringArray(fig.m_keysepec_vec, 1);
        UniqueStringArray(fig.m_keysepec_vec, 1);
    }
}

void fitKeyTable(std::vector<STR_INT_PAIR>& table, const Strings& macros) {
    table.resize(macros.size());
    for (size_t i = 0; i < macros.size(); ++i) {
        table[i].first = macros[i];
        nameIfEmpty(table[i].second_str, kNoKey);
    }
}

void fitPmic(const RunContext& run, DrvData& board, FigData& fig) {
    if (fig.m_bPMIC_Config)
        board.m_nPMICAppCount = std::max(fig.m_nPMICAppCount, kDefaultApplicationCount);
    if (board.m_pmic_id.empty()) {
        adoptDefaultPmic(board, fig, board.m_nPMICAppCount);
        board.m_pmic_ldo_interData.clear();
        return;
    }
    ReParsePmicCmpFile(run, board.m_pmic_id, board, fig);
    if (fig.m_pmic_ldo_num != board.m_pmic_ldo_num)
        remark(run, "[DrvData::init] .vws and PMIC.cmp is not the same!\n", "\n");
}

void fitExtender(const RunContext& run, DrvData& board, FigData& fig) {
    if (board.m_gpioExt_id.empty()) {
        adoptDefaultExtender(board, fig);
        return;
    }
    ReParseGpioExtCmpFile(run, board.m_gpioExt_id, fig);
    if (fig.m_gpio_ext_num != countOf(board.m_gpio_ext_data)) {
        remark(run,
               run.isEditor()
                   ? "[DrvData::init] gpio_ext_count in .vws and gpio_extend.cmp is not the same!"
                   : "[DrvData::init] .vws and gpio extend.cmp is not the same!",
               "\n\n");
    }
}

void fitBuses(DrvData& board, const FigData& fig) {
    board.m_i2c_vec.resize(fig.m_i2c_count);
    for (I2C_DATA& device : board.m_i2c_vec) {
        if (device.name.empty())
            device = {kBlank, kBlank, kNoAddress};
    }
    fitNames(board.m_clk_buf_status_vec, fig.m_clk_buf_num, kBlank);
    fitNames(board.m_clk_buf_value_vec, fig.m_clk_buf_num, kDefaultDrivingCurrent);
}

}  // namespace

bool resetsUnusedEint(Face face, EintController controller, int index) {
    return controller != EintController::Main ||
           (face == Face::Editor && g_bChip5G77 && index >= kFirstSplitEint);
}

void settleUnusedEint(Face face, EintController controller, int index, STR_INT_PAIR& line) {
    if (!resetsUnusedEint(face, controller, index)) {
        if (line.first.empty())
            resetIfUnused(line, 0);
        return;
    }
    const bool modem = controller == EintController::Modem1 || controller == EintController::Modem2;
    resetIfUnused(line, modem ? 0 : kExtendedDebounceTime);
}

void fitSpecialKeys(DrvData& board) {
    fitKeyTable(board.m_dl_vec, {"KPD_DL_KEY1", "KPD_DL_KEY2", "KPD_DL_KEY3"});
    fitKeyTable(board.m_mode_vec, {"META_KEY", "RECOVERY_KEY", "FACTORY_KEY"});
    fitKeyTable(board.m_factory_vec, {"KEY_UP", "KEY_VOLUP", "KEY_DOWN", "KEY_VOLDOWN", "KEY_LEFT",
                                      "KEY_CENTER", "KEY_RIGHT", "KEY_CONFIRM", "KEY_BACK"});
    fitKeyTable(board.m_recovery_vec, {"KEY_DOWN", "KEY_VOLDOWN", "KEY_UP", "KEY_VOLUP",
                                       "KEY_CENTER", "KEY_RIGHT", "KEY_LEFT"});
}

void DrvData::init(const RunContext& run, FigData& fig) {
    fitPins(*this, fig);
    fitInterrupts(run, *this, fig);
    m_power_vec.resize(fig.m_power_count);
    m_powerhd = {"POWER", fig.m_Power_Config ? fig.m_power_count : 0};
    fitNames(m_adc_vec, fig.m_adc_count, kNotConnected);
    m_adcuem_vec.resize(fig.m_adc_count);
    fitKeypad(run, *this, fig);
    fitSpecialKeys(*this);
    fitPmic(run, *this, fig);
    fitExtender(run, *this, fig);
    // Only the editor reads how many devices and buffers the chip has.
    if (run.isEditor())
        fitBuses(*this, fig);
}

}  // namespace vorpin
