#pragma once
// When a window draws and what a drawn frame shows. The game's rules run in fixed 1/60 s steps;
// a display offers frames at its own rate (50 to 240 Hz) and the clock read after a present
// jitters. The pacer turns those reads into an even rhythm locked to the display (a phase-locked
// estimate of the frame period and phase), advances the game's time by that rhythm, says how many
// whole steps are due and how far between the last two steps the frame should be drawn
// (Node::drawnPosition). A frame period within 2 % of a whole number of steps advances by exactly
// that number, so a 60 Hz display runs one step a frame, never 0 then 2, and shows that step
// whole. Pure: no clock, no SDL.
#include <array>
#include <cstdint>

namespace vf {

class FramePacer {
  public:
    static constexpr double kStep = 1.0 / 60;
    static constexpr int kMaxStepsPerFrame = 4;

    // `period`: the display's frame period as far as it is known (1/refresh rate). Following
    // the display (its present waits for the vblank), the pacer finds the true period from the
    // presents; else the caller keeps the rhythm by waiting for nextFrameDue(), and the period
    // stays as given.
    explicit FramePacer(double period = kStep, bool followsDisplay = true);

    struct Frame {
        int steps = 0;         // whole steps to run before drawing
        float blend = 1;       // 0: the step before the last, 1: the last
        double gameTime = 0;   // the game time the frame shows, seconds since the first frame
        double frameTime = 0;  // the smoothed time of this frame on the caller's clock
    };
    // Called once a frame, with the clock read right after the last present returned (or, without
    // vsync, after waiting for nextFrameDue()).
    Frame beginFrame(double now);
    // After a stall the caller did not count as the game's (a dialog, a minimised window): the
    // rhythm starts again from `now` and the time in between is not the game's.
    void restart();
    // When the next frame is due, for a display that does not wait for its vblank.
    double nextFrameDue() const { return frameTime_ + period_; }
    double period() const { return period_; }

  private:
    void lockOn(double now);
    double meanInterval() const;
    double period_;
    bool followsDisplay_;
    double frameTime_ = 0;
    double lastNow_ = 0;
    bool started_ = false;
    double game_ = 0;     // game time reached, in seconds
    int64_t stepsRun_ = 0;
    // The raw intervals between reads, to find the period again when the lock is lost.
    std::array<double, 16> intervals_{};
    int intervalCount_ = 0;
    int misses_ = 0; // reads off the rhythm among the current 16
};

} // namespace vf
