#pragma once
// The screen between the menus and a round: a rotating tip and a small looping animation while
// the combat atlases load and the fight's frame animations are registered; after 4 s, the game
// scene.
#include "engine/core/Scene.h"

class LoadingScene : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "LoadingScene";
    LoadingScene() { markAsScreen(kScreenId); }
    // A new scene holding a new loading screen.
    static vf::Ref<vf::Scene> createScene();
    static vf::Ref<LoadingScene> create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void gotoGameScene(float);

  private:
    void addTip(int index);
    void addLoadingMarks();
};
