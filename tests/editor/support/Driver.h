#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "editor/platform/Cell.h"
#include "editor/platform/MessageBox.h"
#include "editor/platform/PropertySheet.h"

namespace vorpin::test {

using Texts = std::vector<std::string>;

// A control by its id or by its text without "&"; a column by its position or by its header.
using Name = std::variant<int, std::string>;

// A cell: {3, "Status"}. A page with several lists needs the list's id as well.
struct At {
    int row = 0;
    Name column;
    int list = 0;
};

struct ShownCell {
    std::string text;
    Texts choices;       // Empty unless it is a drop-down.
    int check = -1;      // 1 ticked, 0 clear, -1 no check box.
    bool locked = true;  // A click does nothing.
    Colour textColour = kBlack;
    Colour background = kWhite;
    std::string toolTip;
};

struct ShownControl {
    std::string text;
    Texts choices;
    bool checked = false;
    bool enabled = false;
    bool visible = false;
};

struct ShownBox {
    std::string text;
    std::string caption = kApplicationTitle;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;

    bool operator==(const ShownBox&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ShownBox& box);

struct ShownFileDialog {
    bool save = false;
    std::string proposedName;
    std::string filter;
};

// Works the editor's real widgets, off screen, with mouse and key events. Every call acts on the
// innermost open dialog and its page on display. What a user could not do (pick a missing option,
// press a disabled button) throws, as does a dialog or file dialog that the test did not expect.
class Driver {
public:
    using Script = std::function<void()>;

    // Shows nothing yet, but already answers boxes.
    Driver();

    // Shows the dialog or sheet; a page is shown in a sheet of its own. It must outlive the driver.
    explicit Driver(CDialog& dialog);
    ~Driver();
    void show(CDialog& dialog);

    // Cells.
    void pick(const At& at, const std::string& option);
    void tick(const At& at);                           // Toggles.
    void type(const At& at, const std::string& text);  // Replaces the text and presses Enter.
    void click(const At& at);
    ShownCell cell(const At& at);
    Texts column(const Name& column, int list = 0);  // The texts of all rows.
    Texts headers(int list = 0);                     // Of the visible columns that have one.
    int rowCount(int list = 0);
    std::optional<std::string> editorText();  // Nothing unless a cell is being typed in.

    // Other controls.
    void press(const Name& button);  // Also toggles a check box.
    void choose(int comboBox, const std::string& entry);
    void fill(int edit, const std::string& text);  // Types over the text, key by key.
    ShownControl control(const Name& name);

    // Presses a button that opens a dialog or sheet, and runs the script inside that. Scripts nest.
    // What the script leaves open is cancelled.
    void press(const Name& button, const Script& inside);

    // The same for any action that opens a dialog, such as a call of DoModal.
    void during(const Script& action, const Script& inside);

    // The keyboard and the wheel.
    void key(const std::string& name);  // "Return", "Esc", "Down", "Alt+N", ...
    void keys(const std::string& text);
    void point(const At& at);  // Leaves the mouse pointer over the cell.
    void wheel(const At& at);
    void wheel(int control);

    // The window.
    bool isOpen() const;  // Whether the dialog of the running script, or the one shown, still is.
    std::string caption();
    Texts tabs();
    void openTab(const std::string& title);
    void closeWindow();
    void resize(int width, int height);

    // Queues the answer to the next box that has several buttons; without one it is cancelled.
    // Besides a button's id, the answer can be kEscKey or kCloseBox.
    void answer(int button);
    static constexpr int kEscKey = -1;
    static constexpr int kCloseBox = -2;

    // Drops the answers that no box has taken.
    void forgetAnswers();

    // Queues the answer to the next file dialog: a path, or nothing for Cancel.
    void answerFile(std::optional<std::string> path);

    // Queues a path that the next file dialog must refuse, with a box that boxes() then has. The
    // dialog is cancelled after that.
    void refuseFile(const std::string& path);

    // The boxes shown since either was last called.
    std::vector<ShownBox> boxes();
    Texts messages();

    // The file dialogs shown since the last call.
    std::vector<ShownFileDialog> fileDialogs();

    // Controls that cover each other or leave the page, and texts and headers that are cut off, at
    // the window's present size and at a larger one.
    Texts layoutFaults();

    // Saves the window as a PNG file.
    void screenshot(const std::string& path);

private:
    class Responder;

    // Lets the program react, and throws what went wrong inside it.
    void settle();

    std::unique_ptr<Responder> m_responder;
    std::unique_ptr<CMySheet> m_ownSheet;
    CDialog* m_shown = nullptr;
};

}  // namespace vorpin::test
