/*
 * Builds a guide in one pass: a dark layer clipped by an inverted stencil, then the hand and
 * caption pinned to the target, then the touch listener and screen rules. Touch and keyboard focus
 * both end in finish(), which runs the subclass's action and then removes the guide. The target's
 * rectangle, stored by buildGuide(), decides which releases count, while targetButton() is asked
 * afresh each time because the button may be missing.
 */
#include "game/ui/SpotlightGuideLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "game/ui/DeviceCaption.h"
#include "game/ui/ScreenUnits.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The picture is scaled with the screen but `pin.offset` is added as given. For a target at (100,
// 200) sized 80 by 40, onTarget (0.5, 1) and offset (0, 10) put the anchor at (140, 250). Null
// when the frame gives no sprite.
vf::Ref<vf::Sprite> pinnedPicture(const std::string& frame, const vf::Rect& target,
                                  const SpotlightGuideLayer::Pin& pin) {
    auto sprite = vf::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setScale(screen::s());
    sprite->setAnchorPoint(pin.anchor);
    sprite->setPosition(target.origin.x + target.size.width * pin.onTarget.x + pin.offset.x,
                        target.origin.y + target.size.height * pin.onTarget.y + pin.offset.y);
    return sprite;
}

// The rounded rectangle as one convex polygon, each corner a quarter circle of `radius`.
std::vector<vf::Vec2> roundedRect(const vf::Rect& r, float radius) {
    // Limited to half the shorter side, or the corner centres would cross over: a 100 by 40
    // rectangle asked for radius 30 gets 20.
    radius = std::min({radius, r.size.width / 2, r.size.height / 2});
    constexpr int kSteps = 8;
    // The order matters: corner n sweeps the quarter turn starting at n times 90 degrees, so top
    // right comes first and the outline runs anticlockwise.
    const vf::Vec2 centres[] = {{r.getMaxX() - radius, r.getMaxY() - radius},
                                {r.getMinX() + radius, r.getMaxY() - radius},
                                {r.getMinX() + radius, r.getMinY() + radius},
                                {r.getMaxX() - radius, r.getMinY() + radius}};
    std::vector<vf::Vec2> points;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= kSteps; ++i) {
            // Corner 1 at step 4 gives 1.5 quarter turns, 135 degrees. Both ends of each arc are
            // included, 9 points a corner and 36 in all, so the straight sides form between one
            // arc's end and the next one's start.
            const float a = (corner + float(i) / kSteps) * std::numbers::pi_v<float> / 2;
            points.push_back(centres[corner] +
                             vf::Vec2{radius * std::cos(a), radius * std::sin(a)});
        }
    return points;
}

bool inTriangle(vf::Vec2 p, vf::Vec2 a, vf::Vec2 b, vf::Vec2 c) {
    auto side = [](vf::Vec2 p, vf::Vec2 q, vf::Vec2 r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // Each value's sign tells on which side of an edge `p` lies. Mixed signs mean outside; a zero
    // counts for neither, so points on an edge are inside and the winding of the triangle doesn't
    // matter.
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3<0, positive = d1> 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

} // namespace

// Tests the triangles actually drawn into the stencil, three vertices each, so rounded corners are
// respected. False before buildGuide() has run.
bool SpotlightGuideLayer::holeContains(vf::Vec2 p) const {
    if (!hole_) return false;
    const auto& v = hole_->getVertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        if (inTriangle(p, {v[i].x, v[i].y}, {v[i + 1].x, v[i + 1].y}, {v[i + 2].x, v[i + 2].y}))
            return true;
    return false;
}

void SpotlightGuideLayer::buildGuide(vf::Rect rect, const Look& look) {
    targetRect_ = rect;
    tapNeedsButton_ = look.tapNeedsButton;

    // Dark everywhere but over the target, in the target's own shape.
    auto stencil = vf::DrawNode::create();
    hole_ = stencil.get();
    if (look.holeCornerRadius > 0) {
        const std::vector<vf::Vec2> outline = roundedRect(rect, look.holeCornerRadius);
        stencil->drawSolidPoly(outline.data(), outline.size(), {255, 255, 255, 255});
    } else {
        stencil->drawSolidRect(rect.origin, {rect.getMaxX(), rect.getMaxY()}, {255, 255, 255, 255});
    }
    auto clip = vf::ClippingNode::create(stencil);
    // Inverted, the stencil marks where the dark layer is left out instead of where it shows.
    clip->setInverted(true);
    clip->addChild(vf::LayerColor::create({0, 0, 0, 180}));
    addChild(clip);

    if (auto picture = pinnedPicture("guide_hand.png", rect, look.hand)) {
        picture->setFlippedY(look.handPointsDown);
        addChild(picture);
        // Two equal and opposite half-second moves bring the hand back to its start each second,
        // so repeating them doesn't make it drift.
        picture->runAction(vf::RepeatForever::create(vf::Sequence::create(
            {vf::MoveBy::create(0.5f, {0, look.bob}), vf::MoveBy::create(0.5f, {0, -look.bob})})));
        hand_ = picture.get();
    }
    // Only a caption that says to tap needs update(); a filled tapCaption_ is also what update()
    // checks before swapping the picture.
    if (look.captionSaysTap) {
        tapCaption_ = look.caption;
        scheduleUpdate();
    }
    const std::string caption = look.captionSaysTap ? captionForLastDevice(look.caption) : look.caption;
    if (auto picture = pinnedPicture(caption, rect, look.captionPin)) {
        picture->setOpacity(0);
        addChild(picture);
        picture->runAction(vf::FadeIn::create(0.2f));
        caption_ = picture.get();
    }

    listener_ = vf::TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](const vf::Touch& touch) { return onTouchBegan(touch); };
    listener_->onTouchEnded = [this](const vf::Touch& touch) { onTouchEnded(touch); };
    vf::Stage::instance().events().addTouchListener(listener_, this);

    // The front screen while it shows: nothing beneath gets a touch, a key or the focus. The
    // focus knows only the target, and pressing it by key ends the guide as a tap in the hole
    // does. Back passes on to the owner, whose own back step stands.
    vf::ScreenRules rules;
    // Asks for the button whenever the focus wants it instead of keeping a pointer that could go
    // stale.
    rules.focusScope = [this] { return std::vector<vf::Node*>{targetButton()}; };
    rules.focusStart = [this] { return static_cast<vf::Node*>(targetButton()); };
    rules.onFocusPress = [this](vf::Node*) {
        finish();
        return true;
    };
    setScreenRules(std::move(rules));
}

void SpotlightGuideLayer::update(float) {
    if (!tapCaption_.empty()) followLastDevice(caption_, tapCaption_);
}

bool SpotlightGuideLayer::onTouchBegan(const vf::Touch& touch) {
    if (targetRect_.containsPoint(touch.getLocation()))
        if (vf::Button* button = targetButton()) button->setHighlighted(true);
    // Claimed always: nothing beneath the guide gets a touch.
    return true;
}

void SpotlightGuideLayer::onTouchEnded(const vf::Touch& touch) {
    // Cleared before the position test, so a finger that slides off and lifts outside doesn't
    // leave the button highlighted.
    if (vf::Button* button = targetButton()) button->setHighlighted(false);
    // Only where the finger lifts counts.
    if (!targetRect_.containsPoint(touch.getLocation())) return;
    finish();
}

void SpotlightGuideLayer::finish() {
    // With no button to act on, the guide stays up and waits for another press.
    if (tapNeedsButton_ && !targetButton()) return;
    // The handler may remove this guide or its owner; keep it until both are done.
    vf::Ref<SpotlightGuideLayer> keep = vf::share(this);
    onTargetTapped();
    removeFromParent(true);
}
