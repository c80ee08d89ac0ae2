/*
 * Moves a container node beneath a clipping window in response to fingers, the wheel, code and a
 * tagged offset action. The offset is simply the container's position: drags, jumps and animation
 * steps change it through applyOffset, which then calls onContentOffsetChanged. A touch passes
 * through onTouchBegan, onTouchMoved and onTouchEnded, which share the tracked finger, its start
 * point and the offset it started from. Drags may overshoot through rubberBand, while the wheel,
 * scrollToShow and the settling after a release go through clampOffset.
 */
#include "engine/ui/ScrollView.h"

#include "engine/actions/Action.h"
#include "engine/core/Stage.h"

#include <cmath>

namespace vf {

namespace {
constexpr int kScrollActionTag = 0x5c011;
} // namespace

// Runs the content offset from where it is to a target; owned by the scroll view's actions.
class ScrollOffsetAction : public IntervalAction {
  public:
    static Ref<ScrollOffsetAction> create(float duration, Vec2 to) {
        auto a = make<ScrollOffsetAction>();
        a->setDuration(duration);
        a->to_ = to;
        return a;
    }
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        view_ = dynamic_cast<ScrollView*>(target);
        // Read when the action starts, not when it is created, so the glide begins wherever the
        // content is by then.
        from_ = view_ ? view_->getContentOffset() : Vec2{};
    }
    void update(float t) override {
        if (!view_ || !getTarget()) return;
        // The last step assigns to_ itself, so the content lands exactly on it with no
        // interpolation rounding. Halfway from y 40 to y 0 it stands at 20.
        view_->applyOffset(t >= 1 ? to_ : from_ + (to_ - from_) * t);
    }
    Ref<Action> clone() const override { return create(getDuration(), to_); }

  private:
    ScrollView* view_ = nullptr;
    Vec2 from_, to_;
};

ScrollView::ScrollView() {
    drawsOwnChildren_ = true;
}

Ref<ScrollView> ScrollView::create(Size viewSize, Ref<Node> container) {
    auto v = make<ScrollView>();
    return v->initWithViewSize(viewSize, std::move(container)) ? v : nullptr;
}

bool ScrollView::initWithViewSize(Size viewSize, Ref<Node> container) {
    if (!init()) return false;
    // Called on Node explicitly: this class's own setContentSize would resize the container
    // instead of the window.
    Node::setContentSize(viewSize);
    if (!container) {
        container = Node::create();
        container->setContentSize(viewSize);
    }
    // Fires onContentOffsetChanged during initialisation, before listener_ exists, so an override
    // must cope with being called this early.
    setContainer(container);

    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    // The callbacks hold a bare `this`, so the listener must not call them once the view is
    // destroyed.
    listener_->onTouchBegan = [this](const Touch& t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](const Touch& t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](const Touch& t) { onTouchEnded(t, false); };
    listener_->onTouchCancelled = [this](const Touch& t) { onTouchEnded(t, true); };
    listener_->onWheel = [this](Vec2 at, float dy) { return onWheel(at, dy); };
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    // Registered here so that a view cleaned up and added again listens again.
    if (listener_ && !listener_->getNode())
        Stage::instance().events().addTouchListener(listener_, this);
}

void ScrollView::setViewSize(Size s) {
    Node::setContentSize(s);
}

void ScrollView::setContentSize(Size s) {
    // Neither moves the container nor calls onContentOffsetChanged; an offset that suited the old
    // size may lie outside the new range until someone sets it.
    if (container_) container_->setContentSize(s);
}

Size ScrollView::getContentSize() const {
    return container_ ? container_->getContentSize() : Size{};
}

void ScrollView::setContainer(const Ref<Node>& container) {
    if (!container || container == container_) return;
    if (container_) removeChild(container_.get());
    container_ = container;
    // With the anchor at the lower-left corner, the container's position equals the content
    // offset, which the range arithmetic relies on.
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
    onContentOffsetChanged();
}

Vec2 ScrollView::getContentOffset() const {
    return container_ ? container_->getPosition() : Vec2{};
}

void ScrollView::applyOffset(Vec2 offset) {
    if (!container_) return;
    // Leaves a running animation alone because ScrollOffsetAction calls this on each step;
    // stopping here would end the glide at its first one.
    container_->setPosition(offset);
    onContentOffsetChanged();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    stopScrollAnimation();
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration) {
    // Keeps at most one offset action alive; two would each set the position every frame.
    stopScrollAnimation();
    if (duration <= 0) {
        applyOffset(offset);
        return;
    }
    auto action = ScrollOffsetAction::create(duration, offset);
    action->setTag(kScrollActionTag);
    runAction(action);
}

void ScrollView::stopScrollAnimation() {
    stopActionByTag(kScrollActionTag);
}

bool ScrollView::isScrollAnimating() const {
    return getActionByTag(kScrollActionTag) != nullptr;
}

Vec2 ScrollView::minContainerOffset() const {
    const Size view = getViewSize();
    const Size content = getContentSize();
    const float sx = container_ ? container_->getScaleX() : 1;
    const float sy = container_ ? container_->getScaleY() : 1;
    // With a view 300 high, content 500 high gives y -200, and content 100 high gives 200, which
    // holds it against the top. The scale counts, so a zoomed container gets a matching range.
    return {std::min(0.0f, view.width - content.width * sx), view.height - content.height * sy};
}

Vec2 ScrollView::maxContainerOffset() const {
    const Vec2 lo = minContainerOffset();
    // Never below the minimum on either axis, as std::clamp in clampOffset requires. For short
    // content both y ends coincide, so it cannot be scrolled.
    return {0, std::max(0.0f, lo.y)};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

Vec2 ScrollView::rubberBand(Vec2 o) const {
    // Past an end the content follows the finger at half speed.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    // With a range of -200 to 0, a raw offset of 40 shows as 20 and -260 as -230.
    auto band = [](float v, float a, float b) {
        if (v < a) return a + (v - a) / 2;
        if (v > b) return b + (v - b) / 2;
        return v;
    };
    return {band(o.x, lo.x, hi.x), band(o.y, lo.y, hi.y)};
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        trackedTouch_ = -1;
        scrollTouch_ = -1;
        dragging_ = false;
    }
}

float ScrollView::travel(Vec2 from, Vec2 to) const {
    // On a vertical view a finger that moved 30 sideways and 4 up has travelled 4, so it is still
    // a tap.
    switch (direction_) {
    case Direction::Vertical:
        return std::fabs(to.y - from.y);
    case Direction::Horizontal:
        return std::fabs(to.x - from.x);
    case Direction::Both:
        break;
    }
    return from.distance(to);
}

bool ScrollView::isScrollTouch(const Touch& touch) const {
    if (!touchEnabled_) return false;
    if (touch.id == scrollTouch_) return true;
    // Judges the distance directly, so the answer is right even if a button asks before
    // onTouchMoved has seen this move.
    return touch.id == trackedTouch_ &&
           travel(touch.startLocation, touch.location) >= kDragThreshold;
}

bool ScrollView::viewContainsWorldPoint(Vec2 world) const {
    const Size view = getViewSize();
    return Rect(0, 0, view.width, view.height).containsPoint(convertToNodeSpace(world));
}

bool ScrollView::onWheel(Vec2 world, float dy) {
    if (!touchEnabled_ || direction_ == Direction::Horizontal || !isReachable()) return false;
    if (!viewContainsWorldPoint(world)) return false;
    // Turning the wheel away shows what lies above: the content moves down.
    const Vec2 o = getContentOffset();
    // One line with dy 1 lowers the offset by 60. Clamping means the wheel never overshoots, and
    // the call returns true even at an end where nothing moves.
    setContentOffset(clampOffset({o.x, o.y - dy * kWheelLine}));
    return true;
}

void ScrollView::scrollToShow(const Rect& world) {
    if (!container_) return;
    const Vec2 lo = convertToNodeSpace(world.origin);
    const Vec2 hi = convertToNodeSpace({world.getMaxX(), world.getMaxY()});
    // Sorted because a negative scale on the view or an ancestor can swap the two corners.
    const float bottom = std::min(lo.y, hi.y), top = std::max(lo.y, hi.y);
    const float view = getViewSize().height;
    float shift = 0;
    // In a view 300 high, a rectangle from -20 to 30 shifts up by 20, and one from 320 to 360
    // shifts down by 60.
    if (top - bottom >= view || bottom < 0)
        shift = -bottom; // too tall to fit: its bottom edge on the view's
    else if (top > view)
        shift = view - top;
    if (shift == 0) return;
    const Vec2 o = getContentOffset();
    setContentOffset(clampOffset({o.x, o.y + shift}));
}

bool ScrollView::canScroll(float dir) const {
    const Vec2 o = getContentOffset();
    // The half point of slack keeps rounding in the offset from reporting an end as still
    // scrollable.
    return dir > 0 ? o.y < maxContainerOffset().y - 0.5f : o.y > minContainerOffset().y + 0.5f;
}

bool ScrollView::isReachable() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool ScrollView::onTouchBegan(const Touch& t) {
    // A tracked finger that the listener no longer claims is stale, so its state is dropped below
    // and the new touch is considered.
    if (trackedTouch_ >= 0 && listener_->hasClaimed(trackedTouch_)) return false; // one finger
    trackedTouch_ = -1;
    scrollTouch_ = -1;
    dragging_ = false;
    if (!touchEnabled_ || !container_ || !isReachable() || !viewContainsWorldPoint(t.location))
        return false;
    // A finger catches content that is still springing back or gliding to an offset.
    stopScrollAnimation();
    trackedTouch_ = t.id;
    touchStartLocal_ = convertToNodeSpace(t.location);
    offsetAtTouchStart_ = getContentOffset();
    return true;
}

void ScrollView::onTouchMoved(const Touch& t) {
    if (t.id != trackedTouch_) return;
    if (!dragging_) {
        if (travel(t.startLocation, t.location) < kDragThreshold) return;
        dragging_ = true;
        scrollTouch_ = t.id;
    }
    // Measured from the touch's start, not from the previous move: rubberBand needs the raw
    // offset, and feeding it an already banded one would halve the overshoot again on every move.
    Vec2 delta = convertToNodeSpace(t.location) - touchStartLocal_;
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    applyOffset(rubberBand(offsetAtTouchStart_ + delta));
}

void ScrollView::onTouchEnded(const Touch& t, bool cancelled) {
    if (t.id != trackedTouch_) return;
    // The distance is checked again because a finger can lift beyond the threshold without a move
    // having started the drag.
    const bool scrolled = dragging_ || travel(t.startLocation, t.location) >= kDragThreshold;
    // Cleared before onTap, so an override already finds the view without a tracked finger.
    trackedTouch_ = -1;
    dragging_ = false;
    if (scrolled) scrollTouch_ = t.id;
    if (!scrolled) {
        if (!cancelled) onTap(t);
        return;
    }
    const Vec2 offset = getContentOffset();
    const Vec2 settled = clampOffset(offset);
    // Runs for cancelled drags too, so content left past an end still returns. Inside the range
    // nothing is started.
    if (!(settled == offset)) setContentOffsetInDuration(settled, kBounceDuration);
}

void ScrollView::visitChildren(DrawList& out, const Affine& world, uint8_t opacity) const {
    const Size view = getViewSize();
    // The corners go through the world transform, so the clip follows a scaled or rotated view.
    // The quad between beginClip and clipContent is the mask, drawn opaque whatever the view's
    // opacity.
    const Vec2 pos[4] = {world.apply({0, 0}), world.apply({view.width, 0}),
                         world.apply({0, view.height}), world.apply({view.width, view.height})};
    const Vec2 uv[4] = {};
    out.beginClip(false);
    out.addQuad(nullptr, pos, uv, {255, 255, 255, 255});
    out.clipContent();
    Node::visitChildren(out, world, opacity);
    out.endClip();
}

} // namespace vf
