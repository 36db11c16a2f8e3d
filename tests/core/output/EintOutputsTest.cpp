/*
 * Checks the outputs for external interrupts: feature phone, smart phone and platform headers,
 * modem headers and device trees. A test fills the parallel lists of a board and its figure data,
 * usually through connectEverywhere, and then runs one or more generators on them. An interrupt's
 * index in its list is its line, and the pin list at the same index tells where it is connected.
 * Several tests run as both the command line and the editor, since the two differ in layout,
 * messages and reserved lines. Some set globals that the generators read, and must do so before
 * generating.
 */
#include "tests/core/support/Peripherals.h"

namespace vorpin::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Kind = Messages::Kind;
using Generator = std::function<bool(const DrvData&, Output&, const FigData&)>;

// GenEINT_MDHFile_Vexa needs the modem number as an extra argument, so a plain member pointer does
// not fit Generator. The lambda keeps its own copy of the number, which lets tables hold the
// result after this call has returned.
Generator modemHeader(int modem) {
    return [=](const DrvData& board, Output& out, const FigData& fig) {
        return board.GenEINT_MDHFile_Vexa(out, fig, modem);
    };
}

// Puts the interrupt on line 1 of every controller.
void connectEverywhere(TestRun& run, const STR_INT_PAIR& eint) {
    // The two lines must exist before entry 1 is overwritten below.
    addEintLines(run, 2);
    DrvData& board = run.board;
    board.m_eint_vec[1] = eint;
    board.m_eint_ext_vec = board.m_eint_md1_vec = board.m_eint_md2_vec = board.m_eint_vec;
    run.fig.m_eint_count = 160;
    run.fig.m_eint_ext_pin_str = {"EINT_EXT0", "EINT_EXT1"};
    run.fig.m_eint_md1_pin_str = {"MD1_EINT0", "MD1_EINT1"};
    run.fig.m_eint_md2_pin_str = {"MD2_EINT0", "MD2_EINT1"};
}

TEST(EintOutputs, FeaturePhoneListsBoardInternalAndUnusedInterrupts) {
    for (const auto& [chip, line] : {std::pair{"KX4J16", "27"}, {"KX4J15", "12"}}) {
        TestRun run(chip);
        run.board.m_eint_vec = {interrupt("AUX"), interrupt("NC"), interrupt("NC")};
        run.board.m_eint_vec[2].second = kUnset;
        run.fig.m_eint_pin_str = {"EINT12", "EINT13", "EINT14"};
        // FLIP is a known name that the board does not use, so the C file declares it as not
        // existing. NC is in the list as well but gets no constant.
        run.fig.m_eint_var = {"AUX", "FLIP", "NC"};
        run.fig.m_eint_inter_pin_str = {"20"};
        run.fig.m_eint_inter_var = {"CHARGER"};
        run.fig.m_eint_inter_delayTime_str = {"50"};
        EXPECT_EQ(run.generate(&DrvData::GenEINTCFile),
                  formatText("const unsigned char AUX = %s;\nconst unsigned char CHARGER = 20;\n"
                             "const unsigned char FLIP = EINT_CHANNEL_NOT_EXIST;\n\n\n",
                             line));
        EXPECT_EQ(run.generate(&DrvData::GenEINTHFile),
                  formatText("#define EINT%s_DEBOUNCE_TIME_DELAY 32\n"
                             "#define EINT13_DEBOUNCE_TIME_DELAY 32\n"
                             "#define EINT20_DEBOUNCE_TIME_DELAY 50\n\n\n",
                             line));
        run.fig.m_eint_inter_delayTime_str.clear();
        EXPECT_FALSE(run.generate(&DrvData::GenEINTHFile));
    }
}

TEST(EintOutputs, SmartPhoneHasTheSensitivitiesReversed) {
    for (const auto& [face, debounce] :
         {std::pair{Face::CommandLine, "0x20"}, {Face::Editor, "32"}}) {
        TestRun run("KX0000", face);
        connectEverywhere(run, interrupt("TP"));
        // The interrupt is edge sensitive, yet the macro says LEVEL: this header swaps the two
        // words. The debounce time of 32 is printed as 0x20 by the command line and as a decimal
        // number by the editor.
        EXPECT_EQ(run.generate(&DrvData::GenEINTHFile_SP),
                  formatText("#define TP_EINT_NUM         IRQ_EINT1\n"
                             "#define TP_DEBOUNCE_CN      %s\n"
                             "#define TP_POLARITY         CUST_EINT_POLARITY_LOW\n"
                             "#define TP_SENSITIVE_LEVEL  CUST_EINT_SENSITIVE_LEVEL\n"
                             "#define TP_DEBOUNCE_EN      CUST_EINT_DEBOUNCE_ENABLE\n\n\n\n",
                             debounce));
    }
}

TEST(EintOutputs, PolarityAndSensitivityMakeTheTrigger) {
    // Polarity chooses between rising and falling for an edge, and between high and low for a
    // level. The modem device tree takes the trigger as a number, so a falling edge is 2 there and
    // EDGE_FALLING in the main device tree.
    const struct {
        int polarity, level;
        std::string macro, deviceTree, code;
    } cases[] = {
        {kPolarityHigh, kEdgeSensitive, "RISING", "EDGE_RISING", "1"},
        {kPolarityLow, kEdgeSensitive, "FALLING", "EDGE_FALLING", "2"},
        {kPolarityHigh, kLevelSensitive, "HIGH", "LEVEL_HIGH", "4"},
        {kPolarityLow, kLevelSensitive, "LOW", "LEVEL_LOW", "8"},
    };
    for (const auto& c : cases) {
        TestRun run("KX7P41");
        connectEverywhere(run, interrupt("TP", c.polarity, c.level));
        EXPECT_THAT(run.generate(&DrvData::GenEINTHFile_Vexa),
                    Prints("32\n#define CUST_EINT_TP_TYPE\t\t\t\t\t\t\tCUST_EINTF_TRIGGER_" +
                           c.macro + "\n#define CUST_EINT_TP_DEBOUNCE_EN "));
        EXPECT_THAT(run.generate(&DrvData::GenEINT_EXTHFile_Vexa),
                    Prints("EXT_TP_TYPE\t\tCUST_EINTF_TRIGGER_" + c.macro + "\n"));
        EXPECT_THAT(run.generate(&DrvData::GenEintDtsiFile),
                    Prints("<1 IRQ_TYPE_" + c.deviceTree + ">"));
        EXPECT_THAT(run.generate(&DrvData::GenMdEintDtsiFile),
                    Prints("interrupts = <1 " + c.code + ">"));
    }
}

TEST(EintOutputs, SomeChipsGetTheTriggerTypeBesidesThePolarity) {
    TestRun run("KX5G66");
    // High and level sensitive give TRIGGER_HIGH, printed after the separate polarity and
    // sensitivity lines. KX7P41 in the test above goes straight from the debounce time to the
    // type.
    connectEverywhere(run, interrupt("TP", kPolarityHigh, kLevelSensitive));
    EXPECT_THAT(run.generate(&DrvData::GenEINTHFile_Vexa),
                Prints("#define CUST_EINTF_TRIGGER_LOW                          8\n\n\n\n"
                       "#define CUST_EINT_TP_NUM              1\n"
                       "#define CUST_EINT_TP_DEBOUNCE_CN      32\n"
                       "#define CUST_EINT_TP_POLARITY         CUST_EINT_POLARITY_HIGH\n"
                       "#define CUST_EINT_TP_SENSITIVE        CUST_EINT_LEVEL_SENSITIVE\n"
                       "#define CUST_EINT_TP_DEBOUNCE_EN      CUST_EINT_DEBOUNCE_ENABLE\n"
                       "#define CUST_EINT_TP_TYPE\t\t\tCUST_EINTF_TRIGGER_HIGH\n\n\n\n"));
}

TEST(EintOutputs, ExtendedLinesFollowTheMainOnes) {
    TestRun run("KX7R19", Face::Editor);
    connectEverywhere(run, interrupt("TP"));
    EXPECT_EQ(run.generate(&DrvData::GenEINT_EXTHFile_Vexa),
              "#define CUST_EINT_EXT_TP_NUM              161\n"
              "#define CUST_EINT_EXT_TP_DEBOUNCE_CN      32\n"
              "#define CUST_EINT_EXT_TP_TYPE\t\t\t\t\t\t\tCUST_EINTF_TRIGGER_FALLING\n"
              "#define CUST_EINT_EXT_TP_DEBOUNCE_EN      CUST_EINT_DEBOUNCE_ENABLE\n\n\n\n");
}

TEST(EintOutputs, ReservedLinesAreLeftOut) {
    using Lines = std::vector<int>;
    // Both ends are included, so range(12, 15) gives 12, 13, 14 and 15. A first above last gives
    // an empty list.
    const auto range = [](int first, int last) {
        Lines lines;
        while (first <= last)
            lines.push_back(first++);
        return lines;
    };
    // A row lists the lines missing from the header and tells whether the device tree lacks them
    // too. For KX5G77 the command line reserves 12 to 15 only if the board has the extended
    // controller, and only in the header. The editor reserves them without that controller, and in
    // both outputs.
    const struct {
        const char* chip;
        Face face;
        bool hasExtendedController;
        Lines header;
        bool alsoInDeviceTree;
    } cases[] = {
        {"KX5G77", Face::CommandLine, true, range(12, 15), false},
        {"KX5G77", Face::CommandLine, false, {}, false},
        {"KX5G77", Face::Editor, false, range(12, 15), true},
        {"KX5G73", Face::CommandLine, true, {12, 13}, false},
        {"KX7P62", Face::CommandLine, true, range(16, 22), true},
        {"KX7P58", Face::CommandLine, true, {24, 25, 63}, true},
        {"KX5H26M", Face::CommandLine, true, range(204, 212), true},
        {"KX5H46", Face::CommandLine, true, range(139, 159), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        TestRun run(c.chip, c.face);
        // This is a global, so it is assigned in every round. Otherwise the value set for KX5G77
        // would still hold for the chips after it.
        g_bChip5G77 = contains(c.chip, "KX5G77");
        run.board.m_EintExt_Config = c.hasExtendedController;
        addEintLines(run, 220);
        // Each line gets a name of its own, so that its presence can be searched for in the text.
        // The closing underscore keeps irq1 from being found in irq12. The 220 lines reach past
        // 212, the highest reserved line in the table.
        for (int i = 0; i < 220; ++i)
            run.board.m_eint_vec[i] = interrupt(formatText("irq%d_", i));
        const auto leftOut = [&](const Generator& generator) {
            const std::string text = run.generate(generator).value();
            Lines lines = range(0, 219);
            // Starts from all the lines and strikes out those whose name was printed, which leaves
            // the ones the generator skipped. A generator that fails has no value, and the call to
            // value() above then throws.
            std::erase_if(lines, [&](int i) { return contains(text, formatText("irq%d_", i)); });
            return lines;
        };
        EXPECT_EQ(leftOut(&DrvData::GenEINTHFile_Vexa), c.header);
        EXPECT_EQ(leftOut(&DrvData::GenEintDtsiFile), c.alsoInDeviceTree ? c.header : Lines{});
        // The C file of the feature phones knows no reserved lines and names every interrupt.
        EXPECT_EQ(leftOut(&DrvData::GenEINTCFile), Lines{});
    }
}

TEST(EintOutputs, AMissingChoiceFails) {
    // Pointers to members let a table row say which choice to remove, and one loop can then clear
    // any of them.
    constexpr auto polarity = &STR_INT_PAIR::polarity;
    constexpr auto level = &STR_INT_PAIR::level;
    constexpr auto enable = &STR_INT_PAIR::enable;
    const struct {
        Generator generator;
        const char* chip;
        int STR_INT_PAIR::*field;
        // The expected start of the report, for the command line and the editor. An empty text
        // means that the program reports nothing, although generating fails all the same.
        std::string console, editor;
    } cases[] = {
        {&DrvData::GenEINTHFile_SP, "KX0000", polarity, "TP EINT: POLARITY of ",
         "EINT: POLARITY of TP "},
        {&DrvData::GenEINTHFile_SP, "KX0000", level, "TP EINT: LEVEL", "EINT: LEVEL of TP "},
        {&DrvData::GenEINTHFile_SP, "KX0000", enable, "TP EINT: ENABLE ",
         "EINT: Debounce-En of TP "},
        {&DrvData::GenEINTHFile_Vexa, "KX0000", polarity, "EINT: POLARITY of TP ",
         "EINT: POLARITY of TP "},
        {&DrvData::GenEINTHFile_Vexa, "KX5H26", polarity, "", "EINT: POLARITY of TP "},
        {&DrvData::GenEINTHFile_Vexa, "KX5H26", enable, "EINT: ENABLE of TP ",
         "EINT: Debounce-En of TP "},
        {&DrvData::GenEINT_EXTHFile_Vexa, "KX0000", polarity, "", "EINT_EXT: POLARITY of TP "},
        {&DrvData::GenEINT_EXTHFile_Vexa, "KX7P35", polarity, "EINT_EXT: POLARITY of TP ",
         "EINT_EXT: POLARITY of TP "},
        {modemHeader(2), "KX0000", level, "EINT_MD: LEVEL of TP ", "MD2_EINT: LEVEL of TP "},
        {modemHeader(1), "KX5H26", &STR_INT_PAIR::dedicated_enable,
         "EINT_MD: Dedicated_Enable of TP ", "MD1_EINT: Dedicated-En of TP "},
        {&DrvData::GenEintDtsiFile, "KX5H26", level, "EINT: LEVEL of TP ", "EINT: LEVEL of TP "},
    };
    for (const auto& c : cases) {
        for (const Face face : {Face::CommandLine, Face::Editor}) {
            SCOPED_TRACE(c.editor);
            TestRun run(c.chip, face);
            STR_INT_PAIR eint = interrupt("TP");
            // Zero stands for a choice that was never made. It must be set before
            // connectEverywhere copies the interrupt into the lists.
            eint.*c.field = 0;
            connectEverywhere(run, eint);
            EXPECT_FALSE(run.generate(c.generator));
            const std::string start = face == Face::Editor ? c.editor : c.console;
            // The ending is joined to the start as it is. The command line's LEVEL text has no
            // space at its end, so the expected report reads "LEVELmust be configured."
            EXPECT_EQ(run.messages.of(Kind::Report),
                      start.empty() ? Strings{} : Strings{start + "must be configured."});
            // The cause names the interrupt even where no report is made, so a silent failure can
            // still be explained.
            EXPECT_THAT(run.messages.cause(), HasSubstr(" of TP must be configured."));
        }
    }
}

TEST(EintOutputs, AnInterruptWithoutAPinFailsUnlessTheChipHasNoPinsAtAll) {
    // The text is what a generator writes into its output when interrupts are set but the pin list
    // is empty. A null pointer marks the modem header, which fails instead.
    const std::pair<Generator, const char*> cases[] = {
        {&DrvData::GenEINTCFile, "Error: m_eint_pin_str is empty!!  \n\n"},
        {&DrvData::GenEINTHFile, "Error: m_eint_pin_str is empty!!  \n\n"},
        {&DrvData::GenEINTHFile_SP, "Error: m_eint_pin_str is empty!!  \n\n"},
        {&DrvData::GenEINTHFile_Vexa, "Error: m_eint_pin_str is empty VEXA!!  \n\n"},
        {&DrvData::GenEINT_EXTHFile_Vexa, "Error: m_eint_ext_pin_str is empty VEXA!!  \n\n"},
        {&DrvData::GenEintDtsiFile, "Error: m_eint_pin_str is empty!!  \n\n"},
        {modemHeader(1), nullptr},
    };
    for (const auto& [generator, error] : cases) {
        TestRun run;
        // With neither interrupts nor pins there is nothing to complain of, so no error text is
        // written.
        EXPECT_THAT(run.generate(generator), PrintsNo("Error"));
        connectEverywhere(run, interrupt("TP"));
        FigData& fig = run.fig;
        fig.m_eint_pin_str = fig.m_eint_ext_pin_str = fig.m_eint_md1_pin_str = {"EINT0"};
        EXPECT_FALSE(run.generate(generator));
        EXPECT_THAT(run.messages.cause(), HasSubstr("no pin for interrupt 1"));
        fig.m_eint_pin_str = fig.m_eint_ext_pin_str = fig.m_eint_md1_pin_str = {};
        if (error)
            EXPECT_THAT(run.generate(generator), Prints(error));
        else
            EXPECT_FALSE(run.generate(generator));
    }
}

TEST(EintOutputs, ModemHeaderTakesItsNumbersFromThePinTexts) {
    TestRun run;
    connectEverywhere(run, interrupt("SIM"));
    // The pin text disagrees with both the modem number 2 and the index 1. The macros still say
    // MD1 and 15, which shows that the text alone decides them.
    run.fig.m_eint_md2_pin_str[1] = "MD1_EINT15";
    EXPECT_EQ(run.generate(modemHeader(2)),
              "#define CUST_EINT_MD1_15_NAME             \"SIM\"\n"
              "#define CUST_EINT_MD1_15_NUM              15\n"
              "#define CUST_EINT_MD1_15_DEBOUNCE_CN      32\n"
              "#define CUST_EINT_MD1_15_POLARITY         CUST_EINT_POLARITY_LOW\n"
              "#define CUST_EINT_MD1_15_SENSITIVE        CUST_EINT_MD_EDGE_SENSITIVE\n"
              "#define CUST_EINT_MD1_15_DEBOUNCE_EN      CUST_EINT_DEBOUNCE_ENABLE\n\n"
              "#define CUST_EINT_MD1_CNT      1\n\n\n");
    // connectEverywhere fills lists for modems 1 and 2, and a header for modem 3 is refused.
    EXPECT_FALSE(run.generate(modemHeader(3)));
}

TEST(EintOutputs, BothProgramsNumberTheSourcePinsAlike) {
    // The editor's list begins with a blank entry, which takes no number: A is 0 in both programs.
    // Where indices are given they replace the counting, and they match the names without the
    // blank, so A gets 7 and B gets 9.
    const struct {
        Face face;
        Strings pins, indices;
        std::string table;
    } cases[] = {
        {Face::CommandLine,
         {"A", "B"},
         {},
         "1\n\n\n\n\n#define A            0\n#define B            1\n\n\n"},
        {Face::CommandLine,
         {"A", "B"},
         {"7", "9"},
         "#define A            7\n#define B            9\n"},
        {Face::Editor, {" ", "A", "B"}, {}, " 1\n\n\n#define A\t\t0\n#define B\t\t1\n\n\n"},
        {Face::Editor, {" ", "A", "B"}, {"7", "9"}, " 1\n\n\n#define A\t\t7\n#define B\t\t9\n\n\n"},
    };
    for (const auto& c : cases) {
        TestRun run("KX5H43", c.face);
        run.fig.m_eint_md1_srcpin = c.pins;
        run.fig.m_eint_md1_srcpin_index = c.indices;
        EXPECT_THAT(run.generate(modemHeader(1)), Prints(c.table));
        // The table of source pins belongs to the header of modem 1 alone.
        EXPECT_THAT(run.generate(modemHeader(2)), PrintsNo("#define A"));
        // Two names with one index leave B without a number, which fails instead of falling back
        // to counting.
        run.fig.m_eint_md1_srcpin_index = {"7"};
        EXPECT_FALSE(run.generate(modemHeader(1)));
    }
}

TEST(EintOutputs, DeviceTreeMapsLinesToGpios) {
    const struct {
        const char* family;  // The text of the family's file, if it exists.
        std::optional<int> gpio;
    } cases[] = {
        {"[EINT_GPIO_MAP]\n90\n93\n", 93},
        {"[EINT_GPIO_MAP]\r\n90\r\n\r\n93\r\n", 93},
        {"[GPIO]\n", 1},
        {nullptr, 55},
        {"[EINT_GPIO_MAP]\n90\n", std::nullopt},
    };
    for (const auto& c : cases) {
        TestRun run("KX5H41");
        connectEverywhere(run, interrupt("Touch"));
        // This map counts only when KX5H46.fig does not exist, so 55 is expected in the row with
        // the null pointer.
        run.write("KX5H41.fig", "[EINT_GPIO_MAP]\n54\n55\n");
        if (c.family)
            run.write("KX5H46.fig", c.family);
        const auto text = run.generate(&DrvData::GenEintDtsiFile);
        if (c.gpio) {
            // The node name is in small letters, and the debounce time is multiplied by 1000: 32
            // becomes 32000. The GPIO from the map replaces the line number in both properties.
            EXPECT_THAT(text,
                        Prints(formatText("&touch {\n\tinterrupt-parent = <&eintc>;\n"
                                          "\tinterrupts = <%d IRQ_TYPE_EDGE_FALLING>;\n"
                                          "\tdebounce = <%d 32000>;\n\tstatus = \"okay\";\n};\n",
                                          *c.gpio, *c.gpio)));
        } else {
            EXPECT_FALSE(text);
            EXPECT_THAT(run.messages.cause(), HasSubstr("EINT_GPIO_MAP"));
        }
    }
}

TEST(EintOutputs, DeviceTreeFindsARoutedInterruptByThePinsDefaultModes) {
    TestRun run("KX5G71");
    connectEverywhere(run, interrupt("TP"));
    run.board.m_gpio_vec.resize(3);
    run.fig.m_gpio.resize(3);
    run.fig.m_gpio[0].str_arr = {"0:GPIO0", "1:EINT1"};
    // EINT11 begins with EINT1 but must not match it, so names have to be compared whole.
    run.fig.m_gpio[1].str_arr = {"0:GPIO1", "1:EINT11", "2:TP"};
    run.fig.m_gpio[2].str_arr = {"0:EINT1"};  // Its default mode, NC, counts as mode 0.
    EXPECT_THAT(run.generate(&DrvData::GenEintDtsiFile), Prints("interrupts = <2 "));
    // Mode 2 of pin 1 carries the interrupt's own name, TP, which also counts as a match. Pin 2
    // still offers EINT1, but the result is now pin 1.
    run.board.m_gpio_vec[1].def_mode = 2;
    EXPECT_THAT(run.generate(&DrvData::GenEintDtsiFile), Prints("interrupts = <1 "));

    // Pin 1 now selects EINT11, and pin 2 a mode that it does not have, so no pin leads to EINT1.
    run.board.m_gpio_vec[1].def_mode = run.board.m_gpio_vec[2].def_mode = 1;
    EXPECT_FALSE(run.generate(&DrvData::GenEintDtsiFile));
    EXPECT_THAT(run.messages.of(Kind::Report), ElementsAre("Cannot find GPIO Pin to match EINT1"));
    // A negative mode cannot select an entry of the list and fails with the pin's name in the
    // cause.
    run.board.m_gpio_vec[0].def_mode = -3;
    EXPECT_FALSE(run.generate(&DrvData::GenEintDtsiFile));
    EXPECT_THAT(run.messages.cause(), HasSubstr("GPIO0"));
}

TEST(EintOutputs, ModemDeviceTreeCarriesTriggerAndSourcePinOver) {
    TestRun run("KX5H26");
    auto& eints = run.board.m_eint_md1_vec;
    eints = {interrupt("NC", kPolarityHigh, kLevelSensitive), interrupt("Sim", kNoPolarity)};
    eints[0].srcpin = "B";
    // The socket type is printed one lower, so 3 becomes 2.
    eints[1].sockettype = 3;
    // Times 1000 this gives 3000000000, which is more than a signed 32-bit number can hold.
    eints[1].second = 3'000'000;
    run.fig.m_eint_md1_srcpin = {"A", "B"};
    run.fig.m_eint_md1_srcpin_index = {"7", "9"};
    EXPECT_THAT(run.generate(&DrvData::GenMdEintDtsiFile), Prints("MD EINT DTSI File"));
    // This global leaves out the heading, so the whole output can be compared. It must be set
    // after the check above, which expects the heading.
    cur_build_spec = "cust_dtsi";
    EXPECT_EQ(run.generate(&DrvData::GenMdEintDtsiFile),
              "&eintc {\n\tSim@1 {\n\t\tcompatible = \"corvane,Sim-eint\";\n"
              "\t\tinterrupts = <1 4>;\n\t\tdebounce = <1 3000000000>;\n\t\tdedicated = <1 0>;\n"
              "\t\tsrc_pin = <1 9>;\n\t\tsockettype=<1 2>;\n\t\tstatus = \"okay\";\n\t};\n};\n");
    // B is the second source pin and now has no index, so the value that Sim takes over cannot be
    // printed.
    run.fig.m_eint_md1_srcpin_index = {"7"};
    EXPECT_FALSE(run.generate(&DrvData::GenMdEintDtsiFile));
}

}  // namespace
}  // namespace vorpin::test
