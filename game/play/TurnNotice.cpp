#include "game/play/TurnNotice.h"

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "game/ui/OverlayInput.h"
#include "game/ui/ScreenUnits.h"

TurnNotice::TurnNotice() {
    markAsScreen(kScreenId);
}

vf::Ref<TurnNotice> TurnNotice::create() {
    auto notice = vf::make<TurnNotice>();
    return notice->init() ? notice : nullptr;
}

bool TurnNotice::init() {
    // The round's dark blue, deeper than the pause overlay's dimming.
    if (!initWithColor({8, 14, 40, 240})) return false;
    auto phone = vf::Sprite::createWithSpriteFrameName("turn_phone.png");
    auto words = vf::Sprite::createWithSpriteFrameName("turn_upright.png");
    if (!phone || !words) return false;
    const vf::Size d = screen::D();
    const float s = screen::s(), t = screen::t();
    // Large: on a phone held sideways the round is a narrow strip.
    phone->setScale(2 * s);
    phone->setPosition(d.width / 2, d.height / 2 + 150 * t);
    phone->setRotation(-90);
    // Lying on its side, then turned upright, again and again.
    phone->runAction(vf::RepeatForever::create(vf::Sequence::create(
        {vf::DelayTime::create(0.5f), vf::RotateTo::create(0.5f, 0), vf::DelayTime::create(0.6f),
         vf::CallFunc::create([p = phone.get()] { p->setRotation(-90); })})));
    addChild(phone);
    words->setScale(1.15f * s);
    words->setPosition(d.width / 2, d.height / 2 - 80 * t);
    addChild(words);
    // In front: nothing of the paused round beneath is pressed, and Back changes nothing.
    setScreenRules(panelRules(nullptr));
    return true;
}
