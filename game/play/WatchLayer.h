#pragma once
// A replay's controls, over the replayed game: the REPLAY badge, pause and play, 1x / 2x / 4x
// and leave, by finger, keys and controller. They are the watch's own screen
// (ScreenRegistry::setWatchControls): the player's input reaches them alone, the replay's
// never does.
//
// Keys: Space, P, Enter or the controller's A and Start pause and play; 1, 2 and 3 play at
// 1x, 2x and 4x, Tab and the controller's X and Y take the next speed; Back (Escape, Backspace,
// the controller's B and Back) leaves.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/data/WatchHooks.h"

#include <functional>
#include <string>

class WatchLayer : public vf::Layer {
  public:
    static constexpr const char* kScreenId = watching::kAtlases;
    // Above every screen and overlay of the replayed game.
    static constexpr int kZOrder = 100000;
    static constexpr int kSpeeds[] = {1, 2, 4};

    struct Controls {
        std::function<void()> togglePause;
        std::function<void(int speed)> setSpeed;
        std::function<void()> leave;
    };
    static vf::Ref<WatchLayer> create(Controls controls);
    bool init() override;

    // What the buttons show: play while paused, pause while playing; the speed in use lit.
    void showState(bool paused, int speed);
    // A line over the game (the replay is over, or it stopped); empty: none.
    void showNotice(const std::string& frame);
    static int nextSpeed(int speed);

    // ---- read by tests ----
    // The one of pause and play on show.
    vf::Button* pauseButton() const { return paused_ ? play_.get() : pause_.get(); }
    vf::Button* speedButton(int speed) const;
    vf::Button* leaveButton() const { return leave_.get(); }
    const std::string& notice() const { return noticeFrame_; }

  private:
    bool onKey(vf::KeyCode key);
    vf::Ref<vf::Button> addButton(const std::string& frame, vf::Vec2 at, std::function<void()> onPress);

    Controls controls_;
    vf::Ref<vf::Button> pause_, play_, leave_;
    vf::Ref<vf::Button> speeds_[3];
    vf::Ref<vf::Node> notice_;
    std::string noticeFrame_;
    bool paused_ = false;
    int speed_ = 1;
};
