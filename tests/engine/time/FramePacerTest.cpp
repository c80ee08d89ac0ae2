#include "engine/time/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vf {
namespace {

// A display whose present returns at its next vblank; the clock read after it is off by up to
// 1 ms either way; the frame's own work takes 0.5 to 1.5 ms. No sleeps: time is simulated.
struct ShownFrame {
    double gameTime, presentTime;
    int steps;
    float blend;
};

std::vector<ShownFrame> play(double hertz, int frames, double guessedHertz = 60) {
    const double period = 1.0 / hertz;
    FramePacer pacer(1.0 / guessedHertz);
    uint64_t noise = 0x9e3779b97f4a7c15ull;
    const auto uniform = [&noise] { // -1 .. 1
        noise = noise * 6364136223846793005ull + 1442695040888963407ull;
        return double(noise >> 11) / double(1ull << 52) - 1;
    };
    double t = 12.3456; // wherever the display's phase happens to be
    std::vector<ShownFrame> shown;
    for (int i = 0; i < frames; ++i) {
        const FramePacer::Frame f = pacer.beginFrame(t + 0.001 * uniform());
        t += 0.001 + 0.0005 * uniform();
        t = std::ceil(t / period) * period; // the present returns at the next vblank
        shown.push_back({f.gameTime, t, f.steps, f.blend});
    }
    return shown;
}

TEST(FramePacerTest, shown_time_follows_the_present_within_a_quarter_frame_at_every_rate) {
    for (const double hertz : {50.0, 60.0, 75.0, 90.0, 120.0, 144.0, 240.0}) {
        SCOPED_TRACE(hertz);
        const double period = 1 / hertz;
        std::vector<ShownFrame> shown = play(hertz, 3000);
        // The game's time counts from its first frame.
        const double start = shown.front().presentTime;
        // The first two seconds find the display's rhythm; the game's time then runs with it.
        shown.erase(shown.begin(), shown.begin() + int(2 * hertz));
        std::vector<double> lag;
        for (const ShownFrame& s : shown)
            lag.push_back(s.presentTime - start - s.gameTime);
        std::vector<double> sorted = lag;
        std::sort(sorted.begin(), sorted.end());
        const double typical = sorted[sorted.size() / 2];
        double worst = 0;
        for (const double l : lag)
            worst = std::max(worst, std::fabs(l - typical));
        EXPECT_LE(worst, 0.25 * period) << "typical lag " << typical;
        for (size_t i = 1; i < shown.size(); ++i)
            ASSERT_GT(shown[i].gameTime, shown[i - 1].gameTime) << "frame " << i << " shown twice";
    }
}

// 59.94 Hz too (many televisions and monitors): its frames are snapped to whole steps, so the game
// runs a thousandth fast rather than dropping a step every eight seconds.
TEST(FramePacerTest, a_60_hz_display_runs_exactly_one_step_every_frame) {
    for (const double hertz : {60.0, 59.94}) {
        SCOPED_TRACE(hertz);
        const std::vector<ShownFrame> shown = play(hertz, 3600, 60);
        // After the first frames, which find the display's phase.
        for (size_t i = 10; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i].steps, 1) << "frame " << i;
            // The step just run is shown whole: what it did is on screen in this frame.
            ASSERT_EQ(shown[i].blend, 1.0f) << "frame " << i;
        }
    }
}

// A frame within 2 % of a step is a whole step (59.3 Hz: 1.2 % long); one further off is not
// (58.5 Hz: 2.6 %), so a slow display's game runs at its true speed, catching up a step now
// and then, and shows the frames between steps blended.
TEST(FramePacerTest, frames_within_two_percent_of_a_step_snap_and_further_ones_follow_the_display) {
    for (const double hertz : {59.3, 58.5}) {
        SCOPED_TRACE(hertz);
        const std::vector<ShownFrame> shown = play(hertz, 3600, hertz);
        int total = 0, blended = 0;
        for (size_t i = 120; i < shown.size(); ++i) {
            total += shown[i].steps;
            blended += shown[i].blend < 1.0f;
        }
        const double frames = double(shown.size() - 120);
        if (hertz == 59.3) {
            EXPECT_EQ(total, int(frames));
            EXPECT_EQ(blended, 0);
        } else {
            EXPECT_NEAR(total, frames / hertz * 60, 3);
            EXPECT_GT(blended, int(frames / 2));
        }
    }
}

TEST(FramePacerTest, steps_fall_evenly_on_the_frames_of_faster_displays) {
    // 120 Hz: a step every other frame; 144 Hz: 5 steps in 12 frames, never 2 in one frame.
    for (const double hertz : {120.0, 144.0, 240.0}) {
        SCOPED_TRACE(hertz);
        std::vector<ShownFrame> shown = play(hertz, 3000, hertz);
        int total = 0;
        for (size_t i = size_t(hertz); i < shown.size(); ++i) {
            ASSERT_LE(shown[i].steps, 1) << "frame " << i;
            total += shown[i].steps;
        }
        const double seconds = double(shown.size() - size_t(hertz)) / hertz;
        EXPECT_NEAR(total, seconds * 60, 3);
    }
}

TEST(FramePacerTest, a_stall_catches_up_at_most_four_steps_and_the_rhythm_goes_on) {
    FramePacer pacer;
    double t = 1;
    for (int i = 0; i < 120; ++i, t += 1.0 / 60)
        pacer.beginFrame(t);
    // Half a second lost: four steps, then one a frame again.
    t += 0.5;
    EXPECT_EQ(pacer.beginFrame(t).steps, FramePacer::kMaxStepsPerFrame);
    t += 1.0 / 60;
    for (int i = 0; i < 60; ++i, t += 1.0 / 60)
        EXPECT_EQ(pacer.beginFrame(t).steps, 1) << i;
    // A restart (a dialog held the loop) counts nothing of the time in between.
    pacer.restart();
    EXPECT_EQ(pacer.beginFrame(t + 30).steps, 0);
    EXPECT_EQ(pacer.beginFrame(t + 30 + 1.0 / 60).steps, 1);
}

// Without vsync the game keeps its own rhythm: it sleeps until nextFrameDue() and wakes a little
// late; the period must not drift after those late wake-ups.
TEST(FramePacerTest, a_self_paced_display_keeps_its_period_through_late_wake_ups) {
    FramePacer pacer(1.0 / 60, false);
    double t = 5;
    int steps = 0;
    for (int i = 0; i < 600; ++i) {
        steps += pacer.beginFrame(t).steps;
        t = pacer.nextFrameDue() + 0.0004 + 0.0003 * (i % 3); // the sleep overshoots
    }
    EXPECT_DOUBLE_EQ(pacer.period(), 1.0 / 60);
    EXPECT_NEAR(steps, 600, 2);
}

} // namespace
} // namespace vf
