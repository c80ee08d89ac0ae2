/*
 * Darkens the screen except for one rectangle, points a bobbing hand and a caption at it, and
 * waits for a tap there. buildGuide() stores the rectangle and whether a button is required, then
 * adds the pictures and the touch listener. A touch that begins on the target lights its button,
 * but the release decides: on the target it runs onTargetTapped() and removes the guide, elsewhere
 * it leaves the guide up.
 */
#include "game/play/SpotlightGuideLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "game/app/ScreenUnits.h"

namespace {

vf::Ref<vf::Sprite> pinnedPicture(const std::string& frame, const vf::Rect& target,
                                  const SpotlightGuideLayer::Pin& pin) {
    auto sprite = vf::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setScale(screen::s());
    sprite->setAnchorPoint(pin.anchor);
    // onTarget is a fraction of the target's size, and offset is added as given, without s(). A
    // target at x 100 and 200 wide, with onTarget.x 0.5 and offset.x 10, gives 100 + 100 + 10 =
    // 210.
    sprite->setPosition(target.origin.x + target.size.width * pin.onTarget.x + pin.offset.x,
                        target.origin.y + target.size.height * pin.onTarget.y + pin.offset.y);
    return sprite;
}

} // namespace

void SpotlightGuideLayer::buildGuide(vf::Rect rect, const Look& look) {
    targetRect = rect;
    tapNeedsButton = look.tapNeedsButton;

    // Dark everywhere but over the target.
    auto hole = vf::DrawNode::create();
    // This rectangle is the stencil; inverting the clip draws the dark layer outside it instead of
    // inside.
    hole->drawSolidRect(rect.origin, {rect.getMaxX(), rect.getMaxY()}, {255, 255, 255, 255});
    auto clip = vf::ClippingNode::create(hole);
    clip->setInverted(true);
    clip->addChild(vf::LayerColor::create({0, 0, 0, 180}));
    addChild(clip);

    if (auto hand = pinnedPicture("guide_hand.png", rect, look.hand)) {
        addChild(hand);
        // Two equal and opposite moves of half a second, so the hand is back at its start after
        // each round and does not drift.
        hand->runAction(vf::RepeatForever::create(vf::Sequence::create(
            {vf::MoveBy::create(0.5f, {0, look.bob}), vf::MoveBy::create(0.5f, {0, -look.bob})})));
    }
    if (auto caption = pinnedPicture(look.caption, rect, look.captionPin)) {
        caption->setOpacity(0);
        addChild(caption);
        caption->runAction(vf::FadeIn::create(0.2f));
    }

    // Nothing under the guide gets a touch; keys still reach the owner.
    listener = vf::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const vf::Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](const vf::Touch& touch) { onTouchEnded(touch); };
    vf::Stage::instance().events().addTouchListener(listener, this);
}

bool SpotlightGuideLayer::onTouchBegan(const vf::Touch& touch) {
    if (targetRect.containsPoint(touch.getLocation()))
        if (vf::Button* button = targetButton()) button->setHighlighted(true);
    // Claimed always: nothing beneath the guide gets a touch.
    return true;
}

void SpotlightGuideLayer::onTouchEnded(const vf::Touch& touch) {
    // Unlit before the tests below, so a finger that slides off the target does not leave the
    // button lit.
    if (vf::Button* button = targetButton()) button->setHighlighted(false);
    // Only where the finger lifts counts.
    if (!targetRect.containsPoint(touch.getLocation())) return;
    // With tapNeedsButton set, a tap while targetButton() gives null is ignored and the guide
    // stays.
    if (tapNeedsButton && !targetButton()) return;
    // The handler may remove this guide or its owner; keep it until both are done.
    vf::Ref<SpotlightGuideLayer> keep = vf::share(this);
    onTargetTapped();
    removeFromParent(true);
}
