#pragma once
// Today's gift from a six-day cycle: a board listing the six days, a mark on each day already
// passed and a pulsing Get button on today's row. Get credits the gift and closes the panel;
// nothing else closes it. Before the cycle's first advance (index -1) it removes itself as
// soon as it has entered.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"

#include <vector>

class DailyRewardLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "DailyRewardLayer";
    static constexpr int kCycleLength = 6;

    DailyRewardLayer();
    static vf::Ref<DailyRewardLayer> create();
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void onGetBtn(vf::Button* sender);

    int getRewardIndex() const { return rewardIndex_; }
    vf::Sprite* getBoard() const { return board_.get(); }
    vf::Button* getGetButton() const { return getButton_.get(); }
    const std::vector<vf::Ref<vf::Sprite>>& getMarks() const { return marks_; }

  private:
    // Read once, when the layer is made.
    int rewardIndex_;
    vf::Ref<vf::Sprite> board_;
    vf::Ref<vf::Button> getButton_;
    std::vector<vf::Ref<vf::Sprite>> marks_;
    vf::Ref<vf::TouchListener> touchListener_;
};
