/*
 * Drives the editor's main window through New, Edit and Save and checks which pages the edit sheet
 * offers. Each case starts a new EditorFixture, writes chip files into its installation and looks
 * at the sheet in the script passed to edit(), which runs while the sheet is open. The flags in
 * g_DrvData are checked after OK.
 */
#include "editor/pages/CompactGpioPage.h"
#include "tests/editor/app/EditorFixture.h"

namespace vorpin::test {
namespace {

TEST(EditSheet, HasThePagesThatTheChipItsPlatformAndItsSwitchesCallFor) {
    // Switches set to 2 instead of 1 bring no page, yet the extender switch still sets its flag in
    // g_DrvData, as the last case expects.
    TestChip oddSwitches("KX5G24");
    for (const char* key : {"PMIC_Config", "GPIO_Extend_Config", "I2C_CONFIG", "POWER_Config"})
        oddSwitches.fig().set("Chip Type", key, 2);
    const struct {
        TestChip chip;
        Texts tabs;
        bool compact;
        bool generatesExtender;
    } cases[] = {
        {TestChip("KX5H41").turnAllOn(),
         {"GPIO", "EINT", "ADC", "KEYPAD", "I2C", "PMIC", "ClockBuffer", "GPIO Ext", "GPIO_EXT",
          "POWER", "EINT_EXT", "MD1_EINT", "MD2_EINT"},
         true,
         true},
        {TestChip("KX5G81", Platform::SmartPhone).turnAllOn(),
         {"GPIO", "GPO", "EINT", "ADC", "I2C", "ClockBuffer"},
         true,
         false},
        {TestChip("KX4J16", Platform::FeaturePhone).turnAllOn(),
         {"GPIO", "GPO", "EINT", "ADC", "KEYPAD", "I2C", "PMIC", "ClockBuffer", "GPIO Ext",
          "KX4J16_ADie"},
         false,
         true},
        {TestChip("KX5H43"), {"GPIO", "EINT", "ADC", "KEYPAD"}, false, false},
        {oddSwitches, {"GPIO", "EINT", "ADC", "KEYPAD"}, false, true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.chip.name());
        EditorFixture editor;
        editor.newBoard(one.chip);
        editor.edit([&] {
            EXPECT_EQ(editor.ui.caption(), editor.workspace);
            EXPECT_EQ(editor.ui.tabs(), one.tabs);
            // The sheet is the active dialog only during this script, so the page must be looked
            // up here.
            const auto& sheet = static_cast<CPropertySheet&>(*CDialog::active());
            EXPECT_EQ(sheet.FindPage<CProPage_5G73_GPIO>() != nullptr, one.compact);
        });
        EXPECT_EQ(g_DrvData.m_GPIO_Extend_Config, one.generatesExtender);
        EXPECT_EQ(g_DrvData.m_Power_Config, one.chip.name() == "KX5H41");
    }
}

TEST(EditSheet, FollowsTheSwitchesOfTheSisterChipThatTheBoardWasSavedFor) {
    // Each switch adds one page to the basic four, so a chip with them shows 4 + 7 = 11 tabs.
    const Strings switches = {"PMIC_Config",    "GPIO_Extend_Config", "PMIC_GPIO_Config",
                              "POWER_Config",   "EINT_EXT_Config",    "EINT_MD1_Config",
                              "EINT_MD2_Config"};
    for (const bool sisterHasThem : {false, true}) {
        SCOPED_TRACE(sisterHasThem);
        EditorFixture editor;
        TestChip("KX5H44")
            .turnOn(sisterHasThem ? switches : Strings())
            .writeTo(editor.home.chips());
        editor.newBoard(TestChip("KX5H26").turnOn(sisterHasThem ? Strings() : switches));
        editor.edit();
        // Given before the press, because the question comes up while Save is being handled.
        editor.ui.answer(IDYES);
        editor.ui.press("Save");
        editor.edit([&] {
            EXPECT_EQ(editor.ui.tabs().size(), 4 + (sisterHasThem ? switches.size() : 0));
            for (const std::string& tab : editor.ui.tabs())
                editor.ui.openTab(tab);
        });
        editor.ui.press("Save");
        // The question is expected once: the second Save finds a board that already belongs to the
        // sister chip.
        EXPECT_EQ(editor.ui.messages(), Texts{"Do you want to save as KX5H44 VWS?"});
    }
}

}  // namespace
}  // namespace vorpin::test
