/*
 * Feeds argument lists to parseCommandLine() and checks the result, which carries an error text
 * and the parsed options. An empty error means the line was accepted; otherwise it is a single
 * line of explanation. The tables cover malformed values, options that need or exclude one
 * another, and numbers at their bounds, while the remaining tests read the options back. The
 * parser takes the arguments without the program's name, so an empty list is a valid command line
 * that yields the defaults.
 */
#include "game/harness/CommandLine.h"

#include "engine/services/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, bad_options_and_values_give_one_line) {
    // Many rows hold values that are fine alone but stand in the wrong company: --fighter without
    // --round, --seconds without --headless, --at without --screenshot, or two sources of input at
    // once, such as --autoplay with --monkey. In a window value the x parts width from height, so
    // 0x100 asks for a width of 0, below the least of 64.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--lang", "fr"},
        {"--lang"},
        {"--window", "768"},
        {"--window", "0x100"},
        {"--window", "axb"},
        {"--headless", "--seconds", "-1"},
        {"--headless", "--seconds", "nan"},
        {"--headless", "--seed", "12x"},
        {"--headless", "--round", "--fighter", "8"},
        {"--headless", "--fighter", "2"},
        {"--headless", "--report", "xml"},
        {"--headless", "--monkey", "-5"},
        {"--seconds", "3"},
        {"--headless", "--at", "2"},
        {"--headless", "--record", "a", "--replay", "b"},
        {"--headless", "--autoplay", "--monkey", "10"},
        {"--autoplay", "--replay", "b"},
        {"--watch"},
        {"--watch", "a", "--replay", "b"},
        {"--watch", "a", "--round"},
        {"--headless", "--record", "a", "--watch", "b"},
        // Numbers are the whole value, decimal, and in range before any conversion.
        {"--window", " 768x 1136"},
        {"--window", "+768x+1136"},
        {"--window", "768x1136 "},
        {"--headless", "--seed", " 5"},
        {"--headless", "--seed", "+5"},
        {"--headless", "--seed", "9223372036854775807"},
        {"--headless", "--seed", "4294967296"},
        {"--headless", "--seconds", "0x10"},
        {"--headless", "--seconds", "1e999"},
        {"--headless", "--seconds", "inf"},
        {"--headless", "--monkey", "99999999999999999999"},
        {"--headless", "--monkey", "4294967296"}, // would be 0 events as an int
        {"--renderer", "vulkan"},
        {"--renderer"},
        {"--headless", "--monkey", "5", "--monkey-hands", "feet"},
        {"--headless", "--monkey-hands", "keys"}, // no monkey to give them to
        {"--frame-log"},
        {"--headless", "--frame-log", "f.txt"},
    };
    for (const auto& args : bad) {
        // Rows of a single word, such as --bogus, have no second argument, hence the size check
        // before args[1].
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        const ParseResult r = parseCommandLine(args);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

// Each number the command line takes, at its bounds and one past them.
TEST(CommandLineTest, numbers_are_taken_up_to_their_bounds_and_refused_one_past) {
    // Taken from the clock's own constant, so the seed rows move with the limit instead of
    // repeating its value.
    const std::string latest = std::to_string(vf::kLatestVirtualStart);
    const std::string pastLatest = std::to_string(vf::kLatestVirtualStart + 1);
    // The bounds are inclusive: 64 to 16384 for each side of the window, 1 to 7 for the fighter, 0
    // to 2147483647 for the monkey. --seconds must be above 0, though --at may be 0. The row with
    // 10000000.5 shows that the fraction counts: cut to a whole number it would equal the limit
    // and pass.
    const struct {
        std::vector<std::string> args;
        bool taken;
    } cases[] = {
        {{"--window", "64x64"}, true},           {{"--window", "63x1136"}, false},
        {{"--window", "768x63"}, false},         {{"--window", "16384x16384"}, true},
        {{"--window", "16385x1136"}, false},     {{"--window", "768x16385"}, false},
        {{"--headless", "--round", "--fighter", "1"}, true}, {{"--headless", "--round", "--fighter", "0"}, false},
        {{"--headless", "--round", "--fighter", "7"}, true}, {{"--headless", "--round", "--fighter", "8"}, false},
        {{"--headless", "--seed", "0"}, true},   {{"--headless", "--seed", "-1"}, false},
        {{"--headless", "--seed", latest}, true}, {{"--headless", "--seed", pastLatest}, false},
        {{"--headless", "--seconds", "1e7"}, true}, {{"--headless", "--seconds", "10000000.5"}, false},
        {{"--headless", "--seconds", "0"}, false}, {{"--headless", "--seconds", "0.001"}, true},
        {{"--headless", "--monkey", "0"}, true}, {{"--headless", "--monkey", "2147483647"}, true},
        {{"--headless", "--monkey", "2147483648"}, false},
        {{"--headless", "--screenshot", "s.png", "--at", "0"}, true},
        {{"--headless", "--screenshot", "s.png", "--at", "-0.001"}, false},
    };
    for (const auto& c : cases) {
        // The whole command line goes into the failure message, because neighbouring rows often
        // differ only in their last value.
        std::string shown;
        for (const std::string& a : c.args) shown += a + " ";
        const ParseResult r = parseCommandLine(c.args);
        EXPECT_EQ(r.error.empty(), c.taken) << shown << ": " << r.error;
    }
    // Smallest width with greatest height: swapped sides would show at once, which a square window
    // would hide. The assertion comes before the window is read, as a refused line need not have
    // one.
    const ParseResult edge = parseCommandLine({"--window", "64x16384", "--headless", "--round", "--fighter", "7"});
    ASSERT_TRUE(edge.error.empty()) << edge.error;
    EXPECT_EQ(edge.options.window->width, 64);
    EXPECT_EQ(edge.options.window->height, 16384);
    EXPECT_EQ(edge.options.fighter, 7);
}

TEST(CommandLineTest, a_replay_refuses_what_its_tape_decides_and_names_it) {
    // An option counts as given whatever its value, so --monkey 0 is refused like --monkey 5, and
    // the order does not matter, as the row with --seed in front shows. Where --round and
    // --fighter both appear, it is --round that must be named.
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--replay", "b", "--monkey", "5"}, "--monkey"},
        {{"--replay", "b", "--monkey", "0"}, "--monkey"},
        {{"--replay", "b", "--seconds", "5"}, "--seconds"},
        {{"--seed", "5", "--replay", "b"}, "--seed"},
        {{"--replay", "b", "--window", "768x1136"}, "--window"},
        {{"--replay", "b", "--round"}, "--round"},
        {{"--replay", "b", "--round", "--fighter", "2"}, "--round"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const ParseResult r = parseCommandLine(c.args);
        // The message has to name both sides of the conflict, so the user can see which two
        // options to choose between.
        EXPECT_NE(r.error.find("--replay"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    }
    // What a replay can still be asked for.
    EXPECT_EQ(parseCommandLine({"--replay", "b", "--headless", "--screenshot", "s.png", "--report", "json"}).error, "");
    // Watching fills the same replayFile field as --replay and differs by the `watch` flag, so
    // code that handles the tape has one place to look for its name.
    const ParseResult watch = parseCommandLine({"--watch", "b", "--headless"});
    EXPECT_EQ(watch.error, "");
    EXPECT_TRUE(watch.options.watch);
    EXPECT_EQ(watch.options.replayFile, "b");
}

TEST(CommandLineTest, headless_run_options_parse) {
    // Width and height differ, and 2.5 seconds has a fraction, so swapped sides or a value cut to
    // a whole number would fail. The language arrives as a flag: zh must give true.
    const ParseResult r = parseCommandLine({"--headless", "--seconds", "2.5", "--seed", "23", "--window", "1080x2400",
                                            "--lang", "zh", "--data-dir", "/tmp/x", "--round", "--fighter", "4",
                                            "--screenshot", "s.png", "--at", "1", "--report", "json"});
    ASSERT_TRUE(r.error.empty()) << r.error;
    const CommandLine& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed.value(), 23);
    EXPECT_EQ(o.window->width, 1080);
    EXPECT_EQ(o.window->height, 2400);
    EXPECT_TRUE(o.chinese.value());
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.fighter, 4);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 1);
    EXPECT_TRUE(o.reportJson);
}

TEST(CommandLineTest, the_monkey_s_hands_default_to_all_and_take_keys_or_controller) {
    // The default is read with a monkey present, since --monkey-hands is refused without one.
    EXPECT_EQ(parseCommandLine({"--headless", "--monkey", "5"}).options.monkeyHands, "all");
    for (const char* hands : {"all", "keys", "controller"}) {
        const ParseResult r = parseCommandLine({"--headless", "--monkey", "5", "--monkey-hands", hands});
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.options.monkeyHands, hands);
    }
}

TEST(CommandLineTest, renderer_choice_defaults_to_auto_and_takes_each_name) {
    // No arguments at all must parse, because that is how the program starts without options.
    EXPECT_EQ(parseCommandLine({}).options.renderer, "auto");
    for (const char* name : {"auto", "opengl", "software"}) {
        const ParseResult r = parseCommandLine({"--renderer", name});
        ASSERT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(r.options.renderer, name);
    }
    // Accepted here for a run with a window; the same option together with --headless is among the
    // refused rows of the first table.
    EXPECT_EQ(parseCommandLine({"--frame-log", "frames.txt"}).options.frameLogFile, "frames.txt");
}

} // namespace
