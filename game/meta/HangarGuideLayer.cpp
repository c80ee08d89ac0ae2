#include "game/meta/HangarGuideLayer.h"

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"

void HangarGuideLayer::initWithTarget(FighterScene* hangar, vf::Rect target) {
    hangar_ = hangar;
    target_ = target;
    const vf::Stage& stage = vf::Stage::instance();
    const float s = stage.getVisibleSize().width / stage.getWinSize().width;
    const Look l = look();

    auto hole = vf::DrawNode::create();
    hole->drawSolidRect(target.origin, {target.getMaxX(), target.getMaxY()}, {0, 255, 0, 255});
    auto clip = vf::ClippingNode::create(hole);
    clip->setInverted(true);
    clip->addChild(vf::LayerColor::create({0, 0, 0, 180}));
    addChild(clip);

    if (auto hand = vf::Sprite::createWithSpriteFrameName("guide_hand.png")) {
        hand->setScale(s);
        hand->setAnchorPoint(l.handAnchor);
        hand->setPosition(target.getMidX() + l.handOffset.x, target.getMinY() + l.handOffset.y);
        hand->runAction(vf::RepeatForever::create(vf::Sequence::create(
            {vf::MoveBy::create(0.5f, {0, 40}), vf::MoveBy::create(0.5f, {0, -40})})));
        addChild(hand);
    }
    if (auto caption = vf::Sprite::createWithSpriteFrameName(l.caption)) {
        caption->setScale(s);
        caption->setAnchorPoint(l.captionAnchor);
        caption->setPosition(target.getMinX() + l.captionOffset.x,
                             target.getMinY() + l.captionOffset.y);
        caption->setOpacity(0);
        caption->runAction(vf::FadeIn::create(0.2f));
        addChild(caption);
    }

    // Nothing under the guide gets a touch; the Back key still reaches the hangar.
    touchListener_ = vf::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](const vf::Touch& t) { return onTouchBegan(t); };
    touchListener_->onTouchEnded = [this](const vf::Touch& t) { onTouchEnded(t); };
    vf::Stage::instance().events().addTouchListener(touchListener_, this);
}

bool HangarGuideLayer::onTouchBegan(const vf::Touch& touch) {
    if (target_.containsPoint(touch.getLocation()))
        if (vf::Button* button = targetButton()) button->setHighlighted(true);
    return true;
}

void HangarGuideLayer::onTouchEnded(const vf::Touch& touch) {
    if (vf::Button* button = targetButton()) button->setHighlighted(false);
    if (!target_.containsPoint(touch.getLocation()) || !targetButton()) return;
    // The tap removes this guide; keep it until the handler returns.
    vf::Ref<HangarGuideLayer> keep = vf::share(this);
    onTargetTapped();
}
