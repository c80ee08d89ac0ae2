// The three prop buttons of the game scene: their stocks, the cooldown sweeps that keep uses
// apart, the props collected in the fight, and the hint for players who never used a prop.
#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/services/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/ProgressActions.h"
#include "engine/ui/ProgressTimer.h"
#include "game/ui/DeviceCaption.h"
#include "game/ui/KeyNames.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"
#include "game/data/AudioManager.h"
#include "game/data/ControlBindings.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"
#include "game/play/GameScene.h"

namespace {

// The prop hint's caption in its tap form.
constexpr const char* kPropHintCaption = "guide_use_prop.png";

// The prop hint's caption when the player moved a prop key: the keys bound now are named
// under it, in the order of the prop buttons.
constexpr const char* kPropHintNamedCaption = "guide_use_prop_named.png";
// Same left-to-right order in which flushPropBtns places the buttons, at offsets 20, 140 and 260.
// Moving a button there calls for the same move here, or the named keys no longer line up with the
// props.
const std::vector<controls::Action> kPropActions = {controls::Action::Capture, controls::Action::Bomb,
                                                    controls::Action::Invincible};

// Called when the hint is built and again on each run of keepGuideOffFighter. The caption can be
// null there, since it comes from a lookup by tag. Both entries of the named pair are the same
// frame, so one picture serves either kind of device.
void showPropHint(vf::Sprite* caption) {
    followLastDeviceNaming(caption, kPropHintCaption, {kPropHintNamedCaption, kPropHintNamedCaption}, kPropActions,
                           false);
}

// Dims the button's picture only: its cooldown sweep and count stay fully legible.
void setPictureOpacity(vf::Button& button, uint8_t opacity) {
    button.getBackground()->setOpacity(opacity);
}

} // namespace

// The handler is a member pointer, so one click callback serves all three props. The overlay and
// the count are children of the button and take its scale and position. Either may be missing,
// which is why the other methods test each pointer before using it.
GameScene::PropButton GameScene::buildPropButton(const std::string& frameName, float x,
                                                 void (GameScene::*handler)()) {
    PropButton prop;
    prop.button = vf::Button::create(frameName);
    // Without its picture the prop is left empty, and every method that takes a PropButton returns
    // at once on a null button.
    if (!prop.button) return {};
    prop.button->setScale(screen::s());
    prop.button->setAnchorPoint({0, 0});
    prop.button->setPosition(x, screen::O().y + 20 * screen::t());
    prop.button->setOnClick([this, handler](vf::Button*) { (this->*handler)(); });
    hudLayer_->addChild(prop.button);

    // The unscaled size is the right one here, because the count is placed in the button's own
    // space and scaled along with it.
    const vf::Size size = prop.button->getContentSize();
    prop.overlay = vf::ProgressTimer::create(vf::Sprite::createWithSpriteFrameName(frameName));
    if (prop.overlay) {
        prop.overlay->setType(vf::ProgressTimer::Type::Radial);
        prop.overlay->setMidpoint({0.5f, 0.5f});
        prop.overlay->setAnchorPoint({0, 0});
        // Zero shows no sweep and also serves as the "not cooling down" mark that
        // refreshPropButton and collectPropButton read.
        prop.overlay->setPercentage(0);
        prop.button->addChild(prop.overlay, 1);
    }
    if ((prop.count = screen::smallNumber(0))) {
        prop.count->setAnchorPoint({1, 1});
        prop.count->setPosition(size.width, size.height);
        prop.button->addChild(prop.count, 2);
    }
    return prop;
}

// What the player can use now: the saved stock plus the round's free uses, which are never written
// into the stock by this sum. With 2 saved and 1 free the button shows 3, as long as that is
// within the limit addSaturating applies.
int GameScene::invinciblesInHand() const {
    return SavedValueGuard::addSaturating(saved::kInvincibleCount,
                                          UserDataManager::getInstance()->getInvincibleCount(),
                                          bonusInvincibles_);
}

// With build true the three buttons are created first; with false only their numbers and states
// are brought up to date. Building does not take away earlier buttons, so it is meant for one call
// per scene, once hudLayer_ exists.
void GameScene::flushPropBtns(bool build) {
    if (build) {
        const float x = screen::O().x, s = screen::s();
        capture_ = buildPropButton("btn_prop_capture.png", x + 20 * s, &GameScene::OnCaptureBtn);
        bomb_ = buildPropButton("btn_prop_bomb.png", x + 140 * s, &GameScene::OnBombBtn);
        invincible_ =
            buildPropButton("btn_prop_invincible.png", x + 260 * s, &GameScene::OnInvincibleBtn);
    }
    UserDataManager* data = UserDataManager::getInstance();
    refreshPropButton(bomb_, data->getBombCount());
    refreshPropButton(capture_, data->getCaptureCount());
    refreshPropButton(invincible_, invinciblesInHand());
}

// Three outcomes: no stock turns the button off, stock with the sweep at 0 turns it on, and stock
// with a sweep under way changes the number alone. So a refresh at 40 percent cannot cut the
// cooldown short; restorePropButton turns the button on when the sweep ends.
void GameScene::refreshPropButton(PropButton& prop, int count) {
    if (!prop.button) return;
    if (prop.count) prop.count->setNumber(count);
    if (count < 1) {
        prop.button->setEnabled(false);
        setPictureOpacity(*prop.button, 70);
    } else if (!prop.overlay || prop.overlay->getPercentage() == 0) {
        prop.button->setEnabled(true);
        setPictureOpacity(*prop.button, 255);
    }
}

// Expects the count left after the use, already deducted by the caller. The sweep climbs from 0 to
// 100 over the cooldown in seconds, and the restore callback then ends it.
void GameScene::spendPropButton(PropButton& prop, int count, uint8_t opacity, float cooldown,
                                void (GameScene::*restore)()) {
    if (!prop.button) return;
    if (prop.count) prop.count->setNumber(count);
    prop.button->setEnabled(false);
    setPictureOpacity(*prop.button, opacity);
    // The last one used: the button stays off, with no sweep, until stock comes back.
    if (count <= 0 || !prop.overlay) return;
    prop.overlay->runAction(
        vf::Sequence::create({vf::ProgressTo::create(cooldown, 100),
                              vf::CallFunc::create([this, restore] { (this->*restore)(); })}));
}

// Does not look at the stock: it relies on spendPropButton starting a sweep only when something is
// left. Setting the percentage back to 0 matters as much as enabling, since a sweep left at 100
// would read as a cooldown still running.
void GameScene::restorePropButton(PropButton& prop) {
    if (!prop.button) return;
    prop.button->setEnabled(true);
    setPictureOpacity(*prop.button, 255);
    if (prop.overlay) prop.overlay->setPercentage(0);
}

// Callers have just added one, so there is no branch for an empty stock. After the last bomb is
// used no sweep runs and the percentage is 0, so a pickup turns the button on at once; during a
// sweep only the number changes.
void GameScene::collectPropButton(PropButton& prop, int count) {
    if (!prop.button) return;
    if (prop.count) prop.count->setNumber(count);
    if (!prop.overlay || prop.overlay->getPercentage() == 0) {
        prop.button->setEnabled(true);
        setPictureOpacity(*prop.button, 255);
    }
}

// This and the two methods below exist because spendPropButton takes a restore method without
// arguments, so each prop needs its own.
void GameScene::restoreBombBtnState() {
    restorePropButton(bomb_);
}

void GameScene::restoreInvincibleBtnState() {
    restorePropButton(invincible_);
}

void GameScene::restoreCaptureBtnState() {
    restorePropButton(capture_);
}

// ---- using a prop ----

void GameScene::OnBombBtn() {
    // The rest phase has cleared the screen already.
    if (fightLayer_->isResting) return;
    UserDataManager* data = UserDataManager::getInstance();
    // The button is off without stock; a direct call must not drive the stock below 0.
    if (data->getBombCount() < 1) return;
    // Once this is set, guideUseProps returns before showing the hint again.
    data->setIsUsedProp(true);
    removeGuideUseProps();
    fightLayer_->DoOneBigBang();
    // Read after the blast rather than kept from the check above, so the deduction starts from the
    // stock as it stands now.
    const int stock = data->getBombCount() - 1;
    data->setBombCount(stock);
    data->archiveUserData();
    spendPropButton(bomb_, stock, 50, 2.0f, &GameScene::restoreBombBtnState);
}

// All refusals come before any change to stock, flag or button. The checks are repeated here
// although the button is normally off at such times, because isInvincible and isResting belong to
// the fight and do not switch the button.
void GameScene::OnInvincibleBtn() {
    if (fightLayer_->isInvincible || fightLayer_->isResting) return;
    UserDataManager* data = UserDataManager::getInstance();
    if (invinciblesInHand() < 1) return;
    // Refused by the fight: nothing is spent.
    if (!fightLayer_->DoOneInvincible(3.0f)) return;
    // The round's free uses go first.
    if (bonusInvincibles_ < 1)
        data->setInvincibleCount(data->getInvincibleCount() - 1);
    else
        --bonusInvincibles_;
    // Counted again after the deduction. With 2 saved and 1 free use, the first press leaves 2
    // saved and shows 2; the second takes the saved stock to 1 and shows 1.
    spendPropButton(invincible_, invinciblesInHand(), 70, 5.0f,
                    &GameScene::restoreInvincibleBtnState);
    data->setIsUsedProp(true);
    data->archiveUserData();
    removeGuideUseProps();
}

void GameScene::OnCaptureBtn() {
    if (fightLayer_->isResting || fightLayer_->isInvincible) return;
    UserDataManager* data = UserDataManager::getInstance();
    if (data->getCaptureCount() < 1) return;
    // Asked before anything is deducted: a refused capture keeps its stock, starts no cooldown and
    // leaves the hint standing.
    if (!fightLayer_->DoOneCapture()) {
        vf::logDebug("capture failed");
        return;
    }
    const int stock = data->getCaptureCount() - 1;
    data->setCaptureCount(stock);
    data->setIsUsedProp(true);
    data->archiveUserData();
    spendPropButton(capture_, stock, 70, 2.0f, &GameScene::restoreCaptureBtnState);
    AudioManager::getInstance()->playEffect("Audio/capture.mp3", 1.0f);
    removeGuideUseProps();
}

// ---- props collected in the fight ----

void GameScene::collectOneBomb() {
    UserDataManager* data = UserDataManager::getInstance();
    data->setBombCount(SavedValueGuard::addSaturating(saved::kBombCount, data->getBombCount(), 1));
    data->archiveUserData();
    // The stored value is read back, so the button shows the total after addSaturating, not simply
    // one more than before.
    collectPropButton(bomb_, data->getBombCount());
}

void GameScene::collectOneCapture() {
    UserDataManager* data = UserDataManager::getInstance();
    data->setCaptureCount(
        SavedValueGuard::addSaturating(saved::kCaptureCount, data->getCaptureCount(), 1));
    data->archiveUserData();
    collectPropButton(capture_, data->getCaptureCount());
}

void GameScene::collectOneInvincible() {
    UserDataManager* data = UserDataManager::getInstance();
    data->setInvincibleCount(
        SavedValueGuard::addSaturating(saved::kInvincibleCount, data->getInvincibleCount(), 1));
    data->archiveUserData();
    // Only the saved stock grew, but the button shows the free uses too, as everywhere else for
    // this prop.
    collectPropButton(invincible_, invinciblesInHand());
}

// ---- the prop hint ----

void GameScene::guideUseProps(float) {
    // Makes the timer fire once, whether or not the hint is then shown.
    unscheduleTimer<&GameScene::guideUseProps>();
    if (UserDataManager::getInstance()->getIsUsedProp() || !bomb_.button) return;
    const float s = screen::s();
    const vf::Vec2 at = bomb_.button->getPosition();

    if (auto hand = vf::Sprite::createWithSpriteFrameName("guide_hand.png")) {
        hand->setScale(s);
        hand->setFlippedY(true);
        hand->setPosition(at.x + 58 * s, at.y + 120 * s);
        // Exactly at kGuidePropsZ: isPlaying counts only visible children above that order, so the
        // hint does not bring the cursor back during play.
        addChild(hand, kGuidePropsZ, kGuideHandTag);
        auto bob = vf::Sequence::create(
            {vf::MoveBy::create(0.5f, {0, 50}), vf::MoveBy::create(0.5f, {0, -50})});
        // One bob takes a second, half up and half down, so 15 of them keep the hint up for about
        // 15 seconds before guideUsePropsEnd clears hand and caption together.
        hand->runAction(vf::Sequence::create(
            {vf::Repeat::create(bob, 15), vf::CallFunc::create([this] { guideUsePropsEnd(); })}));
    }
    if (auto text = vf::Sprite::createWithSpriteFrameName(captionForLastDevice(kPropHintCaption))) {
        showPropHint(text.get());
        text->setScale(s);
        text->setPosition(at.x + 52 * s, at.y + 320 * s);
        text->setOpacity(0);
        addChild(text, kGuidePropsZ, kGuideTextTag);
        text->runAction(vf::FadeIn::create(0.2f));
    }
    // The hint stands in the fighter's field: it steps aside while the fighter is under it.
    scheduleTimer<&GameScene::keepGuideOffFighter>();
}

// The caption is renewed before the fighter is looked up, so a change of device shows even while
// there is no fighter.
void GameScene::keepGuideOffFighter(float) {
    // "Tap a prop", or the keys or buttons of the device the player is on now.
    showPropHint(dynamic_cast<vf::Sprite*>(getChildByTag(kGuideTextTag)));
    Fighter* plane = fightLayer_ ? fightLayer_->getFighter() : nullptr;
    if (!plane) return;
    const vf::Rect box = plane->getBoundingBox();
    // The fight layer shakes around the scene's origin: the fighter's box as the scene sees it.
    const vf::Rect body{fightLayer_->convertToWorldSpace(box.origin), box.size};
    // Hand and caption are tested separately: a fighter under one hides that one and leaves the
    // other visible.
    for (int tag : {kGuideHandTag, kGuideTextTag})
        if (vf::Node* node = getChildByTag(tag))
            node->setVisible(!node->getBoundingBox().intersectsRect(body));
}

void GameScene::guideUsePropsEnd() {
    removeGuideUseProps();
}

// Cancels a hint still waiting as well as one on screen, and does nothing to children that are not
// there. Every use of a prop and the rebirth offer come through here.
void GameScene::removeGuideUseProps() {
    unscheduleTimer<&GameScene::guideUseProps>();
    unscheduleTimer<&GameScene::keepGuideOffFighter>();
    for (int tag : {kGuideHandTag, kGuideTextTag}) {
        if (vf::Node* node = getChildByTag(tag)) {
            node->stopAllActions();
            node->removeFromParent(true);
        }
    }
}
