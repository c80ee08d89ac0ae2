#include "engine/time/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace vf {

namespace {

// How much of a read's offset from the rhythm moves its phase and its period: small, so that a
// millisecond of noise on each read moves the rhythm by microseconds.
constexpr double kPhaseGain = 0.05;
constexpr double kPeriodGain = 0.001;
constexpr double kSnap = 0.02;       // a frame this close to whole steps is whole steps
constexpr double kShortestPeriod = 1.0 / 300, kLongestPeriod = 1.0 / 24;

} // namespace

FramePacer::FramePacer(double period, bool followsDisplay)
    : period_(std::clamp(period, kShortestPeriod, kLongestPeriod)), followsDisplay_(followsDisplay) {}

void FramePacer::restart() {
    started_ = false;
}

void FramePacer::lockOn(double now) {
    frameTime_ = now;
    ++misses_;
}

double FramePacer::meanInterval() const {
    double sum = 0;
    for (const double i : intervals_)
        sum += i;
    return sum / double(intervals_.size());
}

FramePacer::Frame FramePacer::beginFrame(double now) {
    Frame f;
    double advance = 0;
    bool wholeSteps = false;
    if (!started_) {
        started_ = true;
        frameTime_ = now;
        if (stepsRun_ == 0) {
            // The first step is owed at once, and frames fall half way between steps, where
            // clock noise cannot tip a frame into 0 or 2 steps.
            game_ = 1.5 * kStep;
        }
        advance = 0;
    } else {
        intervals_[size_t(intervalCount_ % int(intervals_.size()))] = now - lastNow_;
        ++intervalCount_;
        const double previous = frameTime_;
        // Every 16 frames: when the rhythm was lost on many of them, the period itself is wrong
        // (a guess, or another display): the frames' mean interval is the new one.
        if (intervalCount_ % int(intervals_.size()) == 0) {
            const double mean = meanInterval();
            if (followsDisplay_ && misses_ >= 4 && std::fabs(mean - period_) > 0.1 * period_)
                period_ = std::clamp(mean, kShortestPeriod, kLongestPeriod);
            misses_ = 0;
        }
        const double late = now - (frameTime_ + period_);
        if (std::fabs(late) < period_ / 2) {
            if (std::fabs(late) > period_ / 4) ++misses_;
            frameTime_ += period_ + kPhaseGain * late;
            if (followsDisplay_) period_ = std::clamp(period_ + kPeriodGain * late, kShortestPeriod, kLongestPeriod);
        } else if (late > 0) {
            // Frames were missed: keep the rhythm if the read lands on it a few periods on.
            const double frames = std::round((now - frameTime_) / period_);
            const double off = now - (frameTime_ + frames * period_);
            if (frames >= 1 && std::fabs(off) < period_ / 2)
                frameTime_ += frames * period_ + kPhaseGain * off;
            else
                lockOn(now);
        } else {
            lockOn(now);
        }
        advance = frameTime_ - previous;
        const double steps = std::round(advance / kStep);
        if (steps >= 1 && std::fabs(advance - steps * kStep) < kSnap * kStep) {
            advance = steps * kStep;
            wholeSteps = true;
        }
    }
    lastNow_ = now;
    game_ += std::clamp(advance, 0.0, double(kMaxStepsPerFrame) * kStep + kStep);
    const int64_t due = int64_t(std::floor(game_ / kStep));
    int64_t steps = due - stepsRun_;
    if (steps > kMaxStepsPerFrame) {
        // After a slow frame the game catches up a few steps and lets the rest go.
        const double into = game_ - double(due) * kStep;
        steps = kMaxStepsPerFrame;
        game_ = double(stepsRun_ + steps) * kStep + into;
    }
    stepsRun_ += std::max<int64_t>(0, steps);
    f.steps = int(std::max<int64_t>(0, steps));
    // A frame of whole steps shows the last one as it is: nothing between two steps to show, and
    // what the last step did (a press, a move) is on screen whole.
    f.blend = wholeSteps ? 1.0f : float(std::clamp((game_ - double(stepsRun_) * kStep) / kStep, 0.0, 1.0));
    // Drawn between the step before the last and the last.
    f.gameTime = double(stepsRun_ - 1) * kStep + double(f.blend) * kStep;
    f.frameTime = frameTime_;
    return f;
}

} // namespace vf
