/*
 * Keeps the tree of nodes that the game is built from: parent links, draw order, entering and
 * leaving, and the walk that fills a frame's draw list. Changes to the child list are made
 * cheaply, by leaving null holes and appending out of order, and settleChildren puts the list
 * right before it is drawn. Hooks may change the tree while it is being walked, so those walks use
 * snapshots and check parent_ again. Timers, actions, listeners and screens are kept by the
 * Stage's services, so a node has to be taken out of them before it is gone.
 */
#include "engine/core/Node.h"

#include "engine/actions/Action.h"
#include "engine/core/Stage.h"

#include <algorithm>
#include <cmath>
#include <cxxabi.h>
#include <deque>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

namespace vf {

namespace {

// Walks over the children go over a copy of them, since handlers may add and remove
// children. The copies live in buffers kept per depth of the walk, so that entering and leaving
// the tree allocates nothing once they have grown.
class ChildrenSnapshot {
  public:
    explicit ChildrenSnapshot(const std::vector<Ref<Node>>& children) {
        // Never destroyed: scenes may still be torn down during static destruction.
        static auto* buffers = new std::deque<std::vector<Ref<Node>>>;
        // A deque, because growing it at the end leaves the existing buffers where they are:
        // snapshots further up the walk still point at theirs.
        if (buffers->size() <= depth_) buffers->emplace_back().reserve(64);
        list_ = &(*buffers)[depth_++];
        list_->assign(children.begin(), children.end());
    }
    ~ChildrenSnapshot() {
        // Cleared before the depth goes down: dropping the last reference to a node runs its
        // destructor, and a walk started from there must take a deeper buffer, not this one.
        list_->clear();
        --depth_;
    }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;
    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }

  private:
    static inline size_t depth_ = 0;
    std::vector<Ref<Node>>* list_;
};

} // namespace

namespace {
// Counts insertions and reorders over all nodes, so that children of equal z-order have a definite
// order among themselves.
uint64_t g_arrival = 0;
uint64_t g_serial = 0;
} // namespace

Node::Node() : serial_(++g_serial) {}

// Does not call onExit or cleanup; it only withdraws the node from the Stage's services, which
// would otherwise be left with a dangling address.
Node::~Node() {
    // Children go with us; detach them so they do not point back.
    for (auto& c : children_)
        if (c) c->parent_ = nullptr;
    Stage& stage = Stage::instance();
    if (isScreen_ || rules_) stage.screens().leave(this);
    stage.scheduler().unscheduleAll(this);
    stage.actions().forget(this);
    if (listenerCount_ > 0) stage.events().removeListenersFor(this);
}

Ref<Node> Node::create() {
    auto n = make<Node>();
    return n->init() ? n : nullptr;
}

std::string Node::className() const {
    // On a polymorphic object typeid gives the most derived type. The demangled text is allocated
    // with malloc, hence the free, and the namespace is cut off: "vf::Node" becomes "Node". If
    // demangling fails the mangled name is used.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Affine Node::nodeToParentTransform() const {
    return transformOf(look());
}

Affine Node::transformOf(const Look& look) const {
    const float rad = look.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Clockwise rotation on a y-up screen.
    Affine t;
    t.a = cs * look.scaleX;
    t.b = -sn * look.scaleX;
    t.c = sn * look.scaleY;
    t.d = cs * look.scaleY;
    const Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // The translation is chosen so that the anchor point lands on the position. With size 100 x
    // 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), tx is 200 - 2 * 50 =
    // 100 and ty is 100 - 2 * 25 = 50.
    t.tx = look.position.x - (t.a * ap.x + t.c * ap.y);
    t.ty = look.position.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

// The look to put on screen between two steps: a mix of the look at the step's start and the
// present one. It is the present one when the blend is complete, when nothing changed in this step
// or when the node jumped.
Node::Look Node::drawnLook() const {
    const Look now = look();
    if (drawBlend_ >= 1 || changedInStep_ != stepNow_ || jumpedInStep_ == stepNow_) return now;
    const Look& was = stepStart_;
    const Vec2 d = now.position - was.position;
    // The turn the short way round: an angle kept in [-180, 180) goes on past the seam.
    const float turn = std::remainder(now.rotation - was.rotation, 360.0f);
    // A large change in any one property counts as a jump for the whole look, so a node that is
    // moved far away does not slide across the screen. The turn is already reduced: from 170 to
    // -170 it is 20, not -340, and half way the angle is 180.
    const bool jumped = d.x * d.x + d.y * d.y > kJumpDistance * kJumpDistance || std::fabs(turn) > kJumpTurn ||
                        std::fabs(now.scaleX - was.scaleX) > kJumpScale ||
                        std::fabs(now.scaleY - was.scaleY) > kJumpScale ||
                        std::abs(int(now.opacity) - int(was.opacity)) > kJumpOpacity;
    if (jumped) return now;
    const float b = drawBlend_;
    const auto mix = [b](float from, float to) { return from + (to - from) * b; };
    return {was.position + d * b, mix(was.scaleX, now.scaleX), mix(was.scaleY, now.scaleY), was.rotation + turn * b,
            uint8_t(std::lround(mix(float(was.opacity), float(now.opacity))))};
}

// Built from the present looks, not the blended ones, so the result can differ slightly from where
// the node is drawn between steps.
Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return rectApply(Rect(0, 0, contentSize_.width, contentSize_.height), nodeToParentTransform());
}

// ---- tree ----

namespace {

// Arrival numbers are unique, so no two children compare equal and an unstable sort still gives
// one definite order.
bool drawnBefore(const Ref<Node>& a, const Ref<Node>& b, uint64_t arrivalA, uint64_t arrivalB) {
    return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                      : arrivalA < arrivalB;
}

} // namespace

// Places the child in the list only; addChild sets parent_ afterwards. An equal z-order at the
// back keeps the list sorted, as the newcomer has the later arrival. A hole at the back has no
// z-order to compare with, so it counts as unsorted.
void Node::insertChild(Node* child, int z) {
    child->zOrder_ = z;
    child->arrival_ = ++g_arrival;
    // Usually the new child goes last; otherwise it waits at the end until the next settle.
    if (!unsorted_ && !children_.empty() && (!children_.back() || children_.back()->zOrder_ > z)) {
        unsorted_ = true;
        sortedCount_ = uint32_t(children_.size());
    }
    child->indexInParent_ = uint32_t(children_.size());
    children_.push_back(share(child));
}

// Removes the holes and restores draw order; const because drawing needs it too. With z-orders 0,
// 0, 5 in the sorted prefix and a 1 in the tail, the merge gives 0, 0, 1, 5.
void Node::settleChildren() const {
    if (holes_ == 0 && !unsorted_) return;
    const auto before = [](const Ref<Node>& a, const Ref<Node>& b) {
        return drawnBefore(a, b, a->arrival_, b->arrival_);
    };
    if (unsorted_) {
        // The prefix is in order (holes aside); the tail is what came since. Sort the tail and
        // merge the two through a buffer kept for every node.
        static auto* merged = new std::vector<Ref<Node>>;
        const auto middle = children_.begin() + long(std::min<size_t>(sortedCount_, children_.size()));
        const auto present = [](const Ref<Node>& c) { return static_cast<bool>(c); };
        // Moves the tail's holes behind tailEnd, so that the sort never dereferences a null. Holes
        // in the prefix are skipped during the merge instead.
        const auto tailEnd = std::partition(middle, children_.end(), present);
        std::sort(middle, tailEnd, before);
        merged->clear();
        merged->reserve(children_.size());
        auto a = children_.begin();
        auto b = middle;
        while (a != middle || b != tailEnd) {
            if (a != middle && !*a) {
                ++a;
            } else if (b == tailEnd || (a != middle && !before(*b, *a))) {
                merged->push_back(std::move(*a++));
            } else {
                merged->push_back(std::move(*b++));
            }
        }
        children_.swap(*merged);
        merged->clear();
    } else {
        children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
    }
    holes_ = 0;
    unsorted_ = false;
    // detachChild and reorderChild find a child's slot by this index, so it has to be renewed
    // whenever slots move.
    for (size_t i = 0; i < children_.size(); ++i)
        children_[i]->indexInParent_ = uint32_t(i);
}

void Node::addChild(Node* child, int z, int tag) {
    if (!child || child == this) return;
    if (child->parent_) return; // already has a parent: a programming error, ignored
    insertChild(child, z);
    child->tag_ = tag;
    child->parent_ = this;
    // A parent that is already running has done its own entering walk or is in it, so the child is
    // entered here; parent_ is set by then, for the hooks to use.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(Node* node, bool cleanup) {
    // Holds the child alive through its hooks, which may drop the last other reference. Without
    // cleanup its timers and actions stay registered, so that it can be added again.
    Ref<Node> child = share(node);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The exit hooks may have changed the list (or taken the child out already).
    if (child->parent_ != this) return;
    const uint32_t at = child->indexInParent_;
    if (at < children_.size() && children_[at] == child) {
        // A hole instead of an erase keeps the other children's indexInParent_ valid until the
        // next settle.
        children_[at] = nullptr;
        ++holes_;
    }
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // removeChild checks the parent again, so a child that an earlier one's hook already removed
    // is passed over.
    for (const auto& c : ChildrenSnapshot(getChildren())) removeChild(c.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Moves the child without running any hook. Even an unchanged z-order gets a new arrival number,
// which puts the child after its siblings of that z-order.
void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    const uint32_t at = child->indexInParent_;
    if (at >= children_.size() || children_[at].get() != child) return;
    Ref<Node> keep = children_[at];
    children_[at] = nullptr;
    ++holes_;
    // Appended out of order: the next settle puts it after the children of its z-order.
    if (!unsorted_) {
        unsorted_ = true;
        sortedCount_ = uint32_t(children_.size());
    }
    child->zOrder_ = z;
    child->arrival_ = ++g_arrival;
    child->indexInParent_ = uint32_t(children_.size());
    children_.push_back(keep);
}

void Node::setLocalZOrder(int z) {
    if (parent_) parent_->reorderChild(this, z);
    else zOrder_ = z;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : getChildren())
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : getChildren())
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::setScreenRules(ScreenRules rules) {
    // Read before rules_ is set: only a running node that gains its first rules joins here. One
    // that is not running joins in onEnter.
    const bool joins = !rules_ && running_;
    rules_ = std::make_unique<ScreenRules>(std::move(rules));
    if (joins) Stage::instance().screens().enter(this);
}

// ---- life cycle ----

void Node::onEnter() {
    // Set before the hooks run: a child added by one of them is then entered by addChild, and
    // being absent from the snapshot it is not entered twice.
    running_ = true;
    // Entering counts as a jump, so the first drawing does not blend from a look left over from
    // earlier.
    jumpedInStep_ = stepNow_;
    // Before the children, so that a screen's overlays come after it.
    if (isScreen_ || rules_) Stage::instance().screens().enter(this);
    for (const auto& c : ChildrenSnapshot(getChildren()))
        if (c->parent_ == this) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    for (const auto& c : ChildrenSnapshot(getChildren()))
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Cleared first, so that a child added by an exit hook is not entered. A child removed during
    // the walk is exited by detachChild if still running, and the parent check below then skips
    // it.
    running_ = false;
    if (isScreen_ || rules_) Stage::instance().screens().leave(this);
    for (const auto& c : ChildrenSnapshot(getChildren()))
        if (c->parent_ == this) c->onExit();
}

// Stops actions, timers and listeners for the whole subtree but leaves the tree itself as it is.
void Node::cleanup() {
    Stage& stage = Stage::instance();
    stage.actions().removeAll(this);
    stage.scheduler().unscheduleAll(this);
    if (listenerCount_ > 0) stage.events().removeListenersFor(this);
    for (const auto& c : ChildrenSnapshot(getChildren())) c->cleanup();
}

// Only this node's own flag changes; the children keep theirs.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// ---- time ----

void Node::scheduleUpdate() { Stage::instance().scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Stage::instance().scheduler().unscheduleUpdate(this); }

void Node::schedule(const std::string& name, std::function<void(float)> fn, float interval, unsigned repeat,
                    float delay) {
    Stage::instance().scheduler().schedule(this, name, std::move(fn), interval, repeat, delay);
}

void Node::scheduleOnce(const std::string& name, std::function<void(float)> fn, float delay) {
    schedule(name, std::move(fn), 0, 0, delay);
}

void Node::unschedule(const std::string& name) { Stage::instance().scheduler().unschedule(this, name); }
void Node::unscheduleAllTimers() { Stage::instance().scheduler().unscheduleAllTimers(this); }
bool Node::isScheduled(const std::string& name) const { return Stage::instance().scheduler().isScheduled(this, name); }

// ---- actions ----

Action* Node::runAction(const Ref<Action>& action) { return Stage::instance().actions().add(action, this); }
// These calls name the node by its address, as the timer calls do; the node keeps no list of its
// own.
void Node::stopAllActions() { Stage::instance().actions().removeAll(this); }
void Node::stopAction(Action* action) { Stage::instance().actions().remove(action); }
void Node::stopActionByTag(int tag) { Stage::instance().actions().removeByTag(this, tag); }
Action* Node::getActionByTag(int tag) const { return Stage::instance().actions().getByTag(this, tag); }
size_t Node::getNumberOfRunningActions() const { return Stage::instance().actions().countFor(this); }

// ---- drawing ----

void Node::visit(DrawList& out, const Affine& parentToWorld, uint8_t parentOpacity) const {
    // Hides the whole subtree, as the children are reached only from here.
    if (!visible_) return;
    const Look drawn = drawnLook();
    const Affine world = parentToWorld.concat(transformOf(drawn));
    // Opacities multiply down the tree and round down: 128 under 128 gives 16384 / 255 = 64.
    const uint8_t opacity = uint8_t(unsigned(parentOpacity) * drawn.opacity / 255);
    // Needed before the loops, which dereference every slot. They walk the live list without a
    // snapshot, so draw must not add or remove children.
    settleChildren();
    if (drawsOwnChildren_) {
        visitChildren(out, world, opacity);
        return;
    }
    size_t i = 0;
    // Children with a negative z-order go behind the node's own picture, the rest in front.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(out, world, opacity);
    draw(out, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(out, world, opacity);
}

// The same order with the transform and opacity already worked out; it settles for itself, so it
// does not depend on visit having done so.
void Node::visitChildren(DrawList& out, const Affine& world, uint8_t opacity) const {
    settleChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(out, world, opacity);
    draw(out, world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(out, world, opacity);
}

// A plain node shows nothing itself and serves to group and place its children.
void Node::draw(DrawList&, const Affine&, uint8_t) const {}

} // namespace vf
