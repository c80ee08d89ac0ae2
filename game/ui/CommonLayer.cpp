/*
 * Keeps a scrolling backdrop behind a screen and passes coin changes on to its subclasses. The
 * first onEnter() builds the sprites, and a timer moves them from the end of the transition until
 * onExit(). In each strip the first copy leads: it is stepped and wrapped, and the second is
 * placed one screen height above it.
 */
#include "game/ui/CommonLayer.h"
#include "game/ui/Formatted.h"
#include "game/ui/ScreenUnits.h"

#include "engine/core/Stage.h"
#include "engine/services/Clock.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"

CommonLayer::CommonLayer(std::string screenId) {
    markAsScreen(std::move(screenId));
    // The call is virtual, so a notice sent once the object is built reaches a subclass's
    // override.
    vf::NotificationCenter::instance().addObserver(
        this, "update_gold", [this] { updateGoldNotificationCallBack(nullptr); });
}

CommonLayer::~CommonLayer() {
    // The observer holds a bare this, so it must not outlive the object.
    vf::NotificationCenter::instance().removeAllObservers(this);
}

void CommonLayer::onEnter() {
    Layer::onEnter();
    // Entering again (after a screen covered it) keeps the strip where it was.
    if (backdropBuilt_) return;
    backdropBuilt_ = true;
    buildBackdrop();
}

void CommonLayer::buildBackdrop() {
    // A subclass that sets the index before the first entry keeps its choice; otherwise the pick
    // is stored, and getBackgroundIndex() tells it from then on.
    if (backgroundIndex_ == -1) {
        vf::randomSeed(long(vf::Clock::nowSeconds()));
        backgroundIndex_ = int(vf::randomInt() % 3);
    }
    const float height = screen::D().height;
    const std::string file = formatted(backgroundIndex_ > 2 ? "Images/Public/scroll_bg%d.png"
                                                            : "Images/Public/scroll_bg%d.jpg",
                                       backgroundIndex_);
    backgroundA_ = addStripCopy(file, 0, -2);
    // Two points lower than its running place. With a height of 1136 and a step of 1 it starts at
    // 1134; the first tick moves A to -1 and puts B at -1 + 1136 = 1135.
    backgroundB_ = addStripCopy(file, height - 2, -2);
    // Only pictures 1 and 2 have an overlay. At z -1 it lies in front of the backdrop and behind
    // children added at 0 or above.
    if (backgroundIndex_ == 1 || backgroundIndex_ == 2) {
        const std::string overlay = formatted("Images/Public/scroll_bg%d_1.png", backgroundIndex_);
        overlayA_ = addStripCopy(overlay, 0, -1);
        overlayB_ = addStripCopy(overlay, height - 2, -1);
    }
}

vf::Ref<vf::Sprite> CommonLayer::addStripCopy(const std::string& file, float y, int z) {
    // A missing picture is logged by the engine; the strip goes on without that copy.
    auto sprite = vf::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, y);
    addChild(sprite, z);
    return sprite;
}

void CommonLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The strip stands still during the transition. onExit() cancels this timer, so each entry
    // starts it anew.
    scheduleTimer<&CommonLayer::updateBgPosition>(1.0f / 120);
}

void CommonLayer::onExit() {
    unscheduleTimer<&CommonLayer::updateBgPosition>();
    Layer::onExit();
}

void CommonLayer::updateBgPosition(float) {
    const float height = screen::D().height;
    if (backgroundA_) {
        backgroundA_->setPosition(0, backgroundA_->getPositionY() - scrollStep_);
        // After a full height A returns to 0. Both copies show the same picture and B follows A
        // below, so the view looks the same after the jump.
        if (backgroundA_->getPositionY() <= -height) backgroundA_->setPosition(0, 0);
        if (backgroundB_)
            backgroundB_->setPosition(backgroundA_->getPositionX(),
                                      backgroundA_->getPositionY() + height);
    }
    if (overlayA_) {
        // The overlay wraps by its own position, after about half as many ticks as the backdrop.
        overlayA_->setPosition(0, overlayA_->getPositionY() - 2 * scrollStep_);
        if (overlayA_->getPositionY() <= -height) overlayA_->setPosition(0, 0);
        if (overlayB_) overlayB_->setPosition(0, overlayA_->getPositionY() + height);
    }
}

void CommonLayer::updateGoldNotificationCallBack(vf::RefCounted*) {
    vf::logDebug("CommonLayer::updateGoldNotificationCallBack");
}
