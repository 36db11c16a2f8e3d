// Every chip that a rule names, on every platform, through every page and back from the disk.

#include <regex>
#include <set>

#include "core/model/ChipPins.h"
#include "editor/pages/PinRules.h"
#include "tests/core/support/TestBoard.h"
#include "tests/editor/app/RandomEdits.h"

namespace vorpin::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Beyond the last pin and the last interrupt line of any rule.
constexpr int kPins = 216;
constexpr int kEditsPerPage = 8;

// Taken from the tables' text, so that a chip that is added there is tested too.
std::set<std::string> namedChips() {
    const std::string tables =
        readFile(sourcePath("core/model/Chips.h")) + readFile(sourcePath("core/model/ChipPins.h"));
    const std::regex chip("\"(KX\\w+)\"");
    return {std::sregex_token_iterator(tables.begin(), tables.end(), chip, 1), {}};
}

class EveryChip : public testing::TestWithParam<std::string> {
protected:
    int below(size_t count) { return m_edits.below(count); }

    void editEveryPage(EditorFixture& editor, int edits) {
        editor.edit([&] {
            m_edits.editPages(editor.ui, edits);
            RandomEdits::keepSaveable(editor.ui);
        });
    }

    // A random board can break the rules that keep it from being saved.
    static void putRulesRight() {
        for (const int pin : pinsBrokenOnE1(g_DrvData.m_chip_str, g_DrvData.m_gpio_vec))
            g_DrvData.m_gpio_vec[pin].def_mode = 0;
        for (GPIO_Data& pin : g_DrvData.m_gpio_vec) {
            if (pin.def_mode == kExtraMode)
                pin.def_mode = gModeNum;
        }
    }

    static std::string save(EditorFixture& editor) { return saveWorkspace(editor); }

    static void expectBothProgramsRead(EditorFixture& editor) {
        const std::string log = editor.home / "log/custom/drv/Drv_Tool/BSK.log";
        // A generator may refuse what the random edits chose, but nothing before it may.
        const ProcessResult generator = editor.home.run("Vorpin", {editor.workspace, "out", "log"});
        EXPECT_THAT(generator.status, testing::AnyOf(0, 1, 255));
        EXPECT_THAT(generator.out, Not(testing::ContainsRegex("Fail to (Read|Parse)|invalidate")));
        EXPECT_THAT(generator.err, Not(HasSubstr("==")));
        const ProcessResult unattended =
            editor.home.run("Vorpin.exe", {editor.workspace, "out", "log"});
        EXPECT_THAT(unattended.status, testing::AnyOf(0, 1));
        EXPECT_THAT(unattended.err, Not(HasSubstr("==")));
        EXPECT_THAT(readFile(log), HasSubstr("Gencode operater parse .cmp file OK!"));
    }

    // Rows of every kind, with a GPIO mode, an interrupt's mode or an empty mode anywhere.
    void varyRows(TestChip& chip) {
        for (int pin = 1; pin < kPins; ++pin) {
            const std::string gpio = "GPIO" + std::to_string(pin);
            const std::string signal = "SIG" + std::to_string(pin);
            const Strings names{gpio, signal + "_EINT", "EINT" + signal, signal, ""};
            std::string words;
            for (int mode = 0; mode < chip.modes(); ++mode)
                words += formatText(" MODE%d(%s)", mode % 10, names[below(names.size())].c_str());
            const Strings firstWords{"MODEGPIO(" + gpio + ')', "NONGPIO(VBAT)"};
            if (const int kind = below(8); kind < countOf(firstWords))
                words = ' ' + firstWords[kind] + words.substr(words.find(' ', 1));
            chip.setModeWords(pin, words.substr(1));
        }
    }

    int anyFlag() { return below(3) - 1; }

    // A record as a workspace from anywhere may hold it.
    void randomise(GPIO_Data& pin, int modes) {
        static const Strings names{"", "GPIO_A", "GPIO_B", "GPIO_C"};
        pin.def_mode = below(modes + 2) - 1;
        for (int mode = 0; mode < modes; ++mode)
            pin.UseMode_Arr[mode] = anyFlag();
        for (int* flag :
             {&pin.def_dir, &pin.pull, &pin.use_din, &pin.use_dout, &pin.inv, &pin.pull_sel_high,
              &pin.R0, &pin.R1, &pin.eint_mode, &pin.out_high, &pin.nSMTGroup})
            *flag = anyFlag();
        for (int slot = 0; slot < kNameSlots; ++slot)
            varName(pin, slot) = names[below(names.size())];
        pin.uem = below(2) ? "NET" : "";
        pin.suspend_state = below(4);
    }

    // Pin 0 has what a board needs to be saved.
    void randomiseBoard() {
        GPIO_Data& first = g_DrvData.m_gpio_vec.at(0);
        first.def_mode = 0;
        first.eint_mode = 0;
        giveUemNames(g_DrvData);
        for (size_t pin = 1; pin < g_DrvData.m_gpio_vec.size(); ++pin)
            randomise(g_DrvData.m_gpio_vec[pin], gModeNum);
        for (GPIO_Data& pin : g_DrvData.m_gpiopmic_vec)
            randomise(pin, gModeNum);
        for (GPIO_Data& pin : g_DrvData.m_gpo_vec)
            randomise(pin, kGpoModeCount);
    }

    RandomEdits m_edits{std::hash<std::string>()(GetParam())};
};

TEST_P(EveryChip, IsSavedOpenedAndSavedAgainAsTheSameBytes) {
    for (const Platform platform :
         {Platform::AndroidPhone, Platform::SmartPhone, Platform::FeaturePhone}) {
        SCOPED_TRACE(static_cast<int>(platform));
        TestChip chip(GetParam(), platform, kPins);
        chip.turnAllOn().fig().set("EINT", "EINT_COUNT", kPins);
        EditorFixture editor;
        editor.newBoard(chip);
        // The first save comes straight after the edits: the look that follows must keep it.
        for (const int edits : {0, kEditsPerPage}) {
            SCOPED_TRACE(formatText("%d edits a page", edits));
            editEveryPage(editor, edits);
            const std::string saved = save(editor);
            const DrvData first = g_DrvData;
            ASSERT_NO_FATAL_FAILURE(
                expectNextLooksKeep(editor, saved, first, [&] { expectBothProgramsRead(editor); }));
        }
    }
}

TEST_P(EveryChip, ASecondEditOfAnyBoardChangesNothing) {
    constexpr int kBoards = 3;
    for (int board = 0; board < 3 * kBoards; ++board) {
        const Platform platform = std::array{Platform::AndroidPhone, Platform::SmartPhone,
                                             Platform::FeaturePhone}[board % 3];
        SCOPED_TRACE(board);
        TestChip chip(GetParam(), platform, kPins);
        chip.turnAllOn().fig().set("EINT", "EINT_COUNT", 1 + below(kPins - 1));
        varyRows(chip);
        EditorFixture editor;
        editor.newBoard(chip);
        look(editor);
        randomiseBoard();
        putRulesRight();

        look(editor);
        giveUemNames(g_DrvData);
        const DrvData first = g_DrvData;
        const std::string saved = save(editor);
        look(editor);
        giveUemNames(g_DrvData);
        const std::string again = save(editor);
        EXPECT_TRUE(again == saved) << whereDiffer(saved, again, first, g_DrvData);
    }
}

// Lines that random edits have named are set to "NC" by a slip and named again: each has back what
// it had, and the save is the next look's.
TEST_P(EveryChip, GivesALineSetToNcAndNamedAgainWhatItHad) {
    for (const Platform platform : {Platform::AndroidPhone, Platform::FeaturePhone}) {
        SCOPED_TRACE(static_cast<int>(platform));
        TestChip chip(GetParam(), platform, kPins);
        chip.turnAllOn().fig().set("EINT", "EINT_COUNT", kPins);
        EditorFixture editor;
        editor.newBoard(chip);
        editor.edit([&] {
            m_edits.editPages(editor.ui, kEditsPerPage);
            slipOnInterruptLines(editor.ui, m_edits, 3);
            RandomEdits::keepSaveable(editor.ui);
        });
        const std::string saved = save(editor);
        const DrvData first = g_DrvData;
        ASSERT_NO_FATAL_FAILURE(expectNextLooksKeep(editor, saved, first));
    }
}

// The wizard's save is the next look's, and so are the outputs of both programs.
TEST_P(EveryChip, IsSavedAndGeneratedAfterTheWizardAsTheNextLookLeavesIt) {
    constexpr int kSessions = 3;
    for (const Platform platform :
         {Platform::AndroidPhone, Platform::SmartPhone, Platform::FeaturePhone}) {
        SCOPED_TRACE(static_cast<int>(platform));
        TestChip chip(GetParam(), platform, kPins);
        chip.turnAllOn().fig().set("EINT", "EINT_COUNT", kPins);
        addSampleModules(chip);
        EditorFixture editor;
        editor.newBoard(chip);
        editEveryPage(editor, 0);
        for (int session = 0; session < kSessions; ++session)
            m_edits.runWizard(editor.ui, kEditsPerPage);
        editor.ui.messages();
        const std::string saved = save(editor);
        const DrvData first = g_DrvData;
        const BothOutputs outputs = generateBoth(editor);

        look(editor);
        const std::string again = save(editor);
        EXPECT_TRUE(again == saved)
            << "Edit, OK and Save " << whereDiffer(saved, again, first, g_DrvData);
        const BothOutputs next = generateBoth(editor);
        EXPECT_TRUE(next == outputs) << "differ:" << differingOutputs(outputs, next);
    }
}

INSTANTIATE_TEST_SUITE_P(Chips, EveryChip, testing::ValuesIn(namedChips()),
                         [](const auto& chip) { return chip.param; });

}  // namespace
}  // namespace vorpin::test
