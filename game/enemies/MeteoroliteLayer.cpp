/*
 * Runs one meteorite strike as a chain of timed steps. The start picks the volley size and sets a
 * timer that launches one rock per call. Each launch uses up a lane, shows its warning, sends the
 * rock down and later counts it as finished. When the count of pending rocks reaches zero, the
 * layer empties itself and leaves its parent, so a layer serves a single strike.
 */
#include "game/enemies/MeteoroliteLayer.h"

#include "engine/actions/Actions.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/enemies/Meteorolite.h"

namespace {

// Rocks in a volley at that distance.
int volleySize(long distance) {
    // For r of zero or more the volleys are 1 to 2, 1 to 3, 2 to 4, 3 to 5 and 3 to 6 rocks; at
    // distance 6000, r = 7 gives 3 + 7 % 3 = 4. The largest must not exceed the number of lanes,
    // because a launch that finds no lane never lowers the pending count and the strike would not
    // end.
    const long r = vf::randomInt();
    if (distance <= 1499) return int(1 + r % 2);
    if (distance <= 2999) return int(1 + r % 3);
    if (distance <= 5999) return int(2 + r % 3);
    if (distance <= 9999) return int(3 + r % 3);
    return int(3 + r % 4);
}

} // namespace

MeteoroliteLayer::MeteoroliteLayer() {
    markAsScreen(kScreenId);
    const float ox = screen::O().x;
    const float width = screen::V().width;
    // With ox = 0 and a width of 700 the lanes lie at 100, 200 and so on to 600, which leaves one
    // step free at both edges.
    for (int i = 1; i <= 6; ++i)
        lanes_.push_back(ox + float(i) * width / 7);
}

MeteoroliteLayer::~MeteoroliteLayer() {
    lanes_.clear();
    meteorolites_.clear();
}

vf::Ref<MeteoroliteLayer> MeteoroliteLayer::create() {
    vf::Ref<MeteoroliteLayer> layer = vf::make<MeteoroliteLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

void MeteoroliteLayer::StartAndAutoCleanup(long distance) {
    // Every strike reseeds the generator the whole fight draws from.
    vf::randomSeed(long(vf::Clock::nowSeconds()));
    // This is the first number drawn after seeding with whole seconds, so strikes begun within the
    // same second draw the same one.
    const int n = volleySize(distance);
    pendingCount_ = n;
    // Large volleys come a second apart; small ones a second apart or all at once.
    const float interval = n > 3 ? 1.0f : float(vf::randomInt() & 1);
    // The count is of repeats after the first call: 4 rocks need 3 repeats.
    scheduleTimer<&MeteoroliteLayer::StartOneMeteoroliteTransaction>(interval, unsigned(n - 1));
}

void MeteoroliteLayer::StartOneMeteoroliteTransaction(float) {
    if (lanes_.empty()) return;
    const float s = screen::s();
    const float t = screen::t();
    const vf::Size d = screen::D();
    const float top = screen::O().y + screen::V().height;

    // The unsigned cast keeps the index in range whatever the sign of the random number. Erasing
    // the lane afterwards keeps two rocks of a strike from sharing one.
    const size_t index = size_t((unsigned long)vf::randomInt() % lanes_.size());
    const float x = lanes_[index];
    lanes_.erase(lanes_.begin() + long(index));

    if (vf::Ref<vf::Scale9Sprite> path = vf::Scale9Sprite::create("meteorolite_path.png")) {
        path->setPosition(x, d.height * 0.5f);
        path->setOpacity(0);
        addChild(path, 1);
        // The mark starts to fade after 2.1 seconds, just as the rock starts to fall.
        path->runAction(
            vf::Sequence::create({vf::FadeIn::create(0.1f), vf::DelayTime::create(2.0f),
                                  vf::FadeOut::create(0.1f), vf::RemoveSelf::create()}));
    }

    const vf::Vec2 alertAt{x, top - 120 * s};
    if (vf::Ref<vf::Sprite> alert =
            vf::Sprite::createWithSpriteFrameName("meteorolite_alert_0.png")) {
        alert->setPosition(alertAt);
        alert->setScale(s);
        addChild(alert, 2);
        vf::Ref<vf::FiniteTimeAction> blink =
            vf::Sequence::create({vf::FadeOut::create(0.2f), vf::FadeIn::create(0.2f)});
        // Four blinks of 0.4 seconds end at 1.6, when the flash below begins.
        alert->runAction(
            vf::Sequence::create({vf::Repeat::create(blink, 4), vf::DelayTime::create(0.5f),
                                  vf::FadeOut::create(0.1f), vf::RemoveSelf::create()}));
    }

    // A flash that collapses onto the first alert as its blinking ends.
    if (vf::Ref<vf::Sprite> flash =
            vf::Sprite::createWithSpriteFrameName("meteorolite_alert_1.png")) {
        flash->setPosition(alertAt);
        flash->setScale(2 * s);
        flash->setOpacity(0);
        addChild(flash, 3);
        flash->runAction(vf::Sequence::create(
            {vf::DelayTime::create(1.6f), vf::FadeIn::create(0.05f),
             vf::Spawn::create({vf::ScaleTo::create(0.2f, s), vf::FadeOut::create(0.05f)}),
             vf::RemoveSelf::create()}));
    }

    const vf::Vec2 start{x, top + 120 * s};
    const vf::Vec2 end{x, screen::O().y - 200 * s};
    // The speed is 1200 t, so the time depends on the screen: with a visible height of 960 and s =
    // t = 1, the way is 1280 and the fall takes about 1.07 seconds.
    const float fall = (start.y - end.y) / (t * 1200);
    if (vf::Ref<Meteorolite> rock = Meteorolite::create()) {
        rock->setPosition(start);
        addChild(rock, 4);
        meteorolites_.push_back(rock);
        // It stays in the list after it has left the layer, until the strike ends.
        rock->runAction(
            vf::Sequence::create({vf::DelayTime::create(kFallDelay),
                                  vf::CallFunc::create([this] { PlayMeteoroliteLauchEffect(); }),
                                  vf::MoveTo::create(fall, end), vf::RemoveSelf::create()}));
    }

    AudioManager::getInstance()->playEffect("Audio/alert_big.mp3", 1.0f);

    // The wait is 0.1 seconds longer than kFallDelay plus the fall, so the rock is done before the
    // layer may be cleared; change them together. It runs on the layer, so the count goes down
    // even if no rock could be created.
    runAction(
        vf::Sequence::create({vf::DelayTime::create(float(double(fall) + 2.2)),
                              vf::CallFunc::create([this] { OneMeteoroliteTransactionEnd(); })}));
}

void MeteoroliteLayer::PlayMeteoroliteLauchEffect() {
    AudioManager::getInstance()->playEffect("Audio/meteor_lanuch.mp3", 1.0f);
}

void MeteoroliteLayer::OneMeteoroliteTransactionEnd() {
    // Falls can overlap, so only the last one to finish tears the strike down. That empties the
    // list handed out by GetMeteorolitesVector, and leaving the parent may destroy the layer that
    // holds it.
    if (--pendingCount_ > 0) return;
    lanes_.clear();
    meteorolites_.clear();
    removeAllChildren(true);
    removeFromParent(true);
}
