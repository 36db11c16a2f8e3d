#pragma once

// What the keypad outputs share with the editor's device-tree layout.

#include <array>
#include <map>
#include <optional>

#include "core/model/DrvData.h"

namespace vorpin {

inline constexpr int kKeyMapSize = 72;

// The keypad as the device tree describes it. A key has a hardware code, which is its place in the
// matrix, and the Linux code that its name stands for.
struct KeypadCodes {
    struct BootKey {
        bool isRecovery = false;  // Otherwise it starts the factory mode.
        int hardwareCode = 0;
    };

    int linuxPowerKey = kUnset;
    int hardwarePowerKey = 0;
    std::optional<int> linuxResetKey;
    std::optional<int> hardwareResetKey;
    std::array<int, kKeyMapSize> keyMap{};  // The Linux code for each hardware code; 0 for no key.
    std::map<int, int> downloadKeys;        // The hardware code by position in the board's list.
    std::vector<BootKey> bootKeys;
};

// Fails, with the cause given, when a key has no code.
std::optional<KeypadCodes> keypadCodes(const DrvData& board, Output& out, const FigData& fig);

// Prints the properties before the key map, and those after it up to the boot keys. The layouts
// differ only in what each line begins with.
void writeKeypadSettings(const DrvData& board, Output& out, const KeypadCodes& codes,
                         const char* lineStart);
void writeDownloadSettings(const DrvData& board, Output& out, const KeypadCodes& codes,
                           const char* lineStart);

inline constexpr char kKeypadDtsiHeading[] =
    "/**********************************************\n *Keypad DTSI File\n"
    "********************************************/\n\n";

}  // namespace vorpin
