#pragma once
// The second step of the hangar guide: points at fighter 1's fight button; a tap on it starts
// a round with fighter 1.
#include "game/meta/HangarGuideLayer.h"

class GuideFightLayer : public HangarGuideLayer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "GuideFightLayer";
    GuideFightLayer() : HangarGuideLayer(kScreenId) {}
    // Built by initWithTarget.
    static vf::Ref<GuideFightLayer> create();

  protected:
    Look look() const override;
    vf::Button* targetButton() const override;
    void onTargetTapped() override;
};
