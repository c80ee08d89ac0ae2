#pragma once
// The stage runs one scene at a time, owns the frame's phases (input, updates, actions, timers)
// and knows the design size, the window's game area and the visible rectangle of the
// no-border policy inside it.
//
// The game area is the largest centred rectangle of the window whose shape lies between the
// tallest phone (9:21) and the widest tablet (3:4); the rest of the window is bars. Inside it
// the no-border rule holds: scale until the design area covers it, crop the overflow. A scene
// keeps the visible rectangle it was built with: after a resize it is drawn whole, scaled to
// fit the new game area, and the next scene is laid out for the new shape.
#include "engine/actions/Action.h"
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/ScreenRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/time/Scheduler.h"

#include <deque>
#include <optional>
#include <functional>
#include <string>
#include <variant>

namespace vf {

class Node;
class Scene;

struct InputEvent {
    enum class Kind {
        TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased,
        AxisMoved,      // axis, value
        Wheel,          // location (the pointer), value (lines; positive scrolls content up)
        PointerMoved,   // location: the mouse moved with no button down
        GamepadRemoved, // a controller went away: its buttons and stick are let go
    };
    Kind kind;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::Unknown;
    GamepadAxis axis = GamepadAxis::LeftX;
    float value = 0;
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
    // Shapes (width / height) a game area may have.
    static constexpr float kTallestShape = 9.0f / 21;
    static constexpr float kWidestShape = 3.0f / 4;
    // Added to the ids of the player's fingers during a watch, so they never meet the replay's.
    static constexpr int kWatchFingers = 1 << 20;
    // The game area of a window of that many pixels: whole pixels, y down, origin top-left.
    static Rect gameAreaOf(Size window);

    void setDesignSize(Size d);
    // The window's drawable size in pixels; recomputes the game area. The visible rectangle
    // changes at once only while no scene exists; else with the next scene created.
    void setFrameSize(Size pixels);
    // New scenes are laid out for a window of this shape instead of the frame's, and drawn whole
    // inside the game area (a replay plays in the shape it was recorded in); none: the frame's.
    void setLayoutShape(std::optional<Size> window);
    Size getFrameSize() const { return frame_; }
    Size getWinSize() const { return design_; }
    // The visible rectangle (O, V) screens are laid out with: the running scene's, or the one
    // for the current game area once a new scene has been created.
    Vec2 getVisibleOrigin() const { return layout_.origin; }
    Size getVisibleSize() const { return layout_.size; }
    // Pixels per design unit of the screen on show.
    float getScaleFactor() const { return scale_; }
    // Where the screen on show is drawn, in window pixels (y down, origin top-left): the game
    // area, or a part of it while a scene built for another shape is shown.
    Rect getGameArea() const { return shown_; }
    // Whether a window pixel lies in the game area (a touch that begins elsewhere is refused).
    bool isInGameArea(Vec2 pixel) const;
    // Window pixels (y down, origin top-left) to design coordinates and back, for the screen
    // on show.
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 design) const;
    // designToPixel as a transform.
    Affine designToPixelTransform() const;
    // A new scene is laid out for the current game area: returns its visible rectangle, which
    // the getters report from now on (Scene's constructor calls this).
    Rect beginSceneLayout();

    // ---- scenes ----
    // The first scene, or a replacement: takes effect at the start of the next frame.
    void runWithScene(const Ref<Scene>& scene) { replaceScene(scene); }
    void replaceScene(const Ref<Scene>& scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool hasPendingScene() const { return static_cast<bool>(pending_); }
    // The scene that takes over at the start of the next frame, else null.
    Scene* getPendingScene() const { return pending_.get(); }
    // Called with every scene right after it entered (reports collect screen names with this).
    std::function<void(Scene*)> onSceneEntered;
    // Called at the end of every step while the running scene was laid out for another shape
    // than the game area's (the window was resized or the phone turned): the game may build
    // the screen again for the new shape.
    std::function<void(Scene&)> onBuiltForAnotherShape;
    // Called with every input event as it is delivered, in the frame that delivers it (replay
    // tapes record the game's input with this).
    std::function<void(const InputEvent&)> onInputDelivered;

    // ---- the frame ----
    void queueInput(const InputEvent& e) { input_.push_back({e, false}); }
    // Input a watched replay plays: while the screens have watch controls (ScreenRegistry), the
    // rest of the input is the player's and reaches the controls alone.
    void queueReplayedInput(const InputEvent& e) { input_.push_back({e, true}); }
    // Delivers the queued input now, between two steps: a paused replay's controls still hear
    // the player.
    void deliverInput();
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
    // The game asks for the mouse cursor to be hidden (while a round is played); a desktop
    // backend follows, the others ignore it.
    void setCursorHidden(bool hidden) { cursorHidden_ = hidden; }
    bool isCursorHidden() const { return cursorHidden_; }
    // Asks the program to end after this frame.
    void end() { ending_ = true; }
    bool isEnding() const { return ending_; }

    // Walks the running scene into a draw list; never changes the tree. `blend` draws moving
    // nodes part way between the last two steps (Node::drawnPosition): 1 shows the last step.
    void render(DrawList& out, float blend = 1) const;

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
    // The visible rectangle of the no-border rule for a game area of that size.
    Rect coverLayout(Size area) const;
    // Recomputes where the screen on show is drawn and its scale.
    void updateMapping();
    // What is drawn of a scene built for another shape: its visible rectangle, grown towards
    // the game area's shape as far as the design area reaches.
    Rect grownLayout(Rect built) const;

    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    ScreenRegistry screens_;
    Size design_{768, 1136};
    Size frame_{768, 1136};
    Rect area_{0, 0, 768, 1136};   // the game area of the window
    Rect fresh_{0, 0, 768, 1136};  // the visible rectangle a new scene gets
    std::optional<Size> layoutShape_;
    Rect layout_{0, 0, 768, 1136}; // the visible rectangle the getters report
    Rect shown_{0, 0, 768, 1136};  // where the screen on show is drawn, in pixels
    Rect shownLayout_{0, 0, 768, 1136};
    float scale_ = 1;
    float interval_ = 1.0f / 60;
    bool hasView_ = false;
    std::string viewTitle_;
    bool animating_ = true;
    bool stats_ = false;
    bool ending_ = false;
    bool cursorHidden_ = false;
    uint64_t frameCount_ = 0;
    double totalTime_ = 0;
    struct QueuedInput {
        InputEvent event;
        bool replayed;
    };
    std::deque<QueuedInput> input_;
    void deliverQueued(const QueuedInput& q);
    Ref<Scene> running_;
    Ref<Scene> pending_;
};

} // namespace vf
