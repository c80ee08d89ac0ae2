// The enemy schedule: normal waves in formation, special and random planes, meteorite strikes,
// the monitor that raises the levels with the distance, and the special planes' return fire.
#include "engine/actions/Actions.h"
#include "engine/services/Random.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"
#include "game/combat/SpawnTable.h"
#include "game/data/AudioManager.h"
#include "game/data/UserDataManager.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyFactory.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/MeteoroliteLayer.h"

#include <vector>

namespace {

// A random x that keeps the whole plane on screen, and the y one plane height above the top.
vf::Vec2 singlePlaneStart(const Enemy& enemy, float visibleTop) {
    const float s = screen::s();
    const vf::Size size = enemy.getContentSize();
    // Whole units the plane can shift: a view 640 wide and a plane 100 wide at scale 1 leave 540,
    // so x starts 50 from the left edge and ends at 589. The floor of 1 keeps the modulo below
    // from dividing by zero when the plane fills the width.
    long room = long(screen::V().width - size.width * s);
    if (room < 1) room = 1;
    const float x = screen::O().x + s * size.width * 0.5f + float(vf::randomInt() % room);
    return {x, visibleTop + size.height * s};
}

// Puts a new enemy on the layer and in its list, with the removal list as its container.
void addSpawnedEnemy(FightLayer& layer, Enemy* enemy, int zOrder) {
    // Callers set the position before this and call Go after it, so the plane is listed and has
    // its container by the time it moves.
    layer.addChild(enemy, zOrder);
    layer.enemies.push_back(vf::share(enemy));
    enemy->SetContainer(&layer.removedEnemies);
}

// A new enemy bullet of that type at `position`, on the layer and in its list, not yet moving.
EnemyBullet* addEnemyBullet(FightLayer& layer, EnemyType type, vf::Vec2 position) {
    vf::Ref<EnemyBullet> bullet = EnemyBullet::createWithEnemyType(type);
    if (!bullet) return nullptr;
    bullet->setPosition(position);
    layer.addChild(bullet, 2);
    bullet->SetContainer(&layer.removedEnemyBullets);
    layer.enemyBullets.push_back(bullet);
    return bullet.get();
}

} // namespace

// Builds one plane per slot, each in a randomly drawn lane, then starts them together and
// reschedules itself with the interval for the current distance. The lane list and the uses of
// slots 3 and 4 rely on five lanes.
void FightLayer::CreateNormalEnemyPlane(float) {
    // Leaves the repeating timer in place, so waves resume by themselves after the rest.
    if (isResting) return;

    std::vector<int> freeLanes{0, 1, 2, 3, 4};
    const int row = isInvincible ? 0 : int(vf::randomInt() % SpawnTable::kFormationRows);
    const float s = screen::s();
    const float middle = screen::D().width * 0.5f;

    vf::Ref<Enemy> wave[SpawnTable::kLanes];
    for (int i = 0; i < SpawnTable::kLanes; ++i) {
        // Each earlier slot erases the lane it draws, so the last slot takes the only one left and
        // no two planes share a lane.
        int lane = freeLanes.front();
        if (i < SpawnTable::kLanes - 1) {
            const size_t index = size_t(vf::randomInt() % long(freeLanes.size()));
            lane = freeLanes[index];
            freeLanes.erase(freeLanes.begin() + long(index));
        }

        // Both ends are included: levels 2 to 4 give 2 plus 0, 1 or 2. highestLevel must not be
        // below lowestLevel, as one below would make the modulus zero.
        EnemyType type =
            EnemyType(lowestLevel + vf::randomInt() % long(highestLevel - lowestLevel + 1));
        // These are slots, not lanes: the lane was drawn above, so a money or force plane can turn
        // up in any of them.
        if (i == 3 && vf::randomInt() % 9 == 7) type = EnemyTypeMoney;
        if (i == 4 && vf::randomInt() % 5 == 4) type = EnemyTypeForce;

        vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(type);
        if (!enemy) continue;
        const float h = enemy->getContentSize().height;
        // Lane 2 is the middle: with a laneWidth of 110, lane 0 lies 220 to the left and lane 4
        // 220 to the right. A formation entry of 0 starts one scaled plane height above the top,
        // and each further 1 adds another height.
        enemy->setPosition(float(lane - 2) * laneWidth + middle,
                           visibleTop + h * s * (SpawnTable::formationEntry(row, lane) + 1));
        addSpawnedEnemy(*this, enemy.get(), 9);
        wave[i] = enemy;
    }

    // The cast gives null for an empty slot or another kind of plane, and then no followers are
    // linked. Linking waits until all slots are filled and comes before any plane moves.
    if (auto* leader = dynamic_cast<EnemyLevelForce*>(wave[4].get()))
        for (int i = 0; i < 4; ++i)
            leader->addFollower(wave[i].get());

    const EnemyState state = isInvincible ? EnemyStateRush : EnemyStateNormal;
    // Runs backwards so that a leader in slot 4 starts before its followers.
    for (int i = SpawnTable::kLanes - 1; i >= 0; --i)
        if (wave[i]) wave[i]->Go(state, distance);

    // While invincible the timer keeps the tenfold rate the invincibility gave it.
    if (isInvincible) return;
    unscheduleTimer<&FightLayer::CreateNormalEnemyPlane>();
    // Past 10000 the last interval worked out stays in force.
    if (distance <= 10000) normalWaveInterval = SpawnTable::normalWaveIntervalAt(distance);
    scheduleTimer<&FightLayer::CreateNormalEnemyPlane>(normalWaveInterval);
}

void FightLayer::CreateSpecialEnemyPlane(float) {
    // specialLevel begins at -2, so ticks send nothing until OnMonitor has raised it above 10.
    if (isResting || specialLevel <= 10) return;

    const EnemyType type = SpawnTable::specialTypeOf(specialLevel, vf::randomInt() % 100);
    vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(type);
    if (!enemy) return;
    vf::Vec2 start = singlePlaneStart(*enemy, visibleTop);
    if (type == EnemyTypeSpecialLevel5) start.x = screen::D().width * 0.5f;
    enemy->setPosition(start);
    addSpawnedEnemy(*this, enemy.get(), 3);
    enemy->Go(isInvincible ? EnemyStateRush : EnemyStateNormal, distance);

    // The gap only shrinks when a plane is actually sent: 20, 19, ... down to 10 s.
    if (specialWaveInterval > 10) {
        unscheduleTimer<&FightLayer::CreateSpecialEnemyPlane>();
        specialWaveInterval -= 1.0f;
        scheduleTimer<&FightLayer::CreateSpecialEnemyPlane>(specialWaveInterval);
    }
}

void FightLayer::CreateRandEnemyPlane(float) {
    if (isResting) return;

    unscheduleTimer<&FightLayer::CreateRandEnemyPlane>();
    const float i = normalWaveInterval;
    float next = 0;
    // With an interval of 2, planes from 3000 on come 0 to 4 seconds apart. Before that two
    // fractions are multiplied, which favours short gaps, and the result is held to 1 to 2.5
    // seconds: 0.5 times 0.5 times 4 gives 1.
    if (distance > 2999) {
        next = vf::randomFraction() * i * i;
    } else {
        next = vf::randomFraction() * vf::randomFraction() * i * i;
        if (next < 1.0f) next = 1.0f;
        if (next > 2.5f) next = 2.5f;
    }
    scheduleTimer<&FightLayer::CreateRandEnemyPlane>(next);

    // Checked after the rescheduling, so invincibility skips the plane but not the next tick.
    if (isInvincible) return;
    const EnemyType type = EnemyType(EnemyTypeRand1 + vf::randomInt() % 4);
    vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(type);
    if (!enemy) return;
    enemy->setPosition(singlePlaneStart(*enemy, visibleTop));
    addSpawnedEnemy(*this, enemy.get(), 10);
    enemy->Go(EnemyStateNormal, distance);
}

void FightLayer::CreateOneMeteoroliteTransaction(float) {
    if (isResting || isInvincible || distance < 500) return;
    vf::Ref<MeteoroliteLayer> strike = MeteoroliteLayer::create();
    if (!strike) return;
    // The tag is how removeMeteoroliteTransaction finds the strike when a bomb or invincibility
    // ends it early.
    addChild(strike, 1, kMeteoroliteLayerTag);
    strike->StartAndAutoCleanup(distance);
}

void FightLayer::OnMonitor(float) {
    // Levels stand still during invincibility; the first tick after it uses the distance gained
    // meanwhile. A new record also waits until then.
    if (isInvincible) return;
    SpawnTable::applyLevelBand(distance, lowestLevel, highestLevel, specialLevel);

    // One record per round, and none in the very first scoring round (best 0).
    const int best = UserDataManager::getInstance()->userBestMark;
    if (turnMark > best && !isRecordAnnounced && best != 0) {
        isRecordAnnounced = true;
        const vf::Size d = screen::D();
        ShowInGameTipWithType(InGameTipNewRecord, {d.width * 0.5f, d.height * 0.5f}, 0);
        AudioManager::getInstance()->playEffect("Audio/new_record.mp3", 1.0f);
    }
}

void FightLayer::OneEnemyCounterattack(vf::Vec2 p, EnemyType type) {
    const EnemyKind* kind = findEnemyKind(type);
    if (isInvincible || !kind) return;
    const float s = screen::s();
    // The aimed kinds hold their fire while the fighter is above them.
    const bool fighterBelow = fighter->getPositionY() <= p.y;

    switch (kind->fire) {
    case EnemyFire::StraightDown:
        if (EnemyBullet* bullet = addEnemyBullet(*this, type, p)) bullet->Go();
        break;
    case EnemyFire::AimedLarge:
        if (!fighterBelow) break;
        if (EnemyBullet* bullet = addEnemyBullet(*this, type, p)) {
            bullet->setScale(2 * s);
            bullet->GoWithFighterPosition(fighter->getPosition());
        }
        break;
    case EnemyFire::Pair:
        for (float dx : {-100 * s, 100 * s})
            if (EnemyBullet* bullet = addEnemyBullet(*this, type, {p.x + dx, p.y})) bullet->Go();
        break;
    case EnemyFire::AimedSpinning:
        if (!fighterBelow) break;
        if (EnemyBullet* bullet = addEnemyBullet(*this, type, p)) {
            bullet->GoWithFighterPosition(fighter->getPosition());
            // Half a turn every 0.1 seconds, five turns a second, running alongside the aimed
            // flight until the bullet's actions are stopped.
            bullet->runAction(vf::RepeatForever::create(vf::RotateBy::create(0.1f, 180)));
        }
        break;
    case EnemyFire::Fan: {
        const float offsets[] = {-70, -35, 0, 35, 70};
        const float angles[] = {-30, -15, 0, 15, 30};
        // One index picks both offset and angle: the leftmost bullet gets -30, the middle one 0.
        for (int i = 0; i < 5; ++i)
            if (EnemyBullet* bullet = addEnemyBullet(*this, type, {p.x + offsets[i], p.y}))
                bullet->GoWithAngle(angles[i]);
        break;
    }
    case EnemyFire::None:
        break;
    }
}
