/*
 * Turns a touch, or a call to activate(), into one call of the click handler. onTouchBegan records
 * the touch's id and highlights the button, and the later touch callbacks ignore other ids. A
 * release clears the press first and then reaches fire() only if the button can still be pressed
 * at that point. Inside a scroll view the press is given up once the scroll view counts the touch
 * as a scroll.
 */
#include "engine/ui/Button.h"

#include "engine/core/Stage.h"
#include "engine/services/ProcessReset.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <limits>

namespace vf {

namespace {
// Behind every child the game adds, whatever its z-order.
constexpr int kBackgroundZ = std::numeric_limits<int>::min();
} // namespace

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<Button> Button::create(const std::string& frameName) {
    return create(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

Ref<Button> Button::create(SpriteFrame* frame) {
    auto b = make<Button>();
    // A null frame makes initWithFrame fail, so the caller gets null and not a button without a
    // background.
    return b->initWithFrame(frame) ? b : nullptr;
}

bool Button::initWithFrame(SpriteFrame* frame) {
    if (!init() || !frame) return false;
    background_ = Scale9Sprite::create(frame);
    if (!background_) return false;
    addChild(background_, kBackgroundZ);

    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The callbacks capture a plain this: a counted reference would make the button and its
    // listener keep each other alive.
    listener_->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](const Touch& t) { onTouchCancelled(t); };

    // Comes after background_ is made, because setContentSize also stretches and centres the
    // background.
    setContentSize(frame->getOriginalSize());
    return true;
}

void Button::onEnter() {
    Node::onEnter();
    // Registered here so that a button cleaned up and added again listens again.
    if (listener_ && !listener_->getNode())
        Stage::instance().events().addTouchListener(listener_, this);
    FocusNavigator::install();
}

void Button::setContentSize(Size s) {
    Node::setContentSize(s);
    if (!background_) return;
    background_->setPreferredSize(s);
    background_->setPosition(s.width / 2, s.height / 2);
}

void Button::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Disabling in mid-press forgets the touch, so its release does not click even if the button
    // is enabled again before then.
    if (!enabled_ && isTracking()) {
        stopTracking();
        setHighlighted(false);
    }
}

void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    refreshBackground();
}

void Button::setColor(Color3 c) {
    Node::setColor(c);
    refreshBackground();
}

void Button::refreshBackground() {
    if (!background_) return;
    // Starts from the node's own colour each time, so repeated highlighting does not darken it
    // further. A channel of 200 becomes 200 * 166 / 255 = 130.
    Color3 c = getColor();
    if (highlighted_) {
        c = {uint8_t(c.r * kHighlightTint.r / 255), uint8_t(c.g * kHighlightTint.g / 255),
             uint8_t(c.b * kHighlightTint.b / 255)};
    }
    background_->setColor(c);
}

bool Button::hitTest(Vec2 world) const {
    // Tested in the button's own space, where its area is the plain box from (0, 0) to the content
    // size.
    const Vec2 p = convertToNodeSpace(world);
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Button::isReachable() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible() || n->isPaused()) return false;
    return true;
}

bool Button::acceptsTouchAt(Vec2 world) const {
    if (!enabled_ || !isReachable() || !hitTest(world)) return false;
    // A part of the button scrolled out of the view is not there to touch.
    const ScrollView* scroll = enclosingScrollView();
    return !scroll || scroll->viewContainsWorldPoint(world);
}

ScrollView* Button::enclosingScrollView() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* s = dynamic_cast<ScrollView*>(n)) return s;
    return nullptr;
}

void Button::stopTracking() {
    trackedTouch_ = -1;
}

bool Button::isTracking() const {
    // A touch that ended while we were paused never reached us; its claim is gone all the same.
    return trackedTouch_ >= 0 && listener_ && listener_->hasClaimed(trackedTouch_);
}

bool Button::onTouchBegan(const Touch& t) {
    if (isTracking()) return false; // one finger at a time
    // An id still recorded here belongs to a touch whose claim is gone, so the leftover press and
    // its highlight are cleared before a new one starts.
    if (trackedTouch_ >= 0) {
        stopTracking();
        setHighlighted(false);
    }
    if (!acceptsTouchAt(t.location)) return false;
    ScrollView* scroll = enclosingScrollView();
    // Inside a scroll view the touch goes on to it too, so a drag that starts here scrolls;
    // the scroll view swallows it for everything behind.
    listener_->setSwallowTouches(!scroll || !scroll->isTouchEnabled());
    trackedTouch_ = t.id;
    setHighlighted(true);
    return true;
}

void Button::onTouchMoved(const Touch& t) {
    if (t.id != trackedTouch_) return;
    ScrollView* scroll = enclosingScrollView();
    // Once the touch scrolls, the press is over for good: sliding back onto the button does not
    // take it up again.
    if (scroll && scroll->isScrollTouch(t)) {
        stopTracking();
        setHighlighted(false);
        return;
    }
    // Sliding off only removes the highlight. The touch stays tracked, so sliding back on restores
    // the highlight and a release there still clicks.
    setHighlighted(hitTest(t.location));
}

void Button::onTouchEnded(const Touch& t) {
    if (t.id != trackedTouch_) return;
    // The press ends before fire(), so the handler sees a button that is neither tracked nor
    // highlighted.
    stopTracking();
    setHighlighted(false);
    ScrollView* scroll = enclosingScrollView();
    if (scroll && scroll->isScrollTouch(t)) return;
    // Checked again at release, since an ancestor may have been hidden or paused while the finger
    // was down.
    if (!enabled_ || !isReachable() || !hitTest(t.location)) return;
    fire();
}

namespace {
std::function<void(const Button&)> g_pressWatcher;
// Drops the watcher through the process reset, so one set before a reset is not called after it.
const ResetRegistration kResetWatcher{"button press watcher", ResetStep::Services,
                                      [] { g_pressWatcher = nullptr; }};
} // namespace

void Button::setPressWatcher(std::function<void(const Button&)> watcher) {
    g_pressWatcher = std::move(watcher);
}

void Button::fire() {
    // Without a handler nothing happens at all, and the watcher is not told either.
    if (!onClick_) return;
    // The handler may remove (and so release) the button; keep it until it returns.
    Ref<Button> keep = share(this);
    if (g_pressWatcher) g_pressWatcher(*this);
    // Calls a copy, so a handler that replaces itself through setOnClick does not destroy the
    // function that is still running.
    auto handler = onClick_;
    handler(this);
}

bool Button::activate() {
    const Size s = getContentSize();
    // Refused while a finger holds the button, which keeps a key from firing in the middle of a
    // touch press. Only the centre is tested, so a button whose centre is scrolled out of view
    // cannot be activated even if an edge still shows.
    if (isTracking() || !acceptsTouchAt(convertToWorldSpace({s.width / 2, s.height / 2}))) return false;
    fire();
    return true;
}

// Needs all four corners because the button may be turned: a 100 by 100 button at 45 degrees gives
// a box about 141 on each side.
Rect Button::worldBounds() const {
    const Size s = getContentSize();
    const Vec2 corners[4] = {convertToWorldSpace({0, 0}), convertToWorldSpace({s.width, 0}),
                             convertToWorldSpace({0, s.height}),
                             convertToWorldSpace({s.width, s.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo, {hi.x - lo.x, hi.y - lo.y}};
}

// Ends the press as a release does, but without a click.
void Button::onTouchCancelled(const Touch& t) {
    if (t.id != trackedTouch_) return;
    stopTracking();
    setHighlighted(false);
}

} // namespace vf
