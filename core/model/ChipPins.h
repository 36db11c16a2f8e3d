#pragma once

// Every range of pins or interrupt lines that a chip's rule goes by.

#include <span>
#include <string>
#include <vector>

#include "core/model/Chips.h"
#include "core/model/Records.h"

namespace vorpin {

// Pins that change their mode together ------------------------------------------------------------

// The extra mode's number in the groups' rules, whatever the chip's mode count.
inline constexpr int kExtraMode = 9;

struct NamedPinGroup {
    PinRange pins;
    const char* name;
};

// On kHasEsigMode and kHasAnalogMode chips, each group takes the extra mode whole or not at all.
inline constexpr PinRanges kEsigGroups{{14, 31}, {63, 66}, {67, 74}, {75, 80},
                                       {81, 86}, {87, 90}, {91, 96}, {142, 145}};
inline constexpr NamedPinGroup kAnalogGroups[] = {{{30, 35}, "CSI_SUB"}, {{36, 43}, "DSI"}};

// Groups that the hardware switches to mode 1 as a whole.
inline constexpr ChipPins kMode1Groups5H26{
    {"KX5H26", "KX5H44"}, {{22, 31}, {32, 41}, {115, 117}, {150, 159}, {190, 197}}};
inline constexpr ChipPins kMode1Groups5H43{{"KX5H43"},
                                           {{149, 158}, {159, 168}, {169, 178}, {179, 186}}};
inline constexpr ChipPins kMode1Groups5H46{
    {"KX5H46"}, {{70, 74}, {123, 130}, {137, 146}, {162, 171}, {172, 177}}};
inline constexpr ChipPins kMode1Groups5G71{{"KX5G71"}, {{35, 40}}};
inline constexpr ChipPins kMode1Groups[] = {kMode1Groups5H26, kMode1Groups5H43, kMode1Groups5H46,
                                            kMode1Groups5G71};

// The names of kMode1Groups5H43 in messages. The last one has always said 178 for 179.
inline constexpr const char* kMode1GroupNames5H43[] = {
    "CSI0(GPIO149 ~ GPIO158)", "CSI1(GPIO159 ~ GPIO168)", "DSI(GPIO169 ~ GPIO178)",
    "WBG(GPIO178 ~ GPIO186)"};

// How many of the range's pins the board has with this default mode.
int countInMode(const std::vector<GPIO_Data>& pins, PinRange range, int mode);

// The warning that names the groups which are only partly in mode 1; empty when there is none.
// `names` has one entry for each group; without it, a group is named by its pins.
std::string mode1Warning(const std::vector<GPIO_Data>& pins, const PinRanges& groups,
                         const char* const* names = nullptr);

// Pins that cannot be used ------------------------------------------------------------------------

inline constexpr ChipPins kMissingPins{{"KX3L48"}, {{44, 54}}};

// On its first revision, E1, this chip cannot have these pins in this mode.
inline constexpr ExactChipSet kHasE1Erratum{"KX5G84"};
inline constexpr PinRange kE1Pins{100, 103};
inline constexpr int kE1Mode = 2;

// The board's pins that break this rule.
std::vector<int> pinsBrokenOnE1(std::string_view family, const std::vector<GPIO_Data>& pins);

// GPIO outputs ------------------------------------------------------------------------------------

// The mode1Warning of the editor's boot header. A family that only contains a chip's name has none.
std::string bootMode1Warning(std::string_view family, const std::vector<GPIO_Data>& pins);

// The usage header looks for the GPIO_MODE keys in these pins' own names, not in their modes'.
inline constexpr ChipPins kMatchedByPinName{{"KX5G84", "KX5H88"}, {{197, 212}}};

// A pin that the usage header gives a fixed first name, and whose first modes it allows.
struct PinPreset {
    int pin;
    const char* name;
    int modeCount;
};

inline constexpr PinPreset kPinPresets5G84[] = {
    {16, "GPIO_OTG_IDDIG_EINT_PIN", 5}, {197, "GPIO_CAMERA_RDP0_A_PIN", 2},
    {198, "GPIO_CAMERA_RDN0_A_PIN", 2}, {199, "GPIO_CAMERA_RDP1_A_PIN", 2},
    {200, "GPIO_CAMERA_RDN1_A_PIN", 2}, {201, "GPIO_CAMERA_RCP_A_PIN", 2},
    {202, "GPIO_CAMERA_RCN_A_PIN", 2},  {203, "GPIO_CAMERA_RDP2_A_PIN", 3},
    {204, "GPIO_CAMERA_RDN2_A_PIN", 3}, {205, "GPIO_CAMERA_RDP3_A_PIN", 3},
    {206, "GPIO_CAMERA_RDN3_A_PIN", 3}, {209, "GPIO_CAMERA_RCP_B_PIN", 2},
    {210, "GPIO_CAMERA_RCN_B_PIN", 2},
};
inline constexpr PinPreset kPinPresets5H26[] = {
    {32, "GPIO_CAMERA_RDN0_A_PIN", 4}, {33, "GPIO_CAMERA_RDP0_A_PIN", 4},
    {34, "GPIO_CAMERA_RDN1_A_PIN", 4}, {35, "GPIO_CAMERA_RDP1_A_PIN", 4},
    {36, "GPIO_CAMERA_RCN_A_PIN", 3},  {37, "GPIO_CAMERA_RCP_A_PIN", 3},
    {38, "GPIO_CAMERA_RDN2_A_PIN", 3}, {39, "GPIO_CAMERA_RDP2_A_PIN", 3},
    {40, "GPIO_CAMERA_RDN3_A_PIN", 3}, {41, "GPIO_CAMERA_RDP3_A_PIN", 3},
};

constexpr std::span<const PinPreset> pinPresetsOf(std::string_view family) {
    if (family == "KX5G84" || family == "KX5H88")
        return kPinPresets5G84;
    if (family.starts_with("KX5H26") || contains(family, "KX5H44"))
        return kPinPresets5H26;
    return {};
}

// Interrupt lines ---------------------------------------------------------------------------------

// Lines that carry the chip's own interrupts, by position in the board's list. They are not the
// board's to set up.
inline constexpr ChipPins kReservedEints[] = {
    {{"KX5G84", "KX5H88", "KX7P62"}, {{16, 22}}},
    {{"KX5H43", "KX7P58"}, {{24, 25}, {63, 63}}},
    {{"KX5H26", "KX5H44"}, {{204, 212}}},
    {{"KX5H46"}, {{139, 159}}},
};

// Reserved as well, but the command line's device tree has nodes for them.
inline constexpr ChipPins kReservedUsbEints{{"KX5G65", "KX5G73", "KX5G81"}, {{12, 13}}};
inline constexpr PinRange kReservedSplitEints{12, 15};  // On kHasSplitEints chips.

// A line that a feature phone's drivers know by another number.
inline constexpr ChipPins kRenumberedEint{{"KX4J16"}, {{12, 12}}};
inline constexpr int kRenumberedEintLine = 27;

// GPIO pages --------------------------------------------------------------------------------------

// Some pins of some chips while they have one default mode.
struct ChipPinsInMode {
    ChipPins where;
    int mode = 0;
};

// Pins that cannot drive a level; in mode 1 they are no GPIOs, but keep their names.
inline constexpr ChipPins kInputOnlyPins{{"KX5G71"}, {{35, 40}}};
inline constexpr ChipPins kPinsWithoutLevels{{"KX5G71"}, {{59, 60}, {62, 63}}};
inline constexpr ChipPins kPinsWithoutOutput{{"KX5G81"}, {{141, 166}}};
inline constexpr ChipPins kPinsWithoutEint[] = {{{"KX5G81"}, {{12, 13}}},
                                                {{"KX5G84", "KX5H88", "KX7P62"}, {{16, 22}}}};

// A pin that is always in mode 1.
inline constexpr ChipPins kMode1OnlyPins{{"KX5G84", "KX5H88"}, {{16, 16}}};

// Pins whose pull cannot be set, or only after asking the chip's maker.
inline constexpr ChipPins kSpecialPullPins{{"KX5H26", "KX5H44"}, {{99, 99}}};
inline constexpr ChipPins kPinsWithoutPullSelect{{"KX5G84", "KX5H88"},
                                                 {{43, 46}, {125, 126}, {136, 137}}};
inline constexpr ChipPins kPinsWithoutPull{
    {"KX5G65", "KX5G73", "KX5G81", "KX7P35", "KX7P58", "KX7R19"}, {{147, 166}}};
inline constexpr ChipPinsInMode kModesWithoutPull[] = {
    {{{"KX5G84", "KX5H88", "KX7P62"}, {{23, 28}, {100, 105}, {154, 165}, {170, 175}}}, 1},
    {{{"KX5G81"}, {{99, 104}}}, 3},
    {{kPinsWithoutPull.chips, {{114, 119}, {124, 133}, {135, 146}}}, 1},
    {{{"KX5H46"}, {{49, 50}, {91, 94}, {112, 113}}}, 1},
    {{{"KX5H46"}, {{42, 43}}}, 4},
    {{{"KX5H46"}, {{6, 7}, {96, 96}, {98, 98}}}, 5}};

// Variable names that belong to fixed pins, and the pins that therefore cannot take them.
inline constexpr ChipPins kPinsWithoutBoundNames{{"KX5G84", "KX5H88"}, {{0, 15}, {17, 196}}};
inline constexpr std::string_view kBoundNames[] = {
    "GPIO_OTG_IDDIG_EINT_PIN", "GPIO_CAMERA_RCN_A_PIN",  "GPIO_CAMERA_RCP_A_PIN",
    "GPIO_CAMERA_RDN0_A_PIN",  "GPIO_CAMERA_RDP0_A_PIN", "GPIO_CAMERA_RDN1_A_PIN",
    "GPIO_CAMERA_RDP1_A_PIN",  "GPIO_CAMERA_RDN2_A_PIN", "GPIO_CAMERA_RDP2_A_PIN",
    "GPIO_CAMERA_RDN3_A_PIN",  "GPIO_CAMERA_RDP3_A_PIN", "GPIO_CAMERA_RCN_B_PIN",
    "GPIO_CAMERA_RCP_B_PIN"};

// The PMIC GPIOs that have a fixed use: the first on its chips, the second on all others.
inline constexpr ChipPins kLowReservedPmicPins{{"KX7P35", "KX7P41", "KX7P58", "KX7R19"}, {{5, 8}}};
inline constexpr PinRange kReservedPmicPins{6, 9};
inline constexpr ChipPins kPulledUpPmicPins{{"KX5G77"}, {{7, 7}}};

// Interrupt pages and wizard ----------------------------------------------------------------------

// The lines whose debounce time is one of a few steps. Any other line's is typed, except on the
// chips of kOnlyDebouncedLines.
inline constexpr ChipPins kOnlyDebouncedLines{{"KX5G71"}, {{0, 24}}};
inline constexpr ChipPins kSteppedDebounceLines[] = {
    {{"KX5G65", "KX5G73", "KX5G81"}, {{0, 15}}},
    {{"KX5G84", "KX5H26", "KX5H43", "KX5H44", "KX5H46", "KX5H88", "KX7P58", "KX7P62"}, {{0, 31}}}};

// With g_bChip5G77: the lines that only have steps, and those that have steps or a typed time.
inline constexpr PinRange kSplitSteppedLines{0, 15};
inline constexpr PinRange kSplitSteppedOrTypedLines{16, 31};

// Consecutive lines that carry sources inside the chip.
struct FixedLines {
    ChipSet chips;
    int first = 0;
    FixedList<std::string_view, 16> names;
};

inline constexpr FixedLines kFixedLines[] = {
    {{"KX5G65", "KX5G73", "KX5G81"}, 12, {"IDDIG", "USB20_VBUSVALID"}},
    {kHasSplitEints, 12, {"IDDIG", "USB20_VBUSVALID", "MSDC2_INS", "MSDC1_INS"}},
    {{"KX5G84", "KX5H88", "KX7P62"},
     16,
     {"IDDIG", "USB20_P1_VBUSVALID", "USB20_P0_VBUSVALID", "SSUSB_IP_SLEEP", "USB20_P0_LINE_STATE",
      "PMIC_EINT_0", "PMIC_EINT_1"}},
    {{"KX5H26", "KX5H44"}, 137, {kNotConnected}},
    {{"KX5H26", "KX5H44"}, 143, {kNotConnected}},
    {{"KX5H26", "KX5H44"},
     204,
     {"IDDIG", "VBUSVALID", "PMIC_EINT_0", "PMIC_EINT_1", "C2K_EINT_0", "C2K_EINT_1", "C2K_EINT_2",
      "C2K_EINT_3", "C2K_EINT_4"}},
    {{"KX5H46"}, 139, {"C2K_EINT_0", "C2K_EINT_1", "C2K_EINT_2", "C2K_EINT_3", "C2K_EINT_4"}},
    {{"KX5H46"},
     144,
     {"SSUSB_USB20_IDDIG", "SSUSB_AD_USB20_VBUSVALID", "U3_PHYD_POT_SLEEP", "SSUSB_IP_SLEEP",
      "SSUSB_USB20_LINE_STATE", "ICUSB_VBUSVALID", "PMIC_EINT_0", "PMIC_EINT_1",
      "SPM_VCOREEFS_START", "SPM_VCOREEFS_END", "RESERVE_EINT_0", "RESERVE_EINT_1",
      "RESERVE_EINT_2", "RESERVE_EINT_3", "RESERVE_EINT_4", "RESERVE_EINT_5"}},
    {{"KX5H43", "KX7P58"}, 24, {"PMIC_EINT_0", "PMIC_EINT_1"}},
    {{"KX5H43", "KX7P58"}, 63, {"IDDIG"}}};

}  // namespace vorpin
