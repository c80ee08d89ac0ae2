#pragma once
// The line that says a replay cannot be watched (another version's, or a damaged file), over
// the screen that is up, in the player's language. Any key (but F11 and F12), Back or a tap
// closes it.
#include "engine/core/Scene.h"
#include "engine/input/Listeners.h"

#include <functional>
#include <string>

class RefusedReplayLayer : public vf::LayerColor {
  public:
    static constexpr int kZOrder = 40;
    // Over the running scene; `closed` runs when the player closes it. Null without a running
    // scene.
    static RefusedReplayLayer* showOverRunningScene(const std::string& frame, std::function<void()> closed = {});
    // Over `scene` (a scene of its own, for a replay the command line named).
    static RefusedReplayLayer* showOver(vf::Scene* scene, const std::string& frame, std::function<void()> closed);
    const std::string& frame() const { return frame_; }

  private:
    void close();
    std::string frame_;
    std::function<void()> closed_;
    vf::Ref<vf::TouchListener> touches_;
};
