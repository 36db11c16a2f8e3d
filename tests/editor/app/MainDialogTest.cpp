/*
 * Presses the buttons of the editor's main dialog and checks the boxes it shows, the files it
 * leaves and the board in the globals. Editor adds ways to open, edit and save a board to the
 * shared fixture. MainDialog turns that into a test fixture, while tests that run through a table
 * build a fresh Editor for each case. Answers to questions and file dialogs are queued before the
 * press that needs them. Reading the messages also empties the list, so a later check sees just
 * what came after the last reading.
 */
#include "core/input/Workspace.h"
#include "editor/app/VorpinApp.h"
#include "editor/wizard/ModuleFile.h"
#include "tests/core/support/Peripherals.h"
#include "tests/core/support/TestBoard.h"
#include "tests/editor/app/EditorFixture.h"
#include "tests/support/Namespace.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr char kSaveQuestion[] = "Do you want to save the workspace now?";

// Does not derive from testing::Test, so that a plain TEST can create one inside a loop.
class Editor : public EditorFixture {
public:
    // The controls that a command can switch on and off, as far as they are on.
    std::string enabled() {
        // The chip list comes first and the separator is added only when a name is already there,
        // so with the list off the text starts at the first button, as in "Edit, CompareEdit, Gen
        // Code". With nothing on it is empty.
        std::string names = ui.control(kChipList).enabled ? "chips" : "";
        for (const char* button :
             {"Save", "Save as", "Edit", "CompareEdit", "Gen Code", "Wizard"}) {
            if (const ShownControl shown = ui.control(button); shown.enabled && shown.visible)
                names += std::string(names.empty() ? "" : ", ") + button;
        }
        return names;
    }

    // The board is written to disk by the test support, with the change applied, and not by the
    // editor. The first Edit may therefore still alter it; a test that needs a board on which that
    // has already happened uses openSaved.
    void openNew(const TestChip& chip, const BoardChange& change = {}) {
        open(saveBoard(home, chip, change));
    }

    // Closes the sheet with OK, which matters to the question that Exit asks. The chip must have
    // CLOCK_BUFFER_CONFIG turned on, as clockChip does.
    void setClockBuffer(const char* status) {
        edit([&] {
            ui.openTab("ClockBuffer");
            ui.pick({0, "Status"}, status);
        });
    }

    void cancelEdit() {
        ui.press("Edit", [&] { ui.press(IDCANCEL); });
    }

    // An edit that Cancel does not undo, since the pages edit the board in place.
    void editAndCancel() {
        // Leaves HW_CONTROL in the global board but not in the file. Tests look for that word in
        // the workspace afterwards to tell whether a save took place.
        ui.press("Edit", [&] {
            ui.openTab("ClockBuffer");
            ui.pick({0, "Status"}, "HW_CONTROL");
            ui.press(IDCANCEL);
        });
    }

    // The board as the editor has saved it, opened anew: a second look changes nothing in it.
    void openSaved(const TestChip& chip, const BoardChange& change = {}) {
        openNew(chip);
        edit();
        ui.press("Save");
        // The change is made to the saved file and bypasses the editor: the workspace is read into
        // a separate board, changed and written back. The state held in SavedBoardState is put
        // back afterwards, so that this extra reading and writing does not show in what the editor
        // does next.
        if (change) {
            const SavedBoardState before;
            PrefixChipFiles files(home.chips());
            std::string error;
            auto board = readWorkspace(readFile(workspace), files, &error);
            change(*board);
            // value() throws when the changed board cannot be written, before the file is touched,
            // so a test does not go on with the unchanged workspace.
            writeFile(workspace, writeWorkspace(*board, files, &error).value());
            before.restore();
        }
        // Opening again makes the file the state that later edits are compared with. The file
        // dialogs and messages up to here are then taken off the lists, so that a test counts its
        // own alone.
        open(workspace);
        ui.fileDialogs();
        ASSERT_THAT(ui.messages(), IsEmpty());
    }

    // Asks the file and not the window which chip the board is for. If no chip can be told from
    // it, the result is an empty text, which equals no chip's name.
    std::string savedChip() {
        PrefixChipFiles files(home.chips());
        return workspaceChip(readFile(workspace), files).value_or("");
    }
};

class MainDialog : public testing::Test, public Editor {};

TestChip clockChip(const std::string& name = "KX5H46") {
    return TestChip(name).turnOn({"CLOCK_BUFFER_CONFIG"});
}

TEST_F(MainDialog, TakesANewBoardFromTheChipToItsOutputs) {
    EXPECT_EQ(enabled(), "");
    EXPECT_THAT(ui.layoutFaults(), IsEmpty());
    TestChip("KX5G24").writeTo(home.chips());
    clockChip("KX5H41").writeTo(home.chips());

    ui.answerFile(workspace);
    ui.press("New");
    // Before a chip is chosen Edit is already on, but pressing it gives nothing more than the
    // request to select one.
    EXPECT_EQ(enabled(), "chips, Edit");
    EXPECT_THAT(ui.control(kChipList).choices, ElementsAre("KX5G24", "KX5H41"));
    EXPECT_EQ(ui.control(kPathField).text, workspace);
    ui.press("Edit");
    EXPECT_THAT(ui.messages(), ElementsAre("Please select a chip type or a workspace file!"));

    ui.choose(kChipList, "KX5H41");
    EXPECT_THAT(log(), HasSubstr("new operater parse KX5H46.fig file OK!\r\n"));
    setClockBuffer("HW_CONTROL");
    // Closing the sheet with OK turns Save on and the chip list off: from here the board belongs
    // to the chip it was made for.
    EXPECT_EQ(enabled(), "Save, Save as, Edit, CompareEdit, Gen Code");
    // New has merely remembered the path. The file comes into being with the first Save.
    EXPECT_FALSE(fs::exists(workspace));
    ui.press("Save");

    open(workspace);
    // Save and Save as are off again, since a board that was just opened has nothing to save.
    EXPECT_EQ(enabled(), "Edit, CompareEdit, Gen Code");
    EXPECT_EQ(ui.control(kChipList).text, "KX5H41");
    ui.press("Gen Code");
    EXPECT_THAT(readFile(home / "cust_clk_buf.dtsi"), HasSubstr("buffer1 = <2>;"));
    EXPECT_THAT(ui.messages(), IsEmpty());
}

TEST_F(MainDialog, HasAnAboutBoxAndIgnoresEsc) {
    ui.press("About", [&] {
        EXPECT_TRUE(ui.control("CVN SP Vorpin Version 03.1548.5").visible);
        EXPECT_THAT(ui.layoutFaults(), IsEmpty());
    });
    ui.key("Esc");
    EXPECT_TRUE(ui.isOpen());
    ui.closeWindow();
    EXPECT_FALSE(ui.isOpen());
}

TEST_F(MainDialog, EditSaysWhichChipFileIsAtFault) {
    TestChip chip;
    // Without its row end GPIO3 lacks a pull word, so the chip file cannot be parsed. The first
    // message comes when newBoard chooses the chip, the second when Edit is pressed on a chip that
    // was not read.
    chip.setRowEnd(3, "");
    newBoard(chip);
    ui.press("Edit");
    EXPECT_THAT(ui.messages(),
                ElementsAre("Fail to parse the fig file!!\n" + home.chips() +
                                "KX0000.fig: [GPIO] GPIO3 has no pull word",
                            "Fail to parse the fig file!\n" + home.chips() +
                                "KX0000.fig could not be read when the chip was chosen"));

    newBoard(TestChip("KX0001").turnOn({"Wizard_Config"}));
    EXPECT_EQ(enabled(), "chips, Edit, Wizard");
    // The files are removed one after the other. At the second press both are missing and the box
    // names ADC_Vexa.cmp alone, which shows that Edit looks at that file before the module file
    // and stops at the first failure.
    fs::remove(home.chips() + "Wizard/HW_Module.cmp");
    ui.press("Edit");
    fs::remove(home.chips() + "ADC_Vexa.cmp");
    ui.press("Edit");
    EXPECT_THAT(
        ui.messages(),
        ElementsAre(std::string(kModuleFileError) + "\n" + home.chips() +
                        "Wizard/HW_Module.cmp: No such file or directory",
                    "Fail to parse the cmp file!\r\nPlease put cmp files in the same dir of "
                    "exe file!\n" +
                        home.chips() + "ADC_Vexa.cmp: No such file or directory"));
    EXPECT_EQ(enabled(), "chips, Edit, Wizard");
}

TEST_F(MainDialog, ACancelledOrFailedNewOrOpenLeavesTheOpenWorkspaceAlone) {
    TestChip other("KX5G77", Platform::SmartPhone, 12, 4);
    const std::string resized = saveBoard(home, other, {}, "resized.vws");
    // The workspace is saved before the chip's file gets its four key columns, so the two disagree
    // about the keypad when it is opened.
    other.fig().set("KEYPAD", "KEY_COLUMN", 4);
    other.writeTo(home.chips());
    const std::string orphan = saveBoard(home, TestChip("KX0001"), {}, "orphan.vws");
    fs::remove(home.chips() + "KX0001.fig");
    const std::string emptyChip = saveBoard(home, TestChip("KX0002"), {}, "empty.vws");
    writeFile(home.chips() + "KX0002.fig", "");
    writeFile(home / "cut.vws", readFile(resized).substr(0, 100));
    openNew(clockChip());
    setClockBuffer("HW_CONTROL");
    const DrvData board = g_DrvData;
    const FigData fig = g_FigData;

    // The cases for Open fail at different depths: no file chosen, a file cut after 100 bytes, a
    // chip without a file, an empty chip file, and a keypad that does not match. Whatever had been
    // read by then must not reach the open board.
    const std::tuple<const char*, std::optional<std::string>, Texts> cases[] = {
        {"New", std::nullopt, {}},
        {"Open", std::nullopt, {}},
        {"Open", home / "cut.vws", {"Fail to read Workspace file!\n"}},
        {"Open", orphan, {"Read Workspace Error: Unsupport Chip Version!\n"}},
        {"Open", emptyChip, {"Fail to parse the fig file!!\n"}},
        {"Open", resized, {"the Keypad in fig is not the same in vws! !\n"}},
        {"CompareEdit", resized, {"The chip version is different in these two workspace files!\n"}},
    };
    for (const auto& [button, path, messages] : cases) {
        SCOPED_TRACE(path.value_or(button));
        // CompareEdit does not replace the open board, so it does not ask to save it first. An
        // answer queued for it would be left over for the next case.
        const bool asks = button != std::string("CompareEdit");
        if (asks)
            ui.answer(IDNO);
        ui.answerFile(path);
        ui.press(button);
        Texts expected = messages;
        if (asks)
            expected.insert(expected.begin(), kSaveQuestion);
        Texts shown = ui.messages();
        for (std::string& text : shown) {
            if (const size_t end = text.find('\n'); end != std::string::npos)
                text.resize(end + 1);  // Without the cause.
        }
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(g_DrvData == board && g_FigData == fig);
        // The refused boards include one for a KX5G77 smart phone. If a failed Open kept its
        // chip's settings, they would show in these globals even where the board and chip data are
        // unchanged.
        EXPECT_TRUE(isAndroidPhone && !isSmartPhone && !g_bChip5G77 && gModeNum == 8);
        EXPECT_EQ(ui.control(kPathField).text, workspace);
        EXPECT_EQ(enabled(), "Save, Save as, Edit, CompareEdit, Gen Code");
    }
}

TEST_F(MainDialog, NewKeepsNothingOfTheLastBoard) {
    openSample("android");
    edit();
    // Set by hand to a value that New does not use, so that the check for 20 proves that New sets
    // it and did not just find it there.
    ver_sub = 8;
    newBoard(clockChip("KX5H26"));
    EXPECT_EQ(ver_sub, 20);
    EXPECT_THAT(g_DrvData.m_i2c_vec, IsEmpty());
    EXPECT_THAT(g_DrvData.m_power_vec, IsEmpty());
    EXPECT_THAT(g_DrvData.m_gpiopmic_vec, IsEmpty());
    ui.press("Exit");
    EXPECT_THAT(ui.messages(), IsEmpty());
}

TEST(Saving, WhatIsSavedOpensAgainInBothPrograms) {
    TestChip wideKeypad;
    wideKeypad.fig().set("KEYPAD", "KEY_COLUMN", 14);
    TestChip unsizedKeypad;
    unsizedKeypad.fig().set("Chip Type", "Extend_Key_Config", 2);
    for (const TestChip& chip : {wideKeypad, unsizedKeypad, TestChip("KX5H46").turnAllOn(),
                                 TestChip("KX7P58", Platform::SmartPhone).turnAllOn(),
                                 TestChip("KX4J16", Platform::FeaturePhone).turnAllOn()}) {
        Editor editor;
        editor.newBoard(chip);
        // A feature phone's board with empty UEM names is refused by Save, as the table of the
        // next test shows, so the names are filled in for all the boards here.
        editor.edit([] { giveUemNames(g_DrvData); });
        editor.ui.press("Save");
        editor.ui.messages();
        editor.open(editor.workspace);
        EXPECT_THAT(editor.ui.messages(), IsEmpty());
        // The first 17 characters are "Edit, CompareEdit", so neither the chip list nor Save may
        // be on. What follows is left unchecked, as the buttons after these can differ from chip
        // to chip.
        EXPECT_EQ(editor.enabled().substr(0, 17), "Edit, CompareEdit");
        EXPECT_EQ(editor.home.run("Vorpin", {editor.workspace}).err, "");
    }
}

TEST(Saving, ABrokenRuleOrADeclinedQuestionWritesNothing) {
    // The answers are given in order to the questions that Save asks, lastMessage is the beginning
    // of the last box, and saved says whether a file exists afterwards. The two VIO18 cases differ
    // in the answer alone: IDCANCEL writes nothing, IDOK writes. The three feature phone cases
    // fill in one more kind of name each time, so the complaint moves from GPIO/GPO to EINT to
    // ADC. A mode 1 on just one pin of GPIO149 to GPIO158 is a warning, and the board is still
    // written.
    const struct {
        TestChip chip;
        BoardChange change;
        std::vector<int> answers;
        const char* lastMessage;
        bool saved;
    } cases[] = {
        {TestChip().turnOn({"POWER_Config"}),
         [](DrvData& b) { b.m_power_vec[0] = "VIO18"; },
         {IDCANCEL},
         "warning! \n\n The power of DOMAIN_A is VIO18!          \nAre you sure to save it? \n\n",
         false},
        {TestChip().turnOn({"POWER_Config"}),
         [](DrvData& b) { b.m_power_vec[0] = "VIO18"; },
         {IDOK},
         "warning!",
         true},
        {TestChip("KX5G63", Platform::AndroidPhone, 20),
         [](DrvData& b) { b.m_gpio_vec[14].def_mode = 9; },
         {},
         "Fail to save workspace!\nThe GPIO14~GPIO31",
         false},
        {TestChip(),
         [](DrvData& b) { b.m_gpio_vec[0].name2 = "OTHER"; },
         {},
         "Fail to save workspace!\nOTHER\n",
         false},
        {TestChip("KX5G84", Platform::AndroidPhone, 104),
         [](DrvData& b) { b.m_gpio_vec[103].def_mode = 2; },
         {IDNO},
         "GPIO 100~103 can not be set as mode 2 on PAVO E1, please modify!",
         false},
        {TestChip("KX5G73"),
         [](DrvData&) {},
         {IDCANCEL},
         "Do you want to save as KX5G65 VWS?",
         false},
        {TestChip("KX5H43", Platform::AndroidPhone, 160),
         [](DrvData& b) { b.m_gpio_vec[150].def_mode = 1; },
         {},
         "CSI0(GPIO149 ~ GPIO158) group member did not select mode1 at the same time!",
         true},
        {TestChip("KX0000", Platform::FeaturePhone),
         [](DrvData&) {},
         {},
         "GPIO/GPO: UEM Name is empty!\r\n",
         false},
        {TestChip("KX0000", Platform::FeaturePhone),
         [](DrvData& b) { b.m_gpo_vec[0].uem = "NET"; },
         {},
         "EINT: UEM Name",
         false},
        {TestChip("KX0000", Platform::FeaturePhone),
         [](DrvData& b) { b.m_gpo_vec[0].uem = b.m_eintuem_vec[1] = "NET"; },
         {},
         "ADC: UEM Name",
         false},
    };
    for (const auto& [chip, change, answers, lastMessage, saved] : cases) {
        SCOPED_TRACE(lastMessage);
        Editor editor;
        editor.newBoard(chip);
        editor.edit();
        // Made directly in the global board after the sheet has closed, so that values which a
        // page might not offer still reach the checks in Save.
        change(g_DrvData);
        for (const int answer : answers)
            editor.ui.answer(answer);
        editor.ui.press("Save");
        const Texts messages = editor.ui.messages();
        ASSERT_THAT(messages, Not(IsEmpty()));
        EXPECT_THAT(messages.back(), StartsWith(lastMessage));
        // The board comes from New, so the workspace did not exist before, and its existence now
        // means that this Save wrote it.
        EXPECT_EQ(fs::exists(editor.workspace), saved);
    }
}

TEST_F(MainDialog, ABoardBecomesItsSisterChipsOnlyWhenItCanBeOpenedAsThat) {
    openNew(TestChip("KX5H26"));
    edit();
    TestChip sister("KX5H44");
    // Five key rows do not fit the board, so agreeing to save it for the sister chip must fail.
    // The file then still names KX5H26.
    sister.fig().set("KEYPAD", "KEY_ROW", 5);
    sister.writeTo(home.chips());
    ui.answer(IDYES);
    ui.press("Save");
    EXPECT_THAT(ui.messages(),
                ElementsAre(StartsWith("Do you want"), StartsWith("the Keypad in fig"),
                            "Fail to save workspace!\n" + workspace +
                                ": the board would not open as one of the chip KX5H44"));
    EXPECT_EQ(savedChip(), "KX5H26");

    // The sister's file is written again with the keypad that the board has. One answer is enough
    // for two saves: after the first the board is a KX5H44 and the question does not come again,
    // hence the single box.
    TestChip("KX5H44").writeTo(home.chips());
    ui.answer(IDYES);
    ui.press("Save");
    ui.press("Save");
    EXPECT_THAT(ui.boxes(),
                ElementsAre(ShownBox{"Do you want to save as KX5H44 VWS?", "Save for KX5H44?",
                                     BoxButtons::YesNoCancel, BoxIcon::Question}));
    EXPECT_EQ(savedChip(), "KX5H44");
}

TEST_F(MainDialog, ExitStaysOpenUntilTheSaveThatWasAskedForHasHappened) {
    openNew(clockChip());
    const std::string before = readFile(workspace);
    setClockBuffer("HW_CONTROL");
    // The save that IDYES asks for now fails. Exit must not close the window then, or the edit
    // would be lost.
    fs::permissions(workspace, fs::perms::owner_read);
    ui.answer(IDYES);
    ui.press("Exit");
    EXPECT_THAT(ui.messages(), ElementsAre(kSaveQuestion, StartsWith("Fail to save workspace!\n")));
    EXPECT_TRUE(ui.isOpen());
    EXPECT_EQ(readFile(workspace), before);

    ui.answerFile(home / "copy.vws");
    ui.press("Save as");
    EXPECT_EQ(ui.control(kPathField).text, home / "copy.vws");
    EXPECT_THAT(readFile(home / "copy.vws"), HasSubstr("HW_CONTROL"));
    // Queued although the copy has just been saved: after a sheet closed with OK, Exit asks even
    // when a Save has followed, which is the case "os" in the next test.
    ui.answer(IDYES);
    ui.press("Exit");
    EXPECT_FALSE(ui.isOpen());
}

TEST(Exit, AsksAfterASheetClosedWithOkOrWhenTheBoardDiffersFromItsFile) {
    // o: a sheet closed with OK, c: one cancelled, e: an edit and Cancel, s: Save, w: the wizard
    // cancelled.
    const std::pair<std::string, bool> cases[] = {
        {"", false},    {"c", false}, {"o", true},  {"oc", false}, {"os", true},
        {"osc", false}, {"e", true},  {"ec", true}, {"es", false}, {"eo", true},
        {"w", false},   {"ow", true}, {"ew", true},
    };
    // Two things make Exit ask. One is a sheet closed with OK: a later Save does not undo that
    // ("os" asks), a cancelled sheet does ("oc" and "osc" do not), and a cancelled wizard does not
    // ("ow" asks). The other is a board that differs from its file: "e" asks, "ec" still does
    // because cancelling brings nothing back, and "es" does not since the file has caught up.
    for (const auto& [steps, asks] : cases) {
        Editor editor;
        editor.openSaved(clockChip().turnOn({"Wizard_Config"}));
        // A letter other than o, c, e and w counts as Save.
        for (const char step : steps)
            step == 'o'   ? editor.edit()
            : step == 'c' ? editor.cancelEdit()
            : step == 'e' ? editor.editAndCancel()
            : step == 'w' ? editor.ui.press("Wizard", [&] { editor.ui.press(IDCANCEL); })
                          : editor.ui.press("Save");
        editor.ui.answer(IDNO);
        editor.ui.press("Exit");
        EXPECT_EQ(editor.ui.messages(), asks ? Texts{kSaveQuestion} : Texts{}) << steps;
        EXPECT_FALSE(editor.ui.isOpen());
    }
}

TEST(SaveQuestion, SavesGoesOnOrStays) {
    // Esc and the box's close button have to act like Cancel: nothing is written and the command
    // goes no further.
    const int answers[] = {IDYES, IDNO, IDCANCEL, Driver::kEscKey, Driver::kCloseBox};
    for (const char* command : {"New", "Open", "Exit"}) {
        for (const int answer : answers) {
            SCOPED_TRACE(testing::Message() << command << ", answer " << answer);
            Editor editor;
            editor.openSaved(clockChip());
            const std::string stored = readFile(editor.workspace);
            editor.editAndCancel();
            editor.ui.answer(answer);
            // The file dialog that New and Open show next is cancelled, so they end there and the
            // edited board is still in the globals for the last check, whatever the answer was.
            editor.ui.answerFile(std::nullopt);
            editor.ui.press(command);

            const bool goesOn = answer == IDYES || answer == IDNO;
            EXPECT_THAT(editor.ui.boxes(),
                        ElementsAre(ShownBox{kSaveQuestion, "WARNING", BoxButtons::YesNoCancel,
                                             BoxIcon::Exclamation}));
            // The size is compared with a bool: exactly one file dialog when New or Open goes on,
            // and none for Exit or after a cancelled question.
            EXPECT_EQ(editor.ui.fileDialogs().size(), goesOn && command != std::string("Exit"));
            EXPECT_EQ(editor.ui.isOpen(), !goesOn || command != std::string("Exit"));
            const std::string now = readFile(editor.workspace);
            EXPECT_EQ(now.find("HW_CONTROL") != std::string::npos, answer == IDYES);
            EXPECT_TRUE(answer == IDYES || now == stored);
            EXPECT_EQ(g_DrvData.m_clk_buf_status_vec[0], "HW_CONTROL");
        }
    }
}

TEST_F(MainDialog, AFailedSaveKeepsNewAndOpenFromReplacingTheBoard) {
    openSaved(clockChip());
    editAndCancel();
    fs::permissions(workspace, fs::perms::owner_read);
    for (const char* command : {"New", "Open"}) {
        ui.answer(IDYES);
        ui.press(command);
        EXPECT_THAT(ui.messages(),
                    ElementsAre(kSaveQuestion, StartsWith("Fail to save workspace!")));
        // The command must stop at the failed save. A file dialog here would mean that it went on
        // towards replacing a board that exists nowhere else.
        EXPECT_THAT(ui.fileDialogs(), IsEmpty());
        EXPECT_EQ(g_DrvData.m_clk_buf_status_vec[0], "HW_CONTROL");
    }
}

TEST_F(MainDialog, WhatTheEditorChangesByItselfIsNoEdit) {
    // An older version, where only the header differs from what would be written now.
    openSaved(TestChip().turnOn({"PMIC_Config"}), [](DrvData& board) {
        board.m_pmic_ldo_data[0].m_vecPMICApp = {{"APP_SIM", 7}};
    });
    std::string older = readFile(workspace);
    // The byte at offset 8 is the one that ver_sub is read from, as the check after opening shows.
    // 19 is one below the 20 that a new board gets.
    older[8] = 19;
    writeFile(workspace, older);
    open(workspace);
    EXPECT_EQ(ver_sub, 19);
    // Edit renumbers the application, which the chip lists second.
    cancelEdit();
    EXPECT_EQ(g_DrvData.m_pmic_ldo_data[0].m_vecPMICApp[0].second, 2);
    // New should go straight to its file dialog, which is cancelled. The messages are not read
    // until the end of the test, so a save question from New, Open or Exit would turn up in that
    // last check.
    ui.answerFile(std::nullopt);
    ui.press("New");

    // Gen Code gives the camera pins of this chip their names.
    openNew(TestChip("KX5H26", Platform::AndroidPhone, 42));
    // Naming the pins alters the board in memory, and Open and Exit must still not take it for an
    // edit. The chip has 42 pins so that GPIO32 exists.
    ui.press("Gen Code");
    EXPECT_EQ(g_DrvData.m_gpio_vec[32].name1, "GPIO_CAMERA_RDN0_A_PIN");
    ui.answerFile(std::nullopt);
    ui.press("Open");
    ui.press("Exit");
    EXPECT_THAT(ui.messages(), IsEmpty());
    EXPECT_FALSE(ui.isOpen());
}

// In a program folder that takes no new file, the editor starts without its log and says so at
// once, with the log's path and cause, in the box and on standard error; and not again as it ends.
TEST(MainWindow, SaysWhereAndWhyItsLogCannotBeCreated) {
    const Installation home;
    const HeldToPermissions held;
    // Must come before the application starts, since the log is created while it does.
    fs::permissions(home.chips(), fs::perms(0555));
    Driver ui;
    CVorpinApp app(home.chips(), {});
    std::vector<ShownBox> atStart;
    int status = -1;
    testing::internal::CaptureStderr();
    // InitInstance runs until the window is closed, so the second function looks at the window and
    // presses Exit while the first is still under way.
    ui.during([&] { status = app.InitInstance(); },
              [&] {
                  // Taken before Exit is pressed, so that a box shown on closing cannot be
                  // mistaken for one shown at the start.
                  atStart = ui.boxes();
                  EXPECT_EQ(ui.caption(), "Vorpin Editor");
                  ui.press("Exit");
              });
    const std::string err = testing::internal::GetCapturedStderr();
    fs::permissions(home.chips(), fs::perms(0755));
    const std::string message =
        "Fail to open BSK log file!\n" + home.chips() + "BSK.log: Permission denied";
    EXPECT_THAT(atStart, ElementsAre(ShownBox{message}));
    // Compared as a whole and not searched, so a second report as the program ends would fail
    // here.
    EXPECT_EQ(err, message + "\n");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(home.chips() + "BSK.log"));
}

TEST(SaveFailure, TheBoxAndTheLogSayWhereAndWhy) {
    const TempFolder small;
    const SmallFileSystem disk(small.path(), 64 * 1024);  // Before the editor's threads start.
    Editor editor;
    editor.openSaved(clockChip());
    const std::string full = small / "a.vws";
    const std::tuple<std::string, std::function<void()>, const char*> cases[] = {
        {full, [&] { disk.fill(); }, "No space left on device"},
        {editor.home / "folder.vws",
         [&] {
             fs::remove(editor.home / "folder.vws");
             fs::create_directory(editor.home / "folder.vws");
         },
         "Is a directory"},
        {editor.home / "read-only.vws",
         [&] { fs::permissions(editor.home / "read-only.vws", fs::perms::owner_read); },
         "Permission denied"},
    };
    // Save as has to succeed first, so that the window holds the path. Only then is the place
    // spoiled, by filling the disk, by putting a folder where the file was or by making the file
    // read-only, and the plain Save meets the failure.
    for (const auto& [path, spoil, cause] : cases) {
        SCOPED_TRACE(cause);
        editor.editAndCancel();
        editor.ui.answerFile(path);
        editor.ui.press("Save as");
        ASSERT_THAT(editor.ui.messages(), IsEmpty());
        spoil();
        // Stays empty for the case where a folder has taken the file's place, which leaves nothing
        // to compare. In the others a failed save must not have damaged the older content.
        const std::string before = fs::is_regular_file(path) ? readFile(path) : "";
        editor.ui.press("Save");
        const std::string message = "Fail to save workspace!\n" + path + ": " + cause;
        EXPECT_THAT(editor.ui.messages(), ElementsAre(message));
        EXPECT_THAT(editor.log(),
                    HasSubstr("Fail to save workspace!\r\n" + path + ": " + cause + "\r\n"));
        EXPECT_TRUE(before.empty() || readFile(path) == before);
    }
}

TEST_F(MainDialog, AFailedSaveAsKeepsTheWorkspaceThatTheWindowHad) {
    openSaved(clockChip());
    fs::create_directory(home / "copies");
    const std::string copy = home / "copies/copy.vws";
    writeFile(copy, "older");
    fs::permissions(copy, fs::perms::owner_read);
    editAndCancel();
    ui.answerFile(copy);
    ui.press("Save as");
    const std::string cause = copy + ": Permission denied";
    EXPECT_THAT(ui.messages(), ElementsAre("Fail to save workspace!\n" + cause));
    EXPECT_THAT(log(), HasSubstr("Fail to save workspace!\r\n" + cause + "\r\n"));
    EXPECT_EQ(ui.control(kPathField).text, workspace);

    // Shows that the window really kept its old path: Save writes the edit there and Gen Code puts
    // its outputs beside it. The copies folder still holds the one file, so neither outputs nor a
    // half-written file were left in it.
    ui.press("Save");
    ui.press("Gen Code");
    EXPECT_THAT(ui.messages(), IsEmpty());
    EXPECT_THAT(readFile(workspace), HasSubstr("HW_CONTROL"));
    EXPECT_TRUE(fs::exists(folderOf(workspace) + "cust_gpio_boot.h"));
    EXPECT_EQ(readFile(copy), "older");
    EXPECT_THAT(listFolder(home / "copies"), ElementsAre("copy.vws"));
}

TEST(GenCodeFailure, TheBoxAndTheLogSayWhereAndWhyAndTheWorkspaceStays) {
    // An output can fail because a folder already has its name or because its folder takes no new
    // file. Both are set up after the workspace was opened, so that opening is not disturbed.
    const std::tuple<std::function<void(const std::string&)>, const char*> cases[] = {
        {[](const std::string& output) { fs::create_directory(output); }, "Is a directory"},
        {[](const std::string& output) { fs::permissions(folderOf(output), fs::perms(0555)); },
         "Permission denied"},
    };
    for (const auto& [spoil, reason] : cases) {
        SCOPED_TRACE(reason);
        const HeldToPermissions held;
        Editor editor;
        editor.openSaved(clockChip());
        const std::string output = folderOf(editor.workspace) + "cust_gpio_boot.h";
        spoil(output);
        editor.ui.press("Gen Code");
        // Put back before the checks for both cases; for the first it changes nothing that
        // matters.
        fs::permissions(folderOf(output), fs::perms(0755));
        const std::string cause = output + ": " + reason;
        EXPECT_THAT(editor.ui.messages(), ElementsAre("Fail to gen cust_gpio_boot.h!\n" + cause));
        EXPECT_THAT(editor.log(), HasSubstr("Fail to gen cust_gpio_boot.h!\r\n" + cause + "\r\n"));
        EXPECT_EQ(editor.ui.control(Editor::kPathField).text, editor.workspace);
        EXPECT_FALSE(fs::is_regular_file(output));
    }
}

// A generator's own words for a choice that it cannot write are the cause of its output's failure.
TEST(GenCodeFailure, TheGeneratorsReasonIsToldOnceBelowTheFailure) {
    // The same missing polarity is tried on two platforms because the interrupt output has a
    // different name on each, and the failure must name the right one.
    const std::tuple<TestChip, const char*> cases[] = {
        {clockChip(), "cust_eint.h"},
        {TestChip("KX0000", Platform::SmartPhone), "eint_custom_tool.h"},
    };
    for (const auto& [chip, output] : cases) {
        SCOPED_TRACE(output);
        Editor editor;
        editor.openNew(chip, [](DrvData& board) {
            board.m_eint_vec.at(0) = interrupt("EINT_A", kNoPolarity);
        });
        editor.ui.press("Gen Code");
        const std::string failure = "Fail to gen " + std::string(output) + "!";
        const std::string cause = "EINT: POLARITY of EINT_A must be configured.";
        EXPECT_THAT(editor.ui.messages(), ElementsAre(failure + "\n" + cause));
        const std::string log = editor.log();
        EXPECT_THAT(log, HasSubstr(failure + "\r\n" + cause + "\r\n"));
        // The first and the last place where the cause is found are the same, so the log holds it
        // exactly once.
        EXPECT_EQ(log.find(cause), log.rfind(cause));
    }
}

TEST_F(MainDialog, OpenAndCompareEditSayWhyTheyRefuse) {
    const std::string orphan = saveBoard(home, TestChip("KX0001"), {}, "orphan.vws");
    fs::remove(home.chips() + "KX0001.fig");
    TestChip keypad("KX0002");
    const std::string resized = saveBoard(home, keypad, {}, "resized.vws");
    // The saved board has a keypad of 2 x 3. With four columns the chip's file has one of 2 x 4,
    // and the message must give both sizes.
    keypad.fig().set("KEYPAD", "KEY_COLUMN", 4);
    keypad.writeTo(home.chips());
    const std::string other = saveBoard(home, TestChip("KX0003"), {}, "other.vws");
    const std::string respelled = saveBoard(home, TestChip("KX0004"), {}, "respelled.vws");
    // The file is still there, but its name differs in case from the chip's. Open has to refuse it
    // and name the spelling it found, not report a missing file.
    fs::rename(home.chips() + "KX0004.fig", home.chips() + "kx0004.fig");
    openNew(clockChip());

    const std::tuple<const char*, std::string, std::string> cases[] = {
        {"Open", orphan,
         "Read Workspace Error: Unsupport Chip Version!\nthe chip KX0001 has no file " +
             home.chips() + "KX0001.fig: No such file or directory"},
        {"Open", respelled,
         "Read Workspace Error: Unsupport Chip Version!\nthe chip KX0004 is not in the chip "
         "list: " +
             home.chips() + "kx0004.fig is not named KX0004.fig"},
        {"Open", resized,
         "the Keypad in fig is not the same in vws! !\nthe workspace has a keypad of 2 x 3, " +
             home.chips() + "KX0002.fig has one of 2 x 4"},
        {"CompareEdit", other,
         "The chip version is different in these two workspace files!\n" + other +
             " is for KX0003, the open workspace for KX5H46"},
    };
    for (const auto& [button, path, message] : cases) {
        SCOPED_TRACE(path);
        ui.answerFile(path);
        ui.press(button);
        std::string logged = message;
        // The log ends its lines with "\r\n" where the box has "\n". Each message has a single
        // line break, so replacing the first one is enough.
        logged.replace(logged.find('\n'), 1, "\r\n");
        EXPECT_THAT(ui.messages(), ElementsAre(message));
        EXPECT_THAT(log(), HasSubstr(logged + "\r\n"));
        EXPECT_EQ(ui.control(kPathField).text, workspace);
    }
}

TEST_F(MainDialog, AWorkspaceInAFolderThatTakesNoNewFileIsWrittenInPlace) {
    const HeldToPermissions held;
    openSaved(clockChip());
    // The folder takes no new file while the workspace itself stays writable. Save must then fall
    // back to overwriting it, and say so in the log.
    fs::permissions(home / "", fs::perms(0555));
    editAndCancel();
    ui.press("Save");
    fs::permissions(home / "", fs::perms(0755));
    EXPECT_THAT(ui.messages(), IsEmpty());
    EXPECT_THAT(readFile(workspace), HasSubstr("HW_CONTROL"));
    EXPECT_THAT(log(), HasSubstr(workspace +
                                 ": no file can be created beside it (Permission denied), so it is "
                                 "written in place\r\n"));
}

TEST_F(MainDialog, ACutWorkspaceIsReportedWithWhereItEndsAsTheCommandLineHasIt) {
    const std::string cut = home / "cut.vws";
    writeFile(cut, readFile(saveBoard(home, clockChip())).substr(0, 300));
    const std::string err = home.run("Vorpin", {cut}).err;
    ASSERT_THAT(err, StartsWith("Vorpin: " + cut + ": byte "));
    // "Vorpin: " is 8 characters long, so the cause starts after it and runs to the end of the
    // first line. The editor must give the same words, including the byte where the file ends.
    const std::string cause = err.substr(8, err.find('\n') - 8);
    open(cut);
    EXPECT_THAT(ui.messages(), ElementsAre("Fail to read Workspace file!\n" + cause));
    EXPECT_THAT(log(), HasSubstr("Fail to read Workspace file!\r\n" + cause + "\r\n"));
}

// xlwt saved this sheet with an empty text for every result; G2 is a formula that the import does
// not work out, which LibreOffice shows as 1.
TEST_F(MainDialog, ARefusedWorkbookIsToldWithItsCauseInTheBoxAndTheLog) {
    newBoard(TestChip("KX0000", Platform::FeaturePhone, 4, 4).turnOn({"Load_Excel_Config"}));
    // A first look at the board settles what Edit changes by itself. Without it, such a change
    // could pass for something that the refused import had done.
    edit();
    const DrvData before = g_DrvData;
    edit([&] {
        ui.openTab("GPIO");
        ui.answerFile(sourcePath("tests/editor/workbooks/recalc-xlwt-refused.xls"));
        ui.press("LoadExcel");
    });
    const std::string cause =
        "G2 holds a formula that the import cannot work out: it calls SIN, which the import does "
        "not work out; and the program that wrote the file saved no real results of formulas, "
        "such as B2 with \"\", where its formula gives 2. Saving the workbook as .xlsx in a "
        "spreadsheet program keeps the results.";
    EXPECT_THAT(ui.messages(), ElementsAre("read excel fail\n" + cause));
    EXPECT_THAT(log(), HasSubstr("read excel fail\r\n" + cause + "\r\n"));
    EXPECT_TRUE(g_DrvData.m_gpio_vec == before.m_gpio_vec);
}

TEST_F(MainDialog, OpenWarnsOfPinsThatTheFirstRevisionCannotUse) {
    openNew(TestChip("KX5G84", Platform::AndroidPhone, 104), [](DrvData& board) {
        // Both pins lie in the range GPIO100 to GPIO103 that may not have mode 2. The first box
        // lists the two pins found, 101 and 103; the second, an error, gives the whole range.
        board.m_gpio_vec[101].def_mode = board.m_gpio_vec[103].def_mode = 2;
    });
    ui.press("Gen Code");
    EXPECT_THAT(ui.boxes(),
                ElementsAre(ShownBox{"GPIO101, GPIO103, set to mode 2 on PAVO E1!", "Warning!"},
                            ShownBox{"GPIO100~103 can not select mode 2 on PAVO E1!", "Error!"}));
}

TEST_F(MainDialog, GenCodeKeepsTheModulesOfABoardThatWasJustOpened) {
    openNew(TestChip().turnOn({"Wizard_Config"}), [](DrvData& board) {
        board.m_hwMod_vec = {{"BT", 1}, {"WIFI", 0}};
    });
    // Pressed before any Edit, so the modules have to come through Gen Code as the workspace had
    // them, including the 0 of the second one.
    ui.press("Gen Code");
    edit();
    EXPECT_THAT(g_DrvData.m_hwMod_vec,
                ElementsAre(HW_MODULE_DATA{"BT", 1}, HW_MODULE_DATA{"WIFI", 0}));
}

TEST_F(MainDialog, EditFindsEachApplicationsPlaceInTheChipsListAnew) {
    openNew(TestChip().turnOn({"PMIC_Config"}), [](DrvData& board) {
        // All three start with 7, so each result shows what Edit did: APP_SIM gets 2 for its place
        // in the chip's list, GONE is not in the list and gets 0, and "N/A" keeps its 7.
        board.m_pmic_ldo_data[0].m_vecPMICApp = {{"APP_SIM", 7}, {"GONE", 7}, {"N/A", 7}};
    });
    edit();
    EXPECT_EQ(g_DrvData.m_pmic_ldo_data[0].m_vecPMICApp,
              (std::vector<PmicApplication>{{"APP_SIM", 2}, {"GONE", 0}, {"N/A", 7}}));
}

TEST_F(MainDialog, CompareEditMarksTheRowsThatDifferOrAreMissingUntilTheNextEdit) {
    const TestChip chip = TestChip("KX5H46", Platform::AndroidPhone, 4).turnAllOn();
    const std::string other = saveBoard(
        home, chip,
        [](DrvData& board) {
            // Each change is aimed at one row, so that the marks can be read off by index. The
            // other board has lost its last pin, which marks row 3 as missing. A different name3
            // marks a GPIO row but not a GPO row, where name2 does, and a different polarity alone
            // leaves EINT row 0 unmarked. EINT row 3 is marked for its UEM name.
            board.m_gpio_vec[0].UseMode_Arr[7] = 1;
            board.m_gpio_vec[1].name3 = "GPIO_A";
            board.m_gpio_vec.pop_back();
            board.m_gpo_vec[0].name3 = board.m_gpo_vec[1].name2 = "GPIO_B";
            board.m_eint_vec[0].polarity = kPolarityHigh;
            board.m_eint_vec[1].second = 16;
            board.m_eintuem_vec[3] = "OTHER";
            board.m_eint_md2_vec[1].first = "MD2_B";
            board.m_adc_vec[1] = "ADC_A";
            board.m_keypad_vec[1][2] = "HOME";
            board.m_clk_buf_status_vec[2] = "DISABLE";
        },
        "other.vws");
    openNew(chip);
    ui.answerFile(other);
    // The colours are looked at while the sheet is open: row 2, whose status is DISABLE in the
    // other board, is coloured and row 1 is not.
    ui.press("CompareEdit", [&] {
        ui.openTab("ClockBuffer");
        EXPECT_EQ(ui.cell({2, 0}).background, Colour{0xFF0000});
        EXPECT_NE(ui.cell({1, 0}).background, Colour{0xFF0000});
    });
    EXPECT_THAT(g_FigData.m_gpio_diff, ElementsAre(1, 1, 0, 1));
    EXPECT_THAT(g_FigData.m_gpo_diff, ElementsAre(0, 1));
    EXPECT_THAT(g_FigData.m_eint_diff, ElementsAre(0, 1, 0, 1));
    EXPECT_THAT(g_FigData.m_eint_md1_diff, ElementsAre(0, 0));
    EXPECT_THAT(g_FigData.m_eint_md2_diff, ElementsAre(0, 1));
    EXPECT_THAT(g_FigData.m_adc_diff, ElementsAre(0, 1));
    EXPECT_THAT(g_FigData.m_keypad_diff, ElementsAre(0, 1));
    // An ordinary Edit drops the marks, so colours from an old comparison do not appear in it.
    edit();
    EXPECT_THAT(g_FigData.m_clk_buf_diff, IsEmpty());
}

}  // namespace
}  // namespace vorpin::test
