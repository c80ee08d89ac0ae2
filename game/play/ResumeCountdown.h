#pragma once
// The short count (3, 2, 1) between RESUME on the pause screen and play, for players who asked
// for it: the round stays paused under it until the count ends. Back, Escape, the controller's B
// and the pause keys stop the count and go back to the pause screen.
#include "engine/core/Scene.h"
#include "engine/ui/NumberLabel.h"

#include <functional>

class ResumeCountdown : public vf::Layer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "ResumeCountdown";
    ResumeCountdown() { markAsScreen(kScreenId); }
    static constexpr int kFirstNumber = 3;
    // Each number shows this long; play resumes as the last one ends.
    static constexpr float kStepSeconds = 0.5f;

    // `resume` runs when the count ends, `backToPause` when it is stopped; the countdown has
    // left its parent by then.
    static vf::Ref<ResumeCountdown> create(std::function<void()> resume,
                                           std::function<void()> backToPause);
    bool init() override;

    // The number on show.
    int getShownNumber() const { return shown_; }

  private:
    void step(float);
    void stop();

    std::function<void()> resume_, backToPause_;
    vf::Ref<vf::NumberLabel> label_;
    int shown_ = kFirstNumber;
};
