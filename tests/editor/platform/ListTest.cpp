/*
 * Works a grid control by mouse and keyboard and checks which edits it reports, when, and what it
 * shows afterwards. The test list holds its own rows: the control asks GetCell() for what it draws
 * and hands edits to three callbacks, which log them and then store or refuse them. A refusal is
 * simply a value that is not stored, so the next drawing shows the old one again. Text in an open
 * editor is committed when the cell is left, unless Esc abandons it.
 */
#include <set>

#include <gtest/gtest.h>

#include "editor/platform/XListCtrl.h"
#include "tests/editor/support/Driver.h"

namespace vorpin::test {
namespace {

enum ColumnIndex { kName, kFruit, kRipe, kNote, kUnseen };

// Logs every edit. It refuses the fruit "Durian" and the note "bad", and keeps "long" open.
class FruitList : public CXListCtrl {
public:
    struct Row {
        std::string fruit = "Banana";
        // -1 leaves the cell without a box.
        int ripe = 0;
        bool ripeLocked = false;
        std::string note = "old";
    };

    explicit FruitList(CDialog& page) : CXListCtrl(page, 1, {7, 7, 280, 100}) {
        SetColumns({{"A header far wider than its column", 1},
                    {"Fruit", 10},
                    {"Ripe", 4},
                    {"Note", 10},
                    {"Unseen", 0}});
    }

    int GetItemCount() const override { return static_cast<int>(rows.size()); }

    Cell GetCell(int row, int column) const override {
        switch (column) {
        case kFruit:
            // Remembers what was drawn, so that a test can tell whether a row was asked for again.
            drawnFruits.insert(rows.at(row).fruit);
            return Cell::choiceShowing(m_fruits, rows.at(row).fruit, 2);
        case kRipe: {
            Cell cell = Cell::check(rows.at(row).ripe);
            cell.locked = rows.at(row).ripeLocked;
            return cell;
        }
        case kNote:
            return Cell::edit(rows.at(row).note);
        default:
            return Cell::label("name");
        }
    }

    std::vector<Row> rows{40};
    Texts log;
    mutable std::set<std::string> drawnFruits;

private:
    void OnComboSelection(int row, int, const Option& option) override {
        log.push_back(std::to_string(option.index) + option.text);
        if (option.text == "Durian")
            MessageBox("refused");
        else
            rows[row].fruit = option.text;
    }

    void OnCheckboxClicked(int row, int, bool checked) override {
        log.push_back(checked ? "on" : "off");
        rows[row].ripe = checked;
    }

    AfterEdit OnKillfocusEdit(int row, int, const std::string& text) override {
        log.push_back(text);
        // Both texts are refused, but "bad" lets the editor close and "long" holds it open.
        if (text == "bad" || text == "long")
            MessageBox("refused");
        else
            rows[row].note = text;
        return text == "long" ? AfterEdit::KeepOpen : AfterEdit::Close;
    }

    Texts m_fruits = {"Apple", "Banana", "Cherry", "Durian"};
};

// The order of the members matters: the controls refer to the page, and the driver comes last so
// that it closes the sheet before the sheet and its pages are destroyed.
class List : public testing::Test {
protected:
    List() {
        sheet.AddPage(page);
        sheet.AddPage(otherPage);
        ui.show(sheet);
    }

    void startTyping(const std::string& text) {
        ui.click({0, kNote});
        ui.keys(text);
    }

    CPropertyPage page{"Fruit", {300, 140}};
    CPropertyPage otherPage{"Other", {300, 140}};
    FruitList list{page};
    CEdit field{page, 2, {7, 112, 50, 13}};
    CButton shrink{page, 3, "&Shrink", {60, 112, 50, 14}, [this] {
                       // The rows shrink from 40 to 2 just before a box runs its own event loop,
                       // so the grid can be drawn while rows it knew are gone.
                       list.rows.resize(2);
                       MessageBox("shrunk");
                   }};
    CMySheet sheet{"Sheet"};
    Driver ui;
};

TEST_F(List, KeysInADropDownOnlyMoveUntilEnter) {
    ui.click({0, kFruit});
    // C jumps to the entry with that letter, Cherry, at index 2. Until Return neither the log nor
    // the cell changes.
    for (const char* key : {"Down", "End", "Home", "PgDown", "C"})
        ui.key(key);
    EXPECT_EQ(list.log, Texts{});
    EXPECT_EQ(ui.cell({0, kFruit}).text, "Banana");
    ui.key("Return");
    EXPECT_EQ(list.log, Texts{"2Cherry"});
    EXPECT_EQ(ui.cell({0, kFruit}).text, "Cherry");
}

TEST_F(List, APointerThatRestsOverADropDownDoesNotOverruleTheKeys) {
    ui.point({1, kFruit});
    ui.click({0, kFruit});
    ui.key("End");
    ui.key("Return");
    EXPECT_EQ(list.log, Texts{"3Durian"});
}

TEST_F(List, EscClosesADropDownWithoutAPick) {
    ui.click({0, kFruit});
    ui.key("Down");
    ui.key("Esc");
    // The first Esc closes the drop-down and the second goes to the sheet, which must ignore it.
    ui.key("Esc");
    EXPECT_EQ(list.log, Texts{});
    EXPECT_TRUE(ui.isOpen());
}

TEST_F(List, ARefusedPickLeavesTheStoredValueOnShow) {
    ui.pick({39, kFruit}, "Durian");
    EXPECT_EQ(ui.messages(), Texts{"refused"});
    EXPECT_EQ(ui.cell({39, kFruit}).text, "Banana");
    // Picking the value that is already stored still counts as a pick here, unlike in a CComboBox.
    ui.pick({39, kFruit}, "Banana");
    EXPECT_EQ(list.log, (Texts{"3Durian", "1Banana"}));
}

TEST_F(List, OneClickTogglesABoxThatExists) {
    list.rows[1].ripe = -1;
    ui.tick({0, kRipe});
    ui.tick({0, kRipe});
    // Uses click(), because tick() rejects a cell that has no box.
    ui.click({1, kRipe});
    EXPECT_EQ(list.log, (Texts{"on", "off"}));
}

TEST_F(List, ALockedBoxTakesNeitherAClickNorAKey) {
    list.rows[0].ripe = 1;
    list.rows[0].ripeLocked = true;
    ui.click({0, kRipe});
    ui.key("Space");
    EXPECT_EQ(list.log, Texts{});
    EXPECT_EQ(ui.cell({0, kRipe}).check, 1);
    EXPECT_TRUE(ui.cell({0, kRipe}).locked);
}

TEST_F(List, AnEditRedrawsTheOtherRowsToo) {
    ui.tick({0, kRipe});
    // Changes row 4 behind the list's back. Space toggles only row 0, so Cherry is drawn only if
    // the other rows are asked for again.
    list.rows[4].fruit = "Cherry";
    ui.key("Space");
    EXPECT_TRUE(list.drawnFruits.contains("Cherry"));
}

TEST_F(List, CanBeWorkedWithoutAMouse) {
    // Starts at the top left: down to row 1, Apple chosen from the drop-down, the box ticked, then
    // the note opened. Down commits "new" and moves to row 2, where Left reaches its box.
    for (const char* key : {"Down", "Right", "F4", "Up", "Return", "Right", "Space", "Right", "F2"})
        ui.key(key);
    ui.keys("new");
    ui.key("Down");
    ui.key("Left");
    ui.key("Space");
    EXPECT_EQ(list.log, (Texts{"0Apple", "on", "new", "on"}));
    EXPECT_EQ(list.rows[1].note, "new");
    EXPECT_EQ(list.rows[2].ripe, 1);
}

TEST_F(List, TheWheelChangesNothing) {
    ui.pick({0, kFruit}, "Apple");
    ui.wheel({0, kFruit});
    ui.wheel({0, kRipe});
    EXPECT_EQ(list.log, Texts{"0Apple"});
}

TEST_F(List, EveryWayOfLeavingACellCommitsItOnce) {
    const std::pair<const char*, Driver::Script> ways[] = {
        {"Enter", [&] { ui.key("Return"); }},
        {"Tab", [&] { ui.key("Tab"); }},
        {"another cell",
         [&] {
             ui.click({3, kName});
         }},
        {"another control", [&] { ui.fill(2, ""); }},
        {"another page", [&] { ui.openTab("Other"); }},
        {"OK", [&] { ui.press("OK"); }},
        {"Cancel", [&] { ui.press("Cancel"); }},
        {"close button", [&] { ui.closeWindow(); }},
    };
    for (const auto& way : ways) {
        for (const std::string text : {"good", "bad"}) {
            SCOPED_TRACE(way.first + (", " + text));
            // Some ways close the sheet or leave its first page, so each round opens it afresh.
            ui.show(sheet);
            list.log.clear();
            list.rows[0].note = "old";
            startTyping(text);
            way.second();
            // Exactly one entry, although a key press and the loss of focus that follows could
            // each commit.
            EXPECT_EQ(list.log, Texts{text});
            EXPECT_EQ(ui.messages(), text == "bad" ? Texts{"refused"} : Texts{});
            EXPECT_EQ(list.rows[0].note, text == "bad" ? "old" : text);
        }
    }
}

TEST_F(List, ABoxThatTakesTheFocusCommitsTheCellOnce) {
    startTyping("new");
    // The box takes the focus and so commits the text; the click after it must find nothing left
    // to commit.
    MessageBox("from elsewhere");
    ui.click({3, kName});
    EXPECT_EQ(list.log, Texts{"new"});
}

TEST_F(List, EscAbandonsTheTyping) {
    startTyping("new");
    ui.key("Esc");
    EXPECT_EQ(ui.editorText(), std::nullopt);
    ui.press("OK");
    EXPECT_EQ(list.log, Texts{});
}

TEST_F(List, TextKeptOpenBarsEverythingButCancel) {
    startTyping("long");
    ui.key("Return");
    ui.tick({1, kRipe});
    ui.openTab("Other");
    // Return, the tick, the tab, Shrink and OK each try to commit and are refused, which makes
    // five. "shrunk" is not among the messages, so the button never acted.
    ui.press("Shrink");
    ui.press("OK");
    EXPECT_EQ(list.log, Texts(5, "long"));
    EXPECT_EQ(ui.messages(), Texts(5, "refused"));
    EXPECT_EQ(ui.editorText(), "long");
    ui.press("Cancel");
    EXPECT_FALSE(ui.isOpen());
}

TEST_F(List, TextKeptOpenCanBeCorrected) {
    startTyping("long");
    ui.openTab("Other");
    // The refused change of page left the focus in the editor, so the key shortens "long" to
    // "lon", which is accepted.
    ui.key("Backspace");
    ui.key("Return");
    EXPECT_EQ(ui.cell({0, kNote}).text, "lon");
}

TEST_F(List, BytesSurviveTheEditor) {
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    const std::string texts[] = {everyByte,      "gr\xC3\xBCn",      "gr\xFCn", "cut \xE2\x82",
                                 "\xEF\x9E\x80", "\xEF\xBB\xBFmark", " <b>& "};
    // Text that is not valid UTF-8, a byte order mark and markup must come back byte for byte,
    // with only the typed character added at the end.
    for (const std::string& text : texts) {
        list.rows[0].note = text;
        ui.click({0, kNote});
        ui.key("End");
        ui.keys("\xC3\xA9");
        ui.key("Return");
        EXPECT_EQ(list.rows[0].note, text + "\xC3\xA9");
    }
}

TEST_F(List, FollowsRowsThatGoWhileABoxIsShown) {
    ui.press("Shrink");
    EXPECT_EQ(ui.rowCount(), 2);
}

TEST_F(List, WidensColumnsForTheirHeadersButKeepsHiddenOnesHidden) {
    EXPECT_EQ(ui.headers(), (Texts{"A header far wider than its column", "Fruit", "Ripe", "Note"}));
    EXPECT_EQ(ui.layoutFaults(), Texts{});
}

TEST(Cell, ShowsTheFirstOptionForASelectionPastTheEndAndNoneForANegativeOne) {
    const Texts options = {"a", "b"};
    const Texts none;
    EXPECT_EQ(Cell::choice(options, 2, 1).text, "a");
    EXPECT_EQ(Cell::choice(options, -1, 1).text, "");
    EXPECT_EQ(Cell::choice(none, 0, 1).kind, Cell::Kind::Label);
}

}  // namespace
}  // namespace vorpin::test
