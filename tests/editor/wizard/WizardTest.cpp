/*
 * Drives the module wizard through the editor's user interface, from ticking modules through
 * choosing their types to assigning pins, and checks the board, the saved workspace and the
 * generated files. Each press that opens a sheet takes a script that runs while the sheet is up,
 * so nested scripts follow nested sheets. The sheets work on the global g_DrvData, which open
 * replaces. Reading ui.messages() also clears them, so each check sees what came since the last
 * one, and answers to boxes must be queued before the step that raises them.
 */
#include "editor/wizard/ModuleFile.h"
#include "tests/core/support/TestBoard.h"
#include "tests/editor/app/EditorFixture.h"
#include "tests/editor/app/RandomEdits.h"
#include "tests/support/Namespace.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kNoModule[] = "Please select one or more module!";
// Cells are addressed by row, column and, where a sheet has more than one table, the table's
// control, which is what kGpios and kEints are for.
constexpr int kGpios = 1048;
constexpr int kEints = 1047;
constexpr int kInfoNext = 102;
constexpr char kReuseQuestion[] = "The gpio number has been configured ,do you want config again?";

class Wizard : public testing::Test, public EditorFixture {
protected:
    std::string output(const std::string& name) const { return readFile(home.out() + '/' + name); }

    // The number goes first, because the modes on offer are named after the pin, as in "0:GPIO8"
    // for 8.
    void assignPin(int row, const std::string& number, const std::string& mode) {
        ui.type({row, "GPIO Num", kGpios}, number);
        ui.pick({row, "Def.Mode", kGpios}, mode);
    }

    // Runs as the script of the Next press, while the assignment page is open. The three names
    // come from the chip and clock ticked before, so other ticks would give other rows.
    void assignBluetooth() {
        EXPECT_EQ(ui.caption(), "bt gpio eint setting");
        EXPECT_FALSE(ui.control(ID_WIZNEXT).visible);
        EXPECT_THAT(ui.column("VarName", kGpios),
                    ElementsAre("gpio_bt_power_pin", "gpio_bt_reset_pin", "gpio_bt_wakeup_pin"));
        assignPin(0, "8", "0:GPIO8");
        assignPin(1, "9", "0:GPIO9");
        assignPin(2, "3", "0:GPIO3");
        ui.type({0, "UEM GPIO String", kGpios}, "BT_POWER");
        ui.type({0, "EINT Num", kEints}, "3");
        ui.pick({0, "Debounce Time (10ms)", kEints}, "5");
        ui.type({0, "UEM EINT Str", kEints}, "BT_WAKEUP");
        EXPECT_THAT(ui.layoutFaults(), IsEmpty());
        ui.press("Finish");
    }

    // The rows are fewer than for Bluetooth, so the page lists the names of the module whose tab
    // was open.
    void assignWiFi() {
        EXPECT_THAT(ui.column("VarName", kGpios),
                    ElementsAre("gpio_wifi_enable_pin", "gpio_wifi_wakeup_pin"));
        assignPin(0, "40", "0:GPIO40");
        ui.type({0, "EINT Num", kEints}, "7");
        ui.press(IDCANCEL);  // Keeps what was done.
    }

    void chooseForBothModules() {
        EXPECT_EQ(ui.caption(), "HW Module Information Setting ");
        EXPECT_THAT(ui.tabs(), ElementsAre("Bluetooth", "WiFi"));
        // Chip takes one choice for Bluetooth: ticking row 1 clears row 0, as the check below
        // shows.
        ui.tick({0, "Chip"});
        ui.tick({1, "Chip"});
        EXPECT_EQ(ui.cell({0, "Chip"}).check, 0);
        // Sleep clock has no tick yet, so Next must refuse with a message and open no page. The
        // same press succeeds once the clock is ticked.
        ui.press(kInfoNext);
        EXPECT_THAT(ui.messages(), ElementsAre("No type selected!"));
        ui.tick({0, "Sleep clock"});
        EXPECT_THAT(ui.layoutFaults(), IsEmpty());
        ui.press(kInfoNext, [&] { assignBluetooth(); });

        ui.openTab("WiFi");
        // WiFi takes several choices here. Row 2 brings the wake-up pin and row 0 the enable pin,
        // yet the page lists the enable pin first although it was ticked last.
        ui.tick({2, 0});
        ui.tick({0, 0});
        ui.press(kInfoNext, [&] { assignWiFi(); });
        ui.press("Save to vws");
    }
};

TEST_F(Wizard, TakesANewBoardFromItsModulesToTheGeneratedFiles) {
    home.addSamples();
    newBoard("KX4J16");
    ui.press("Wizard", [&] {
        EXPECT_EQ(ui.caption(), "HW Module Select Page");
        EXPECT_THAT(ui.layoutFaults(), IsEmpty());
        ui.tick({0, "HW Moudule"});
        ui.tick({1, "HW Moudule"});
        ui.press(ID_WIZNEXT, [&] { chooseForBothModules(); });
        // Saving in the inner sheet closes the whole wizard, the module page included.
        EXPECT_FALSE(ui.isOpen());
    });
    EXPECT_THAT(ui.messages(), IsEmpty());
    EXPECT_TRUE(ui.control("Save as").enabled);

    g_DrvData.m_adcuem_vec[0] = "ACCESSORY";  // Vorpin wants a UEM name in each block.
    const std::string names = saveAndGenerate("gpio_var.c");
    EXPECT_THAT(names, ContainsRegex("gpio_bt_reset_pin = GPIO_PORT_9;"));
    EXPECT_THAT(names, ContainsRegex("gpio_wifi_enable_pin = GPIO_PORT_40;"));
    // Only numbers and modes were entered for these pins. Direction, level and pull must therefore
    // come from the module's presets, and they must follow the names to ports 9 and 3.
    for (const char* preset : {"PORT9_DIR +DIR_OUTPUT", "PORT9_OUTPUT_LEVEL +1",
                               "PORT3_DIR +DIR_INPUT", "PORT3_PULL +PULL_ENABLE"})
        EXPECT_THAT(output("gpio_drv.h"), ContainsRegex(preset));
    EXPECT_THAT(output("eint_var.c"), ContainsRegex("BT_EINT_NO = 3;"));
    EXPECT_THAT(output("eint_var.c"), ContainsRegex("WIFI_EINT_NO = 7;"));
    EXPECT_THAT(output("eint_drv.h"), ContainsRegex("EINT3_DEBOUNCE_TIME_DELAY 5"));

    // A copy is needed because open replaces g_DrvData with what was read back from the file.
    const DrvData saved = g_DrvData;
    open(workspace);
    EXPECT_THAT(g_DrvData.m_hwMod_vec,
                ElementsAre(HW_MODULE_DATA{"Bluetooth", 1}, HW_MODULE_DATA{"WiFi", 1}));
    EXPECT_EQ(g_DrvData.m_ModData_vec, saved.m_ModData_vec);
}

TEST_F(Wizard, AFreePinThatItNamesKeepsTheNameThroughTheNextEdit) {
    home.addSamples();
    newBoard("KX4J16");
    ui.press("Wizard", [&] {
        ui.tick({0, "HW Moudule"});
        ui.press(ID_WIZNEXT, [&] {
            ui.tick({1, "Chip"});
            ui.tick({0, "Sleep clock"});
            ui.press(kInfoNext, [&] {
                ui.type({0, "GPIO Num", kGpios}, "8");
                ui.type({0, "UEM GPIO String", kGpios}, "BT_POWER");
                // No mode is picked in this test: typing the number of a free pin is enough to set
                // its GPIO mode.
                EXPECT_EQ(ui.cell({0, "Def.Mode", kGpios}).text, "0:GPIO8");
                ui.press("Finish");
            });
            ui.press("Save to vws");
        });
    });
    // Opening Edit runs its own rules over the board. A pin that had the name but no GPIO mode
    // would lose it here, with a message.
    edit();
    EXPECT_THAT(ui.messages(), IsEmpty());

    // No interrupt was assigned this time, so the EINT block needs a UEM name as well as the ADC
    // one.
    g_DrvData.m_eintuem_vec[0] = g_DrvData.m_adcuem_vec[0] = "ACCESSORY";
    EXPECT_THAT(saveAndGenerate("gpio_var.c"), ContainsRegex("gpio_bt_power_pin = GPIO_PORT_8;"));
    EXPECT_THAT(output("uem_drv.c"), ContainsRegex("BT_POWER"));
}

// Select All writes the ticks to the board at once, without Next or Save. The PMIC and extender
// flags must survive that, and the question on Exit shows that the ticks count as unsaved work.
TEST_F(Wizard, KeepsItsTicksAndTheBoardsOtherBlocksWhenCancelled) {
    openSample("featurephone");
    ui.press("Wizard", [&] { ui.press("Select All"); });
    EXPECT_EQ(g_DrvData.m_hwMod_vec.back(), (HW_MODULE_DATA{"WiFi", 1}));
    EXPECT_TRUE(g_DrvData.m_PMIC_Config);
    EXPECT_TRUE(g_DrvData.m_GPIO_Extend_Config);
    ui.press("Exit");
    EXPECT_THAT(ui.messages(), ElementsAre("Do you want to save the workspace now?"));
}

TEST_F(Wizard, ShowsItsWorkAgainAfterEditGenCodeSaveAndOpen) {
    // Takes one script for the WiFi tab and one for the assignment page. Later calls pass an empty
    // first script, so Next can succeed only if the ticks were kept on the board.
    const auto onAssignmentPage = [&](const Driver::Script& choose, const Driver::Script& script) {
        ui.press("Wizard", [&] {
            ui.press("Select All");
            ui.press(ID_WIZNEXT, [&] {
                ui.openTab("WiFi");
                choose();
                ui.press(kInfoNext, script);
            });
        });
    };
    const auto expectWork = [&] {
        EXPECT_THAT(ui.column("GPIO Num", kGpios), ElementsAre("40"));
        EXPECT_THAT(ui.column("Def.Dir", kGpios), ElementsAre("IN"));
        EXPECT_THAT(ui.column("EINT Num", kEints), ElementsAre("12"));
    };
    openSample("featurephone");
    onAssignmentPage(
        [&] {
            ui.tick({2, 0});
        },
        [&] {
            // Queued before the number is typed, because the question about reuse appears during
            // the typing.
            ui.answer(IDOK);
            assignPin(0, "40", "0:GPIO40");
            ui.type({0, "EINT Num", kEints}, "12");
        });
    // Pin 40 is already configured on the sample, unlike on a new board. The second message comes
    // because the pin has no GPIO mode until assignPin picks one.
    EXPECT_THAT(ui.messages(), ElementsAre(testing::StartsWith("The gpio number has been"),
                                           testing::StartsWith("GPIO40 is not used as a GPIO")));

    edit([&] { ui.openTab("EINT"); });
    // The work is checked twice: first in memory after Edit and Gen Code have gone over the board,
    // then after a save and a fresh open.
    ui.press("Gen Code");
    onAssignmentPage([] {}, expectWork);
    ui.press("Save");
    open(workspace);
    onAssignmentPage([] {}, expectWork);
    EXPECT_THAT(ui.messages(), IsEmpty());
}

// On the sample, the wake-up pin of the Wi-Fi module typed as numbers of pins in use or free, each
// taken with OK. What the wizard leaves is what the next Edit leaves.
TEST_F(Wizard, LeavesEachPinThatItTakesOrFreesAsTheNextEditDoes) {
    constexpr char kWakeUp[] = "gpio_wifi_wakeup_pin";
    const auto dropped = [&](int pin) {
        return formatText(
            "GPIO%d is not used as a GPIO, so the GPIO page drops its name %s unless "
            "a GPIO mode is chosen!",
            pin, kWakeUp);
    };
    // Pins 20 and 22 are in use in other modes, so they ask and then drop the name. Pin 3 is in
    // use but keeps it, and 7 is free and asks nothing. Typing 22 and then 3 thus gives three
    // messages and leaves the name on 3.
    const struct {
        Texts typed;
        Texts messages;
        int pin;  // That has the name at the end, if any.
    } cases[] = {
        {{"20"}, {kReuseQuestion, dropped(20)}, -1},
        {{"22", "3"}, {kReuseQuestion, dropped(22), kReuseQuestion}, 3},
        {{"7", "3"}, {kReuseQuestion}, 3},
        {{"7", ""}, {}, -1},
        {{"7"}, {}, 7},
    };
    home.addSamples();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.typed));
        // Each case starts from a fresh copy of the sample, so the pins taken in one do not affect
        // the next.
        writeFile(home / "wizard.vws", readFile(sourcePath("samples/boards/featurephone.vws")));
        open(home / "wizard.vws");
        const DrvData sample = g_DrvData;
        ui.press("Wizard", [&] {
            ui.tick({1, "HW Moudule"});
            ui.press(ID_WIZNEXT, [&] {
                ui.tick({2, "Wired signals"});
                ui.press(kInfoNext, [&] {
                    for (const std::string& number : c.typed) {
                        ui.answer(IDOK);
                        ui.type({0, "GPIO Num", kGpios}, number);
                    }
                    ui.press("Finish");
                });
                ui.press("Save to vws");
            });
        });
        EXPECT_EQ(ui.messages(), c.messages);
        // A pin that was tried and then given up must equal the sample in every field compared,
        // not just lose its name. The pin that ends with the name is skipped, since it is meant to
        // differ.
        for (const int untouched : {20, 22, 7}) {
            if (untouched == c.pin)
                continue;
            EXPECT_TRUE(g_DrvData.m_gpio_vec[untouched] == sample.m_gpio_vec[untouched])
                << untouched << ": " << describe(g_DrvData.m_gpio_vec[untouched]);
        }
        const std::string saved = saveWorkspace(*this);
        const std::string names = saveAndGenerate("gpio_var.c");
        if (c.pin < 0)
            EXPECT_THAT(names, testing::Not(testing::HasSubstr(kWakeUp)));
        else
            EXPECT_THAT(names,
                        testing::HasSubstr(formatText("%s = GPIO_PORT_%d;", kWakeUp, c.pin)));
        // The workspace text was taken before generating, so this compares later looks with what
        // the wizard itself left.
        expectNextLooksKeep(*this, saved, g_DrvData);
    }
}

// A board from elsewhere that no sheet has shown gets from the wizard what the first look of Edit
// gives it: the pin tables' rules, the chip's own interrupt lines, the regulators' settings.
TEST_F(Wizard, GivesABoardThatNoSheetHasShownWhatEditWould) {
    const struct {
        const char* chip;
        Platform platform;
    } boards[] = {
        {"KX5G65", Platform::AndroidPhone},
        {"KX3M57", Platform::AndroidPhone},
        {"KX3M57", Platform::FeaturePhone},
        {"KX0000", Platform::SmartPhone},
    };
    for (const auto& board : boards) {
        SCOPED_TRACE(formatText("%s on %d", board.chip, static_cast<int>(board.platform)));
        TestChip chip(board.chip, board.platform, 40);
        chip.turnAllOn();
        addSampleModules(chip);
        ui.answer(IDNO);  // To saving the board before.
        open(saveBoard(home, chip, [](DrvData& drv) {
            drv.m_gpio_vec.at(0).def_mode = 0;  // Where it keeps its UEM name.
        }));
        // The No is used only if the editor asks about saving, so it is cleared here. Left in the
        // queue, it could answer a question inside the wizard.
        ui.forgetAnswers();
        ui.press("Wizard", [&] {
            ui.tick({1, "HW Moudule"});
            ui.press(ID_WIZNEXT, [&] {
                ui.tick({2, "Wired signals"});
                ui.press(kInfoNext, [&] {
                    ui.answer(IDOK);  // Should the pin be in use.
                    ui.type({0, "GPIO Num", kGpios}, "5");
                    // Pin 5 may be free on some of these boards. An unused OK must not answer a
                    // later box.
                    ui.forgetAnswers();
                    ui.press("Finish");
                });
                ui.press("Save to vws");
            });
        });
        // Discards the messages, which differ from board to board and are not what this test
        // checks.
        ui.messages();
        const std::string saved = saveWorkspace(*this);
        expectNextLooksKeep(*this, saved, g_DrvData);
    }
}

// The pages that the wizard gives their first look are not shown, and neither are their boxes: a
// board whose part files are missing hears of them from the reconciliation, as in Edit, and from
// the PMIC and extender pages only when Edit shows them.
TEST_F(Wizard, ShowsNoBoxOfThePagesThatItDoesNotShow) {
    home.addSamples();
    for (const std::string& name : listFolder(home.chips())) {
        if (name.starts_with("PMIC_") || name.starts_with("GPIO_EXT_"))
            std::filesystem::remove(home.chips() + name);
    }
    // Opens the board anew for each command, so that one command's reconciliation does not silence
    // the next, and drops the messages of the opening itself.
    const auto messagesOf = [&](const std::function<void()>& command) {
        open(home / "featurephone.vws");
        ui.messages();
        command();
        return ui.messages();
    };
    const Texts edited = messagesOf([&] { edit(); });
    EXPECT_THAT(edited, ElementsAre(testing::StartsWith("[DrvData::init] .vws and PMIC.cmp"),
                                    testing::StartsWith("[DrvData::init] gpio_ext_count")));
    // Opening the wizard and cancelling must give exactly the messages of a plain Edit, with
    // nothing from the pages it prepares unseen.
    EXPECT_EQ(messagesOf([&] { ui.press("Wizard", [&] { ui.press(IDCANCEL); }); }), edited);
    const Texts shown = messagesOf([&] {
        edit([&] {
            ui.openTab("PMIC");
            ui.openTab("GPIO Ext");
        });
    });
    // A superset is enough, because the reconciliation's own messages come along with those of the
    // two pages.
    EXPECT_THAT(shown,
                testing::IsSupersetOf({"Pmic cmp is not found!", "Gpio extend cmp is not found!"}));
}

TEST_F(Wizard, GivesAPageToEachTickedModuleThatCanBeRead) {
    constexpr int kModules = 40;
    constexpr int kItems = 7;
    TestChip chip;
    // Missing is listed first but gets no file. The reference is held while further files are
    // added to chip, so it relies on those additions leaving earlier sections in place.
    Strings& listed = chip.file("Wizard/HW_Module.cmp")["Module_Name"] = {"Missing"};
    for (int module = 0; module < kModules; ++module) {
        // The new name is used for the path at once, before the next one is appended and may move
        // the strings.
        IniText& file =
            chip.file("Wizard/" + listed.emplace_back(formatText("M%d", module)) + ".cmp");
        file.set("MODULE_INFO", "INFO_NUM", kItems);
        for (int item = 0; item < kItems; ++item) {
            file.set(formatText("INFO_%d_NAME", item), "INFO_NAME", formatText("Item %d", item));
            file[formatText("INFO_%d_CONTENT", item)] = {"Yes"};
        }
    }
    newBoard(chip.turnOn({"Wizard_Config"}));
    ui.press("Wizard", [&] {
        ui.press(ID_WIZNEXT);
        EXPECT_THAT(ui.messages(), ElementsAre(kNoModule));
        // Missing is now the only tick. Its file error comes first, and then the same refusal as
        // with no tick, since no readable module is left.
        ui.tick({0, 0});
        ui.press(ID_WIZNEXT);
        const std::string missing = std::string(kModuleFileError) + "\n" + home.chips() +
                                    "Wizard/Missing.cmp: No such file or directory";
        EXPECT_THAT(ui.messages(), ElementsAre(missing, kNoModule));
        ui.press("Select All");
        ui.press(ID_WIZNEXT, [&] {
            // Of 41 ticked modules one cannot be read. It is reported before the sheet's script
            // runs and costs only its own page, so 40 tabs remain.
            EXPECT_THAT(ui.messages(), ElementsAre(missing));
            EXPECT_EQ(countOf(ui.tabs()), kModules);
            EXPECT_EQ(countOf(ui.headers()), kItems);
            ui.tick({0, "Item 6"});
            ui.press(IDCANCEL);
        });
        // Cancelling the inner sheet returns to the module page, whereas saving closes both.
        EXPECT_TRUE(ui.isOpen());
    });
    // The tick outlives the cancel. Row 0 belongs to M0, because Missing got no row, and index 6
    // is the last of the seven items.
    EXPECT_EQ(g_DrvData.m_ModData_vec.at(0).info_data_vec.at(6).at(0).second, 1);
}

// In the box and in the log, below the message that the user knows.
TEST_F(Wizard, SaysWhyTheModuleListOrAModuleFileCannotBeRead) {
    // The log ends its lines with a carriage return and a line feed, while the box separates the
    // same two texts with a line feed alone.
    const auto logged = [](const std::string& cause) {
        return std::string(kModuleFileError) + "\r\n" + cause + "\r\n";
    };
    TestChip chip;
    // Both names are refused for their separators, which leaves an empty list. The box gives only
    // that outcome; the log also names the refused entry.
    chip.file("Wizard/HW_Module.cmp")["Module_Name"] = {"../BT", "A\\B"};
    newBoard(chip.turnOn({"Wizard_Config"}));
    ui.press("Wizard");
    const std::string list = home.chips() + "Wizard/HW_Module.cmp: [Module_Name] ";
    EXPECT_THAT(ui.messages(), ElementsAre(std::string(kModuleFileError) + "\n" + list +
                                           "names no module to offer"));
    EXPECT_THAT(log(), HasSubstr(logged(list + "names no module to offer")));
    EXPECT_THAT(log(), HasSubstr(list + "\"A\\B\" holds a path separator or \"..\""));

    // A superuser can read a file whatever its mode, so the last case needs the process to be
    // bound by permissions. The object must live until the loop has ended.
    const HeldToPermissions held;
    const std::string module = home.chips() + "Wizard/BT.cmp";
    // The cases share one path and must run in this order: nothing there, then a folder, which the
    // third case removes before it writes an unreadable file in its place.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] {}, "No such file or directory"},
        {[&] { fs::create_directory(module); }, "Is a directory"},
        {[&] {
             fs::remove(module);
             writeFile(module, "[MODULE_INFO]\nINFO_NUM=1\n");
             fs::permissions(module, fs::perms::none);
         },
         "Permission denied"},
    };
    chip.file("Wizard/HW_Module.cmp")["Module_Name"] = {"BT"};
    // Writes the new list over the old one in the same chips folder. The board stays open, and the
    // wizard must read the list again when it is next pressed.
    chip.writeTo(home.chips());
    for (const auto& [spoil, reason] : cases) {
        SCOPED_TRACE(reason);
        spoil();
        ui.press("Wizard", [&] {
            ui.press("Select All");
            ui.press(ID_WIZNEXT);
        });
        const std::string cause = module + ": " + reason;
        EXPECT_THAT(ui.messages(),
                    ElementsAre(std::string(kModuleFileError) + "\n" + cause, kNoModule));
        EXPECT_THAT(log(), HasSubstr(logged(cause)));
    }
}

}  // namespace
}  // namespace vorpin::test
