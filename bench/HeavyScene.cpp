#include "bench/HeavyScene.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Node.h"
#include "engine/core/NodeWalk.h"
#include "engine/core/Stage.h"
#include "engine/services/Random.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyFactory.h"
#include "game/enemies/MeteoroliteLayer.h"

#include <algorithm>
#include <chrono>

#include "bench/AllocationCounter.h"

namespace bench {

namespace {

// Where the enemies and their bullets come down: right of the fighter's side of the screen.
float laneX() {
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    return o.x + 200 + vf::randomFraction() * (v.width - 260);
}

// Every node of the running scene, into a list kept by the caller.
void collect(std::vector<vf::Node*>& out) {
    vf::walkTree(vf::Stage::instance().getRunningScene(), [&out](const vf::Node* n, int) {
        out.push_back(const_cast<vf::Node*>(n));
        return vf::Walk::Continue;
    });
}

constexpr vf::Vec2 kFinger{384, 640};

} // namespace

HeavyScene::HeavyScene(FightLayer& layer, vf::HeadlessBackend& backend, int load)
    : layer_(layer), backend_(backend), enemies_(kEnemies * load), enemyBullets_(kEnemyBullets * load) {}

void HeavyScene::start() {
    const vf::Vec2 o = screen::O();
    layer_.getFighter()->setPosition(o.x + 40, o.y + 200);
    // Far from the milestones that would start a real rest (whose bomb clears the screen).
    layer_.distance = 5004;
    layer_.scheduleTimer<&FightLayer::createRestGolds>(0.5f);
    layer_.MagenetStateBegin();
    layer_.DoubleAttackBegin();
    const float top = layer_.visibleTop;
    for (int i = 0; i < enemies_; ++i)
        addEnemy(top - 500 + vf::randomFraction() * 700);
    for (int i = 0; i < enemyBullets_; ++i)
        addEnemyBullet(o.y + 300 + vf::randomFraction() * (top - o.y - 300));
    backend_.touchDown(0, kFinger);
    fingerY_ = kFinger.y;
    topUp();
}

void HeavyScene::addEnemy(float y) {
    const EnemyType type = EnemyType(EnemyTypeLevel1 + vf::randomInt() % 10);
    vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(type);
    if (!enemy) return;
    enemy->setPosition(laneX(), y);
    layer_.addChild(enemy, 9);
    layer_.enemies.push_back(enemy);
    enemy->SetContainer(&layer_.removedEnemies);
    enemy->Go(EnemyStateNormal, layer_.distance);
}

void HeavyScene::addEnemyBullet(float y) {
    vf::Ref<EnemyBullet> bullet =
        EnemyBullet::createWithEnemyType(EnemyType(EnemyTypeSpecialLevel1 + frame_ % 5));
    if (!bullet) return;
    bullet->setPosition(laneX(), y);
    layer_.addChild(bullet, 2);
    layer_.enemyBullets.push_back(bullet);
    bullet->SetContainer(&layer_.removedEnemyBullets);
    bullet->Go();
}

void HeavyScene::topUp() {
    const float top = layer_.visibleTop;
    // Objects waiting in a removal list have left the fight already.
    while (enemyCount() < size_t(enemies_))
        addEnemy(top + 60 + vf::randomFraction() * 200);
    while (enemyBulletCount() < size_t(enemyBullets_))
        addEnemyBullet(top + 10 + vf::randomFraction() * 100);
    if (!layer_.getChildByTag(FightLayer::kMeteoroliteLayerTag)) {
        if (vf::Ref<MeteoroliteLayer> strike = MeteoroliteLayer::create()) {
            layer_.addChild(strike, 1, FightLayer::kMeteoroliteLayerTag);
            strike->StartAndAutoCleanup(10000);
        }
    }
    if (!layer_.isMagnetOn) layer_.MagenetStateBegin();
    if (!layer_.isDoubleAttack) layer_.DoubleAttackBegin();
}

size_t HeavyScene::enemyCount() const {
    return layer_.enemies.size() - std::min(layer_.enemies.size(), layer_.removedEnemies.size());
}

size_t HeavyScene::enemyBulletCount() const {
    return layer_.enemyBullets.size() -
           std::min(layer_.enemyBullets.size(), layer_.removedEnemyBullets.size());
}

size_t HeavyScene::propCount() const {
    return layer_.dropOutProps.size();
}

bool HeavyScene::crashed() const {
    return layer_.isFighterCrashed;
}

void HeavyScene::snapshotTree() {
    walk_.clear();
    collect(walk_);
    std::sort(walk_.begin(), walk_.end());
    before_.clear();
    for (vf::Node* n : walk_)
        before_.push_back(vf::share(n));
}

bool HeavyScene::treeHasNewNode() {
    std::vector<vf::Node*> now;
    collect(now);
    // before_ keeps every earlier node alive, so no new node can have an earlier one's address.
    for (vf::Node* n : now)
        if (!std::binary_search(walk_.begin(), walk_.end(), n)) return true;
    return false;
}

FrameSample HeavyScene::step() {
    using Clock = std::chrono::steady_clock;
    // The refill is spawning, as the game's own is: its time is the frame's.
    const auto refillStart = Clock::now();
    topUp();
    const auto refilled = Clock::now();
    ++frame_;
    // The finger keeps steering: a small sway up and down.
    fingerY_ = kFinger.y + ((frame_ / 30) % 2 == 0 ? 1.0f : -1.0f) * float(frame_ % 30);
    backend_.touchMove(0, {kFinger.x, fingerY_});
    snapshotTree();

    FrameSample sample;
    AllocationCounter::begin();
    const auto started = Clock::now();
    backend_.stepFrame();
    const auto stepped = Clock::now();
    sample.allocations = AllocationCounter::end();

    sample.quiet = !treeHasNewNode();
    // What the frame removed is destroyed here rather than inside it; that time is the frame's.
    const auto releaseStart = Clock::now();
    before_.clear();
    const auto released = Clock::now();
    sample.updateMicros =
        std::chrono::duration<double, std::micro>((refilled - refillStart) + (stepped - started) +
                                                  (released - releaseStart))
            .count();
    sample.nodes = walk_.size();
    const auto listStart = Clock::now();
    vf::Stage::instance().render(list_);
    sample.drawListMicros = std::chrono::duration<double, std::micro>(Clock::now() - listStart).count();
    sample.crashed = crashed();
    return sample;
}

} // namespace bench
