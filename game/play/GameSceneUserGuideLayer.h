#pragma once
// The guide over the rebirth button at the player's first crash ever: the first rebirth is free,
// and the only way on is to take it.
#include "game/ui/SpotlightGuideLayer.h"

class GameScene;

class GameSceneUserGuideLayer : public SpotlightGuideLayer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "GameSceneUserGuideLayer";
    GameSceneUserGuideLayer() : SpotlightGuideLayer(kScreenId) {}
    // An empty guide; initWithTarget builds it.
    static vf::Ref<GameSceneUserGuideLayer> create();
    // `rect` is the rebirth button's bounding box in the scene's coordinates.
    bool initWithTarget(GameScene* scene, vf::Rect rect);

  protected:
    vf::Button* targetButton() const override;
    void onTargetTapped() override;

  private:
    GameScene* scene_ = nullptr; // the owner
};
