// Keeping the score and the pace of a round: the distance with its milestone tips and rest
// phases, the coin rain, the drops of crashed enemies, the fighter's crash and rebirth, and the
// round's end.
#include "engine/services/NotificationCenter.h"
#include "engine/services/Random.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/DropTable.h"
#include "game/combat/FightLayer.h"
#include "game/combat/FightLayerHost.h"
#include "game/combat/Fighter.h"
#include "game/data/AudioManager.h"
#include "game/data/RoundResult.h"
#include "game/data/UserDataManager.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/EnemyBomb.h"

#include <string>

namespace {

vf::Vec2 designCentre() {
    const vf::Size d = screen::D();
    return {d.width * 0.5f, d.height * 0.5f};
}

// Scales a new prop, puts it on the layer at the next prop z-order and in the prop list, and
// starts its fall.
void launchProp(FightLayer& layer, DropOutProp* prop) {
    const float s = screen::s();
    const bool large = layer.hasRichBonus && DropTable::isCoinOrGem(prop->GetDropOutPropType());
    prop->setScale(large ? s * 1.25f : s);
    layer.addChild(prop, layer.nextPropZOrder);
    ++layer.nextPropZOrder;
    layer.dropOutProps.push_back(vf::share(prop));
    prop->SetContainer(&layer.removedDropOutProps);
    prop->Go();
}

} // namespace

void FightLayer::updateDistance(float) {
    // A crashed fighter flies no distance, so a rebirth adds none.
    if (isFighterCrashed) return;
    distance += 4;
    if (gameScene) gameScene->setDistanceLabelText(std::to_string(distance));
    if (distance % 500 != 0) return;
    ShowInGameTipWithType(InGameTipDistance, designCentre(), distance);
    if (distance == 2000 || distance % 5000 == 0) startRest();
}

void FightLayer::startRest() {
    // A rest that falls inside an invincibility is skipped for good.
    if (isInvincible) return;
    DoOneBigBang();
    isResting = true;
    scheduleTimerOnce<&FightLayer::showRestTip>(1.5f);
    scheduleTimer<&FightLayer::createRestGolds>(0.5f);
    scheduleTimerOnce<&FightLayer::stopCreateRestGolds>(10.0f);
}

void FightLayer::showRestTip(float) {
    unscheduleTimer<&FightLayer::showRestTip>();
    ShowInGameTipWithType(InGameTipRest, designCentre(), distance);
}

void FightLayer::createRestGolds(float) {
    const float middle = screen::D().width * 0.5f;
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    const long count = 8 + vf::randomInt() % 8;
    for (long i = 0; i < count; ++i) {
        const DropOutPropType type = DropTable::restRainTypeOf(vf::randomInt() % 1000);
        vf::Ref<DropOutProp> prop = DropOutProp::createWithDropOutPropType(type);
        if (!prop) continue;
        const float f = vf::randomFraction();
        const float sign = vf::randomInt() % 2 == 1 ? 1.0f : -1.0f;
        const float x = float(int(middle + v.width * 0.5f * f * sign));
        // One to four of its own heights above the visible top.
        const float b = prop->getBoundingBox().size.height;
        const float y = float(int(o.y + v.height + b * float(1 + vf::randomInt() % 4)));
        prop->setPosition(x, y);
        launchProp(*this, prop.get());
    }
}

void FightLayer::stopCreateRestGolds(float) {
    unscheduleTimer<&FightLayer::stopCreateRestGolds>();
    unscheduleTimer<&FightLayer::createRestGolds>();
    scheduleTimerOnce<&FightLayer::endRest>(3.0f);
}

void FightLayer::endRest(float) {
    unscheduleTimer<&FightLayer::endRest>();
    isResting = false;
}

void FightLayer::OneEnemyCrashed(vf::Vec2 position, EnemyType type, int points) {
    if (!isInvincible) ShowInGameTipWithType(InGameTipPoints, position, points);
    turnMark += points;
    if (gameScene) gameScene->setPointsLabelText(std::to_string(turnMark));

    const int drops = DropTable::dropCountOf(type, isInvincible);
    for (int i = 0; i < drops; ++i) {
        const DropOutPropType kind = DropTable::dropTypeOf(vf::randomInt() % 1000, distance);
        vf::Ref<DropOutProp> prop = DropOutProp::createWithDropOutPropType(kind);
        if (!prop) continue;
        prop->setPosition(position);
        launchProp(*this, prop.get());
    }
}

void FightLayer::OnFighterCrash() {
    isFighterCrashed = true;
    if (hasFreeRebirth) {
        // Forgiven once per round, without asking the game scene.
        hasFreeRebirth = false;
        scheduleTimerOnce<&FightLayer::OnFighterRebirth>(1.0f);
    } else if (gameScene) {
        gameScene->OnFighterCrash();
    }

    if (vf::Ref<EnemyBomb> explosion = EnemyBomb::create()) {
        explosion->setPosition(fighter->getPosition());
        explosion->setScale(4 * screen::s());
        addChild(explosion, 12);
        explosion->DoAnimation(false);
    }
    fighter->stopAllActions();
    fighter->setVisible(false);
    AudioManager::getInstance()->playEffect("Audio/enemy_bomb.mp3", 1.0f);
}

void FightLayer::OnFighterRebirth(float) {
    unscheduleTimer<&FightLayer::OnFighterRebirth>();
    isFighterCrashed = false;
    fighter->setVisible(true);
    // Steering is left as it is: a finger that held through the crash has been followed all
    // along and steers on from where it is; with no finger down, the next touch steers.
    DoOneBigBang();
}

void FightLayer::endGame() {
    PauseGame();
    storeRoundResult(turnMark, int(distance), turnCoins);
    UserDataManager::getInstance()->archiveUserData();
    vf::NotificationCenter::instance().post("update_gold");
}
