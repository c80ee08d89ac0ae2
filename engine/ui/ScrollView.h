#pragma once
// A window onto a larger container that the finger drags. The scroll view's own content size
// is the view size (its bounding box is the window); the container holds the content and is
// placed at the content offset:
//
//   content offset = position of the content's lower-left corner relative to the view's
//   lower-left corner: (0, 0) aligns the bottoms, (0, view height - content height) the tops.
//
// Dragging claims touches that begin inside the view rectangle (world space) and swallows
// them. A finger that moves less than kDragThreshold points is a tap, not a scroll, so buttons
// inside still get it. While dragging past an end the content follows at half speed and
// springs back when the finger lifts. The children are clipped to the view rectangle.
//
// setContentSize / getContentSize through a ScrollView mean the container's size; through a
// plain Node pointer getContentSize gives the view size.
#include "engine/core/Node.h"
#include "engine/input/Listeners.h"

namespace vf {

class ScrollView : public Node {
  public:
    enum class Direction { Horizontal, Vertical, Both };
    // Finger travel, in world points, below which a touch stays a tap.
    static constexpr float kDragThreshold = 10;
    // Time to spring back after a drag beyond an end, and of setContentOffset(o, true).
    static constexpr float kBounceDuration = 0.2f;

    ScrollView();
    // A plain container of the view's size is made when none is given.
    static Ref<ScrollView> create(Size viewSize, Ref<Node> container = {});
    bool initWithViewSize(Size viewSize, Ref<Node> container = {});

    void setViewSize(Size s);
    Size getViewSize() const { return Node::getContentSize(); }
    // The container's size.
    void setContentSize(Size s) override;
    Size getContentSize() const;
    // Replaces the container (anchor set to (0, 0), placed at offset (0, 0)).
    void setContainer(const Ref<Node>& container);
    Node* getContainer() const { return container_.get(); }

    // Not clamped: the caller may show any part. Animated: over kBounceDuration.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float duration);
    Vec2 getContentOffset() const;
    // The range dragging keeps the offset in. Content shorter than the view sits at the top
    // (min = max = view height - content height); narrower content at the left.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // Stops a running setContentOffsetInDuration (and the spring back).
    void stopScrollAnimation();
    bool isScrollAnimating() const;

    void setDirection(Direction d) { direction_ = d; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    // A finger is down on the view and has moved far enough to scroll.
    bool isDragging() const { return dragging_; }
    // Whether `touch` scrolls this view (has moved kDragThreshold or more since it began, or
    // is the drag in progress). Buttons inside let such a touch go.
    bool isScrollTouch(const Touch& touch) const;
    // A point in world coordinates lies inside the view rectangle.
    bool viewContainsWorldPoint(Vec2 world) const;
    // Points the content moves per line of the mouse wheel.
    static constexpr float kWheelLine = 60;
    // The wheel at a world point: scrolls (within the ends) when the point is in the view.
    bool onWheel(Vec2 world, float dy);
    // Moves the content at once, as little as needed, so that a rectangle of it (in world
    // coordinates) lies inside the view; stays within the ends.
    void scrollToShow(const Rect& world);
    // The content can still move up (dir > 0, showing what lies further down) or down.
    bool canScroll(float dir) const;

    void onEnter() override;

  protected:
    // Every change of the offset, by code, animation or finger.
    virtual void onContentOffsetChanged() {}
    // A touch released without scrolling.
    virtual void onTap(const Touch& touch) { (void)touch; }
    void visitChildren(DrawList& out, const Affine& world, uint8_t opacity) const override;

  private:
    friend class ScrollOffsetAction;
    // Moves the container without stopping a running animation.
    void applyOffset(Vec2 offset);
    bool onTouchBegan(const Touch& t);
    void onTouchMoved(const Touch& t);
    void onTouchEnded(const Touch& t, bool cancelled);
    Vec2 clampOffset(Vec2 offset) const;
    Vec2 rubberBand(Vec2 offset) const;
    // Finger travel along the axes this view scrolls.
    float travel(Vec2 from, Vec2 to) const;
    bool isReachable() const;

    Ref<Node> container_;
    Ref<TouchListener> listener_;
    Direction direction_ = Direction::Vertical;
    bool touchEnabled_ = true;
    bool dragging_ = false;
    int trackedTouch_ = -1; // the finger down on the view
    // The latest touch that scrolled, kept after it lifts: listeners told of the release after
    // us (buttons inside) must still see that it was a scroll.
    int scrollTouch_ = -1;
    Vec2 touchStartLocal_;
    Vec2 offsetAtTouchStart_;
};

} // namespace vf
