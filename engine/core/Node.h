#pragma once
// The scene-graph node: transform, children, life cycle, and the node's share of the stage's
// scheduler, actions and input listeners.
#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/ScreenRules.h"
#include "engine/time/TimerName.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vf {

class Action;

inline constexpr unsigned kRepeatForever = 0xfffffffeu;
inline constexpr int kInvalidTag = -1;

class Node : public RefCounted {
  public:
    Node();
    ~Node() override;
    // A node is one place in one tree, with its own serial: never copied.
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    static Ref<Node> create();
    virtual bool init() { return true; }

    // Class name without namespaces, e.g. "HomeScene" (reports and tests tell screens apart by it).
    std::string className() const;
    // Unique among all nodes of the process, counting up in order of creation: an identity
    // that, unlike an address, is never handed to a newer node.
    uint64_t serial() const { return serial_; }

    // ---- transform ----
    void setPosition(Vec2 p) {
        noteChange();
        position_ = p;
    }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) {
        noteChange();
        position_.x = x;
    }
    void setPositionY(float y) {
        noteChange();
        position_.y = y;
    }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) {
        noteChange();
        scaleX_ = scaleY_ = s;
    }
    void setScale(float sx, float sy) {
        noteChange();
        scaleX_ = sx;
        scaleY_ = sy;
    }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees; positive turns clockwise on screen.
    void setRotation(float deg) {
        noteChange();
        rotation_ = deg;
    }
    float getRotation() const { return rotation_; }
    void setVisible(bool v) {
        // One shown again (from a pool) starts where it is, not where it was hidden.
        if (v && !visible_) jumpedInStep_ = stepNow_;
        visible_ = v;
    }
    bool isVisible() const { return visible_; }
    // Opacity cascades to the whole subtree; colour tints only this node.
    virtual void setOpacity(uint8_t o) {
        noteChange();
        opacity_ = o;
    }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3 c) { color_ = c; }
    Color3 getColor() const { return color_; }

    Affine nodeToParentTransform() const;

    // ---- drawing between two steps ----
    // The stage numbers its steps; a node keeps its look (position, scale, rotation, opacity)
    // from before the step that last changed it, so that a frame can be drawn part way between
    // the last two steps (drawBlend: 0 the step before, 1 the last step). Nodes new in the last
    // step, shown again in it, or that jumped in it are drawn as they are: a jump is not smeared.
    // A jump is a move further than kJumpDistance, a turn further than kJumpTurn degrees, a
    // scale changed by more than kJumpScale, or an opacity by more than kJumpOpacity (a blink).
    static constexpr float kJumpDistance = 96;
    static constexpr float kJumpTurn = 45;
    static constexpr float kJumpScale = 0.5f;
    static constexpr int kJumpOpacity = 64;
    static void beginStep() { ++stepNow_; }
    static uint64_t stepNumber() { return stepNow_; }
    static void setDrawBlend(float blend) { drawBlend_ = blend; }
    static float drawBlend() { return drawBlend_; }
    struct Look {
        Vec2 position;
        float scaleX = 1, scaleY = 1, rotation = 0;
        uint8_t opacity = 255;
        bool operator==(const Look&) const = default;
    };
    // How the node is drawn in this frame.
    Look drawnLook() const;
    Vec2 drawnPosition() const { return drawnLook().position; }
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }
    // In the parent's coordinates.
    Rect getBoundingBox() const;

    // ---- tree ----
    void addChild(const Ref<Node>& child) {
        addChild(child.get(), child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
    }
    void addChild(const Ref<Node>& child, int z) {
        addChild(child.get(), z, child ? child->tag_ : kInvalidTag);
    }
    void addChild(const Ref<Node>& child, int z, int tag) { addChild(child.get(), z, tag); }
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child) {
        addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
    }
    void addChild(Node* child, int z) { addChild(child, z, child ? child->tag_ : kInvalidTag); }
    void removeChild(Node* child, bool cleanup = true);
    void removeChild(const Ref<Node>& child, bool cleanup = true) {
        removeChild(child.get(), cleanup);
    }
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In draw order. Removals and additions out of order are settled here, once for all of them.
    const std::vector<Ref<Node>>& getChildren() const {
        if (holes_ != 0 || unsorted_) settleChildren();
        return children_;
    }
    size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getParent() const { return parent_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // ---- life cycle (overrides must call the base) ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops actions and timers and unregisters listeners, for the whole subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // True for screens and overlays: they are in the stage's screen registry while running.
    bool isScreen() const { return isScreen_; }
    // A screen's stable id (markAsScreen); empty for any other node.
    const std::string& screenId() const { return screenId_; }
    // A screen's id, the class name of any other node: what a message calls it.
    std::string screenName() const { return isScreen_ ? screenId_ : className(); }
    // How this node holds the input when it is the front screen; it is in the stage's screen
    // stack while it is on the stage. Any node may have rules (an overlay layer of a screen).
    void setScreenRules(ScreenRules rules);
    // Null for a node without rules.
    const ScreenRules* screenRules() const { return rules_.get(); }

    // ---- pause: stops this node's timers, actions and listeners (not its children's) ----
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }
    // True while the node's timers, actions and listeners may run.
    bool isActive() const { return running_ && !paused_; }

    // ---- time ----
    virtual void update(float dt) { (void)dt; }
    void scheduleUpdate();
    void unscheduleUpdate();
    // A named timer: fires every `interval` seconds (0: every frame), `repeat` + 1 times (or
    // forever), the first time after `delay` when one is given, else after one interval.
    void schedule(const std::string& name, std::function<void(float)> fn, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(const std::string& name, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& name);
    void unscheduleAllTimers();
    bool isScheduled(const std::string& name) const;
    // A timer that calls one of this node's member functions, named after it:
    // scheduleTimer<&FightLayer::OnMonitor>(2.0f) calls OnMonitor(dt) every 2 s as "OnMonitor".
    template <auto Member>
    void scheduleTimer(float interval = 0, unsigned repeat = kRepeatForever, float delay = 0) {
        schedule(std::string(timerName<Member>()), memberCall<Member>(), interval, repeat, delay);
    }
    template <auto Member> void scheduleTimerOnce(float delay) {
        scheduleOnce(std::string(timerName<Member>()), memberCall<Member>(), delay);
    }
    template <auto Member> void unscheduleTimer() { unschedule(std::string(timerName<Member>())); }
    template <auto Member> bool isTimerScheduled() const {
        return isScheduled(std::string(timerName<Member>()));
    }

    // ---- actions ----
    Action* runAction(const Ref<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- drawing (reads the tree, never changes it) ----
    void visit(DrawList& out, const Affine& parentToWorld, uint8_t parentOpacity) const;
    // Draws this node alone; `world` maps its content to design coordinates.
    virtual void draw(DrawList& out, const Affine& world, uint8_t opacity) const;

    // Input registration flag kept by the dispatcher.
    int listenerCount() const { return listenerCount_; }

  protected:
    // Screens and overlays call this once, when built, with their stable id: entering the stage
    // then adds them to its screen registry under that id and exiting takes them out. The id,
    // not the class name, is what the replay checksum and the reports know a screen by.
    void markAsScreen(std::string id) {
        isScreen_ = true;
        screenId_ = std::move(id);
    }
    // Subclasses that draw children in a special way (clipping) override this.
    virtual void visitChildren(DrawList& out, const Affine& world, uint8_t opacity) const;
    bool drawsOwnChildren_ = false;

  private:
    friend class EventDispatcher;
    friend class ActionManager;
    template <auto Member> std::function<void(float)> memberCall() {
        auto* self = static_cast<MemberClass<Member>*>(this);
        return [self](float dt) { (self->*Member)(dt); };
    }
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);
    void settleChildren() const;
    void noteChange() {
        if (changedInStep_ == stepNow_) return;
        changedInStep_ = stepNow_;
        stepStart_ = {position_, scaleX_, scaleY_, rotation_, opacity_};
    }
    Look look() const { return {position_, scaleX_, scaleY_, rotation_, opacity_}; }
    Affine transformOf(const Look& look) const;
    static inline uint64_t stepNow_ = 0;
    static inline float drawBlend_ = 1;
    Look stepStart_;            // the look before the step changedInStep_
    uint64_t changedInStep_ = ~uint64_t(0);
    uint64_t jumpedInStep_ = stepNow_; // made, entered or shown again then

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    bool isScreen_ = false;
    std::string screenId_;
    std::unique_ptr<ScreenRules> rules_;
    uint8_t opacity_ = 255;
    Color3 color_;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    uint64_t arrival_ = 0;
    uint64_t serial_;
    int listenerCount_ = 0;
    // This node's chain in the stage's ActionManager.
    uint32_t firstAction_ = 0xffffffffu, lastAction_ = 0xffffffffu, actionCount_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    // Children in draw order (z-order, then arrival), except that a removal leaves an empty
    // slot and an addition that belongs before the last child is appended out of order; both
    // are settled in one pass when the list is next read, so adding and removing a child cost
    // the same however many siblings it has.
    mutable std::vector<Ref<Node>> children_;
    mutable uint32_t holes_ = 0;
    mutable bool unsorted_ = false;
    mutable uint32_t sortedCount_ = 0; // children_[0, sortedCount_) are in order
    mutable uint32_t indexInParent_ = 0;
};

} // namespace vf
