/*
 * Fills in one interrupt line on each of the four EINT tabs of a single chip, then saves and
 * generates and looks for that line's debounce time in the header that belongs to its tab. The
 * times differ, so a line that lands in the wrong header is noticed.
 */
#include "tests/editor/app/EditorFixture.h"

namespace vorpin::test {
namespace {

using testing::ContainsRegex;

TEST(InterruptPages, ReachWhatVorpinGenerates) {
    EditorFixture editor;
    TestChip chip("KX5G77");
    editor.newBoard(chip.turnOn({"EINT_EXT_Config", "EINT_MD1_Config", "EINT_MD2_Config"}));
    Driver& ui = editor.ui;
    const auto connect = [&](const char* tab, const char* name, const char* time) {
        ui.openTab(tab);
        ui.pick({1, "EINT Var"}, name);
        const At cell{1, "Debounce Time (ms)"};
        // A cell that offers choices gets the time picked from them and one without gets it typed,
        // so one helper serves all four tabs.
        ui.cell(cell).choices.empty() ? ui.type(cell, time) : ui.pick(cell, time);
        ui.pick({1, "Polarity"}, "Low");
        ui.pick({1, "Sensitive_Level"}, "Level");
        ui.pick({1, "Debounce En"}, "Enable");
    };
    editor.edit([&] {
        connect("EINT", "EINT_A", "128");
        connect("EINT_EXT", "EINT_B", "41");
        connect("MD1_EINT", "MD1_B", "42");
        connect("MD2_EINT", "MD2_B", "43");
    });
    EXPECT_EQ(ui.messages(), Texts{});
    EXPECT_THAT(editor.saveAndGenerate("cust_eint.h"), ContainsRegex("EINT_A_DEBOUNCE_CN +128\n"));
    const auto output = [&](const char* name) { return readFile(editor.home.out() + name); };
    EXPECT_THAT(output("/cust_eint_ext.h"), ContainsRegex("EINT_B_DEBOUNCE_CN +41\n"));
    EXPECT_THAT(output("/cust_eint_md1.h"), ContainsRegex("MD1_B.*_DEBOUNCE_CN +42\n"));
    EXPECT_THAT(output("/cust_eint_md2.h"), ContainsRegex("MD2_B.*_DEBOUNCE_CN +43\n"));
}

}  // namespace
}  // namespace vorpin::test
