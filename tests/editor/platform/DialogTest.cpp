/*
 * Exercises the dialog layer with synthetic mouse and key events: controls and their callbacks,
 * message and file boxes, property sheets, and a start without a display. Several tests share one
 * dialog that writes its callbacks to a log, so they can compare what the user did with what was
 * reported. Answers to boxes are queued before the call that shows them, while nested modal
 * dialogs are worked by a script that runs as long as they are open.
 */
#include <gtest/gtest.h>

#include "editor/platform/FileDialog.h"
#include "tests/editor/support/Driver.h"
#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

// Overrides OnOK, OnCancel and OnClose without calling the base class, so none of them ends the
// dialog. The log is declared before the controls whose callbacks write to it.
class LoggingDialog : public CDialog {
public:
    LoggingDialog() : CDialog("Dialog", {200, 100}) {
        combo.SetItems({"one", "two", "refused"});
        combo.SetCurSel(0);
    }

    Texts log;
    CButton go{*this, 10, "&Go", {7, 7, 40, 14}, [this] { log.push_back("go"); }};
    // The new text is already in the box when the callback runs, so a refused pick is logged too;
    // returning false brings the old one back. The height takes in the open list: 25 + 80 passes
    // the page's 100, yet the layout test finds no fault.
    CComboBox combo{*this, 11, {7, 25, 60, 80}, [this](int index) {
                        log.push_back(combo.GetWindowText());
                        return index != 2;
                    }};
    CEdit edit{*this, 12, {7, 42, 60, 13}, [this](auto& text) { log.push_back(text); }};
    CCheckBox check{
        *this, 13, "Check", {7, 60, 60, 12}, [this](bool on) { log.push_back(on ? "on" : "off"); }};

private:
    void OnOK() override { log.push_back("ok"); }
    void OnCancel() override { log.push_back("cancel"); }
    void OnClose() override { log.push_back("close"); }
};

class Dialog : public testing::Test {
protected:
    LoggingDialog dialog;
    Driver ui{dialog};
};

TEST_F(Dialog, ControlsReportOnlyWhatTheUserDoes) {
    dialog.edit.SetWindowText("set");
    // Setting values from code logs nothing, but it leaves the box ticked, so the press below logs
    // "off". Typing "42" reports after each character.
    dialog.check.SetCheck(true);
    ui.press("Go");
    ui.key("Alt+G");
    ui.fill(12, "42");
    ui.press("Check");
    EXPECT_EQ(dialog.log, (Texts{"go", "go", "4", "42", "off"}));
}

TEST_F(Dialog, AComboBoxChangesOnlyByAnAcceptedPick) {
    // "one" is already selected, so picking it reports nothing.
    ui.choose(11, "one");
    ui.choose(11, "two");
    ui.choose(11, "refused");
    // Moving in the open list and leaving it with Esc, or turning the wheel, must not count as a
    // pick.
    ui.key("F4");
    ui.key("Up");
    ui.key("Esc");
    ui.wheel(11);
    EXPECT_EQ(dialog.log, (Texts{"two", "refused"}));
    EXPECT_EQ(ui.control(11).text, "two");
    EXPECT_EQ(dialog.combo.GetCurSel(), 1);
}

TEST_F(Dialog, OnlyTheDialogDecidesToClose) {
    // Puts the focus in the edit field, so that Return and Esc reach the dialog from a control.
    // The field is empty already, hence no log entry.
    ui.fill(12, "");
    ui.key("Return");
    ui.key("Esc");
    ui.closeWindow();
    EXPECT_EQ(dialog.log, (Texts{"ok", "cancel", "close"}));
    EXPECT_TRUE(ui.isOpen());
}

TEST_F(Dialog, TheDriverFindsFaultsOfLayout) {
    EXPECT_EQ(ui.layoutFaults(), Texts{});
    dialog.go.SetWindowText("Go a long way");
    // From x 60 a width of 150 ends at 210, past the page's 200, and y 45 to 57 overlaps the edit
    // field at 42 to 55.
    dialog.check.MoveWindow({60, 45, 150, 12});
    EXPECT_EQ(ui.layoutFaults(),
              (Texts{"10 \"Go a long way\" is cut off", "13 \"Check\" covers 12 \"\"",
                     "13 \"Check\" leaves the page"}));
}

TEST_F(Dialog, BoxesReturnTheButtonPressed) {
    const ShownBox question = {"<b>Save?\r\n", "Title", BoxButtons::YesNoCancel, BoxIcon::Question};
    for (const int button : {IDYES, IDNO, IDCANCEL}) {
        ui.answer(button);
        EXPECT_EQ(MessageBox(question.text, question.caption, question.buttons, question.icon),
                  button);
        EXPECT_EQ(ui.boxes(), std::vector{question});
    }
}

TEST_F(Dialog, FileDialogsReturnThePathOrNothing) {
    const TempFolder folder;
    const std::string filter = "Workspace files (*.vws)";
    writeFile(folder / "old.vws", "");
    // Each dialog takes the next answer in the queue. "bare" gets the extension on saving, and the
    // empty answer stands for Cancel.
    ui.answerFile(folder / "old.vws");
    ui.answerFile(folder / "old.vws");
    ui.answerFile(folder / "bare");
    ui.answerFile(std::nullopt);
    EXPECT_EQ(askOpenPath("*.vws", filter), folder / "old.vws");
    EXPECT_EQ(askSavePath("new.vws", filter), folder / "old.vws");
    EXPECT_EQ(askSavePath("new.vws", filter), folder / "bare.vws");
    EXPECT_EQ(askSavePath("new.vws", filter), std::nullopt);
    const std::vector<ShownFileDialog> shown = ui.fileDialogs();
    EXPECT_EQ(shown.at(0).proposedName, "*.vws");
    EXPECT_EQ(shown.at(1).proposedName, "new.vws");
}

TEST_F(Dialog, FileDialogsTakeNoPathInAFolderThatDoesNotExist) {
    const TempFolder folder;
    const std::string missing = folder / "missing";
    for (const auto& ask : {askOpenPath, askSavePath}) {
        ui.refuseFile(missing + "/a.vws");
        EXPECT_EQ(ask("new.vws", "Workspace files (*.vws)"), std::nullopt);
        const std::vector<ShownBox> shown = ui.boxes();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].text, missing + "\nThis folder does not exist.");
        EXPECT_EQ(shown[0].icon, BoxIcon::Exclamation);
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Display, ADialogThatEndsAtOnceNeedsNone) {
    struct Unattended : LoggingDialog {
        void OnInitDialog() override { EndDialog(IDOK); }
    };
    EXPECT_EQ(Unattended().DoModal(), IDOK);
}

TEST(Display, ItsAbsenceIsReported) {
    GTEST_FLAG_SET(death_test_style,
                   "threadsafe");  // A fresh process, in which Qt has not started.
    const auto startWithoutDisplay = [] {
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
            unsetenv(variable);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Exit code 7 means that startApplication() returned false. The pattern below also demands
        // that nothing was written to stderr.
        _exit(startApplication() ? 0 : 7);
    };
    EXPECT_EXIT(startWithoutDisplay(), testing::ExitedWithCode(7), "^$");
}

struct CountingPage : CPropertyPage {
    explicit CountingPage(std::string title) : CPropertyPage(std::move(title), {200, 100}) {}

    void OnInitDialog() override { ++starts; }
    void OnWizardNext() override { onNext(); }

    int starts = 0;
    std::function<void()> onNext;
};

TEST(Sheet, StartsEachPageWhenItIsFirstShown) {
    CountingPage first("First");
    CountingPage second("R&D");
    CMySheet sheet("Sheet");
    sheet.AddPage(first);
    sheet.AddPage(second);
    Driver ui(sheet);
    EXPECT_EQ(second.starts, 0);
    // The first page started together with the sheet; going back to a page must not start it
    // again.
    for (const char* tab : {"R&D", "First", "R&D"})
        ui.openTab(tab);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 1);
}

TEST(Sheet, EndsByItsButtonsButNotByEnterOrEsc) {
    CountingPage page("Page");
    CMySheet sheet("Sheet");
    sheet.AddPage(page);
    Driver ui;
    for (const int button : {IDOK, IDCANCEL}) {
        ui.during([&] { EXPECT_EQ(sheet.DoModal(), button); },
                  [&] {
                      // If either key closed the sheet, there would be no button left to press.
                      ui.key("Return");
                      ui.key("Esc");
                      ui.press(button);
                  });
    }
}

TEST(Sheet, AWizardPageCanRunASheetOfItsOwn) {
    CountingPage outerPage("Outer");
    CPropertySheet outer("Outer sheet");
    outer.AddPage(outerPage);
    outer.SetWizardMode();
    outerPage.onNext = [&] {
        CountingPage innerPage("Inner");
        CPropertySheet inner("Inner sheet");
        inner.AddPage(innerPage);
        // OK in the inner sheet ends the outer one from within its own Next handler, while Cancel
        // leaves it open.
        if (inner.DoModal() == IDOK)
            outer.EndDialog(IDCANCEL);
    };
    Driver ui(outer);
    EXPECT_EQ(ui.tabs(), Texts{});
    EXPECT_FALSE(ui.control(IDOK).visible);
    ui.during([&] { ui.key("Return"); }, [&] { ui.key("Esc"); });
    EXPECT_EQ(ui.caption(), "Outer sheet");
    ui.press(ID_WIZNEXT, [&] {
        EXPECT_EQ(ui.caption(), "Inner sheet");
        ui.press("OK");
    });
    EXPECT_FALSE(ui.isOpen());
}

TEST(Sheet, ControlsFollowTheEdgesThatTheyAreAnchoredTo) {
    struct Page : CPropertyPage {
        using CDialog::m_resizer;
        using CPropertyPage::CPropertyPage;
    } page("Page", {200, 100});
    CStatic body(page, 1, "body", {7, 7, 186, 70});
    CStatic footer(page, 2, "footer", {7, 80, 50, 10});
    // At the design size the body ends at 77 and the footer starts at 80. The fault appears only
    // when a larger page is tried, where the body grows over a footer that stays put.
    page.m_resizer.Add(body, kAnchorAll);
    Driver ui(page);
    EXPECT_EQ(ui.layoutFaults(), Texts{"2 \"footer\" covers 1 \"body\""});
    page.m_resizer.Add(footer, kAnchorBottom);
    EXPECT_EQ(ui.layoutFaults(), Texts{});
}

}  // namespace
}  // namespace vorpin::test
