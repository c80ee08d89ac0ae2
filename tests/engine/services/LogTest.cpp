/*
 * Exercises the logging helpers by reading back what they produced, through a LogCapture or an
 * installed sink. Level, sink and the log-once keys outlive a single call, so the tests set or
 * reset them around their checks.
 */
#include "engine/services/Log.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

TEST(LogTest, capture_records_one_line_per_call_with_its_level) {
    LogCapture capture;
    logWarn("value %d of %s", 3, "x");
    logError("two\nlines");
    logDebug("quiet");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0], "[warn] value 3 of x");
    // The newline inside the message becomes a space, which keeps one call to one line.
    EXPECT_EQ(capture.lines()[1], "[error] two lines");
    EXPECT_EQ(capture.lines()[2], "[debug] quiet");
    EXPECT_EQ(capture.count("value"), 1u);
    EXPECT_TRUE(capture.contains("quiet"));
}

TEST(LogTest, sink_gets_lines_at_or_above_the_minimum_and_long_text_whole) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    setLogSink([&](LogLevel level, const std::string& text) { seen.emplace_back(level, text); });
    setLogLevel(LogLevel::Warn);
    logInfo("dropped");
    std::string longText(2000, 'a');
    logError("%s", longText.c_str());
    setLogLevel(LogLevel::Info);
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns.
    setLogSink(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, LogLevel::Error);
    EXPECT_EQ(seen[0].second, longText);
}

TEST(LogTest, log_once_is_true_only_the_first_time_until_reset) {
    resetLogOnce();
    EXPECT_TRUE(logOnce("k"));
    EXPECT_FALSE(logOnce("k"));
    EXPECT_TRUE(logOnce("other"));
    resetLogOnce();
    EXPECT_TRUE(logOnce("k"));
}

} // namespace
} // namespace vf
