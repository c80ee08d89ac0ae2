// The monkey on the real program: random input on whatever is shown breaks nothing (no crash, no
// missing asset, no negative coins, no saved file behind memory) and replays from its seed.
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

namespace {

TEST(MonkeyTest, a_short_run_breaks_nothing_and_comes_out_the_same_from_its_seed) {
    const std::vector<std::string> args = {"--headless", "--monkey", "600", "--seed", "4", "--report", "json"};
    const auto first = harness_test::runProgram(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_NE(first.out.find("\"missing_assets\":[]"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"HomeScene\""), std::string::npos) << first.out;
    const auto second = harness_test::runProgram(args);
    EXPECT_EQ(harness_test::withoutWallTime(first.out), harness_test::withoutWallTime(second.out));
}

} // namespace
