/*
 * Tests how a module's pin and interrupt names are assigned to the pins and interrupt lines of a
 * chip, working the real page through the driver. Each test builds an Assignment, adjusts its data
 * where needed, calls open() and then edits row 0 of the pin table or the interrupt table. Results
 * are read from both ends: the cells on screen, and the records in drv that the page edits. Each
 * call of messages() or boxes() starts the record afresh, so an expectation covers only what was
 * shown since the previous one.
 */
#include <map>

#include <gmock/gmock.h>

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "editor/pages/CompactGpioPage.h"
#include "editor/pages/GpioPage.h"
#include "editor/wizard/AssignmentPage.h"
#include "editor/wizard/WizardSheets.h"
#include "tests/editor/support/Driver.h"

namespace vorpin::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr char kReuse[] = "The gpio number has been configured ,do you want config again?";
constexpr char kConfigured[] = "This Eint number has been configed!";

// The two tables are on one page, so the list id tells them apart: 1048 for pins, 1047 for
// interrupt lines. The row is 0, as the module has one name of each kind.
At gpio(Name column) {
    return {0, std::move(column), 1048};
}

At eint(Name column) {
    return {0, std::move(column), 1047};
}

// A module that needs one pin and one interrupt, on a chip of four pins whose interrupt lines are
// not listed in the order of their numbers.
struct Assignment {
    explicit Assignment(const std::string& chip = "KX0000") {
        resetProcessState();
        isAndroidPhone = true;
        fig.m_chip_str = chip;
        fig.m_bgpio_pull_sel_high = true;
        fig.m_gpio.assign(4, {{"0:GPIO", "1:UART", "2:", "3:PWM", "NC"}});
        fig.m_gpio_pull.assign(4, "PD");
        // The position in this list is the index into lines: typing 7 edits lines[0], 0 edits
        // lines[1] and 2 edits lines[2].
        fig.m_eint_pin_str = {"EINT7", "EINT0", "EINT2"};
        fig.m_eint_polarity = {" ", "Low", "High"};
        fig.m_eint_level = {" ", "Level", "Edge"};
        fig.m_eint_enable = {" ", "Disable", "Enable"};
        pins.resize(4);
        lines.assign(3, {.first = "NC"});
        drv.m_eintuem_vec.resize(3);
    }

    void open() { ui.show(sheet.emplace("", page.emplace(fig, drv, wizard))); }

    // Member order matters. pins and lines refer into drv and must follow it, and ui comes last so
    // that it is destroyed before the sheet and page it shows.
    FigData fig;
    DrvData drv;
    std::vector<GPIO_Data>& pins = drv.m_gpio_vec;
    std::vector<STR_INT_PAIR>& lines = drv.m_eint_vec;
    WizardData wizard{
        .m_module_data = {{}, {.m_gpio_pro_vec = {{"PIN", 1, 1, kDirIn, 1, 0, 1, 1}}}},
        .int_wiz_mode_idx = 1,
        .m_slec_GpioName_vec = {"PIN"},
        .m_slec_EintName_vec = {"IRQ"}};
    std::optional<CWiz_GpioEintSetting> page;
    std::optional<Wizard_CMySheet> sheet;
    Driver ui;
};

// Follows one pin from an empty row to a complete record. Before a number is typed, GPIO Num is
// the one cell that is not locked.
TEST(GpioAssignment, AFreePinTakesTheNameItsGpioModeAndThePreset) {
    Assignment a;
    a.open();
    for (const std::string& header : a.ui.headers(1048))
        EXPECT_EQ(a.ui.cell(gpio(header)).locked, header != "GPIO Num") << header;
    a.ui.type(gpio("GPIO Num"), "2");
    EXPECT_EQ(a.ui.cell(gpio("Def.Mode")).text, "0:GPIO");
    EXPECT_EQ(a.ui.cell(gpio("Def.Dir")).text, "IN");
    // The preset has OutHigh on, so this tick turns it off, hence out_high = 0 below.
    a.ui.tick(gpio("OutHigh"));
    a.ui.pick(gpio("Def.Mode"), "1:UART");
    EXPECT_THAT(a.ui.messages(), IsEmpty());

    GPIO_Data expected{.def_mode = 1,
                       .def_dir = kDirIn,
                       .pull = 1,
                       .use_din = 1,
                       .use_dout = 0,
                       .inv = 1,
                       .pull_sel_high = 1,
                       .out_high = 0,
                       .name1 = "PIN"};
    // Mode 0 was allowed by the assignment and mode 1 by being picked as the default. Mode 3 has a
    // name but is off, and the nameless mode 2 keeps its initial value.
    expected.UseMode_Arr[0] = expected.UseMode_Arr[1] = 1;
    expected.UseMode_Arr[3] = 0;
    EXPECT_EQ(a.pins[2], expected);
    EXPECT_EQ(a.ui.cell(gpio("InPull En")).text, "PD");
    EXPECT_EQ(a.ui.cell(gpio("M3")).toolTip, "0: Mode3 is allowed to use.");
    EXPECT_THAT(a.ui.layoutFaults(), IsEmpty());
}

// The GPIO page keeps a name only on a pin that can be a GPIO, and so does the wizard. The row
// keeps such a pin for the user to give it a GPIO mode.
TEST(GpioAssignment, GivesANameOnlyToAPinThatCanBeAGpio) {
    // There are two ways to lack a GPIO mode: pin 2 has none at all, while pin 3 has one that is
    // not allowed yet. For pin 3 a tick of M0 is enough to bring the name in.
    Assignment a;
    a.pins[3] = {.def_mode = 3, .name1 = "OTHER"};
    a.fig.m_gpio[2].str_arr[0] = "0:SPI";
    a.open();
    a.ui.type(gpio("GPIO Num"), "2");
    EXPECT_THAT(a.ui.messages(), ElementsAre(testing::StartsWith("GPIO2 is not used as a GPIO")));
    EXPECT_FALSE(a.pins[2].hasName());
    EXPECT_EQ(a.ui.cell(gpio("GPIO Num")).text, "2");
    a.ui.pick(gpio("Def.Mode"), "1:UART");
    EXPECT_THAT(a.ui.messages(), IsEmpty()) << "told once";
    EXPECT_EQ(a.pins[2].def_mode, 1);
    EXPECT_FALSE(a.pins[2].hasName());

    a.ui.answer(IDOK);
    a.ui.type(gpio("GPIO Num"), "3");
    EXPECT_THAT(a.ui.messages(),
                ElementsAre(kReuse,
                            "GPIO3 is not used as a GPIO, so the GPIO page drops its names OTHER "
                            "and PIN unless a GPIO mode is chosen!"));
    EXPECT_EQ(a.pins[3].def_mode, 3);
    EXPECT_FALSE(a.pins[3].hasName());
    a.ui.tick(gpio("M0"));
    EXPECT_THAT(a.ui.messages(), IsEmpty());
    // PIN lands in name1 because OTHER was dropped when the pin was taken over.
    EXPECT_EQ(a.pins[3].name1, "PIN");
    EXPECT_EQ(a.pins[3].out_high, 1) << "the preset comes with the name";
    a.ui.tick(gpio("M0"));
    EXPECT_THAT(a.ui.messages(),
                ElementsAre("GPIO3 is not used as a GPIO, so the GPIO page drops its name PIN "
                            "unless a GPIO mode is chosen!"));
    EXPECT_FALSE(a.pins[3].hasName());
    EXPECT_EQ(a.ui.cell(gpio("GPIO Num")).text, "3");
}

// A UEM name is taken only where the GPIO page keeps it, and an edit that makes the page drop it
// says so.
TEST(GpioAssignment, SaysWhenTheGpioPageWouldDropTheUemName) {
    // Picking mode 1 as the default leaves mode 0 allowed and costs nothing. The names go when M0
    // is cleared too, as then neither the default mode nor an allowed one is GPIO.
    Assignment a;
    a.pins[3] = {.def_mode = 3, .name1 = "OTHER"};
    a.open();
    a.ui.type(gpio("GPIO Num"), "2");
    a.ui.type(gpio("UEM GPIO String"), "NET");
    EXPECT_EQ(a.pins[2].uem, "NET");
    a.ui.pick(gpio("Def.Mode"), "1:UART");
    EXPECT_THAT(a.ui.messages(), IsEmpty());
    a.ui.tick(gpio("M0"));
    EXPECT_THAT(a.ui.messages(),
                ElementsAre("GPIO2 is not used as a GPIO, so the GPIO page drops its name PIN and "
                            "its UEM name NET unless a GPIO mode is chosen!"));
    EXPECT_TRUE(a.ui.cell(gpio("UEM GPIO String")).locked);
    a.ui.tick(gpio("M3"));
    EXPECT_THAT(a.ui.messages(), IsEmpty()) << "told once";

    a.ui.answer(IDOK);
    a.ui.type(gpio("GPIO Num"), "3");
    EXPECT_THAT(a.ui.messages(), ElementsAre(kReuse, testing::StartsWith("GPIO3 is not used")));
    EXPECT_TRUE(a.ui.cell(gpio("UEM GPIO String")).locked);
}

TEST(GpioAssignment, APinWithASingleModeIsInThatModeAtOnce) {
    Assignment a;
    a.fig.m_gpio[2] = {{"GPIO2"}, "MODEGPIO"};
    a.open();
    a.ui.type(gpio("GPIO Num"), "2");
    EXPECT_EQ(a.pins[2].def_mode, 0);
    EXPECT_EQ(a.ui.cell(gpio("Def.Dir")).text, "IN");
}

TEST(GpioAssignment, EditsGoThroughThePinRules) {
    Assignment a;
    // The name sits in name2, so the page must search the later name slots as well to show pin 1
    // when it opens.
    a.pins[1] = {.def_mode = 0, .name2 = "PIN"};
    a.open();
    const GPIO_Data& pin = a.pins[1];
    EXPECT_EQ(a.ui.cell(gpio("GPIO Num")).text, "1");
    a.ui.pick(gpio("Def.Dir"), "IN");
    a.ui.tick(gpio("In"));
    a.ui.tick(gpio("M0"));
    a.ui.tick(gpio("M3"));
    a.ui.type(gpio("UEM GPIO String"), "a name of any length at all");
    EXPECT_EQ(pin.def_dir, kDirIn);
    EXPECT_EQ(pin.use_din, 1);
    // Ticking M0 and M3 gives 1, the named but unticked mode 1 gives 0, and the nameless mode 2
    // stays at -1.
    EXPECT_THAT(std::vector(&pin.UseMode_Arr[0], &pin.UseMode_Arr[4]), ElementsAre(1, 0, -1, 1));
    EXPECT_EQ(pin.uem, "a name of any length at all");

    EXPECT_THAT(a.ui.cell(gpio("Def.Mode")).choices, Not(Contains("2:"))) << "an empty mode is NC";
    a.ui.pick(gpio("Def.Mode"), "NC");
    EXPECT_EQ(a.ui.cell(gpio("Def.Mode")).text, "NC");
    EXPECT_EQ(pin.UseMode_Arr, GPIO_Data::noModes());
    EXPECT_EQ(pin.def_dir, kUnset);
    EXPECT_THAT(a.ui.messages(), ElementsAre(testing::StartsWith("GPIO1 is not used as a GPIO")));
    EXPECT_FALSE(pin.hasName());
    EXPECT_TRUE(a.ui.cell(gpio("Def.Dir")).locked);
}

// A pin's row offers what the GPIO page offers for the pin: the same default modes, and the same
// check boxes locked where the page's rules would undo a click.
TEST(GpioAssignment, OffersWhatTheGpioPageOffers) {
    // The locked boxes follow the pin's state: the box of its default mode and the box of its
    // direction. With mode 0 and IN these are M0 and In, after OUT they are M0 and Out, and with
    // mode 3 they are M3 and In.
    const struct {
        const char* chip;
        int pin;
        Texts lockedBoxes;
        Texts modes;
        std::function<void(Assignment&)> edit = [](Assignment&) {};
        size_t messages = 0;
    } cases[] = {
        {"KX0000", 2, {"M0", "In"}, {"0:GPIO", "1:UART", "3:PWM", "NC"}},
        {"KX0000",
         2,
         {"M0", "Out"},
         {"0:GPIO", "1:UART", "3:PWM", "NC"},
         [](Assignment& a) { a.ui.pick(gpio("Def.Dir"), "OUT"); }},
        {"KX0000",
         2,
         {"M3", "In"},
         {"0:GPIO", "1:UART", "3:PWM", "NC"},
         [](Assignment& a) { a.ui.pick(gpio("Def.Mode"), "3:PWM"); }},
        {"KX5G73", 2, {"M0", "In"}, {"0:GPIO", "1:UART", "3:PWM", "NC"}},
        // The pin that its chip keeps in mode 1 offers no other, and no name.
        {"KX5H88", 16, {"M1"}, {"1:UART"}, [](Assignment&) {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chip << " pin " << c.pin);
        // Declared before a, so it is destroyed after the driver inside a, which a shown page must
        // outlive.
        std::unique_ptr<CPropertyPage> page;  // Shown after the wizard's.
        Assignment a(c.chip);
        a.fig.m_gpio.assign(20, a.fig.m_gpio[0]);
        a.fig.m_gpio_pull.assign(20, "PD");
        a.pins.resize(20);
        a.open();
        a.ui.type(gpio("GPIO Num"), std::to_string(c.pin));
        c.edit(a);
        EXPECT_EQ(a.ui.messages().size(), c.messages);
        Texts locked;
        for (const std::string& header : a.ui.headers(1048)) {
            if (const ShownCell cell = a.ui.cell(gpio(header)); cell.check >= 0 && cell.locked)
                locked.push_back(header);
        }
        EXPECT_EQ(locked, c.lockedBoxes);
        EXPECT_EQ(a.ui.cell(gpio("Def.Mode")).choices, c.modes);
        // A locked box takes no click.
        const GPIO_Data before = a.pins[c.pin];
        for (const std::string& header : locked)
            a.ui.tick(gpio(header));
        EXPECT_TRUE(a.pins[c.pin] == before);

        std::map<std::string, ShownCell> shown;
        for (const std::string& header : a.ui.headers(1048))
            shown[header] = a.ui.cell(gpio(header));
        if (kGetsCompactGpioPage.matches(c.chip))
            page = std::make_unique<CProPage_5G73_GPIO>(a.fig, a.drv);
        else
            page = std::make_unique<CProPage_GPIO>(a.fig, a.drv);
        a.ui.show(*page);
        const Texts headers = a.ui.headers();
        for (const auto& [header, inWizard] : shown) {
            // The wizard shows the pin's pull resistance beside its box.
            if (!hasEntry(headers, header) || header == "InPull En")
                continue;
            // The GPIO page has a row for each pin, so row 0 of the wizard is compared with row
            // c.pin. Both show the same record in drv.
            const ShownCell inPage = a.ui.cell({c.pin, header});
            EXPECT_EQ(inWizard.check, inPage.check) << header;
            EXPECT_EQ(inWizard.locked, inPage.locked) << header;
            EXPECT_EQ(inWizard.choices, inPage.choices) << header;
            EXPECT_EQ(inWizard.text, inPage.text) << header;
        }
    }
}

TEST(GpioAssignment, MovingOrReleasingANameResetsAPinThatHasNoOther) {
    Assignment a;
    a.pins[0] = {.def_mode = 0, .def_dir = kDirOut, .pull = 1, .name1 = "PIN", .uem = "net"};
    a.pins[3] = {.def_mode = 1, .name1 = "OTHER"};
    a.pins[3].UseMode_Arr[0] = 1;
    a.open();
    a.ui.answer(IDOK);
    a.ui.type(gpio("GPIO Num"), "3");
    EXPECT_THAT(a.ui.boxes(),
                ElementsAre(ShownBox{.text = kReuse, .buttons = BoxButtons::OkCancel}));
    // PIN was the sole name of pin 0, so all its settings go, the UEM name included, and pull ends
    // at kUnset.
    EXPECT_EQ(a.pins[0], (GPIO_Data{.pull = kUnset}));
    EXPECT_EQ(a.pins[3].name2, "PIN");
    EXPECT_EQ(a.pins[3].def_dir, kDirIn);

    // Pin 3 still has OTHER, so releasing PIN with an empty number clears name2 and nothing else.
    GPIO_Data expected = a.pins[3];
    expected.name2.clear();
    a.ui.type(gpio("GPIO Num"), "");
    EXPECT_EQ(a.pins[3], expected);
    EXPECT_TRUE(a.ui.cell(gpio("Def.Mode")).locked);
}

TEST(Assignment, ARefusedNumberChangesNothing) {
    // The pin limit is the last of four pins. The line limit is the highest line number, 7, not
    // the count of three, so 1 lies in the range but is refused for having no line.
    constexpr char kPins[] = " Please enter Positive Integer (0 ~ 3)";
    constexpr char kLines[] = " Please enter Positive Integer (0 ~ 7)";
    const struct {
        At cell;
        const char* text;
        Texts messages;
        int answer = 0;
    } cases[] = {
        {gpio(0), "4", {kPins}},
        {gpio(0), "-1", {kPins}},
        {gpio(0), "2a", {kPins}},
        {gpio(0), "99999999999999999999", {kPins}},
        {gpio(0), "0", {}},
        {gpio(0), "1", {kReuse}, IDCANCEL},
        {gpio(0), "1", {kReuse, "this pin number already has 3 varname!"}, IDOK},
        {eint(0), "1", {kLines}},
        {eint(0), "8", {kLines}},
        {eint(0), "x", {kLines}},
        {eint(0), "7", {kConfigured}},
        {eint(0), "0", {}},
        {eint(0), "", {}},
    };
    // One fixture serves all the cases, since each must leave the data as it was. PIN starts on
    // pin 0 and IRQ on lines[1], which is EINT0, so both number cells read 0 throughout.
    Assignment a;
    a.pins[0] = {.def_mode = 0, .name1 = "PIN"};
    a.pins[1] = {.def_mode = 0, .name1 = "A", .name2 = "B", .name3 = "C"};
    a.lines[0].first = "OTHER";
    a.lines[1] = {.first = "IRQ", .second = 5};
    const DrvData before = a.drv;
    a.open();
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        if (c.answer)
            a.ui.answer(c.answer);
        a.ui.type(c.cell, c.text);
        EXPECT_EQ(a.ui.messages(), c.messages);
        EXPECT_TRUE(a.drv == before);
        EXPECT_EQ(a.ui.cell(c.cell).text, "0");
    }
}

// Nothing presses Enter here. The click on the other table must both store the 2 and start typing
// there, and Finish must store the 7, or the names would not reach pins[2] and lines[0].
TEST(Assignment, OneClickGoesFromTypingInOneTableToTypingInTheOther) {
    Assignment a;
    a.open();
    a.ui.click(gpio("GPIO Num"));
    a.ui.keys("2");
    a.ui.click(eint("Num"));
    a.ui.keys("7");
    a.ui.press("Finish");
    EXPECT_EQ(a.pins[2].name1, "PIN");
    EXPECT_EQ(a.lines[0].first, "IRQ");
}

TEST(EintAssignment, WorksOnTheLineOfThatNumberAndFreesTheOneItLeaves) {
    Assignment a;
    a.open();
    EXPECT_TRUE(a.ui.cell(eint("Polarity")).locked);
    a.ui.type(eint("Num"), "7");
    // The debounce time is still 0, so this brings the message. The same pick is made again below,
    // once the time is 64.
    a.ui.pick(eint("Debounce En"), "Enable");
    EXPECT_THAT(a.ui.messages(), ElementsAre("When enable debounce, debounce time MUST > 0"));
    a.ui.type(eint("Debounce Time (ms)"), "64");
    a.ui.pick(eint("Polarity"), "High");
    a.ui.pick(eint("Sensitive_Level"), "Edge");
    a.ui.pick(eint("Debounce En"), "Enable");
    EXPECT_EQ(a.lines[0], (STR_INT_PAIR{"IRQ", "", 64, kPolarityHigh, kEdgeSensitive, kEnabled}));

    const STR_INT_PAIR unused{"NC"};
    a.ui.type(eint("Num"), "2");
    // The settings stay behind: EINT2 gets the bare name, and lines[0] is back to unused.
    // Returning to 7 does not bring back the 64 either.
    EXPECT_THAT(a.lines, ElementsAre(unused, unused, STR_INT_PAIR{"IRQ"}));
    a.ui.type(eint("Num"), "7");
    EXPECT_THAT(a.lines, ElementsAre(STR_INT_PAIR{"IRQ"}, unused, unused));
    EXPECT_THAT(a.ui.messages(), IsEmpty());
}

// On one chip the later lines of the main controller have a debounce time of their own while
// unused, which Edit gives them.
TEST(EintAssignment, FreesALineAsTheNextEditLeavesIt) {
    Assignment a("KX5G77");
    g_bChip5G77 = 1;
    // Without this list the typed number is the index itself, so 17 means lines[17].
    a.fig.m_eint_pin_str.clear();
    a.lines.assign(20, {"NC"});
    a.drv.m_eintuem_vec.resize(20);
    a.open();
    a.ui.type(eint("Num"), "17");
    a.ui.type(eint("Num"), "3");
    EXPECT_EQ(a.lines[17], (STR_INT_PAIR{.first = "NC", .second = 3}));
    a.ui.type(eint("Num"), "18");
    EXPECT_EQ(a.lines[3], STR_INT_PAIR{"NC"});
}

TEST(EintAssignment, TakesALongDebounceTimeOnlyOnOneChip) {
    // The last value taken, 64 or 8000, also selects the chip. One more, 65 or 8001, is refused
    // and the stored time stays.
    for (const int most : {64, 8000}) {
        Assignment a(most == 64 ? "KX0000" : "KX5G64");
        a.lines[0].first = "IRQ";
        a.open();
        a.ui.type(eint("Debounce Time (ms)"), std::to_string(most));
        a.ui.type(eint("Debounce Time (ms)"), std::to_string(most + 1));
        EXPECT_THAT(a.ui.messages(),
                    ElementsAre(formatText(" Please enter Positive Integer (0 ~ %d)", most)));
        EXPECT_EQ(a.lines[0].second, most);
    }
}

TEST(EintAssignment, LeavesTheLinesOfTheChipsOwnSourcesAlone) {
    Assignment a("KX5G73");
    a.fig.m_eint_pin_str.clear();
    a.lines.assign(16, {"NC"});
    a.open();
    a.ui.type(eint("Num"), "12");
    EXPECT_THAT(a.ui.messages(), ElementsAre(kConfigured));
    a.ui.type(eint("Num"), "14");
    EXPECT_EQ(a.lines[14].first, "IRQ");
}

TEST(EintAssignment, HasADebounceChoiceAndAUemNameOnAFeaturePhone) {
    constexpr char kTenths[] = "Debounce Time (10ms)";
    Assignment a;
    // Set after the constructor, which turns it on, and before open(), which builds the page.
    isAndroidPhone = false;
    a.fig.m_eint_debounce_count = 1;
    a.open();
    EXPECT_THAT(a.ui.headers(1047), ElementsAre("EINT Num", "EINT Var", kTenths, "UEM EINT Str"));
    a.ui.type(eint("EINT Num"), "7");
    a.ui.pick(eint(kTenths), "20");
    a.ui.type(eint("UEM EINT Str"), "net");
    EXPECT_EQ(a.lines[0].second, 20);
    EXPECT_THAT(a.drv.m_eintuem_vec, ElementsAre("net", "", ""));
    // EINT0 has index 1 while m_eint_debounce_count is 1, and there the debounce cell is locked.
    // The UEM name of EINT7 is cleared, not moved along.
    a.ui.type(eint("EINT Num"), "0");
    EXPECT_THAT(a.drv.m_eintuem_vec, ElementsAre("", "", ""));
    EXPECT_TRUE(a.ui.cell(eint(kTenths)).locked);
}

}  // namespace
}  // namespace vorpin::test
