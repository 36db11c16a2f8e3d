// A board's whole way, through the real programs: from the editor on a display to dtc.

#include <csignal>

#include "tests/samples/Consumers.h"
#include "tests/support/Waiting.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;

// An X server of its own, with a keyboard. Keys reach a window in order however busy its program
// is, so the only thing to wait for is the next window.
class Desktop {
public:
    Desktop() {
        if (!eventually([&] { return m_server.out().ends_with('\n'); }))
            throw std::runtime_error("Xvfb did not start: " + m_server.stop(SIGKILL).err);
        m_display = ':' + firstLine(m_server.out());
        // These two libraries, which Qt uses, keep memory for the life of the process.
        writeFile(m_home / "leaks", "leak:libfontconfig\nleak:libdbus-1\n");
    }

    ~Desktop() { m_server.stop(SIGTERM); }

    // For a program that is to run here, with none of the user's own settings.
    ProcessOptions options(std::string folder = {}) const {
        return {.folder = std::move(folder),
                .environment = {
                    {"DISPLAY", m_display},
                    {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                    {"QT_QPA_PLATFORM", "xcb"},
                    {"QT_QPA_PLATFORMTHEME", ""},
                    {"XDG_CURRENT_DESKTOP", ""},
                    {"XDG_CONFIG_HOME", m_home.path()},
                    {"XDG_RUNTIME_DIR", m_home.path()},
                    {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + m_home / "leaks"}}};
    }

    // Waits for a window and gives it the keyboard, as a window manager would.
    void enter(const std::string& title) const {
        std::string window;
        if (!eventually([&] { return !(window = find(title)).empty(); }))
            throw std::runtime_error("no window is titled " + title);
        xdotool({"windowfocus", "--sync", window});
    }

    // Waits until the window has closed.
    void leave(const std::string& title) const {
        if (!eventually([&] { return find(title).empty(); }))
            throw std::runtime_error("a window stays open: " + title);
    }

    void press(Words keys) const {
        keys.insert(keys.begin(), "key");
        xdotool(keys);
    }

private:
    static std::string firstLine(const std::string& text) {
        return text.substr(0, text.find('\n'));
    }

    std::string xdotool(Words words) const {
        words.insert(words.begin(), "xdotool");
        return runProgram(words, options()).out;
    }

    std::string find(const std::string& title) const {
        return firstLine(xdotool({"search", "--onlyvisible", "--name", title + '$'}));
    }

    TempFolder m_home;
    // With -r, a key does not repeat when its release comes late.
    Process m_server{{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                      "-noreset", "-r"}};
    std::string m_display;
};

constexpr char kMainWindow[] = "Vorpin Editor";

void startBoard(const Desktop& desktop) {
    desktop.enter(kMainWindow);
    desktop.press({"alt+n"});
    desktop.enter("Save As");
    desktop.press({"Return"});  // Takes the proposed name.
    desktop.leave("Save As");
    desktop.enter(kMainWindow);
    // Past Open, About, Exit and the path to the chips, of which KX5H46 is the last.
    desktop.press({"Tab", "Tab", "Tab", "Tab", "Tab", "End"});
}

// Opens the next cell's drop-down and picks the option at a position.
void pickInNextCell(const Desktop& desktop, size_t position) {
    desktop.press({"Right", "space", "Home"});
    for (size_t i = 0; i < position; ++i)
        desktop.press({"Down"});
    desktop.press({"Return"});
}

void editPinAndInterrupt(const Desktop& desktop) {
    desktop.press({"alt+e"});
    desktop.enter("new.vws");
    desktop.press({"Down", "Down", "Right"});                     // GPIO2
    pickInNextCell(desktop, 3);                                   // Its default mode
    desktop.press({"ctrl+Tab", "Down", "Down", "Down", "Down"});  // EINT4
    pickInNextCell(desktop, 0);                                   // ACCELEROMETER
    desktop.press({"Right"});
    pickInNextCell(desktop, 2);       // High
    pickInNextCell(desktop, 2);       // Edge
    pickInNextCell(desktop, 1);       // No debouncing
    desktop.press({"Tab", "space"});  // OK
    desktop.leave("new.vws");
    desktop.enter(kMainWindow);
}

TEST(EndToEnd, ABoardMadeInTheEditorBecomesADeviceTree) {
    const Installation home;
    home.addSamples();
    const std::string workspace = home / "new.vws";
    const Desktop desktop;
    Process editor({home.program("Vorpin.exe")}, desktop.options(home / ""));

    startBoard(desktop);
    editPinAndInterrupt(desktop);
    desktop.press({"alt+s"});
    ASSERT_TRUE(eventually([&] { return fs::exists(workspace); }));
    desktop.press({"alt+g"});
    ASSERT_TRUE(eventually([&] { return fs::exists(home / "cust_power.h"); }));
    desktop.press({"alt+x"});
    desktop.enter("WARNING");
    desktop.press({"alt+n"});  // It is saved already.
    ASSERT_TRUE(eventually([&] { return !editor.running(); }));
    const ProcessResult session = editor.wait();
    EXPECT_EQ(session.status, 0) << session.err;
    EXPECT_NE(readFile(home / "cust_eint.dtsi").find("ACCELEROMETER@4"), std::string::npos);

    const ProcessResult generation = home.run("Vorpin", {workspace, home.out(), home / "log"});
    ASSERT_EQ(generation.status, 0) << generation.err;
    expectProperties(compileAllFragments(home),
                     {{"/pio/gpio@2/pins_cmd_dat", "pins", std::to_string(2 << 8 | 3)},
                      {"/accelerometer", "interrupts", "4 1"}});  // On the rising edge.
}

}  // namespace
}  // namespace vorpin::test
