// Link-time stand-ins for the fight layer's spawn schedule, power-ups and round keeping, whose
// bodies live in their own files. Each block drops out by itself as soon as its file exists,
// and this file goes once all three are in.
#include "game/combat/FightLayer.h"
#include "game/combat/FightLayerHost.h"

#if !__has_include("game/combat/FightLayerSpawn.cpp")
void FightLayer::CreateNormalEnemyPlane(float) {}
void FightLayer::CreateSpecialEnemyPlane(float) {}
void FightLayer::CreateRandEnemyPlane(float) {}
void FightLayer::CreateOneMeteoroliteTransaction(float) {}
void FightLayer::OnMonitor(float) {}
void FightLayer::OneEnemyCounterattack(vf::Vec2, EnemyType) {}
#endif

#if !__has_include("game/combat/FightLayerPowerUps.cpp")
bool FightLayer::DoOneBigBang() {
    return true;
}
bool FightLayer::DoOneInvincible(float) {
    return false;
}
void FightLayer::OnInvincibleStateEnd(float) {}
bool FightLayer::DoOneCapture() {
    return false;
}
void FightLayer::CaptureEnemyFadeOut() {}
void FightLayer::DoOneCaptureAnimationEnd(vf::Node*) {}
void FightLayer::fighterLeftCaptureRestore(float) {}
void FightLayer::fighterRightCaptureRestore(float) {}
void FightLayer::MagenetStateBegin() {}
void FightLayer::MagenetStateEnd(float) {}
void FightLayer::DoubleAttackBegin() {}
void FightLayer::DoubleAttackEnd(float) {}
void FightLayer::CollectOneProp(vf::Vec2, DropOutPropType) {}
void FightLayer::RemoveMeteoroliteTransaction() {}
void FightLayer::ShowBigBangFlash(float) {}
#endif

#if !__has_include("game/combat/FightLayerRound.cpp")
void FightLayer::updateDistance(float) {}
void FightLayer::startRest() {}
void FightLayer::showRestTip(float) {}
void FightLayer::createRestGolds(float) {}
void FightLayer::stopCreateRestGolds(float) {}
void FightLayer::endRest(float) {}
void FightLayer::OneEnemyCrashed(vf::Vec2, EnemyType, int) {}
void FightLayer::OnFighterCrash() {
    // Enough of the crash for the collision pass to stop after the first hit.
    isFighterCrashed = true;
    if (gameScene) gameScene->OnFighterCrash();
}
void FightLayer::OnFighterRebirth(float) {
    isFighterCrashed = false;
}
void FightLayer::endGame() {
    PauseGame();
}
#endif
