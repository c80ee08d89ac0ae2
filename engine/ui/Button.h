#pragma once
// A push button: a nine-slice background from a sprite frame, a highlighted look (the same
// frame tinted grey) while pressed, and a click handler fired when a touch that began on the
// button is released inside it. Anchor (0.5, 0.5); the content size is the preferred size.
//
// It takes touches only while it is enabled and it and every ancestor are visible and not
// paused; a disabled button lets touches through to what lies behind. A touch it takes is
// swallowed. Inside a ScrollView the button shares the touch with the scroll view instead, and
// lets it go once the finger moves far enough to scroll.
#include "engine/core/Node.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Scale9Sprite.h"

#include <functional>
#include <string>

namespace vf {

class ScrollView;

class Button : public Node {
  public:
    static constexpr Color3 kHighlightTint{166, 166, 166};

    Button();
    // Null when the frame is not in the cache (logged once by the cache).
    static Ref<Button> create(const std::string& frameName);
    static Ref<Button> create(SpriteFrame* frame);
    bool initWithFrame(SpriteFrame* frame);

    // The background's size and the button's content size; starts as the frame's size.
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(Size s) override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Shown whether or not the button is enabled; a press sets and clears it too.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // True while a finger that began on the button is held down.
    bool isTracking() const;

    void setOnClick(std::function<void(Button*)> handler) { onClick_ = std::move(handler); }

    // Tints the background only (children keep their own colours).
    void setColor(Color3 c) override;
    // The background picture, drawn behind every child.
    Scale9Sprite* getBackground() const { return background_.get(); }
    const std::string& getFrameName() const { return background_->getFrameName(); }

    // A point in world coordinates lies on the button.
    bool hitTest(Vec2 world) const;
    // It and every ancestor are visible and not paused, and it is on the stage.
    bool isReachable() const;
    // A finger put down at this world point now would press it: enabled, reachable, on the
    // button, and inside the view of any scroll view around it.
    bool acceptsTouchAt(Vec2 world) const;
    // Presses the button as a tap at its centre would, under the same rules; false when such a
    // tap would not press it. Keys and the keyboard focus press buttons through this.
    bool activate();
    // The button's rectangle in world coordinates (the box around its four corners).
    Rect worldBounds() const;
    // The scroll view the button sits in, or null.
    ScrollView* enclosingScrollView() const;

    // Told of every press that runs a handler, before the handler (by a finger, the focus or a
    // key alike): the harness and tests check presses against the front screen. One watcher;
    // null for none.
    static void setPressWatcher(std::function<void(const Button&)> watcher);

    void onEnter() override;

  private:
    bool onTouchBegan(const Touch& t);
    void onTouchMoved(const Touch& t);
    void onTouchEnded(const Touch& t);
    void onTouchCancelled(const Touch& t);
    void stopTracking();
    void refreshBackground();
    void fire();

    Ref<Scale9Sprite> background_;
    Ref<TouchListener> listener_;
    std::function<void(Button*)> onClick_;
    bool enabled_ = true;
    bool highlighted_ = false;
    int trackedTouch_ = -1;
};

} // namespace vf
