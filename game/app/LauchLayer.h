#pragma once
// The launch splash: one picture for 1.5 s while the sound effects are preloaded, then the
// home scene.
#include "engine/core/Scene.h"

class LauchLayer : public vf::Layer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "LauchLayer";
    LauchLayer() { markAsScreen(kScreenId); }
    static constexpr const char* kPicture = "launch.png";

    // A new scene holding a new splash.
    static vf::Ref<vf::Scene> createScene();
    static vf::Ref<LauchLayer> create();

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void gotoHome(float);
};
