// Every chip that a rule names, on every platform, through every page and back from the disk.

#include <random>
#include <regex>
#include <set>

#include "core/model/ChipPins.h"
#include "editor/pages/PinRules.h"
#include "editor/platform/XListCtrl.h"
#include "tests/core/support/TestBoard.h"
#include "tests/editor/app/EditorFixture.h"

namespace vorpin::test {
namespace {

using testing::Contains;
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
    int below(size_t count) { return static_cast<int>(m_random() % count); }

    void editAnyCell(Driver& ui, int list, const CXListCtrl& table) {
        const At at{below(table.GetItemCount()), below(table.GetColumns().size()), list};
        const Cell cell = table.GetCell(at.row, std::get<int>(at.column));
        if (table.GetColumns()[std::get<int>(at.column)].width.parts == 0)
            return;
        if (cell.kind == Cell::Kind::Check) {
            ui.tick(at);
        } else if (cell.kind == Cell::Kind::Choice && !cell.options->empty()) {
            ui.pick(at, cell.options->at(below(cell.options->size())));
        } else if (cell.kind == Cell::Kind::Edit) {
            const Strings texts{"", "7", "0x1a", "NET_%s", "99999999999"};
            ui.type(at, texts[below(texts.size())]);
        }
    }

    void visitPages(EditorFixture& editor, int edits) {
        editor.edit([&] {
            for (const std::string& tab : editor.ui.tabs()) {
                editor.ui.openTab(tab);
                const auto& sheet = dynamic_cast<CPropertySheet&>(*CDialog::active());
                for (const CWnd* control : sheet.GetActivePage()->controls()) {
                    const auto* table = dynamic_cast<const CXListCtrl*>(control);
                    if (!table || !table->IsWindowVisible() || !table->IsWindowEnabled())
                        continue;
                    for (int i = 0; i < edits && table->GetItemCount() > 0; ++i)
                        editAnyCell(editor.ui, table->GetDlgCtrlID(), *table);
                }
            }
        });
    }

    // A random edit can break the rules that keep a board from being saved.
    static void putRulesRight() {
        for (const int pin : pinsBrokenOnE1(g_DrvData.m_chip_str, g_DrvData.m_gpio_vec))
            g_DrvData.m_gpio_vec[pin].def_mode = 0;
        for (GPIO_Data& pin : g_DrvData.m_gpio_vec) {
            if (pin.def_mode == kExtraMode)
                pin.def_mode = gModeNum;
        }
    }

    // The workspace's bytes. The board keeps its own chip.
    static std::string save(EditorFixture& editor) {
        giveUemNames(g_DrvData);
        if (!sisterOf(g_DrvData.m_chip_str).empty())
            editor.ui.answer(IDNO);
        if (g_DrvData.m_Power_Config && hasEntry(g_DrvData.m_power_vec, "VIO18"))
            editor.ui.answer(IDOK);
        std::filesystem::remove(editor.workspace);
        editor.ui.messages();
        editor.ui.press("Save");
        EXPECT_THAT(editor.ui.messages(), Not(Contains(HasSubstr("Fail"))));
        return readFile(editor.workspace);
    }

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

private:
    std::mt19937 m_random{std::hash<std::string>()(GetParam())};
};

// The pins whose records differ, for a failure to show.
std::string differingPins(const std::vector<GPIO_Data>& before,
                          const std::vector<GPIO_Data>& after) {
    std::string pins;
    for (size_t pin = 0; pin < before.size() && pin < after.size(); ++pin) {
        if (before[pin] == after[pin])
            continue;
        const auto describe = [](const GPIO_Data& p) {
            std::string modes;
            for (int mode = 0; mode < gModeNum; ++mode)
                modes += std::to_string(p.UseMode_Arr[mode]) + ',';
            return formatText(
                "mode %d [%s] dir %d pull %d/%d in %d out %d inv %d high %d eint %d "
                "smt %d R %d/%d names '%s' '%s' '%s' uem '%s' sleep %d",
                p.def_mode, modes.c_str(), p.def_dir, p.pull, p.pull_sel_high, p.use_din,
                p.use_dout, p.inv, p.out_high, p.eint_mode, p.nSMTGroup, p.R0, p.R1,
                p.name1.c_str(), p.name2.c_str(), p.name3.c_str(), p.uem.c_str(), p.suspend_state);
        };
        pins += formatText("\n GPIO%d: %s\n     -> %s", static_cast<int>(pin),
                           describe(before[pin]).c_str(), describe(after[pin]).c_str());
    }
    return pins;
}

TEST_P(EveryChip, IsSavedOpenedAndSavedAgainAsTheSameBytes) {
    for (const Platform platform :
         {Platform::AndroidPhone, Platform::SmartPhone, Platform::FeaturePhone}) {
        SCOPED_TRACE(static_cast<int>(platform));
        TestChip chip(GetParam(), platform, kPins);
        chip.turnAllOn().fig().set("EINT", "EINT_COUNT", kPins);
        EditorFixture editor;
        editor.newBoard(chip);
        for (const int edits : {0, kEditsPerPage}) {
            visitPages(editor, edits);
            putRulesRight();
            visitPages(editor, 0);
            const std::string saved = save(editor);
            visitPages(editor, 0);
            EXPECT_TRUE(save(editor) == saved)
                << "a second look after " << edits << " edits a page";
            expectBothProgramsRead(editor);
            editor.open(editor.workspace);
            ASSERT_EQ(editor.ui.messages(), Texts{});
            visitPages(editor, 0);
            const std::string again = save(editor);
            const auto at =
                std::mismatch(saved.begin(), saved.end(), again.begin(), again.end()).first -
                saved.begin();
            EXPECT_TRUE(again == saved)
                << "after " << edits << " edits a page, from byte " << at << " of " << saved.size();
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
        visitPages(editor, 0);
        randomiseBoard();
        putRulesRight();

        visitPages(editor, 0);
        const DrvData first = g_DrvData;
        const std::string saved = save(editor);
        visitPages(editor, 0);
        const std::string again = save(editor);
        EXPECT_TRUE(again == saved) << differingPins(first.m_gpio_vec, g_DrvData.m_gpio_vec)
                                    << differingPins(first.m_gpiopmic_vec, g_DrvData.m_gpiopmic_vec)
                                    << differingPins(first.m_gpo_vec, g_DrvData.m_gpo_vec);
    }
}

INSTANTIATE_TEST_SUITE_P(Chips, EveryChip, testing::ValuesIn(namedChips()),
                         [](const auto& chip) { return chip.param; });

}  // namespace
}  // namespace vorpin::test
