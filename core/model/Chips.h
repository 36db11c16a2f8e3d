#pragma once

// Every list of chips that a rule goes by. Lists that look alike often differ by one chip, so
// compare before you share one. Rules for single pins are in ChipPins.h.

#include <utility>

#include "core/model/ChipSet.h"

namespace vorpin {

// Families ----------------------------------------------------------------------------------------

inline constexpr std::pair<std::string_view, std::string_view> kChipAliases[] = {
    {"KX3M57", "KX7R19"}, {"KX6N49", "KX7R19"}, {"KX6N92", "KX7R19"}, {"KX5H41", "KX5H46"}};

constexpr std::string_view familyOf(std::string_view chip) {
    for (const auto& [alias, family] : kChipAliases) {
        if (chip == alias)
            return family;
    }
    return chip;
}

// What a chip has, and so what its workspace stores -----------------------------------------------

inline constexpr ChipSet kHasEintMode{"KX5G65", "KX5G73", "KX5G81", "KX5G84", "KX5H26", "KX5H44",
                                      "KX5H46", "KX5H88", "KX7P35", "KX7P58", "KX7P62", "KX7R19"};
inline constexpr ChipSet kHasSmt{"KX3L48", "KX5G71", "KX5G81", "KX5G84", "KX5H26",
                                 "KX5H43", "KX5H44", "KX5H46", "KX5H88", "KX7P62"};
inline constexpr ChipSet kHasSuspendState{"KX5G84"};
inline constexpr ChipSet kHasAnalogDie{"KX4J16"};
inline constexpr ChipSet kHasSourcePin{"KX5G84", "KX5H26", "KX5H43", "KX5H44", "KX5H46", "KX5H88"};
inline constexpr ChipSet kHasSocketType{"KX5H26", "KX5H44", "KX5H46"};
inline constexpr ChipSet kHasLateSocketType{"KX5H46"};  // Stored one version after the others.
inline constexpr ChipSet kHasAdcController{"KX5H26", "KX5H44"};
inline constexpr ChipSet kHasEnableStatus{"KX3L48", "KX5G62", "KX5G63", "KX5G65", "KX5G71",
                                          "KX5G73", "KX5G81", "KX5G84", "KX5H26", "KX5H43",
                                          "KX5H44", "KX5H46", "KX5H88", "KX7P62"};
inline constexpr ChipSet kHasBuses{"KX5G71", "KX5G84", "KX5H26", "KX5H43",
                                   "KX5H44", "KX5H46", "KX5H88", "KX7P62"};
inline constexpr ChipSet kHasDrivingCurrent{"KX5H46"};

// The chip whose interrupts from 16 on are another controller's; see g_bChip5G77.
inline constexpr ChipSet kHasSplitEints{"KX5G77"};

// A mode after "NC" in the pins' rows: ESIG, or an analog function.
inline constexpr ChipSet kHasEsigMode{"KX3L48", "KX5G63"};
inline constexpr ChipSet kHasAnalogMode{"KX5G62"};
inline constexpr ChipSet kHasExtraMode{"KX3L48", "KX5G62", "KX5G63"};

// Interrupts are set up by one trigger type instead of a polarity and a sensitivity.
inline constexpr ChipSet kHasTriggerType{"KX5G65", "KX5G73", "KX5G81", "KX5G84", "KX5H26",
                                         "KX5H43", "KX5H44", "KX5H46", "KX5H88", "KX7P35",
                                         "KX7P41", "KX7P58", "KX7P62", "KX7R19"};
inline constexpr ChipSet kHasExtendedTriggerType{"KX7P35", "KX7P41", "KX7R19"};

// Reading chip files ------------------------------------------------------------------------------

// The words that follow the pull word of a pin's row. The editor reads them on more chips.
inline constexpr ChipSet kCommandLineReadsEsig{"KX5G63"};
inline constexpr ChipSet kSmtGroupIsFirstWord{"KX5G71", "KX5G81", "KX5G84", "KX5H26", "KX5H43",
                                              "KX5H44", "KX5H46", "KX5H88", "KX7P62"};
inline constexpr ChipSet kSmtGroupIsSecondWord{"KX3L48"};
inline constexpr ChipSet kEditorReadsSleepColumns{"KX5G84", "KX5H88"};
inline constexpr ChipSet kOpenDrainIsSecondWord{"KX7P62"};

// The editor's choices for interrupts.
inline constexpr ChipSet kOffersDebounceTimes{"KX5G65", "KX5G71", "KX5G73", "KX5G81",
                                              "KX5G84", "KX5H26", "KX5H43", "KX5H44",
                                              "KX5H46", "KX5H88", "KX7P58", "KX7P62"};
inline constexpr ChipSet kModem1OffersOnlySimPlugs{"KX5G71"};
inline constexpr ChipSet kModem2HidesFirstName{"KX5H26", "KX5H43", "KX5H44"};

// Which outputs a chip gets -----------------------------------------------------------------------

inline constexpr ChipSet kGetsNewerOutputs{"KX5G71", "KX5G84", "KX5H26", "KX5H43", "KX5H44",
                                           "KX5H46", "KX5H88", "KX7P58", "KX7P62"};
inline constexpr ChipSet kGetsDeviceTree{"KX5G71", "KX5H26", "KX5H44", "KX5H46"};
inline constexpr ChipSet kGetsPinControlHeader{"KX5H26", "KX5H44"};
inline constexpr ChipSet kGetsEditorFragments{"KX5H26", "KX5H44", "KX5H46"};
inline constexpr ChipSet kGetsOnlyI2cFragment{"KX5G71"};

// GPIO outputs ------------------------------------------------------------------------------------

// The Android boot header has no inversion line for these, and a Schmitt trigger line for those.
inline constexpr ChipSet kBootsWithoutInversion{"KX5G62", "KX5G65", "KX5G71", "KX5G73", "KX5G81",
                                                "KX5G84", "KX5H26", "KX5H43", "KX5H44", "KX5H46",
                                                "KX5H88", "KX7P35", "KX7P58", "KX7P62", "KX7R19"};
inline constexpr ChipSet kBootsWithSmt{"KX3L48", "KX5G71", "KX5H26", "KX5H43", "KX5H44", "KX5H46"};

// kHasEsigMode and kHasExtraMode as the command line's boot header has them.
inline constexpr ChipSet kCommandLineEsigMode{"KX5G63"};
inline constexpr ChipSet kCommandLineExtraMode{"KX5G62", "KX5G63"};

// The usage header sets the top bit of a GPIO pin's number, and of a PMIC pin's.
inline constexpr ChipSet kFlagsGpioNumbers{
    "KX5G62", "KX5G65", "KX5G71", "KX5G73", "KX5G81", "KX5G84", "KX5H26", "KX5H43",
    "KX5H44", "KX5H46", "KX5H88", "KX7P35", "KX7P41", "KX7P58", "KX7P62", "KX7R19"};
inline constexpr ChipSet kFlagsPmicGpioNumbers{"KX7P35", "KX7P41", "KX7R19"};

// Peripheral outputs ------------------------------------------------------------------------------

// The interrupt header defines the trigger types itself, and has them besides the polarities.
inline constexpr ChipSet kDefinesTriggerTypes{"KX5G66", "KX5G68", "KX5G77"};

// The modems' headers define the polarities and sensitivities themselves.
inline constexpr ChipSet kDefinesModemPolarities{"KX5G65", "KX5G71", "KX5G73", "KX5G81", "KX5G84",
                                                 "KX5H26", "KX5H43", "KX5H44", "KX5H46", "KX5H88",
                                                 "KX7P35", "KX7P41", "KX7R19"};

// An interrupt's GPIO pin is the one whose default mode is that interrupt; there is no fixed map.
inline constexpr ChipSet kRoutesEintsByMode{"KX5G71"};

inline constexpr ChipSet kHasKeypadTypeMacro{"KX3L48", "KX5G62", "KX5G63", "KX5G71", "KX5H26",
                                             "KX5H43", "KX5H44", "KX5H46", "KX7P58"};
inline constexpr ChipSet kHasPowerKeyEintSwitch{"KX5G24", "KX5G64"};
inline constexpr ExactChipSet kHasPowerKeyEintMacros{"KX5G24_Vexa"};

inline constexpr ChipSet kKeepsRegulatorUnderscores{"KX5G71"};

// The editor's commands ---------------------------------------------------------------------------

inline constexpr ChipSet kComparesBuses{"KX5G84", "KX5H26", "KX5H43", "KX5H44",
                                        "KX5H46", "KX5H88", "KX7P62"};

// The pin-compatible chip that a board can be saved for instead; empty when there is none.
constexpr std::string_view sisterOf(std::string_view family) {
    if (contains(family, "KX5G84"))
        return "KX5H88";
    if (contains(family, "KX5G73"))
        return "KX5G65";
    return family == "KX5H26" ? "KX5H44" : "";
}

// GPIO pages --------------------------------------------------------------------------------------

inline constexpr ChipSet kGetsCompactGpioPage = kHasEintMode;

// The columns that the GPIO page hides or shows. Its kHasAnalogDie chips get the resistor layout.
inline constexpr ChipSet kHidesInversionColumn{"KX5G62", "KX5G71", "KX5H26", "KX5H43", "KX5H44"};
inline constexpr ChipSet kHidesUemColumn{"KX5G71", "KX5H26", "KX5H43", "KX5H44"};
inline constexpr ChipSet kShowsSmtColumns{"KX3L48", "KX5G71", "KX5H26", "KX5H43", "KX5H44"};
inline constexpr ChipSet kHidesCompactUemColumn{"KX5G84", "KX5H26", "KX5H44",
                                                "KX5H46", "KX5H88", "KX7P62"};

// A pin keeps its variable names without a GPIO mode.
inline constexpr ChipSet kNamesEveryPin{"KX5G62"};

inline constexpr ChipSet kWarnsOfOpenDrain{"KX5G84", "KX5H88", "KX7P62"};

// With this PMIC part, these chips have no PMIC GPIOs.
inline constexpr ChipSet kPmicCanLockGpios{"KX7P35", "KX7P58", "KX7R19"};
inline constexpr std::string_view kPmicWithoutGpios = "4K39";

// Interrupt pages and wizard ----------------------------------------------------------------------

// Debouncing does not go with an edge, or with a line that has no sensitivity yet. The interrupt
// pages test this when debouncing is switched on and when the sensitivity changes, by other lists.
inline constexpr ChipSet kDebouncesNoEdge = kOffersDebounceTimes;
inline constexpr ChipSet kDebounceKeepsLevel{"KX5G71", "KX5G81", "KX5G84", "KX5H26", "KX5H43",
                                             "KX5H44", "KX5H46", "KX5H88", "KX7P58", "KX7P62"};
inline constexpr ChipSet kDebounceNeedsLevel{"KX5G71", "KX5G81", "KX5G84", "KX5H26", "KX5H43",
                                             "KX5H44", "KX5H46", "KX7P58", "KX7P62"};
inline constexpr ChipSet kExtendedDebouncesNoEdge{"KX5G65", "KX5G73", "KX5G81"};
inline constexpr ChipSet kExtendedDebounceNeedsLevel{"KX5G81"};
inline constexpr ChipSet kModem1DebounceKeepsLevel{"KX5G71", "KX5G81"};
inline constexpr ChipSet kModem2DebounceKeepsLevel{"KX5G81"};

// The exceptions to the longest debounce time that the interrupt pages and the wizard take.
inline constexpr ExactChipSet kHasShortDebounce{"KX5G24_Vexa"};
inline constexpr ExactChipSet kWizardTakesLongDebounce{"KX5G64"};

// Each group of four lines can carry one of the direct interrupts.
inline constexpr ChipSet kHasDirectEintGroups{"KX5G66"};

inline constexpr ChipSet kAdvisesOnWakeUp{"KX5G84"};

// Other pages -------------------------------------------------------------------------------------

// The PMIC has a home key, and the extended key matrix has three pairs of columns.
inline constexpr ChipSet kHasHomeKey{"KX5G62", "KX5G71", "KX5H26", "KX5H43",
                                     "KX5H44", "KX5H46", "KX7P58"};

// The power domains are the pads' TDSEL and RDSEL settings.
inline constexpr ChipSet kPowerIsTdselRdsel{"KX5G84", "KX5H88", "KX7P62"};

}  // namespace vorpin
