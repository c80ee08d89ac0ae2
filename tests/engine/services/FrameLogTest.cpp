/*
 * Feeds made-up frame times to a FrameLog and checks the figures it derives, first through
 * summary() and then as the text of the file. frame() builds one FrameTimes; add() takes them in
 * order, and finish() writes the summary below the frame lines. Times go in as seconds and appear
 * in the file as milliseconds.
 */
#include "engine/services/FrameLog.h"
#include "engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vf {
namespace {

// Update is fixed at 1 ms, so the busy time is draw plus 1 ms: a draw of 0.002 gives 0.003. An
// input of -1 stands for a frame that showed no input and is left out of that figure.
FrameTimes frame(double interval, double draw, double input = -1) {
    FrameTimes t;
    t.steps = 1;
    t.interval = interval;
    t.update = 0.001;
    t.draw = draw;
    t.inputToPicture = input;
    return t;
}

TEST(FrameLogTest, summary_gives_median_p99_worst_and_counts_missed_frames) {
    FrameLog log;
    // 100 frames: 98 on time, one a little late, one that missed two vblanks; the first frame's
    // interval (since nothing) does not count.
    log.add(frame(5.0, 0.002));
    // One of these 97 frames carries an input delay, so inputToPicture counts 1. With the first
    // frame and the two below that makes 100.
    for (int i = 0; i < 97; ++i)
        log.add(frame(1.0 / 60, 0.002, i == 10 ? 0.020 : -1));
    log.add(frame(0.024, 0.002)); // 1.44 frames: late, not missed
    log.add(frame(0.050, 0.040)); // 3 frames: missed
    const FrameLog::Summary s = log.summary(1.0 / 60);
    EXPECT_EQ(s.frames, 100u);
    EXPECT_EQ(s.missed, 1u);
    // Were the first frame's 5 s counted, this would be 100 and the worst interval 5.0 instead of
    // 0.050.
    EXPECT_EQ(s.interval.count, 99u);
    EXPECT_NEAR(s.interval.median, 1.0 / 60, 1e-9);
    EXPECT_NEAR(s.interval.worst, 0.050, 1e-9);
    EXPECT_NEAR(s.busy.median, 0.003, 1e-9);
    // The slowest frame: 0.001 update + 0.040 draw.
    EXPECT_NEAR(s.busy.worst, 0.041, 1e-9);
    EXPECT_EQ(s.inputToPicture.count, 1u);
    EXPECT_NEAR(s.inputToPicture.worst, 0.020, 1e-9);
}

TEST(FrameLogTest, the_file_has_a_line_a_frame_then_the_summary) {
    const std::string folder = makeTemporaryFolder("vf-frame-log");
    ASSERT_FALSE(folder.empty());
    const auto path = std::filesystem::path(folder) / "frames.log";
    {
        // The inner block destroys the log, and with it closes the file, before the text is read
        // back.
        FrameLog log;
        std::string error;
        ASSERT_TRUE(log.open(path.string(), error)) << error;
        log.add(frame(0, 0.002));
        FrameTimes second = frame(1.0 / 60, 0.003, 0.0185);
        second.prepare = 0.0015; // pictures made ahead after the present count as busy
        log.add(second);
        log.finish(1.0 / 60);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove_all(folder);
    // A frame without input shows "-". The second frame's busy time is 1.0 + 3.0 + 1.5 = 5.5 ms.
    // The medians are the second frame's values, not a mean: draw gives 3.000, not 2.500.
    EXPECT_EQ(text.str(), "# frame steps interval_ms update_ms draw_list_ms draw_ms present_ms wait_ms busy_ms input_to_picture_ms prepare_ms\n"
                          "1 1 0.000 1.000 0.000 2.000 0.000 0.000 3.000 - 0.000\n"
                          "2 1 16.667 1.000 0.000 3.000 0.000 0.000 5.500 18.500 1.500\n"
                          "# frames 2 missed 0\n"
                          "# figure median_ms p99_ms worst_ms\n"
                          "# interval 16.667 16.667 16.667\n"
                          "# busy 5.500 5.500 5.500\n"
                          "# update 1.000 1.000 1.000\n"
                          "# draw_list 0.000 0.000 0.000\n"
                          "# draw 3.000 3.000 3.000\n"
                          "# present 0.000 0.000 0.000\n"
                          "# wait 0.000 0.000 0.000\n"
                          "# input_to_picture 18.500 18.500 18.500\n"
                          "# prepare 1.500 1.500 1.500\n");
}

TEST(FrameLogTest, an_unwritable_file_is_refused_with_the_reason) {
    FrameLog log;
    std::string error;
    // The folder does not exist, so the file cannot be created; the log must stay closed and give
    // a reason.
    EXPECT_FALSE(log.open("/nonexistent-folder/frames.txt", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(log.isOpen());
}

} // namespace
} // namespace vf
