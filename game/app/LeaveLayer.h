#pragma once
// The leave question, the desktop's answer to the exit confirmation (Back on home, Ctrl+Q on any
// screen): a board of its own atlas in the game's language asking "Leave the game?", with STAY
// and LEAVE. STAY is the safe choice: it comes first for the keyboard focus, and Back, Escape,
// the controller's B and a tap off the board answer it. LEAVE ends the stage, so the program
// leaves the way closing the window does (a round in play ends as END GAME, the store flushed).
// Over a round the round pauses under it; over the home scene it holds the home scene's Back key.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"

class HomeScene;

class LeaveLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "LeaveLayer";
    LeaveLayer() { markAsScreen(kScreenId); }
    // Above every panel and overlay of every screen.
    static constexpr int kZOrder = 30;

    static vf::Ref<LeaveLayer> create();
    bool init() override;

    // Asks over the running scene, unless the question is up already (then that one). Null when
    // there is no running scene or the question cannot be built.
    static LeaveLayer* showOverRunningScene();

    void OnStayBtn();
    void OnLeaveBtn();

    // ---- read by tests ----
    vf::Sprite* getBoard() const { return board_.get(); }
    vf::Button* getStayButton() const { return stay_.get(); }
    vf::Button* getLeaveButton() const { return leave_.get(); }

  private:
    vf::Ref<vf::Button> addButton(const char* frame, vf::Vec2 at, void (LeaveLayer::*handler)());
    void close();

    vf::Ref<vf::Sprite> board_;
    vf::Ref<vf::Button> stay_, leave_;
    vf::Ref<vf::TouchListener> touchListener_;
    HomeScene* opener_ = nullptr;
};
