// Every chip that a rule names, on every platform, through every page and back from the disk.

#include <random>
#include <regex>
#include <set>

#include "core/model/ChipPins.h"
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

private:
    std::mt19937 m_random{std::hash<std::string>()(GetParam())};
};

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
            // Settings on a pin or line that is not connected go when its page opens again.
            if (edits > 0) {
                putRulesRight();
                visitPages(editor, 0);
            }
            const std::string saved = save(editor);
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

INSTANTIATE_TEST_SUITE_P(Chips, EveryChip, testing::ValuesIn(namedChips()),
                         [](const auto& chip) { return chip.param; });

}  // namespace
}  // namespace vorpin::test
