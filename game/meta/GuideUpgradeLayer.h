#pragma once
// The first step of the hangar guide: points at fighter 1's upgrade button (grade 3 to 4),
// tops the coins up to the 500 it costs, and after the guided upgrade hands over to the fight
// guide.
#include "game/meta/HangarGuideLayer.h"

class GuideUpgradeLayer : public HangarGuideLayer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "GuideUpgradeLayer";
    GuideUpgradeLayer() : HangarGuideLayer(kScreenId) {}
    // Built by initWithTarget.
    static vf::Ref<GuideUpgradeLayer> create();
    void initWithTarget(FighterScene* hangar, vf::Rect target) override;

  protected:
    Look look() const override;
    vf::Button* targetButton() const override;
    void onTargetTapped() override;
};
