// The monkey on the real program: random input on whatever is shown breaks nothing (no crash, no
// missing asset, no negative coins, no saved file behind memory) and replays from its seed.
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(MonkeyTest, a_short_run_breaks_nothing_and_comes_out_the_same_from_its_seed) {
    // No --data-dir is given, so runProgram gives each run a new folder and the second does not
    // start from the first one's saves.
    const std::vector<std::string> args = {"--headless", "--monkey", "600", "--seed", "4", "--report", "json"};
    const auto first = harness_test::runProgram(args);
    ASSERT_EQ(first.code, 0) << first.err;
    // Matches the report's exact spelling, with no space after the colon.
    EXPECT_NE(first.out.find("\"missing_assets\":[]"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("\"HomeScene\""), std::string::npos) << first.out;
    const auto second = harness_test::runProgram(args);
    // Compares the whole report, not just the state hash; only the wall time is cut out, as it
    // differs between equal runs.
    EXPECT_EQ(harness_test::withoutWallTime(first.out), harness_test::withoutWallTime(second.out));
}

TEST(MonkeyTest, a_tape_of_keys_stick_and_wheel_replays_to_the_same_state) {
    const auto folder = harness_test::freshFolder();
    const std::string tape = (folder / "monkey.tape").string();
    const auto recorded = harness_test::runProgram({"--headless", "--monkey", "400", "--seed", "12", "--record",
                                                    tape, "--report", "json"});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    std::ifstream in(tape);
    std::stringstream text;
    text << in.rdbuf();
    // Makes sure this seed and event count really produced each kind of input; without that, the
    // replay could match while leaving one of them untested.
    for (const char* kind : {" keydown ", " keyup ", " axis ", " wheel "})
        EXPECT_NE(text.str().find(kind), std::string::npos) << kind << " recorded";

    // Gets neither the seed nor the monkey option, so whatever it needs to reach the same state
    // has to come from the tape. runProgram returns after the program has ended, so the folder can
    // go right after it.
    const auto replayed = harness_test::runProgram({"--replay", tape, "--report", "json"});
    std::filesystem::remove_all(folder);
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    // Takes 32 characters from the key on: 12 are the quoted key itself, leaving 20 for the colon
    // and the start of the value.
    const auto hash = [](const std::string& report) {
        const auto at = report.find("\"state_hash\"");
        return at == std::string::npos ? std::string() : report.substr(at, 32);
    };
    // Two reports without the key would both give an empty text and compare equal.
    ASSERT_FALSE(hash(recorded.out).empty()) << recorded.out;
    EXPECT_EQ(hash(replayed.out), hash(recorded.out));
}

} // namespace
