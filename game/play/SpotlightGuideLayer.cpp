#include "game/play/SpotlightGuideLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "game/play/PlayUnits.h"

void SpotlightGuideLayer::buildGuide(vf::Rect rect, const Look& look) {
    targetRect = rect;
    const float x = rect.origin.x, y = rect.origin.y;
    const float w = rect.size.width, h = rect.size.height;
    const float s = play::s();

    // Dark everywhere but over the target.
    auto hole = vf::DrawNode::create();
    hole->drawSolidRect({x, y}, {x + w, y + h}, {255, 255, 255, 255});
    auto clip = vf::ClippingNode::create(hole);
    clip->setInverted(true);
    clip->addChild(vf::LayerColor::create({0, 0, 0, 180}));
    addChild(clip);

    if (auto hand = vf::Sprite::createWithSpriteFrameName("guide_hand.png")) {
        hand->setScale(s);
        hand->setAnchorPoint({0.5f, 1});
        hand->setPosition(x + w / 2, y + look.handOffsetY);
        addChild(hand);
        hand->runAction(vf::RepeatForever::create(vf::Sequence::create(
            {vf::MoveBy::create(0.5f, {0, look.bob}), vf::MoveBy::create(0.5f, {0, -look.bob})})));
    }
    if (auto caption = vf::Sprite::createWithSpriteFrameName(look.caption)) {
        caption->setScale(s);
        caption->setAnchorPoint({0, 0});
        caption->setPosition(x, y + h + 15);
        caption->setOpacity(0);
        addChild(caption);
        caption->runAction(vf::FadeIn::create(0.2f));
    }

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
    if (vf::Button* button = targetButton()) button->setHighlighted(false);
    // Only where the finger lifts counts.
    if (!targetRect.containsPoint(touch.getLocation())) return;
    vf::Ref<SpotlightGuideLayer> keep = vf::share(this);
    onTargetTapped();
    removeFromParent(true);
}
