/*
 * Pins down how a .fig file is searched and split. A text goes to disk through a TestRun, and
 * run.files.fig then looks it up by section and key as a value, body, list or number. Names match
 * by prefix and the first match in the file wins, so the order of entries matters. A TestRun reads
 * a file only once, which is why the table tests build a new one per row.
 */
#include <gmock/gmock.h>

#include "tests/core/support/TestRun.h"

namespace vorpin::test {
namespace {

using namespace std::string_literals;

TEST(PrefixDialect, FindsAKey) {
    // GPIO also finds [GPIO_SPEC] and [GPIOEXT], and GPIO1 finds GPIO10=A ahead of GPIO1=B. A
    // matching section that lacks the key is passed over for the next matching one.
    const struct {
        // Has to be a std::string, because one row carries a NUL byte in its middle.
        std::string file;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"[GPIO]\r\n  GPIO1 \t= a b \t\r\n", "GPIO1", "a b"},
        {"[GPIO]\nGPIO10=A\nGPIO1=B\n", "GPIO1", "A"},
        {"[GPIO]\nGPIO19=A\nGPIO10=B\n", "GPIO1", "A"},
        {"[GPIOEXT]\nGPIO5=A\n[GPIO]\nGPIO5=B\n", "GPIO5", "A"},
        {"[GPIOEXT]\nother=A\n[GPIO]\nGPIO5=B", "GPIO5", "B"},
        {"[GPIO_SPEC]\nGPIO5=A\n[GPIO]\nGPIO5=B\n", "GPIO5", "A"},
        {"[GPIO_SPEC]\nother=A\n[GPIO]\nGPIO5=B\n[GPIOEXT]\nGPIO5=C\n", "GPIO5", "B"},
        {"[ GPIO]\nkey=a=b\n", "key", "a=b"},
        {"[ GPIO_B]\nkey=1\n[GPIOA]\nkey=2\n", "key", "1"},
        {"[GPIO]\nother=1\n[GPIO]\nkey=2\n[GPIO]\nkey=3\n", "key", "2"},
        {"[GPIO]\n ;key=1\nkey\nkey=\n", "key", ""},
        {"[GPIO]\r\n\r\n[NEXT]\r\nkey=1\r\n", "key", std::nullopt},
        {"[gpio]\nkey=1\n", "key", std::nullopt},
        {" [GPIO]\nkey=1\n", "key", std::nullopt},
        {"[GPIO]\nkey=1\n", "key ", std::nullopt},
        {"[GPIO]\nkey=1\xFF"
         "2\n",
         "key", "1"},
        {"[GPIO]\n\0key=1\n"s, "key", std::nullopt},
        {"[GPIO]\n" + std::string(200'000, '\n') + "key=far\n", "key", "far"},
    };
    for (const auto& [file, key, value] : cases) {
        TestRun run;
        run.write("a.fig", file);
        EXPECT_EQ(run.files.fig("a").value("GPIO", key), value) << file.substr(0, 60);
    }
}

TEST(PrefixDialect, CutsASectionIntoItsBodyAndItsValues) {
    // An empty line inside the body sticks to the value after it: a, an empty line and b give "a"
    // and "\nb".
    const struct {
        const char* file;
        const char* body;
        Strings values;
    } cases[] = {
        {"[S]\r\n\r\na\r\nb c\r\n\r\n[T]\r\n", "a\r\nb c\n", {"a", "bc"}},
        {"[S]\r\na\r\nb\r\n\r\n", "a\r\nb\r\n\r\n", {"a", "b", "\r"}},
        {"[S]\na\n;note\n\n\nb", "a\nb", {"a", "b"}},
        {"[S]\na\n\nb\n c\n[T]", "a\n\nb\n c\n", {"a", "\nb", " c"}},
        {"[S10]\na\n[S]\nb\n", "a\n", {"a"}},
        {"[S_1]\na\n[S]\nb\n", "a\n", {"a"}},
        {"[S]\n;only a note\n\n[T]\na\n", "", {}},
        {"[ S]\na\n", "", {}},
        {"[S", "", {}},
    };
    for (const auto& [file, body, values] : cases) {
        TestRun run;
        run.write("a.fig", file);
        EXPECT_EQ(run.files.fig("a").body("S"), body) << file;
        EXPECT_EQ(run.files.fig("a").list("S"), values) << file;
    }
}

TEST(ChipFiles, ReadsEachFileOnceAndSaysWhyOneIsMissing) {
    TestRun run;
    run.write("a.fig", "[S]\nn=1\nempty=\n");
    // A key with nothing behind it counts as 0, so the fallback of 5 is not used.
    EXPECT_EQ(run.files.fig("a").number("S", "empty", 5), 0);
    run.write("a.fig", "[S]\nn=2\n");
    EXPECT_EQ(run.files.fig("a").number("S", "n"), 1);

    EXPECT_EQ(run.files.fig("b").number("S", "n", 5), 5);
    EXPECT_EQ(run.files.fig("b").error(), run.folder / "b.fig: No such file or directory");
}

}  // namespace
}  // namespace vorpin::test
