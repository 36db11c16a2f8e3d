#include "core/output/KeypadOutputs.h"

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "core/output/Output.h"

namespace vorpin {
namespace {

constexpr int kLinuxKeyPower = 116;
constexpr int kLinuxKeyEnd = 107;

// Workspaces before this minor version have no extended matrix to map.
constexpr int kExtendedMatrixVersion = 9;

// Keys and their hardware codes -------------------------------------------------------------------

struct Key {
    std::string name;
    int row;
    int column;
    int code;
};

std::vector<Key> keysOf(const KeyMatrix& matrix) {
    std::vector<Key> keys;
    for (int row = 0; row < countOf(matrix); ++row) {
        const int width = countOf(matrix[row]);
        for (int column = 0; column < width; ++column) {
            if (matrix[row][column] != kNoKey)
                keys.push_back({matrix[row][column], row, column, row * width + column});
        }
    }
    return keys;
}

// The keys of the key map.
std::vector<Key> mappedKeys(const DrvData& board) {
    if (ver_sub < kExtendedMatrixVersion || board.m_KeyType == kNormalKeypad)
        return keysOf(board.m_keypad_vec);
    return board.m_KeyType == kExtendedKeypad ? keysOf(board.m_extendKeypad_vec)
                                              : std::vector<Key>{};
}

// The keys among which the special keys are looked up.
std::vector<Key> keysInUse(const DrvData& board) {
    return keysOf(board.m_KeyType == kNormalKeypad ? board.m_keypad_vec : board.m_extendKeypad_vec);
}

// The hardware codes of the PMIC's two keys: the last places of the first two rows.
struct PmicKeys {
    int power;
    int reset;
};

std::optional<PmicKeys> pmicKeysOf(const DrvData& board, Output& out) {
    const KeyMatrix& matrix =
        board.m_KeyType == kExtendedKeypad ? board.m_extendKeypad_vec : board.m_keypad_vec;
    if (matrix.empty()) {
        out.messages().fail("the keypad has no rows");
        return std::nullopt;
    }
    const int width = countOf(matrix.front());
    return PmicKeys{width - 1, 2 * width - 1};
}

std::vector<int> matrixCodes(const DrvData& board, const std::string& name) {
    std::vector<int> codes;
    for (const Key& key : keysInUse(board)) {
        if (key.name == name)
            codes.push_back(key.code);
    }
    return codes;
}

bool hasResetKey(const DrvData& board) {
    return board.m_ResetKey_Config && board.m_reset_key != kNoKey;
}

bool isResetKey(const DrvData& board, const std::string& name) {
    return hasResetKey(board) && board.m_reset_key == name;
}

// Every hardware code of a key: its places in the matrix, then the reset key's.
std::vector<int> hardwareCodes(const DrvData& board, PmicKeys pmic, const std::string& name) {
    std::vector<int> codes = matrixCodes(board, name);
    if (isResetKey(board, name))
        codes.push_back(pmic.reset);
    return codes;
}

// Headers -----------------------------------------------------------------------------------------

// The name that the factory mode's screen shows for a key.
std::string GetKeyShort(const std::string& key) {
    constexpr std::pair<const char*, const char*> kShortNames[] = {
        {"ENDCALL", "Endcal"},   {"VOLUMEDOWN", "VLDown"}, {"VOLUMEUP", "VLUp"},
        {"LEFTSHIFT", "LShift"}, {"LEFTALT", "LAlt"},      {"RIGHTALT", "RAlt"}};
    for (const auto& [name, shortName] : kShortNames) {
        if (key == name)
            return shortName;
    }
    return toLower(key);
}

bool defineTwoStepKey(const DrvData& board, Output& out) {
    if (!board.m_bkey_enable)
        return true;
    const int row = board.m_skey_row;
    const int column = board.m_skey_col;
    if (!hasIndex(board.m_keypad_vec, row) || !hasIndex(board.m_keypad_vec[row], column)) {
        return out.messages().fail(
            formatText("the two-step key in row %d, column %d is outside the keypad", row, column));
    }
    out.print("#define SECOND_KEY_ROW %d\n", row);
    out.print("#define SECOND_KEY_COLUMN %d\n", column);
    out.print("#define TWO_STEP_KEY DEVICE_KEY_%s\n\n", board.m_keypad_vec[row][column].c_str());
    return true;
}

void defineMapping(Output& out, const KeyMatrix& matrix) {
    Strings cells;
    for (const Strings& row : matrix)
        cells.insert(cells.end(), row.begin(), row.end());
    out.print("#define KEYPAD_MAPPING \\\n");
    for (const std::string& cell : cells) {
        const std::string key = cell == "MAX_DEVICE_KEYS" ? cell : "DEVICE_KEY_" + cell;
        out.print(&cell == &cells.back() ? "%s\n\n" : "%s, \\\n", key.c_str());
    }
}

void definePmicKeys(const DrvData& board, Output& out, PmicKeys pmic) {
    out.print("#define KPD_PWRKEY_MAP    KEY_%s\n", board.m_power_key.c_str());
    out.print("#define CVN_PMIC_PWR_KEY    %d\n\n", pmic.power);
    if (hasResetKey(board)) {
        out.print("#define KPD_PMIC_RSTKEY_MAP    KEY_%s\n", board.m_reset_key.c_str());
        out.print("#define CVN_PMIC_RST_KEY    %d\n\n", pmic.reset);
    }
}

void defineChipSwitches(const DrvData& board, Output& out) {
    if (kHasKeypadTypeMacro.matches(board.m_chip_str)) {
        out.print("#define KPD_USE_EXTEND_TYPE   %s\n\n",
                  board.m_KeyType == kExtendedKeypad ? "KPD_YES" : "KPD_NO");
    }
    if (kHasPowerKeyEintSwitch.matches(board.m_chip_str))
        out.print("#define KPD_PWRKEY_USE_EINT       %s\n\n",
                  board.m_bkbd_eint ? "KPD_YES" : "KPD_NO");
    if (kHasPowerKeyEintMacros.matches(board.m_chip_str)) {
        out.print(
            "#define KPD_PWRKEY_EINT           CUST_EINT_KPD_PWRKEY_NUM\n"
            "#define KPD_PWRKEY_DEBOUNCE       CUST_EINT_KPD_PWRKEY_DEBOUNCE_CN\n"
            "#define KPD_PWRKEY_POLARITY       CUST_EINT_KPD_PWRKEY_POLARITY\n"
            "#define KPD_PWRKEY_SENSITIVE      CUST_EINT_KPD_PWRKEY_SENSITIVE\n\n");
    }
}

void defineKeyMap(const DrvData& board, Output& out) {
    out.print("/* HW keycode [0 ~ 71] -> Linux keycode */\n");
    out.print("#define KPD_INIT_KEYMAP()\t\\\n{\t\\\n");
    for (const Key& key : mappedKeys(board))
        out.print("\t[%d] = KEY_%s,\t\t\\\n", key.code, key.name.c_str());
    out.print("}\t \n");
}

void writeHeading(Output& out, const char* title) {
    constexpr char kRule[] =
        "/*****************************************************************/\n";
    out.print("%s%s%s", kRule, title, kRule);
}

void defineDownloadKeys(const DrvData& board, Output& out, PmicKeys pmic) {
    writeHeading(out, "/*******************Preload Customation***************************/\n");
    out.print("#define KPD_PWRKEY_EINT_GPIO  GPIO%d\n\n", board.m_pwrKgpio_number);
    out.print("#define KPD_PWRKEY_GPIO_DIN  %d\n\n", board.m_pwrK_dinHigh);
    const bool narrow = !out.isEditor() && board.m_KeyType == kNormalKeypad;
    for (const STR_INT_PAIR& key : board.m_dl_vec) {
        const auto define = [&](const char* gap, int code) {
            out.print("#define%s%s  %d    /* KEY_%s */\n", gap, key.first.c_str(), code,
                      key.second_str.c_str());
        };
        if (key.second_str == kPowerKey) {
            define("  ", pmic.power);
            continue;
        }
        for (const int code : matrixCodes(board, key.second_str))
            define(narrow ? " " : "  ", code);
        if (isResetKey(board, key.second_str))
            define("  ", pmic.reset);
    }
}

void defineBootKeys(const DrvData& board, Output& out, PmicKeys pmic) {
    writeHeading(out, "/*******************Uboot Customation***************************/\n");
    for (const STR_INT_PAIR& key : board.m_mode_vec) {
        for (const int code : hardwareCodes(board, pmic, key.second_str)) {
            out.print("#define KX5GXX_%s  %d    /* KEY_%s */\n", key.first.c_str(), code,
                      key.second_str.c_str());
        }
    }
}

void defineFactoryKeys(const DrvData& board, Output& out) {
    writeHeading(out, "/*******************factory Customation***************************/\n");
    out.print("#define KEYS_PWRKEY_MAP\t\t{ KEY_POWER, \"Power\" }\n");
    if (hasResetKey(board)) {
        out.print("#define KEYS_RSTKEY_MAP\t\t{ KEY_%s, \"%s\" }\n", board.m_reset_key.c_str(),
                  GetKeyShort(board.m_reset_key).c_str());
    }
    out.print("#define DEFINE_KEYS_KEYMAP(x)\t\t\\\n");
    out.print(out.isEditor() ? " struct key x[] = {     \t\\\n" : " struct key x[] = {\t\\\n");
    out.print(" \tKEYS_PWRKEY_MAP,\t\t\\\n");
    if (hasResetKey(board))
        out.print("    KEYS_RSTKEY_MAP,\t\t\\\n");
    for (const Key& key : keysInUse(board))
        out.print("  { KEY_%s,   \"%s\"  }, \\\n", key.name.c_str(), GetKeyShort(key.name).c_str());
    out.print("}\n");
    for (const STR_INT_PAIR& key : board.m_factory_vec) {
        if (key.second_str != kNoKey) {
            out.print(
                out.isEditor() ? "#define CUST_%s  KEY_%s   \n" : "#define CUST_%s  KEY_%s    \n",
                key.first.c_str(), key.second_str.c_str());
        }
    }
}

void defineRecoveryKeys(const DrvData& board, Output& out) {
    writeHeading(out, "/*******************recovery Customation****************************/\n");
    for (const STR_INT_PAIR& key : board.m_recovery_vec) {
        if (key.second_str != kNoKey) {
            out.print(out.isEditor() ? "#define RECOVERY_%s  KEY_%s    \n"
                                     : "#define RECOVERY_%s  KEY_%s   \n",
                      key.first.c_str(), key.second_str.c_str());
        }
    }
}

// Device tree -------------------------------------------------------------------------------------

std::optional<int> linuxCode(const FigData& fig, const std::string& name) {
    const auto index = indexOf(fig.m_keypad_str, name);
    if (!index || !hasIndex(fig.m_keypad_code, *index))
        return std::nullopt;
    return fig.m_keypad_code[*index];
}

bool failWithoutCode(Output& out, const std::string& name) {
    return out.messages().fail(out.files().block("Keypad").path() + ": no code for the key \"" +
                               name + '"');
}

int linuxPowerKey(std::string_view name) {
    if (contains(name, kPowerKey))
        return kLinuxKeyPower;
    return contains(name, "END_CALL") || contains(name, "ENDCALL") ? kLinuxKeyEnd : kUnset;
}

bool addResetKey(KeypadCodes& codes, const DrvData& board, Output& out, const FigData& fig,
                 PmicKeys pmic) {
    const std::string& name = board.m_reset_key;
    if (name != kNoKey)
        codes.hardwareResetKey = pmic.reset;
    // The chip's list of keys begins with the one that stands for none.
    if (indexOf(fig.m_keypad_str, name) == 0)
        return true;
    codes.linuxResetKey = linuxCode(fig, name);
    return codes.linuxResetKey || name == kNoKey || failWithoutCode(out, name);
}

bool addKeyMap(KeypadCodes& codes, const DrvData& board, Output& out, const FigData& fig) {
    std::map<int, std::string> names;
    for (const Key& key : mappedKeys(board)) {
        // Unlike the header, this counts the extended matrix's rows by the normal one's widths too.
        if (!hasIndex(board.m_keypad_vec, key.row)) {
            return out.messages().fail(
                formatText("the key \"%s\" is in row %d, which the normal keypad lacks",
                           key.name.c_str(), key.row));
        }
        names.emplace(key.row * countOf(board.m_keypad_vec[key.row]) + key.column, key.name);
    }
    for (const auto& [hardwareCode, name] : names) {
        if (hardwareCode >= kKeyMapSize)
            break;
        const auto code = linuxCode(fig, name);
        if (!code)
            return failWithoutCode(out, name);
        codes.keyMap[hardwareCode] = *code;
    }
    return true;
}

void addSpecialKeys(KeypadCodes& codes, const DrvData& board, PmicKeys pmic) {
    for (int i = 0; i < countOf(board.m_dl_vec); ++i) {
        const std::string& name = board.m_dl_vec[i].second_str;
        if (name == kPowerKey)
            codes.downloadKeys[i] = pmic.power;
        else if (const auto found = hardwareCodes(board, pmic, name); !found.empty())
            codes.downloadKeys[i] = found.front();
    }
    for (const STR_INT_PAIR& key : board.m_mode_vec) {
        const bool isRecovery = contains(key.first, "RECOVERY");
        if (!isRecovery && !contains(key.first, "FACTORY"))
            continue;
        for (const int code : hardwareCodes(board, pmic, key.second_str))
            codes.bootKeys.push_back({isRecovery, code});
    }
}

}  // namespace

bool DrvData::GenKeypadHFile(Output& out, const FigData&) const {
    if (m_ExtendedKey_Config) {
        out.print("#if defined(__COLUMN_EXTEND_KEYPAD__)\n");
        defineMapping(out, m_extendKeypad_vec);
        out.print("#else //else \n");
    }
    defineMapping(out, m_keypad_vec);
    if (m_ExtendedKey_Config)
        out.print("#endif \n");
    out.print("\n");
    out.print("#define KEY_PRESS_PERIOD %d\n\n", m_key_period);
    out.print("#define POWERKEY_POSITION DEVICE_KEY_%s\n\n", m_power_key.c_str());
    return defineTwoStepKey(*this, out);
}

bool DrvData::GenKeypadHFile_Vexa(Output& out, const FigData&) const {
    const auto pmic = pmicKeysOf(*this, out);
    if (!pmic)
        return false;
    out.print("#define KPD_KEY_DEBOUNCE  %d      /* (val / 32) ms */\n", m_key_period);
    definePmicKeys(*this, out, *pmic);
    defineChipSwitches(*this, out);
    if (!defineTwoStepKey(*this, out))
        return false;
    defineKeyMap(*this, out);
    if (m_SpecialKey_Config) {
        defineDownloadKeys(*this, out, *pmic);
        defineBootKeys(*this, out, *pmic);
        defineFactoryKeys(*this, out);
        defineRecoveryKeys(*this, out);
    }
    out.messages().note("GenCode cust_kpd.h \n\n");
    return true;
}

std::optional<KeypadCodes> keypadCodes(const DrvData& board, Output& out, const FigData& fig) {
    KeypadCodes codes;
    const auto pmic = pmicKeysOf(board, out);
    if (!pmic || !addResetKey(codes, board, out, fig, *pmic) || !addKeyMap(codes, board, out, fig))
        return std::nullopt;
    codes.linuxPowerKey = linuxPowerKey(board.m_power_key);
    codes.hardwarePowerKey = pmic->power;
    addSpecialKeys(codes, board, *pmic);
    return codes;
}

void writeKeypadSettings(const DrvData& board, Output& out, const KeypadCodes& codes,
                         const char* lineStart) {
    out.print("%skpd-key-debounce = <%d>;\n", lineStart, board.m_key_period);
    out.print("%skpd-sw-pwrkey = <%d>;\n", lineStart, codes.linuxPowerKey);
    out.print("%skpd-hw-pwrkey = <%d>;\n", lineStart, codes.hardwarePowerKey);
    if (codes.linuxResetKey)
        out.print("%skpd-sw-rstkey  = <%d>;\n", lineStart, *codes.linuxResetKey);
    if (codes.hardwareResetKey)
        out.print("%skpd-hw-rstkey = <%d>;\n", lineStart, *codes.hardwareResetKey);
    out.print("%skpd-use-extend-type = <%d>;\n", lineStart, board.m_KeyType);
}

void writeDownloadSettings(const DrvData& board, Output& out, const KeypadCodes& codes,
                           const char* lineStart) {
    out.print("%skpd-pwrkey-eint-gpio = <%d>;\n", lineStart, board.m_pwrKgpio_number);
    out.print("%skpd-pwkey-gpio-din  = <%d>;\n", lineStart, board.m_pwrK_dinHigh);
    for (const auto& [position, code] : codes.downloadKeys)
        out.print("%skpd-hw-dl-key%d = <%d>;\n", lineStart, position, code);
}

bool DrvData::GenKpdDtsiFile(Output& out, const FigData& fig) const {
    constexpr char kLineStart[] = "\tcorvane,";
    constexpr int kCodesPerLine = 24;
    const auto codes = keypadCodes(*this, out, fig);
    if (!codes)
        return false;
    out.print(kKeypadDtsiHeading);
    out.print("&keypad{\n");
    writeKeypadSettings(*this, out, *codes, kLineStart);
    out.print("\t/*HW Keycode [0~71] -> Linux Keycode*/\n");
    out.print("\tcorvane,kpd-hw-map-num = <%d>;\n", kKeyMapSize);
    out.print("\tcorvane,kpd-hw-init-map = <");
    for (int i = 0; i < kKeyMapSize; ++i)
        out.print(i > 0 && i % kCodesPerLine == 0 ? "\n\t\t\t\t%d " : "%d ", codes->keyMap[i]);
    out.print(">;\n");
    writeDownloadSettings(*this, out, *codes, kLineStart);
    for (const KeypadCodes::BootKey& key : codes->bootKeys) {
        out.print(key.isRecovery ? "\tcorvane,kpd-hw-recovery-key = <%d>;\n"
                                 : "\tcorvane,kpd-hw-factory-key = <%d>;\n",
                  key.hardwareCode);
    }
    out.print("\tstatus = \"okay\";\n};\n");
    return true;
}

}  // namespace vorpin
