// The fighter's fire and the captured enemies' fire, from the two bullet pools.
#include "game/ui/ScreenUnits.h"
#include "game/combat/Bullet.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"

// Fires by moving bullets between lists instead of creating them: each shot moves the front of a
// ready list to its flying list, shows it, and the caller places it and starts it with Go. The
// fighter and the captured enemies draw on separate pools, so neither can use up the other's
// bullets. An empty ready list means the shot is skipped.
Bullet* FightLayer::takeBulletFromPool(BulletList& ready, BulletList& flying) {
    if (ready.empty()) return nullptr;
    vf::Ref<Bullet> bullet = ready.front();
    ready.erase(ready.begin());
    flying.push_back(bullet);
    bullet->setVisible(true);
    return bullet.get();
}

void FightLayer::CreateBullets(float) {
    if (isInvincible || isFighterCrashed || isResting) return;
    const vf::Vec2 from = fighter->getPosition();
    if (!isDoubleAttack && !hasDoubleShot) {
        if (Bullet* bullet = takeBulletFromPool(readyBullets, flyingBullets)) {
            bullet->setPosition(from);
            bullet->Go();
        }
        return;
    }
    // A pair, one bullet width apart centre to centre, centred on the fighter.
    for (float side : {-1.0f, 1.0f}) {
        Bullet* bullet = takeBulletFromPool(readyBullets, flyingBullets);
        // With one bullet left, the left one of the pair flies alone.
        if (!bullet) return;
        const float half = screen::s() * bullet->getContentSize().width * 0.5f;
        bullet->setPosition(from.x + side * half, from.y);
        bullet->Go();
    }
}

void FightLayer::fighterLeftCaptureCreatBullets(float) {
    // Invincibility and a crash leave the capture timers running, so this check is what silences
    // them.
    if (isInvincible || isFighterCrashed || isResting) return;
    if (Bullet* bullet = takeBulletFromPool(readyCaptureBullets, flyingCaptureBullets)) {
        bullet->setPosition(fighter->getLeftCaptureWorldPosition());
        bullet->Go();
    }
}

void FightLayer::fighterRightCaptureCreatBullets(float) {
    if (isInvincible || isFighterCrashed || isResting) return;
    if (Bullet* bullet = takeBulletFromPool(readyCaptureBullets, flyingCaptureBullets)) {
        bullet->setPosition(fighter->getRightCaptureWorldPosition());
        bullet->Go();
    }
}
