#include <gmock/gmock.h>

#include "editor/pages/EintControllerPages.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

using enum EintController;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char kVar[] = "EINT Var";
constexpr char kTime[] = "Debounce Time (ms)";
constexpr char kLevel[] = "Sensitive_Level";
constexpr char kEnable[] = "Debounce En";

constexpr char kTimeNeeded[] = "When enable debounce, debounce time MUST > 0";
constexpr char kEdgeRefused[] = "Sensitive_Level is Edge,and debounce can not be enabled!";
constexpr char kLevelKept[] = "when debounce is enable,Sensitive_Level must be Level!";
constexpr char kLevelNeeded[] = "Sensitive_Level is empty,and debounce can not be enabled!";

// One controller's page over a board whose lines are all "NC".
struct EintRun : PageRun {
    EintRun(EintController which, const std::string& chip, int count = 4,
            Platform platform = kAndroid)
        : controller(which) {
        setChip(platform, chip);
        fig.m_name_len = 8;
        fig.m_eint_count = fig.m_eint_ext_count = count;
        fig.m_eint_md1_count = fig.m_eint_md2_count = count;
        fig.m_eint_var = fig.m_eint_ext_var = {"A", "B", "NC"};
        fig.m_eint_md1_var = fig.m_eint_md2_var = {"A", "B", "NC"};
        fig.m_eint_polarity = {" ", "Low", "High"};
        fig.m_eint_level = {" ", "Level", "Edge"};
        fig.m_eint_enable = fig.m_eint_md1_dedicated_str = {" ", "Disable", "Enable"};
        fig.m_eint_debounce_str = {" ", "1", "16", "32"};
        for (const EintController each : {Main, Extended, Modem1, Modem2})
            lines(each).assign(count, {.first = "NC"});
        board.m_eintuem_vec.resize(count);
    }

    std::vector<STR_INT_PAIR>& lines(EintController which) {
        if (which == Main || which == Extended)
            return which == Main ? board.m_eint_vec : board.m_eint_ext_vec;
        return which == Modem1 ? board.m_eint_md1_vec : board.m_eint_md2_vec;
    }
    STR_INT_PAIR& line(int row) { return lines(controller)[row]; }

    void open() {
        if (controller == Main)
            show<CProPage_EINT>();
        else if (controller == Extended)
            show<CProPage_EINT_EXT>();
        else if (controller == Modem1)
            show<CProPage_EINT_MD1>();
        else
            show<CProPage_EINT_MD2>();
    }

    Texts toolTips(int row) {
        Texts tips;
        for (const std::string& header : ui->headers())
            tips.push_back(ui->cell({row, header}).toolTip);
        return tips;
    }

    EintController controller;
};

TEST(EintPages, NameTheirTabsRowsAndToolTips) {
    const struct {
        EintController controller;
        const char* chip;
        std::string tab, row, debounceTip;
    } cases[] = {
        {Main, "KX0000", "EINT", "EINT1", "EINT"},
        {Extended, "KX5G77", "EINT_EXT", "EINT_EXT1", "EINT_EXT"},
        {Modem1, "KX0000", "MD1_EINT", "MD1_EINT1", "EINT_EXT"},
        {Modem1, "KX5G77", "MD1_EINT", "MD1_EINT2", "EINT_EXT"},
        {Modem2, "KX5H26", "MD2_EINT", "MD2_EINT2", "MD2_EINT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EintRun run(c.controller, c.chip);
        FigData& fig = run.fig;
        std::vector<int>* flags[] = {&fig.m_eint_diff, &fig.m_eint_ext_diff, &fig.m_eint_md1_diff,
                                     &fig.m_eint_md2_diff};
        *flags[static_cast<int>(c.controller)] = {0, 1};
        run.open();
        EXPECT_EQ(run.ui->tabs(), Texts{c.tab});
        EXPECT_THAT(run.ui->headers(), ElementsAre(kVar, kTime, "Polarity", kLevel, kEnable));
        EXPECT_EQ(run.ui->cell({1, 0}).text, c.row);
        EXPECT_EQ(run.ui->cell({1, 0}).background, kDifferenceColour);
        const std::string tip = c.row + ": " + c.tab;
        const std::string debounceTip = c.row + ": " + c.debounceTip;
        EXPECT_THAT(
            run.toolTips(1),
            ElementsAre(tip + " Var Name==", debounceTip + " Debounce Time", tip + " Polarity",
                        tip + " Sensitive level", debounceTip + " Desbounce enable"));
        run.ui->pick({1, kVar}, "A");
        run.ui->pick({1, "Polarity"}, "High");
        EXPECT_EQ(run.line(1).polarity, kPolarityHigh);
        EXPECT_THAT(run.ui->layoutFaults(), IsEmpty());
    }
}

// A line set to "NC" has at once the settings that the save needs, locked where they are not its
// own; named again, it has back what it had, on every controller.
TEST(EintPages, GiveALineSetToNcItsSettingsBackWhenItIsNamedAgain) {
    const STR_INT_PAIR set{.first = "A", .second = 20, .polarity = 2, .level = 1, .enable = 2};
    STR_INT_PAIR kept = set;
    kept.first = "NC";
    const STR_INT_PAIR unused{.first = "NC"};
    const STR_INT_PAIR unusedExtended{.first = "NC", .second = 3};
    const struct {
        EintController controller;
        const char* chip;
        int row;
        STR_INT_PAIR atNc;
    } cases[] = {
        {Extended, "KX0000", 1, unusedExtended},
        {Modem1, "KX0000", 1, unused},
        {Modem1, "KX5H26", 1, unused},
        {Modem2, "KX0000", 1, unused},
        {Main, "KX5G77", 17, unusedExtended},
        // Below its 17th line, and on other chips, a main line at "NC" keeps what it has.
        {Main, "KX5G77", 2, kept},
        {Main, "KX0000", 1, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(c.controller, c.chip, 20);
        Strings& uemNames =
            c.controller == Extended ? run.board.m_eint_ext_uem_vec : run.board.m_eintuem_vec;
        uemNames.assign(20, "NET");
        run.line(c.row) = set;
        run.line(c.row + 1).first = "A";
        run.open();
        Driver& ui = *run.ui;
        ui.pick({c.row, kVar}, "NC");
        EXPECT_EQ(run.line(c.row), c.atNc);
        // Neither a second "NC" nor a refused name makes the page forget what the line had.
        ui.pick({c.row, kVar}, "NC");
        ui.pick({c.row, kVar}, "A");
        EXPECT_THAT(ui.messages(), ElementsAre(StartsWith("The var name is used in some ")));
        EXPECT_EQ(run.line(c.row), c.atNc);
        if (c.controller == Main || c.controller == Extended) {
            EXPECT_EQ(uemNames[c.row], "");
        }
        // Where a main line keeps its settings, its chip and its position decide whether a
        // debounce step can be picked.
        const bool locked = c.atNc != kept;
        EXPECT_TRUE(!locked || ui.cell({c.row, kTime}).locked);
        const std::pair<const char*, const char*> settings[] = {
            {"Polarity", "High"}, {kLevel, "Level"}, {kEnable, "Enable"}};
        for (const auto& [header, keptText] : settings) {
            const ShownCell cell = ui.cell({c.row, header});
            EXPECT_EQ(cell.locked, locked) << header;
            EXPECT_EQ(cell.text, locked ? "" : keptText) << header;
        }

        ui.pick({c.row, kVar}, "B");
        EXPECT_EQ(
            run.line(c.row),
            (STR_INT_PAIR{.first = "B", .second = 20, .polarity = 2, .level = 1, .enable = 2}));
        EXPECT_EQ(uemNames[c.row], "NET");
        EXPECT_EQ(ui.cell({c.row, kTime}).text, "20");
        EXPECT_EQ(ui.cell({c.row, "Polarity"}).text, "High");
        EXPECT_EQ(ui.cell({c.row, kEnable}).text, "Enable");
        EXPECT_THAT(ui.messages(), IsEmpty());
    }
}

// Each opening of the sheet builds its pages anew; the board keeps what its lines had at "NC", by
// controller, until they take a name again.
TEST(EintPages, GiveALineItsSettingsBackInALaterOpeningOfTheSheet) {
    const STR_INT_PAIR set{.first = "A",
                           .second = 10,
                           .polarity = kPolarityLow,
                           .level = kLevelSensitive,
                           .enable = kEnabled,
                           .dedicated_enable = kDisabled,
                           .sockettype = 2};
    const struct {
        EintController controller, other;
        const char* chip;
        int row;
    } cases[] = {
        {Extended, Main, "KX0000", 2},   {Modem1, Modem2, "KX0000", 2},
        {Modem1, Extended, "KX5H26", 2}, {Modem2, Modem1, "KX0000", 2},
        {Main, Extended, "KX5G77", 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(c.controller, c.chip, 20);
        Strings& uemNames =
            c.controller == Extended ? run.board.m_eint_ext_uem_vec : run.board.m_eintuem_vec;
        uemNames.assign(20, "NET");
        run.line(c.row) = set;
        run.open();
        run.ui->pick({c.row, kVar}, "NC");
        const STR_INT_PAIR atNc = run.line(c.row);
        ASSERT_NE(atNc.second, set.second);

        // Another controller's line at the same place has nothing of it.
        run.controller = c.other;
        run.open();
        run.ui->pick({c.row, kVar}, "B");
        EXPECT_EQ(run.line(c.row).polarity, kNoPolarity);

        run.controller = c.controller;
        run.open();
        EXPECT_EQ(run.ui->cell({c.row, kVar}).text, "NC");
        run.ui->pick({c.row, kVar}, "A");
        STR_INT_PAIR named = set;
        EXPECT_EQ(run.line(c.row), named);
        EXPECT_EQ(uemNames[c.row], "NET");
        EXPECT_EQ(run.ui->cell({c.row, kTime}).text, "10");
        EXPECT_EQ(run.ui->cell({c.row, "Polarity"}).text, "Low");
        EXPECT_THAT(run.ui->messages(), IsEmpty());

        // Given back once: set to "NC" in a later opening, it has what it has now to give back.
        run.ui->pick({c.row, "Polarity"}, "High");
        run.ui->pick({c.row, kVar}, "NC");
        run.open();
        run.ui->pick({c.row, kVar}, "A");
        named.polarity = kPolarityHigh;
        EXPECT_EQ(run.line(c.row), named);

        // A line that something else named meanwhile, as the wizard does, keeps what it has.
        run.ui->pick({c.row, kVar}, "NC");
        run.line(c.row).first = "B";
        run.open();
        run.ui->pick({c.row, kVar}, "A");
        STR_INT_PAIR renamed = atNc;
        renamed.first = "A";
        EXPECT_EQ(run.line(c.row), renamed);
        EXPECT_THAT(run.setAside, IsEmpty());
    }
}

// What a line was given at "NC" and keeps there stays when the line takes a name again.
TEST(EintPages, KeepWhatALineWasGivenAtNc) {
    const struct {
        EintController controller;
        const char* chip;
        const char* column;
        const char* option;
        STR_INT_PAIR named;
    } cases[] = {
        {Main,
         "KX0000",
         "Polarity",
         "Low",
         {.first = "B", .second = 20, .polarity = 1, .level = 1}},
        {Modem1,
         "KX5H26",
         "Dedicated En",
         "Enable",
         {.first = "B", .second = 20, .polarity = 2, .level = 1, .dedicated_enable = 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(c.controller, c.chip);
        run.line(0) = {.first = "A", .second = 20, .polarity = 2, .level = 1};
        run.open();
        run.ui->pick({0, kVar}, "NC");
        run.ui->pick({0, c.column}, c.option);
        run.ui->pick({0, kVar}, "B");
        EXPECT_EQ(run.line(0), c.named);
    }
}

TEST(EintPages, KeepVariableNamesUnique) {
    const struct {
        EintController page, holder;
        int holdingRow;
        const char* message;
    } cases[] = {
        {Main, Main, 0, "The var name is used in some EINT!"},
        {Main, Main, 1, "The var name is used in some EINT!"},
        {Main, Extended, 0, "The var name is used in some EINT_EXT!"},
        {Main, Modem1, 0, nullptr},
        {Extended, Main, 0, "The var name is used in some EINT!"},
        {Extended, Extended, 1, "The var name is used in some EINT_EXT!"},
        {Modem1, Modem1, 0, "The var name is used in some MD1_EINT!"},
        {Modem1, Modem1, 1, nullptr},
        {Modem1, Main, 0, nullptr},
        {Modem2, Modem2, 1, "The var name is used in some MD2_EINT!"},
        {Modem2, Modem1, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(c.page, "KX0000");
        run.lines(c.holder)[c.holdingRow].first = "A";
        const std::string expected = c.message ? run.line(1).first : "A";
        run.open();
        run.ui->pick({1, kVar}, "A");
        EXPECT_EQ(run.ui->messages(), only(c.message));
        EXPECT_EQ(run.line(1).first, expected);
        EXPECT_EQ(run.ui->cell({1, kVar}).text, expected);
        run.ui->pick({1, kVar}, "NC");
        EXPECT_EQ(run.line(1).first, "NC");
        EXPECT_TRUE(run.ui->cell({1, kTime}).locked);
    }
}

TEST(EintPages, ShowTheHintWhileANameDiffersFromTheStart) {
    const struct {
        EintController controller;
        int hint;
        std::string name;
    } cases[] = {{Main, 1090, "EINT"}, {Modem1, 1091, "MD1_EINT"}, {Modem2, 1092, "MD2_EINT"}};
    for (const auto& c : cases) {
        EintRun run(c.controller, "KX0000");
        run.line(0).first = "UNLISTED";
        run.open();
        EXPECT_FALSE(run.ui->control(c.hint).visible);
        run.ui->pick({0, kVar}, "B");
        EXPECT_TRUE(run.ui->control(c.hint).visible);
        EXPECT_EQ(run.ui->control(c.hint).text,
                  "Please remember to check\\revise the related pin-mux config @GPIO Setting when "
                  "you modify " +
                      c.name);
        run.ui->pick({0, kVar}, "UNLISTED");
        EXPECT_FALSE(run.ui->control(c.hint).visible);
    }
}

TEST(EintPages, RefuseSomeCombinationsOfSensitivityAndDebouncing) {
    struct State {
        std::string level, enable;
    };
    const struct {
        EintController controller;
        const char* chip;
        State before;
        const char* column;
        const char* option;
        const char* message;
        State after;
        int time = 16;
    } cases[] = {
        {Main, "KX0000", {"Level", "Enable"}, kLevel, "Edge", nullptr, {"Edge", "Enable"}},
        {Main, "KX5G73", {" ", "Enable"}, kLevel, "Edge", kEdgeRefused, {"Level", "Enable"}},
        {Main, "KX5G77", {"Level", "Enable"}, kLevel, "Edge", kEdgeRefused, {"Level", "Enable"}},
        {Main, "KX5G73", {"Level", "Disable"}, kLevel, "Edge", nullptr, {"Edge", "Disable"}},
        {Main, "KX5G73", {"Level", "Enable"}, kLevel, " ", nullptr, {" ", "Enable"}},
        {Main, "KX5H88", {"Level", "Enable"}, kLevel, " ", kLevelKept, {"Level", "Enable"}},
        {Main, "KX5H88", {" ", "Disable"}, kEnable, "Enable", nullptr, {" ", "Enable"}},
        {Main, "KX5H26", {" ", "Disable"}, kEnable, "Enable", kLevelNeeded, {" ", "Disable"}},
        {Main, "KX5H26", {"Edge", "Disable"}, kEnable, "Enable", kEdgeRefused, {"Edge", " "}},
        {Main, "KX0000", {"Edge", "Disable"}, kEnable, "Enable", nullptr, {"Edge", "Enable"}},
        {Main, "KX0000", {"Level", "Disable"}, kEnable, "Enable", kTimeNeeded, {"Level", " "}, 0},
        {Extended, "KX5G73", {"Level", "Enable"}, kLevel, "Edge", nullptr, {"Edge", "Enable"}},
        {Extended, "KX5G77", {" ", "Enable"}, kLevel, "Edge", kEdgeRefused, {"Level", "Enable"}},
        {Extended, "KX5G73", {"Edge", " "}, kEnable, "Enable", kEdgeRefused, {"Edge", " "}},
        {Extended, "KX5H26", {"Edge", " "}, kEnable, "Enable", nullptr, {"Edge", "Enable"}},
        {Extended, "KX5G81", {"Level", "Enable"}, kLevel, " ", kLevelKept, {"Level", "Enable"}},
        {Extended, "KX5G81", {" ", " "}, kEnable, "Enable", kLevelNeeded, {" ", " "}},
        {Modem1, "KX5H26", {"Level", "Enable"}, kLevel, "Edge", nullptr, {"Edge", "Enable"}},
        {Modem1,
         "KX5H26",
         {" ", "Disable"},
         kLevel,
         "Edge",
         "Sensitive_Level is Edge, debounce must be enable!",
         {" ", "Disable"}},
        {Modem1,
         "KX5H26",
         {"Edge", " "},
         kEnable,
         "Disable",
         "Sensitive Level is Edge, debounce can not be disabled",
         {"Edge", " "}},
        {Modem1,
         "KX5H26",
         {"Edge", "Disable"},
         kEnable,
         "Disable",
         "Sensitive Level is Edge, debounce can not be disabled",
         {"Edge", "Enable"}},
        {Modem1, "KX5H26", {"Edge", " "}, kEnable, "Enable", nullptr, {"Edge", "Enable"}},
        {Modem1, "KX0000", {"Edge", " "}, kEnable, "Enable", kEdgeRefused, {"Edge", " "}},
        {Modem1, "KX0000", {" ", "Enable"}, kLevel, "Edge", kEdgeRefused, {"Level", "Enable"}},
        {Modem1, "KX0000", {" ", " "}, kEnable, "Enable", kLevelNeeded, {" ", " "}},
        {Modem1, "KX5G71", {"Level", "Enable"}, kLevel, " ", kLevelKept, {"Level", "Enable"}},
        {Modem2, "KX5G71", {"Level", "Enable"}, kLevel, " ", nullptr, {" ", "Enable"}},
        {Modem2, "KX5G81", {"Level", "Enable"}, kLevel, " ", kLevelKept, {"Level", "Enable"}},
        {Modem2, "KX5H26", {"Level", "Enable"}, kLevel, "Edge", kEdgeRefused, {"Level", "Enable"}},
        {Modem2, "KX5H26", {"Edge", " "}, kEnable, "Disable", nullptr, {"Edge", "Disable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(c.controller, c.chip);
        const auto lineIn = [&](const State& state) {
            return STR_INT_PAIR{.first = "A",
                                .second = c.time,
                                .level = findOption(run.fig.m_eint_level, state.level),
                                .enable = findOption(run.fig.m_eint_enable, state.enable)};
        };
        run.line(0) = lineIn(c.before);
        run.open();
        run.ui->pick({0, c.column}, c.option);
        EXPECT_EQ(run.ui->messages(), only(c.message));
        EXPECT_EQ(run.line(0), lineIn(c.after));
        EXPECT_EQ(run.ui->cell({0, kLevel}).text, c.after.level);
        EXPECT_EQ(run.ui->cell({0, kEnable}).text, c.after.enable);
    }
}

TEST(EintPages, CheckATypedDebounceTime) {
    constexpr char kNoNumber[] = "Please enter Positive Integer";
    constexpr char kFrom0[] = " Please enter Positive Integer (0 ~ 8000)";
    constexpr char kFrom3[] = " Please enter Positive Integer (3 ~ 8000)";
    constexpr int kOld = 9;
    const struct {
        EintController controller;
        const char* chip;
        const char* text;
        Texts messages;
        int stored;
        int enable = kDisabled;
    } cases[] = {
        {Main, "KX0000", "8000", {}, 8000},
        {Main, "KX0000", "8001", {kFrom0}, kOld},
        {Main, "KX0000", "-1", {kFrom0}, kOld},
        {Main, "KX0000", "007", {kNoNumber, kFrom0}, kOld},
        {Main, "KX0000", "0", {}, 0},
        {Main,
         "KX0000",
         "0",
         {"If debounce time is Enable, \r\ndebounce time can't be 0."},
         kOld,
         kEnabled},
        {Main, "KX0000", "12345678", {"Invalid Text Length!"}, kOld},
        {Main, "KX5G24_Vexa", "65", {" Please enter Positive Integer (0 ~ 64)"}, kOld},
        {Main, "KX5G77", "2", {kFrom3}, 3},
        {Main, "KX5G77", "8001", {kFrom0}, kOld},
        {Extended, "KX0000", "soon", {kFrom3}, 3},
        {Extended, "KX0000", "5ms", {kNoNumber, kFrom3}, kOld},
        {Extended, "KX5G24_Vexa", "65", {" Please enter Positive Integer (3 ~ 64)"}, kOld},
        {Modem1, "KX5G24_Vexa", "8000", {}, 8000},
        {Modem2, "KX5G77", "0", {}, 0},
        {Modem2, "KX0000", "", {kNoNumber, kFrom0}, kOld},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(c.controller, c.chip, 17);
        run.line(16) = {.first = "A", .second = kOld, .enable = c.enable};
        run.open();
        run.ui->type({16, kTime}, c.text);
        EXPECT_EQ(run.ui->messages(), c.messages);
        EXPECT_EQ(run.line(16).second, c.stored);
        EXPECT_EQ(run.ui->cell({16, kTime}).text, std::to_string(c.stored));
    }
}

TEST(EintPage, OffersStepsOrTypingByChipAndLine) {
    const struct {
        const char* chip;
        int row;
        bool stepped, typed;
        const char* shown;
    } cases[] = {
        {"KX5G73", 15, true, false, "0"}, {"KX5G73", 16, false, true, "0"},
        {"KX5H46", 31, true, false, "0"}, {"KX5H46", 32, false, true, "0"},
        {"KX5G71", 24, true, false, " "}, {"KX5G71", 25, false, false, ""},
        {"KX5G77", 11, true, false, " "}, {"KX5G77", 31, true, true, "0"},
        {"KX5G77", 32, false, true, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(Main, c.chip, 33, Platform::SmartPhone);
        run.line(c.row).first = "A";
        run.open();
        const At at{c.row, kTime};
        EXPECT_EQ(run.ui->cell(at).text, c.shown);
        EXPECT_EQ(!run.ui->cell(at).choices.empty(), c.stepped);
        if (c.stepped) {
            run.ui->pick(at, "16");
            EXPECT_EQ(run.line(c.row).second, 16);
        }
        run.ui->click(at);
        EXPECT_EQ(run.ui->editorText().has_value(), c.typed);
    }
}

// Where the save gives a line at "NC" the debounce time of an unused line, the time is locked.
TEST(EintPage, LocksTheDebounceTimeOfALineAtNcThatTheSaveResets) {
    const struct {
        Platform platform;
        const char* column;
        int row;
        bool locked;
    } cases[] = {
        {kFeaturePhone, "Debounce Time (10ms)", 17, true},
        {kFeaturePhone, "Debounce Time (10ms)", 2, false},
        {Platform::SmartPhone, kTime, 17, true},
        {Platform::SmartPhone, kTime, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EintRun run(Main, "KX5G77", 20, c.platform);
        run.fig.m_eint_debounce_count = 20;
        run.open();
        EXPECT_EQ(run.ui->cell({c.row, c.column}).locked, c.locked);
    }
}

TEST(EintPage, RefusesTheBlankStepWhileDebouncingExceptOnOneChip) {
    for (const bool refused : {true, false}) {
        EintRun run(Main, refused ? "KX5H26" : "KX5G71");
        run.line(0) = {.first = "A", .second = 16, .enable = kEnabled};
        run.open();
        run.ui->pick({0, kTime}, " ");
        EXPECT_EQ(run.ui->messages(), only(refused ? kTimeNeeded : nullptr));
        EXPECT_EQ(run.line(0).second, refused ? 16 : 0);
    }
}

TEST(EintPage, FixesTheLinesOfTheChipsOwnSourcesAsFarAsItHasThem) {
    const struct {
        const char* chip;
        int count;
        std::map<int, std::string> names;  // "OLD": not fixed.
    } cases[] = {
        {"KX5G65", 16, {{11, "OLD"}, {12, "IDDIG"}, {13, "USB20_VBUSVALID"}, {14, "OLD"}}},
        {"KX5G77", 16, {{12, "IDDIG"}, {15, "MSDC1_INS"}}},
        {"KX7P62", 24, {{16, "IDDIG"}, {22, "PMIC_EINT_1"}, {23, "OLD"}}},
        {"KX5H44", 213, {{137, "NC"}, {143, "NC"}, {204, "IDDIG"}, {212, "C2K_EINT_4"}}},
        {"KX5H46", 160, {{139, "C2K_EINT_0"}, {150, "PMIC_EINT_0"}, {159, "RESERVE_EINT_5"}}},
        {"KX7P58", 25, {{23, "OLD"}, {24, "PMIC_EINT_0"}}},
    };
    for (const auto& c : cases) {
        EintRun run(Main, c.chip, c.count);
        const STR_INT_PAIR old{.first = "OLD", .second = 5, .polarity = kPolarityLow};
        run.board.m_eint_vec.assign(c.count, old);
        run.open();
        for (const auto& [row, name] : c.names) {
            SCOPED_TRACE(c.chip + (' ' + name));
            const STR_INT_PAIR fixed{.first = name, .polarity = -1, .level = -1, .enable = -1};
            EXPECT_EQ(run.line(row), name == "OLD" ? old : fixed);
            EXPECT_EQ(run.ui->cell({row, kVar}).text, name);
            for (const std::string& header : run.ui->headers())
                EXPECT_EQ(run.ui->cell({row, header}).locked, name != "OLD") << header;
        }
    }
}

TEST(EintPage, AllowsOneDirectInterruptInEachGroupOfFour) {
    constexpr char kData[] = "CUST_EINT_AST_DATA_INTR_NUM";
    EintRun run(Main, "KX5G66", 14);
    run.fig.m_eint_var.push_back(kData);
    run.line(8).first = "CUST_EINT_AST_WAKEUP_INTR_NUM";
    run.open();
    run.ui->pick({11, kVar}, kData);
    EXPECT_THAT(run.ui->messages(),
                ElementsAre("You can't select the two DEINT in the same EINT group!"));
    EXPECT_EQ(run.line(11).first, "NC");
    run.ui->pick({12, kVar}, kData);
    EXPECT_EQ(run.line(12).first, kData);
}

TEST(EintPage, AdvisesOnWakeUpSourcesButStoresTheName) {
    const struct {
        int row;
        const char* name;
        const char* message;
    } cases[] = {
        {0, "A", nullptr},
        {0, "B", "This EINT is suggested to be reserved as Wake Up Source!"},
        {1, "A", "The EINT is suggested to set as Non Wake Up Source!"},
        {1, "B", nullptr},
        {2, "A", nullptr},
    };
    EintRun run(Main, "KX5G84");
    run.fig.m_gpio_ao_aux = {"0", "-"};
    run.fig.m_eint_wakeup_src = {"A"};
    run.open();
    for (const auto& c : cases) {
        run.ui->pick({c.row, kVar}, c.name);
        EXPECT_EQ(run.line(c.row).first, c.name);
        run.ui->pick({c.row, kVar}, "NC");
        EXPECT_EQ(run.ui->messages(), only(c.message));
    }
}

TEST(EintPage, HasADebounceChoiceAndAUemNameOnAFeaturePhone) {
    constexpr char kTenths[] = "Debounce Time (10ms)";
    constexpr char kUem[] = "UEM EINT Str";
    EintRun run(Main, "KX0000", 3, kFeaturePhone);
    run.fig.m_eint_debounce_count = 2;
    run.fig.m_eint_pin_str = {"EINT4", "EINT7", "EINT12"};
    run.open();
    Driver& ui = *run.ui;
    EXPECT_THAT(ui.headers(), ElementsAre(kVar, kTenths, kUem));
    EXPECT_THAT(run.toolTips(1), ElementsAre("EINT7: EINT Var Name==", "EINT7: EINT Debounce Time",
                                             "EINT7: UEM EINT String"));
    EXPECT_TRUE(ui.cell({2, kTenths}).locked);
    ui.pick({1, kTenths}, "255");
    EXPECT_EQ(run.line(1).second, 255);

    EXPECT_TRUE(ui.cell({1, kUem}).locked);
    ui.pick({1, kVar}, "A");
    ui.type({1, kUem}, "Headset");
    ui.type({1, kUem}, "Headsets");
    EXPECT_THAT(ui.messages(), ElementsAre("Invalid Text Length!"));
    EXPECT_EQ(ui.editorText(), "Headsets");
    ui.key("Esc");
    EXPECT_THAT(run.board.m_eintuem_vec, ElementsAre("", "Headset", ""));
    ui.pick({1, kVar}, "NC");
    EXPECT_EQ(run.board.m_eintuem_vec[1], "");
}

TEST(Modem1Page, HasADedicatedEnableASourcePinAndOnSomeChipsASocket) {
    for (const bool hasSocket : {true, false}) {
        EintRun run(Modem1, hasSocket ? "KX5H26" : "KX5H43");
        run.fig.m_eint_md1_srcpin = {" ", "PAD0"};
        run.fig.m_eint_md1_sockettype_str = {" ", "0", "1", "2"};
        run.line(1).srcpin = "PAD9";
        run.open();
        Driver& ui = *run.ui;
        ui.pick({0, "Dedicated En"}, "Enable");
        ui.pick({0, "Src Pin"}, "PAD9");
        if (hasSocket)
            ui.pick({0, "Socket Type"}, "2");
        EXPECT_EQ(ui.cell({0, "Socket Type"}).locked, !hasSocket);
        EXPECT_EQ(run.line(0), (STR_INT_PAIR{.first = "NC",
                                             .dedicated_enable = kEnabled,
                                             .srcpin = "PAD9",
                                             .sockettype = hasSocket ? 3 : 0}));
        EXPECT_THAT(ui.layoutFaults(), IsEmpty());
    }
}

}  // namespace
}  // namespace vorpin::test
