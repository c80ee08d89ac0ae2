#pragma once
// The guide over the fighter hangar button of the game end scene, shown after every round until
// the hangar's own guide has run.
#include "game/ui/SpotlightGuideLayer.h"

class GameEndScene;

class GameEndSceneGuideLayer : public SpotlightGuideLayer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "GameEndSceneGuideLayer";
    GameEndSceneGuideLayer() : SpotlightGuideLayer(kScreenId) {}
    // An empty guide; initWithTarget builds it.
    static vf::Ref<GameEndSceneGuideLayer> create();
    // `rect` is the hangar button's bounding box in the scene's coordinates.
    bool initWithTarget(GameEndScene* scene, vf::Rect rect);

  protected:
    vf::Button* targetButton() const override;
    void onTargetTapped() override;

  private:
    GameEndScene* scene_ = nullptr; // the owner
};
