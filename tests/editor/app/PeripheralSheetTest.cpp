// What the peripheral pages do together with the sheet and with other pages.

#include "tests/editor/app/RandomEdits.h"

namespace vorpin::test {
namespace {

constexpr int kPmicPart = 1031;
constexpr int kPmicGpioList = 1080;
constexpr char kPartWithoutGpios[] = "KX4K39PMU";

// Edits run through the sheet's controls, while the PMIC GPIO is set and read directly in the
// global board. That shows what a choice on one page does to the data of another, even if the
// other page is never opened.
class PeripheralSheet : public testing::Test, public EditorFixture {
protected:
    // A board whose first PMIC GPIO is in use.
    void newBoardWithPmicGpio(const std::string& name) {
        TestChip chip(name);
        chip.turnOn({"PMIC_Config", "PMIC_GPIO_Config"});
        chip.addPmic(kPartWithoutGpios, {"VUSB"});
        newBoard(chip);
        edit();
        // Set after the sheet has closed, so the tests start from a mode that no page has had a
        // chance to change.
        pmicGpioMode() = 1;
        ui.boxes();
    }

    // Returns a reference so that a test can also set the mode. It is looked up anew on each call,
    // and `at` throws if the board has no PMIC GPIO.
    static int& pmicGpioMode() { return g_DrvData.m_gpiopmic_vec.at(0).def_mode; }

    // `answers` are used up in the order of the boxes that the choice brings up, so they are
    // queued before it. With {IDOK, IDCANCEL} the change of part is confirmed but the erasing of
    // the GPIOs is refused.
    void choosePmic(const std::string& part, std::initializer_list<int> answers) {
        ui.openTab("PMIC");
        for (const int answer : answers)
            ui.answer(answer);
        ui.choose(kPmicPart, part);
    }

    bool pmicGpiosCanBeEdited() {
        ui.openTab("GPIO_EXT");
        return ui.control(kPmicGpioList).enabled;
    }
};

TEST_F(PeripheralSheet, SomeChipsGiveThePowerPageAnotherTitle) {
    // Only the power page is switched on here, and it is looked for as the last tab.
    newBoard(TestChip("KX7P62").turnOn({"POWER_Config"}));
    edit([&] { EXPECT_EQ(ui.tabs().back(), "TDSEL/RDSEL"); });
}

TEST_F(PeripheralSheet, APmicWithoutGpiosResetsThemEvenIfTheirPageIsNeverShown) {
    newBoardWithPmicGpio("KX7P58");
    edit([&] {
        // Refusing the second question has to undo the whole choice: the box, the part in the
        // board and the GPIO's mode are all as before.
        choosePmic(kPartWithoutGpios, {IDOK, IDCANCEL});
        EXPECT_EQ(ui.messages().back(),
                  "PMIC 4K39 selected, GPIO_EXT will be earsed, are you sure?");
        EXPECT_EQ(ui.control(kPmicPart).text, TestChip::kPmic);
        EXPECT_EQ(g_DrvData.m_pmic_id, TestChip::kPmic);
        EXPECT_EQ(pmicGpioMode(), 1);

        choosePmic(kPartWithoutGpios, {IDOK, IDOK});
    });
    // Real modes run from 0 to gModeNum - 1, so this value stands for no mode at all.
    EXPECT_EQ(pmicGpioMode(), gModeNum);
}

TEST_F(PeripheralSheet, ThePmicPartLocksAndUnlocksThePmicGpioPage) {
    newBoardWithPmicGpio("KX7P58");
    edit([&] {
        EXPECT_TRUE(pmicGpiosCanBeEdited());
        choosePmic(kPartWithoutGpios, {IDOK, IDOK});
        EXPECT_FALSE(pmicGpiosCanBeEdited());
        // One answer is enough on the way back, as this part does have GPIOs and nothing is to be
        // erased.
        choosePmic(TestChip::kPmic, {IDOK});
        EXPECT_TRUE(pmicGpiosCanBeEdited());
    });
}

TEST_F(PeripheralSheet, OtherChipsKeepTheirPmicGpiosWithAnyPart) {
    // The same part as above, but on this chip the choice needs just one answer and leaves the
    // mode at 1.
    newBoardWithPmicGpio("KX7P41");
    edit([&] { choosePmic(kPartWithoutGpios, {IDOK}); });
    EXPECT_EQ(g_DrvData.m_pmic_id, kPartWithoutGpios);
    EXPECT_EQ(pmicGpioMode(), 1);
}

// The board stores an application's position in the list of its part, which the next Edit, also of
// the reopened board, must not change.
TEST_F(PeripheralSheet, AnApplicationOfAPickedPartKeepsItsPlace) {
    const struct {
        const char* what;
        Strings applications;
        std::string application;
        // Two application columns, and an internal regulator that feeds a third application.
        bool twoColumns = false;
    } cases[] = {
        // The chip's own part has an internal regulator, whose application the list leaves out.
        {"a part without internal regulator", {"APP_CAMERA", "APP_CORE", "APP_SIM"}, "APP_SIM"},
        {"names that sort by letter case", {"b", "Z", "A"}, "A"},
        {"fewer columns than a board has applications",
         {"APP_CAMERA", "APP_CORE", "APP_SIM", "APP_Z"},
         "APP_SIM",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestChip chip;
        chip.turnOn({"PMIC_Config"});
        chip.addPmic("PMU300", {"V1"}, c.twoColumns ? "V2" : "");
        if (c.twoColumns) {
            // With two columns, the third application set below has no column of its own on the
            // page. All this must be in the chip before `newBoard` reads it.
            chip.fig().set("Chip Type", "PMIC_APP_COUNT", 2);
            chip.pmic("PMU300").set("INTERNAL_APPLICATION2_3", "INT_APPLICATION3", "APP_CAMERA");
        }
        chip.file("Application.cmp")["APPLICATION"] = c.applications;
        newBoard(chip);
        edit([&] {
            choosePmic("PMU300", {IDOK});
            ui.pick({0, "AppName1"}, c.application);
        });
        const std::string saved = saveWorkspace(*this);
        // A copy, because the looks below may rewrite the board's list. It holds the name and its
        // position.
        const PmicApplication picked = g_DrvData.m_pmic_ldo_data.at(0).m_vecPMICApp.at(0);
        // The later comparisons would also hold if the pick had gone wrong, so the name is checked
        // first.
        EXPECT_EQ(picked.first, c.application);

        look(*this);
        EXPECT_EQ(g_DrvData.m_pmic_ldo_data.at(0).m_vecPMICApp.at(0), picked);
        // Compared inside EXPECT_TRUE, which keeps the bytes of both workspaces out of a failure's
        // text.
        EXPECT_TRUE(saveWorkspace(*this) == saved);
        // From here on the position comes from the saved file and no longer from the session in
        // which it was picked.
        open(workspace);
        look(*this);
        EXPECT_EQ(g_DrvData.m_pmic_ldo_data.at(0).m_vecPMICApp.at(0), picked);
        EXPECT_TRUE(saveWorkspace(*this) == saved);
    }
}

}  // namespace
}  // namespace vorpin::test
