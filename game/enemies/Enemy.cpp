/*
 * Carries an enemy from creation to its end. initEnemy fills the sprite from its kind's row, Go
 * starts a timed descent from the current position, and OnCollision takes life until the plane
 * crashes. A crash and the end of the path both hide the plane and push it into the container
 * list, but only a crash explodes and reports to the host. lifecycle_ decides which steps still
 * count, and nothing here sets it back to Flying. The plane must be placed before Go, because the
 * flight time is worked out from its height.
 */
#include "game/enemies/Enemy.h"

#include "engine/actions/Actions.h"
#include "engine/actions/MoveToThen.h"
#include "engine/ui/ProgressTimer.h"
#include "game/ui/ScreenUnits.h"
#include "game/enemies/CollisionBox.h"
#include "game/data/AudioManager.h"
#include "game/enemies/EnemyBomb.h"
#include "game/enemies/EnemyHost.h"

bool Enemy::initEnemy(const std::string& frameName, const std::string& shadowFrameName,
                      EnemyType type) {
    // The row comes first because the later steps read it, and an unknown type fails before any
    // sprite is set up.
    kind_ = findEnemyKind(type);
    if (!kind_ || !initWithSpriteFrameName(frameName)) return false;
    initEnemyShadow(shadowFrameName);
    setScale(screen::s());
    enemyType = type;
    maxLife = life = kind_->hitPoints;
    points = kind_->points;
    return true;
}

void Enemy::initEnemyShadow(const std::string& shadowFrameName) {
    vf::Ref<vf::Sprite> sprite = vf::Sprite::createWithSpriteFrameName(shadowFrameName);
    if (!sprite) return;
    sprite->setPosition(0, 0);
    addChild(sprite, -1);
    shadow = sprite.get();
}

// Looked up afresh on each call. A detached enemy, or one whose parent is no EnemyHost, gives
// null, so callers must test the result.
EnemyHost* Enemy::host() const {
    return dynamic_cast<EnemyHost*>(getParent());
}

float Enemy::exitLineY() const {
    return screen::O().y - getContentSize().height * screen::s();
}

void Enemy::flyStraightDown(float speed, EnemyState state) {
    targetY = exitLineY();
    float duration = (getPositionY() - targetY) / speed;
    // At a speed of 450, a fall of 900 points takes 2 s, or 0.5 s in a rush.
    if (state == EnemyStateRush) duration *= 0.25f;
    // One action for the whole descent (as an enemy bullet's flight): fewer objects to step.
    auto descent = vf::make<vf::MoveToThen<Enemy>>(*this, &Enemy::OnOutOfScreenCallBack);
    descent->aim(duration, {getPositionX(), targetY});
    runAction(descent);
}

float Enemy::descentSpeed(long distance) {
    const float t = screen::t();
    if (distance > 10000) return 650 * t;
    // Linear between the two ends: 5000 m gives 450 t + 200 t * 0.5 = 550 t.
    return 450 * t + (650 * t - 450 * t) * (float(distance) / 10000.0f);
}

void Enemy::Go(EnemyState state, long distance) {
    if (lifecycle_ == EnemyLifecycle::Captured) return;
    flyStraightDown(descentSpeed(distance), state);
}

void Enemy::OnCollision(int force) {
    if (lifecycle_ == EnemyLifecycle::Captured) return;
    life -= force;
    if (life <= 0) {
        OnCrash();
        return;
    }
    if (!lifeBar) {
        const vf::Vec2 at{getContentSize().width * 0.5f, 0};
        if (vf::Ref<vf::Sprite> empty = vf::Sprite::createWithSpriteFrameName("enemy_life_0.png")) {
            empty->setPosition(at);
            addChild(empty);
        }
        vf::Ref<vf::ProgressTimer> bar =
            vf::ProgressTimer::create(vf::Sprite::createWithSpriteFrameName("enemy_life_1.png"));
        if (!bar) return;
        bar->setType(vf::ProgressTimer::Type::Bar);
        // Anchored at the right end and shrinking along x: the bar empties from the left.
        bar->setMidpoint({1.0f, 0.5f});
        bar->setBarChangeRate({1, 0});
        bar->setPosition(at);
        addChild(bar, 0, 0);
        lifeBar = bar.get();
    }
    // A plane with 350 hit points struck for 100 keeps 250, so the bar shows 25000 / 350, about 71
    // percent.
    lifeBar->setPercentage(float(life * 100) / float(maxLife));
}

bool Enemy::crash(double explosionFactor, bool invincibleExplosion) {
    // Only a flying plane crashes: one that has left the screen (hidden until the next frame's
    // removal) must not be scored, and one already detached has nowhere to explode.
    vf::Node* parent = getParent();
    if (lifecycle_ != EnemyLifecycle::Flying || !parent) return false;
    // Set before the explosion and the report, so that a second crash call reached from either
    // returns false at once.
    lifecycle_ = EnemyLifecycle::Crashed;

    if (vf::Ref<EnemyBomb> bomb = EnemyBomb::create()) {
        bomb->setPosition(getPosition());
        // The row of EnemyTypeLevel1 has 2.1, which makes 2.1 s from OnCrash and 2.52 s from
        // ForceCrash.
        bomb->setScale(float(double(screen::s()) * explosionFactor * kind_->explosionScale));
        parent->addChild(bomb, getLocalZOrder());
        bomb->DoAnimation(invincibleExplosion);
    }
    stopAllActions();
    setVisible(false);
    if (container) container->push_back(vf::share(this));
    // host() reads the parent, so the report has to come before the plane is detached.
    if (EnemyHost* layer = host()) layer->OneEnemyCrashed(getPosition(), enemyType, points);
    AudioManager::getInstance()->playEffect("Audio/enemy_bomb.mp3", 1.0f);
    return true;
}

void Enemy::OnCrash() {
    crash(1.0, false);
}

void Enemy::ForceCrash(bool isInvincible) {
    crash(1.2, isInvincible);
}

void Enemy::OnCaptured() {
    if (lifecycle_ == EnemyLifecycle::Flying) lifecycle_ = EnemyLifecycle::Captured;
}

void Enemy::CounterAttack(float) {
    if (EnemyHost* layer = host()) layer->OneEnemyCounterattack(getPosition(), enemyType);
}

void Enemy::OnOutOfScreenCallBack() {
    // A captured plane keeps its state here, yet it is still hidden and put into the list.
    if (lifecycle_ == EnemyLifecycle::Flying) lifecycle_ = EnemyLifecycle::Left;
    stopAllActions();
    setVisible(false);
    if (container) container->push_back(vf::share(this));
}

vf::Rect Enemy::getCollisionRect() const {
    return fight::collisionBox(*this, 0.45, 0.45, 0.9, 0.9);
}
