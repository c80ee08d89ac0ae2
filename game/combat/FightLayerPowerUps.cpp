// The power-ups of a round (bomb, invincibility, capture, magnet, double attack) and what a
// collected prop is worth.
#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/Bullet.h"
#include "game/combat/CaptureFireTable.h"
#include "game/combat/FightLayer.h"
#include "game/combat/FightLayerHost.h"
#include "game/combat/Fighter.h"
#include "game/data/AudioManager.h"
#include "game/data/ComfortOptions.h"
#include "game/data/DeviceHelper.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Shake.h"

#include <string>

namespace {

// Crashes every live enemy, scored and with its drops, and empties the list. A captured enemy
// ignores the crash.
void forceCrashAll(EnemyList& enemies) {
    // The crashes report back into the layer; walk a copy so nothing can change under us.
    const EnemyList live = enemies;
    for (const vf::Ref<Enemy>& enemy : live)
        enemy->ForceCrash(false);
    enemies.clear();
}

void removeAllEnemyBullets(EnemyBulletList& bullets) {
    const EnemyBulletList live = bullets;
    for (const vf::Ref<EnemyBullet>& bullet : live) {
        bullet->stopAllActions();
        bullet->removeFromParent(true);
    }
    bullets.clear();
}

// Sends every flying bullet of a pool back to its ready list at once.
void recallBullets(BulletList& flying, BulletList& ready) {
    for (const vf::Ref<Bullet>& bullet : flying) {
        bullet->stopAllActions();
        bullet->setVisible(false);
        ready.push_back(bullet);
    }
    flying.clear();
}

void playEffect(const char* name) {
    AudioManager::getInstance()->playEffect(name, 1.0f);
}

} // namespace

void FightLayer::removeMeteoroliteTransaction() {
    vf::Node* strike = getChildByTag(kMeteoroliteLayerTag);
    if (!strike) return;
    strike->unscheduleAllTimers();
    strike->removeFromParent(true);
}

void FightLayer::showBigBangFlash(float duration) {
    // With fewer flashes, one that would start within a third of a second of the last is left
    // out, and the rest glow at lower contrast. Only the picture changes.
    const uint64_t frame = vf::Stage::instance().getFrameCount();
    if (comfort::reduceFlashes() && flashShown_ &&
        frame - lastFlashFrame_ < comfort::kFramesBetweenFlashes)
        return;
    flashShown_ = true;
    lastFlashFrame_ = frame;
    vf::Ref<vf::Sprite> flash = vf::Sprite::createWithSpriteFrameName("big_bang.png");
    if (!flash) return;
    flash->setOpacity(uint8_t(comfort::flashOpacity(255)));
    flash->setScale(screen::s());
    flash->setPosition(fighter->getPosition());
    addChild(flash, 11);
    flash->runAction(
        vf::Sequence::create({vf::ScaleBy::create(duration, 10), vf::RemoveSelf::create()}));
}

bool FightLayer::DoOneBigBang() {
    playEffect("Audio/big_bang.mp3");
    showBigBangFlash(0.35f);
    removeMeteoroliteTransaction();
    forceCrashAll(enemies);
    removeAllEnemyBullets(enemyBullets);
    runAction(Shake::create(0.5f, screen::s() * 10));
    return true;
}

bool FightLayer::DoOneInvincible(float seconds) {
    if (isInvincible || isResting) return false;
    playEffect("Audio/invincible_ready.mp3");
    isInvincible = true;
    setScrollStep(8.0f);
    fighter->InvincibleStateBegin();
    removeMeteoroliteTransaction();

    // Everything on screen dives off the bottom and can no longer collide.
    const EnemyList live = enemies;
    for (const vf::Ref<Enemy>& enemy : live) {
        enemy->stopAllActions();
        enemy->Go(EnemyStateRush, distance);
    }
    enemies.clear();
    removeAllEnemyBullets(enemyBullets);
    recallBullets(flyingBullets, readyBullets);
    recallBullets(flyingCaptureBullets, readyCaptureBullets);

    // Ten times the distance and the waves; the fighter holds its fire.
    unscheduleTimer<&FightLayer::updateDistance>();
    unscheduleTimer<&FightLayer::CreateBullets>();
    unscheduleTimer<&FightLayer::CreateNormalEnemyPlane>();
    scheduleTimer<&FightLayer::updateDistance>(0.01f);
    scheduleTimer<&FightLayer::CreateNormalEnemyPlane>(normalWaveInterval / 10);

    runAction(Shake::create(2.5f, screen::s() * 5));
    scheduleTimerOnce<&FightLayer::OnInvincibleStateEnd>(seconds);
    DeviceHelper::DoVibrate(seconds + 0.5f);
    return true;
}

void FightLayer::OnInvincibleStateEnd(float) {
    isInvincible = false;
    setScrollStep(2.0f);
    fighter->InvincibleStateEnd();

    unscheduleTimer<&FightLayer::updateDistance>();
    unscheduleTimer<&FightLayer::CreateBullets>();
    unscheduleTimer<&FightLayer::CreateNormalEnemyPlane>();
    scheduleTimer<&FightLayer::updateDistance>(0.1f);
    scheduleTimer<&FightLayer::CreateBullets>(0.07f);
    scheduleTimer<&FightLayer::CreateNormalEnemyPlane>(normalWaveInterval);

    playEffect("Audio/big_bang.mp3");
    showBigBangFlash(0.25f);
    // The planes that arrived meanwhile are crashed, scored and drop as usual.
    forceCrashAll(enemies);
}

Enemy* FightLayer::captureChoice() const {
    // A force leader or money plane is always preferred (the last one wins), otherwise the first
    // enemy of the highest level. Planes that crashed or left and are waiting for removal are
    // not candidates.
    Enemy* choice = nullptr;
    for (const vf::Ref<Enemy>& enemy : enemies) {
        if (enemy->GetIsCrashed() || listContains(removedEnemies, enemy.get())) continue;
        if (!choice) choice = enemy.get();
        const EnemyKind& kind = enemy->getKind();
        if (!kind.capturable) continue;
        const EnemyKind& chosen = choice->getKind();
        if (kind.capturePreferred || (kind.level > chosen.level && !chosen.capturePreferred))
            choice = enemy.get();
    }
    return !choice || !choice->getKind().capturable ? nullptr : choice;
}

bool FightLayer::DoOneCapture() {
    // One net at a time: a second capture while one flies would lose track of the first target.
    if (capturedEnemy) return false;
    if (!fighter->getIsCanCapture() || isInvincible || enemies.empty()) return false;

    Enemy* choice = captureChoice();
    if (!choice) return false;

    vf::Ref<vf::Sprite> net = vf::Sprite::createWithSpriteFrameName("fishing_net.png");
    if (!net) return false;
    capturedEnemy = choice;
    choice->OnCaptured();
    choice->stopAllActions();

    const float s = screen::s();
    const vf::Vec2 o = screen::O();
    net->setScale(s);
    net->setPosition(o.x + screen::V().width - 214 * s, o.y + 20 * s);
    const vf::Vec2 target = choice->getPosition();
    const float flight = net->getPosition().distance(target) / 1200;

    vf::Sprite* netSprite = net.get();
    net->runAction(vf::Sequence::create(
        {vf::Spawn::create({vf::RotateBy::create(flight, 1800),
                            vf::ScaleTo::create(flight, s * 0.5f),
                            vf::MoveTo::create(flight, target)}),
         vf::CallFunc::create([netSprite, s] { netSprite->setScale(2 * s); }),
         vf::CallFunc::create([this] { CaptureEnemyFadeOut(); }),
         vf::Animate::create(vf::AnimationCache::instance().getAnimation("capture_animation")),
         vf::CallFunc::create([this, netSprite] { DoOneCaptureAnimationEnd(netSprite); })}));
    addChild(net, choice->getLocalZOrder() + 1);
    return true;
}

void FightLayer::CaptureEnemyFadeOut() {
    if (capturedEnemy) capturedEnemy->runAction(vf::FadeOut::create(0.5f));
}

void FightLayer::DoOneCaptureAnimationEnd(vf::Node* net) {
    if (net) net->removeFromParent(true);
    if (!capturedEnemy) return;
    vf::Ref<Enemy> enemy = vf::share(capturedEnemy);
    capturedEnemy = nullptr;

    const EnemyType type = enemy->getEnemyType();
    const float interval = CaptureFireTable::intervalOf(type, distance);
    if (fighter->getLeftCaptureSlot()->isVisible()) {
        scheduleTimer<&FightLayer::fighterRightCaptureCreatBullets>(interval);
        scheduleTimerOnce<&FightLayer::fighterRightCaptureRestore>(20.0f);
    } else {
        scheduleTimer<&FightLayer::fighterLeftCaptureCreatBullets>(interval);
        scheduleTimerOnce<&FightLayer::fighterLeftCaptureRestore>(20.0f);
    }
    fighter->captureOneEnemy(type);

    eraseFromList(enemies, enemy.get());
    enemy->removeFromParent(true);
}

void FightLayer::fighterLeftCaptureRestore(float) {
    unscheduleTimer<&FightLayer::fighterLeftCaptureCreatBullets>();
    fighter->getLeftCaptureSlot()->setVisible(false);
}

void FightLayer::fighterRightCaptureRestore(float) {
    unscheduleTimer<&FightLayer::fighterRightCaptureCreatBullets>();
    fighter->getRightCaptureSlot()->setVisible(false);
}

void FightLayer::MagenetStateBegin() {
    // A second magnet starts the 10 s again.
    unscheduleTimer<&FightLayer::MagenetStateEnd>();
    scheduleTimerOnce<&FightLayer::MagenetStateEnd>(10.0f);
    isMagnetOn = true;
    if (!hasPermanentMagnet) fighter->MagnetStateBegin();
}

void FightLayer::MagenetStateEnd(float) {
    unscheduleTimer<&FightLayer::MagenetStateEnd>();
    isMagnetOn = false;
    // The permanent magnet's rings never go.
    if (!hasPermanentMagnet) fighter->MagnetStateEnd();
}

void FightLayer::DoubleAttackBegin() {
    unscheduleTimer<&FightLayer::DoubleAttackEnd>();
    scheduleTimerOnce<&FightLayer::DoubleAttackEnd>(15.0f);
    isDoubleAttack = true;
}

void FightLayer::DoubleAttackEnd(float) {
    unscheduleTimer<&FightLayer::DoubleAttackEnd>();
    isDoubleAttack = false;
}

void FightLayer::CollectOneProp(vf::Vec2 position, DropOutPropType type) {
    // Tip 10 is the sparkle on the fighter; the position does not matter to it.
    auto toolTips = [this, position](InGameTipType name) {
        ShowInGameTipWithType(name, position, 0);
        ShowInGameTipWithType(InGameTipGetGem, position, 0);
    };
    const int bonus = hasRichBonus ? 2 : 1;
    switch (type) {
    case DropOutPropCoin:
        playEffect("Audio/get_coin.mp3");
        turnCoins += bonus;
        break;
    case DropOutPropDiamond1:
    case DropOutPropDiamond2:
    case DropOutPropDiamond3:
        playEffect("Audio/get_gem.mp3");
        ShowInGameTipWithType(InGameTipGetGem, position, 0);
        turnCoins += bonus * (type == DropOutPropDiamond1   ? 5
                              : type == DropOutPropDiamond2 ? 10
                                                            : 20);
        break;
    case DropOutPropDoubleAttack:
        playEffect("Audio/get_tool.mp3");
        toolTips(InGameTipDoubleAttack);
        DoubleAttackBegin();
        return;
    case DropOutPropMagnet:
        playEffect("Audio/get_tool.mp3");
        toolTips(InGameTipMagnet);
        MagenetStateBegin();
        return;
    case DropOutPropBomb:
        playEffect("Audio/get_tool.mp3");
        toolTips(InGameTipBomb);
        if (gameScene) gameScene->collectOneBomb();
        return;
    case DropOutPropCaptureStar:
        playEffect("Audio/get_tool.mp3");
        toolTips(InGameTipCaptureStar);
        if (gameScene) gameScene->collectOneCapture();
        return;
    case DropOutPropInvincible:
        // Lost without a trace during a rest.
        if (isResting) return;
        playEffect("Audio/get_tool.mp3");
        toolTips(InGameTipInvincible);
        DoOneInvincible(2.0f);
        return;
    default:
        playEffect("Audio/get_coin.mp3");
        turnCoins += 1;
        break;
    }
    if (gameScene) gameScene->setCoinLabelText(std::to_string(turnCoins));
}
