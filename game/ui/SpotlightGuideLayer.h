#pragma once
// The shared body of the first-time guides: a dark layer over the whole screen with a hole over
// one button, a bobbing hand pointing at it and a caption beside it. It is the front screen while
// it shows, so nothing beneath it can be pressed by a finger, a key or a controller; a release
// inside the hole, or a press of its target by the keyboard focus (which knows only the target),
// does the guide's action and removes the guide.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/input/Listeners.h"
#include "engine/input/Touch.h"

#include <string>

namespace vf {
class Button;
class DrawNode;
class Sprite;
} // namespace vf

class SpotlightGuideLayer : public vf::Layer {
  public:
    // `screenId`: the stable id of the guide built on it (Node::markAsScreen).
    explicit SpotlightGuideLayer(std::string screenId) { markAsScreen(std::move(screenId)); }
    // Where a picture of the guide stands: its anchor point is put on a point of the target,
    // given as fractions of the target's size from its bottom-left corner, moved by `offset`.
    struct Pin {
        vf::Vec2 anchor;
        vf::Vec2 onTarget;
        vf::Vec2 offset;
    };
    // How one guide differs from another.
    struct Look {
        std::string caption;
        Pin hand;
        Pin captionPin;
        // How far the hand bobs up and back.
        float bob = 40;
        // Whether a release inside the hole acts only while targetButton() is there.
        bool tapNeedsButton = false;
        // The hand drawn upside down, pointing down at the target from above.
        bool handPointsDown = false;
        // The hole's corner radius in points, to follow a rounded button; 0 for a sharp one.
        float holeCornerRadius = 0;
        // The caption tells to tap: it names the key or the button instead to a player on the
        // keyboard or a controller (DeviceCaption.h), and follows a change of device.
        bool captionSaysTap = false;
    };

    // In the owner's coordinates, which are the guide's too.
    const vf::Rect& getTargetRect() const { return targetRect_; }
    vf::Sprite* getHand() const { return hand_; }
    vf::Sprite* getCaption() const { return caption_; }
    // Keeps a caption that says to tap in the form for the device used last.
    void update(float dt) override;
    // Whether a point of the owner's coordinates lies in the hole.
    bool holeContains(vf::Vec2 p) const;

  protected:
    // Builds the overlay around `rect` and starts taking touches.
    void buildGuide(vf::Rect rect, const Look& look);
    // The button under the hole, highlighted while a finger is down inside it; may be null.
    virtual vf::Button* targetButton() const = 0;
    // A release inside the hole; the guide removes itself afterwards unless this already did.
    virtual void onTargetTapped() = 0;

  private:
    bool onTouchBegan(const vf::Touch& touch);
    void onTouchEnded(const vf::Touch& touch);
    // The target was pressed, by a finger or a key: the guide's action, then it goes.
    void finish();

    vf::Rect targetRect_;
    bool tapNeedsButton_ = false;
    std::string tapCaption_; // the caption's tap form, when it says to tap
    vf::Sprite* hand_ = nullptr;    // child
    vf::Sprite* caption_ = nullptr; // child
    vf::DrawNode* hole_ = nullptr;  // the clipping's stencil, kept by it
    vf::Ref<vf::TouchListener> listener_;
};
