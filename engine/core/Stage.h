#pragma once
// The stage runs one scene at a time, owns the frame's phases (input, updates, actions, timers)
// and knows the design size and the visible rectangle of the no-border policy.
#include "engine/actions/Action.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/ScreenRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/time/Scheduler.h"

#include <deque>
#include <functional>
#include <string>
#include <variant>

namespace vf {

class Node;
class Scene;

struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Kind kind;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::Unknown;
};

class Stage {
public:
    static Stage& instance();

    // ---- view ----
    // The game creates the view once; a backend shows it (a window title, or nothing headless).
    bool hasView() const { return hasView_; }
    void createView(const std::string& title) {
        hasView_ = true;
        viewTitle_ = title;
    }
    const std::string& getViewTitle() const { return viewTitle_; }

    // ---- screen ----
    void setDesignSize(Size d);
    // The window's drawable size in pixels; recomputes scale, O and V.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frame_; }
    Size getWinSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return visibleOrigin_; }
    Size getVisibleSize() const { return visibleSize_; }
    float getScaleFactor() const { return scale_; }
    // Window pixels (y down, origin top-left) to design coordinates and back.
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;

    // ---- scenes ----
    // The first scene, or a replacement: takes effect at the start of the next frame.
    void runWithScene(const Ref<Scene>& scene) { replaceScene(scene); }
    void replaceScene(const Ref<Scene>& scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool hasPendingScene() const { return static_cast<bool>(pending_); }
    // Called with every scene right after it entered (reports collect screen names with this).
    std::function<void(Scene*)> onSceneEntered;
    // Called with every input event as it is delivered, in the frame that delivers it (replay
    // tapes record the game's input with this).
    std::function<void(const InputEvent&)> onInputDelivered;

    // ---- the frame ----
    void queueInput(const InputEvent& e) { input_.push_back(e); }
    // One frame of dt seconds. Does nothing while the frame loop is stopped.
    void frame(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    uint64_t getFrameCount() const { return frameCount_; }
    double getTotalTime() const { return totalTime_; }
    float getAnimationInterval() const { return interval_; }
    void setAnimationInterval(float s) { interval_ = s; }
    void setDisplayStats(bool on) { stats_ = on; }
    // Asks the program to end after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Walks the running scene into a draw list; never changes the tree.
    void render(DrawList& out) const;

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actions() { return actions_; }
    EventDispatcher& events() { return events_; }
    // The screens and overlays of the running scene, in the order they entered.
    ScreenRegistry& screens() { return screens_; }
    const ScreenRegistry& screens() const { return screens_; }

    // Tests: drop the scene and every timer, action and listener.
    void reset();

private:
    Stage();
    ~Stage();
    void applyPendingScene();
    void deliver(const InputEvent& e);

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    ScreenRegistry screens_;
    Size design_{768, 1136};
    Size frame_{768, 1136};
    Vec2 visibleOrigin_;
    Size visibleSize_{768, 1136};
    float scale_ = 1;
    float interval_ = 1.0f / 60;
    bool hasView_ = false;
    std::string viewTitle_;
    bool animating_ = true;
    bool stats_ = false;
    bool ending_ = false;
    uint64_t frameCount_ = 0;
    double totalTime_ = 0;
    std::deque<InputEvent> input_;
    Ref<Scene> running_;
    Ref<Scene> pending_;
};

} // namespace vf
