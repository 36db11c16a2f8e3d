// The samples are the first thing that a user opens, in either program.

#include <sstream>

#include <gmock/gmock.h>

#include "core/input/Workspace.h"
#include "core/model/Lists.h"
#include "editor/app/EditorReaders.h"
#include "editor/app/ProfileChipFiles.h"
#include "editor/pages/PinRowRules.h"
#include "tests/core/support/TestRun.h"
#include "tests/editor/app/RandomEdits.h"

namespace vorpin::test {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

const std::string kFolder = sourcePath("samples/chips/");

// The lines of a list as the command line has them: without blanks.
Strings withoutBlanks(Strings lines) {
    for (std::string& line : lines)
        std::erase(line, ' ');
    return lines;
}

TEST(Samples, EverySectionReadsTheSameInBothDialects) {
    PrefixChipFiles byPrefix(kFolder);
    ProfileChipFiles byName(kFolder);
    for (const std::string& name : listFolder(kFolder)) {
        if (std::filesystem::is_directory(kFolder + name))
            continue;
        const ChipFile& one = byPrefix.open(name);
        const ChipFile& other = byName.open(name);
        std::istringstream lines(readFile(kFolder + name));
        std::string section;
        for (std::string line; std::getline(lines, line);) {
            SCOPED_TRACE(name + ": " + line);
            if (line.starts_with('[')) {
                section = cut(line, 1, 1);
                EXPECT_EQ(one.list(section), withoutBlanks(other.list(section)));
            } else if (!line.starts_with(';') && contains(line, "=")) {
                const std::string key = line.substr(0, line.find_first_of(" ="));
                EXPECT_EQ(one.value(section, key), other.value(section, key));
            }
        }
    }
}

struct SampleBoard : testing::TestWithParam<const char*> {
    void SetUp() override {
        resetProcessState();
        std::string error;
        const auto path = sourcePath(formatText("samples/boards/%s.vws", GetParam()));
        board = readWorkspace(readFile(path), files, &error).value();
        ASSERT_TRUE(ParseEditorFigFile(run, board, fig));
        ASSERT_TRUE(ParseEditorCmpFile(run, board, fig));
        board.init(run, fig);
    }

    ProfileChipFiles files{kFolder};
    RecordedMessages messages;
    RunContext run{Face::Editor, files, messages};
    DrvData board;
    FigData fig;
};

TEST_P(SampleBoard, FitsItsChipFiles) {
    EXPECT_THAT(messages.of(Messages::Kind::Error), IsEmpty());
    EXPECT_THAT(messages.of(Messages::Kind::Report), IsEmpty());
    std::string error;
    EXPECT_TRUE(writeWorkspace(board, files, &error) ==
                readFile(sourcePath(formatText("samples/boards/%s.vws", GetParam()))));
    for (const CLDO_save_data& ldo : board.m_pmic_ldo_data) {
        for (const auto& [application, index] : ldo.m_vecPMICApp)
            EXPECT_EQ(textAt(fig.m_app_var, index), application);
    }
}

TEST_P(SampleBoard, KeepsThePinTablesRules) {
    const auto check = [&](const std::vector<GPIO_Data>& pins, auto rules) {
        for (int number = 0; number < countOf(pins); ++number) {
            GPIO_Data pin = pins[number];
            rules(fig, number, pin);
            EXPECT_TRUE(pin == pins[number]) << "pin " << number;
        }
    };
    check(board.m_gpio_vec, isAndroidPhone ? applyCompactRowRules : applyGpioRowRules);
    check(board.m_gpo_vec, applyGpoRowRules);
    check(board.m_gpiopmic_vec, applyPmicGpioRowRules);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleBoard,
                         testing::Values("android", "smartphone", "featurephone"),
                         [](const auto& test) { return std::string(test.param); });

TEST(Samples, AndroidsInterruptLinesSetToNcAndNamedAgainHaveTheirSettingsBack) {
    EditorFixture editor;
    editor.openSample("android");
    const std::vector<InterruptTable> tables = interruptTables();
    editor.edit([&] {
        editor.ui.openTab("EINT_EXT");
        slipOnLine(editor.ui, tables[1], 1);
        editor.ui.openTab("MD1_EINT");
        slipOnLine(editor.ui, tables[2], 0);
    });
    EXPECT_EQ(g_DrvData.m_eint_ext_vec.at(1), (STR_INT_PAIR{.first = "BATTERY_COVER",
                                                            .second = 32,
                                                            .polarity = kPolarityHigh,
                                                            .level = kLevelSensitive,
                                                            .enable = kEnabled}));
    const STR_INT_PAIR& modemLine = g_DrvData.m_eint_md1_vec.at(0);
    EXPECT_EQ(std::tuple(modemLine.second, modemLine.polarity, modemLine.level, modemLine.enable),
              std::tuple(100, kPolarityLow, kLevelSensitive, kEnabled));
}

// What a line had at "NC" belongs to the board until New or Open: the next Edit gives it back,
// whether the sheet closed with OK or with Cancel, and the save generates.
TEST(Samples, AndroidsInterruptLinesSetToNcHaveTheirSettingsBackInTheNextEdit) {
    for (const int closing : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(closing);
        EditorFixture editor;
        editor.openSample("android");
        const std::vector<InterruptTable> tables = interruptTables();
        const auto setBothToNc = [&](std::vector<Slip>* slips) {
            editor.ui.openTab("EINT_EXT");
            slips->push_back(setToNc(editor.ui, tables[1], 2));
            editor.ui.openTab("MD1_EINT");
            slips->push_back(setToNc(editor.ui, tables[2], 2));
        };
        const auto connect = [&](const char* tab, const char* name) {
            editor.ui.openTab(tab);
            editor.ui.pick({2, "EINT Var"}, name);
            editor.ui.type({2, "Debounce Time (ms)"}, "10");
            editor.ui.pick({2, "Polarity"}, "Low");
            editor.ui.pick({2, "Sensitive_Level"}, "Level");
            editor.ui.pick({2, "Debounce En"}, "Enable");
        };
        editor.edit([&] {
            connect("EINT_EXT", "WLAN");
            connect("MD1_EINT", "MD1_SAR_SENSOR_EINT");
            editor.ui.pick({2, "Dedicated En"}, "Disable");
        });
        std::vector<Slip> slips;
        editor.ui.press("Edit", [&] {
            setBothToNc(&slips);
            editor.ui.press(closing);
        });
        EXPECT_EQ(slips[0].had, (STR_INT_PAIR{.first = "WLAN",
                                              .second = 10,
                                              .polarity = kPolarityLow,
                                              .level = kLevelSensitive,
                                              .enable = kEnabled}));
        EXPECT_EQ(std::tuple(slips[1].had.second, slips[1].had.polarity, slips[1].had.enable,
                             slips[1].had.dedicated_enable),
                  std::tuple(10, kPolarityLow, kEnabled, kDisabled));
        editor.edit([&] {
            for (const Slip& slip : slips)
                nameAgain(editor.ui, slip);
        });
        saveWorkspace(editor);
        const BothOutputs outputs = generateBoth(editor);
        EXPECT_THAT(outputs.editorMessages, IsEmpty());
        EXPECT_EQ(outputs.vorpinRun.status, 0) << outputs.vorpinRun.out;

        for (const char* command : {"New", "Open"}) {
            SCOPED_TRACE(command);
            editor.edit([&] { setBothToNc(&slips); });
            EXPECT_EQ(g_eintSetAside.size(), 2U);
            editor.ui.answer(IDNO);
            editor.ui.answerFile(editor.workspace);
            editor.ui.press(command);
            EXPECT_THAT(g_eintSetAside, IsEmpty());
            editor.open(editor.workspace);
        }
    }
}

// Only another board takes it away: an Open that is cancelled or fails, Save as and CompareEdit
// leave the board in the window, and with it what its lines had at "NC".
TEST(Samples, WhatALineHadAtNcStaysWhileTheBoardDoes) {
    EditorFixture editor;
    editor.openSample("android");
    const std::vector<InterruptTable> tables = interruptTables();
    std::vector<Slip> slips;
    editor.edit([&] {
        editor.ui.openTab("EINT_EXT");
        slips.push_back(setToNc(editor.ui, tables[1], 1));
        editor.ui.openTab("MD1_EINT");
        slips.push_back(setToNc(editor.ui, tables[2], 0));
    });
    const std::string broken = editor.home / "broken.vws";
    writeFile(broken, "BWSF");
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional(broken)}) {
        editor.ui.answer(IDNO);
        editor.ui.answerFile(path);
        editor.ui.press("Open");
    }
    EXPECT_THAT(editor.ui.messages(), Contains(HasSubstr("Fail to read Workspace file!")));
    if (!sisterOf(g_DrvData.m_chip_str).empty())
        editor.ui.answer(IDNO);
    if (g_DrvData.m_Power_Config && hasEntry(g_DrvData.m_power_vec, "VIO18"))
        editor.ui.answer(IDOK);
    editor.ui.answerFile(editor.home / "copy.vws");
    editor.ui.press("Save as");
    ASSERT_TRUE(std::filesystem::exists(editor.home / "copy.vws"));
    editor.ui.answerFile(editor.workspace);
    bool compared = false;
    editor.ui.press("CompareEdit", [&] {
        compared = true;
        editor.ui.press(IDOK);
    });
    EXPECT_TRUE(compared);
    ASSERT_EQ(g_eintSetAside.size(), 2U);

    editor.edit([&] {
        for (const Slip& slip : slips)
            nameAgain(editor.ui, slip);
    });
    EXPECT_THAT(g_eintSetAside, IsEmpty());
}

// What a page accepts, the next look keeps: the save straight after random edits of every page is
// the save after another Edit, OK and Save, and after the sample is opened again.
struct EditedSample : testing::TestWithParam<std::tuple<const char*, int>> {
    static constexpr int kEditsPerPage = 12;
};

TEST_P(EditedSample, IsSavedAsTheNextLookLeavesIt) {
    const auto [board, seed] = GetParam();
    EditorFixture editor;
    editor.openSample(board);
    RandomEdits edits(seed);
    editor.edit([&] {
        edits.editPages(editor.ui, kEditsPerPage);
        RandomEdits::keepSaveable(editor.ui);
    });
    const std::string saved = saveWorkspace(editor);
    const DrvData first = g_DrvData;

    ASSERT_NO_FATAL_FAILURE(expectNextLooksKeep(editor, saved, first));
}

// A line that a slip sets to "NC" and that is given its name again has back what it had; the save
// after such slips is the next look's.
TEST_P(EditedSample, GivesALineSetToNcAndNamedAgainWhatItHad) {
    const auto [board, seed] = GetParam();
    EditorFixture editor;
    editor.openSample(board);
    RandomEdits edits(seed);
    editor.edit([&] {
        slipOnInterruptLines(editor.ui, edits, 2);
        edits.editPages(editor.ui, kEditsPerPage / 2);
        slipOnInterruptLines(editor.ui, edits, 2);
        RandomEdits::keepSaveable(editor.ui);
    });
    const std::string saved = saveWorkspace(editor);
    const DrvData first = g_DrvData;

    ASSERT_NO_FATAL_FAILURE(expectNextLooksKeep(editor, saved, first));
}

// The same for a line that is named again in the next opening of the sheet, after OK or Cancel.
TEST_P(EditedSample, GivesALineSetToNcWhatItHadInTheNextOpeningOfTheSheet) {
    const auto [board, seed] = GetParam();
    EditorFixture editor;
    editor.openSample(board);
    RandomEdits edits(seed);
    std::vector<Slip> slips;
    editor.ui.press("Edit", [&] {
        edits.editPages(editor.ui, kEditsPerPage / 2);
        slips = setInterruptLinesToNc(editor.ui, edits, 2, false);
        editor.ui.press(edits.below(2) ? IDOK : IDCANCEL);
    });
    editor.edit([&] {
        for (const Slip& slip : slips)
            nameAgain(editor.ui, slip);
        edits.editPages(editor.ui, kEditsPerPage / 2);
        RandomEdits::keepSaveable(editor.ui);
    });
    const std::string saved = saveWorkspace(editor);
    const DrvData first = g_DrvData;

    ASSERT_NO_FATAL_FAILURE(expectNextLooksKeep(editor, saved, first));
}

INSTANTIATE_TEST_SUITE_P(Samples, EditedSample,
                         testing::Combine(testing::Values("android", "smartphone", "featurephone"),
                                          testing::Range(1, 7)),
                         [](const auto& test) {
                             return formatText("%s_%d", std::get<0>(test.param),
                                               std::get<1>(test.param));
                         });

// What the wizard accepts, the next look keeps: the save straight after random wizard sessions is
// the save after Edit, OK and Save, and each program generates the same files from both.
struct WizardOnSample : testing::TestWithParam<int> {
    static constexpr int kSessions = 3;
    static constexpr int kEditsPerSession = 12;
};

TEST_P(WizardOnSample, IsSavedAndGeneratedAsTheNextLookLeavesIt) {
    EditorFixture editor;
    editor.openSample("featurephone");
    RandomEdits edits(GetParam());
    for (int session = 0; session < kSessions; ++session)
        edits.runWizard(editor.ui, kEditsPerSession);
    editor.ui.messages();
    const std::string saved = saveWorkspace(editor);
    const DrvData first = g_DrvData;
    const BothOutputs outputs = generateBoth(editor);
    EXPECT_THAT(outputs.editorMessages, IsEmpty());
    EXPECT_EQ(outputs.vorpinRun.status, 0) << outputs.vorpinRun.out;

    look(editor);
    const std::string again = saveWorkspace(editor);
    EXPECT_TRUE(again == saved) << "Edit, OK and Save "
                                << whereDiffer(saved, again, first, g_DrvData);
    const BothOutputs next = generateBoth(editor);
    EXPECT_TRUE(next == outputs) << "differ:" << differingOutputs(outputs, next);
}

INSTANTIATE_TEST_SUITE_P(Samples, WizardOnSample, testing::Range(1, 13));

}  // namespace
}  // namespace vorpin::test
