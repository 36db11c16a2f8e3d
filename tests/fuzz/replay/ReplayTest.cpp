#include <gtest/gtest.h>

#include "tests/fuzz/targets/Targets.h"
#include "tests/support/Files.h"

namespace vorpin::fuzz {
namespace {

using Replay = testing::TestWithParam<const Target*>;

// A search from seeds that are turned away at the door would find nothing.
TEST_P(Replay, SeedsAreAccepted) {
    const Strings seeds = GetParam()->seeds();
    for (size_t i = 0; i < seeds.size(); ++i)
        EXPECT_TRUE(GetParam()->run(seeds[i])) << "seed-" << i;
}

// Each of these inputs once crashed the code, hung it or made it break a promise.
TEST_P(Replay, KeptCasesDoNoHarm) {
    const auto folder = test::sourcePath("tests/fuzz/cases") / GetParam()->name;
    if (!exists(folder))
        return;
    for (const std::string& name : test::listFolder(folder))
        EXPECT_NO_THROW(GetParam()->run(test::readFile(folder / name))) << name;
}

INSTANTIATE_TEST_SUITE_P(Targets, Replay, testing::ValuesIn(kTargets),
                         [](const auto& row) { return std::string(row.param->name); });

}  // namespace
}  // namespace vorpin::fuzz
