#include "game/enemies/EnemyBullet.h"

#include "engine/actions/MoveToThen.h"
#include "engine/core/Stage.h"
#include "game/ui/ScreenUnits.h"
#include "game/enemies/CollisionBox.h"
#include "game/enemies/EnemyKindTable.h"

#include <algorithm>
#include <cmath>

namespace {

const char* pictureOf(EnemyType type) {
    const EnemyKind* kind = findEnemyKind(type);
    return kind ? kind->bulletPicture : "enemy-bullet-1.png";
}

// The flattest aimed line crosses the visible width in two frames. Every line a player can
// watch crossing the screen is kept as aimed; a flatter one, at a fighter nearly level with the
// bullet, would be gone within a frame or two anyway, and unlimited it would send the bullet
// millions of points sideways in the time of its fall.
constexpr float kFramesToCrossTheScreen = 2;

// Sideways points per point of fall on the line through the target, for a bullet falling at
// `fallSpeed`. A fighter exactly level with the bullet gives no slope: the shot goes straight
// down.
float aimedSlope(float sideways, float fall, float fallSpeed) {
    if (fall == 0) return 0;
    const float frame = vf::Stage::instance().getAnimationInterval();
    const float flattest = screen::V().width / (fallSpeed * frame * kFramesToCrossTheScreen);
    return std::clamp(sideways / fall, -flattest, flattest);
}

} // namespace

vf::Ref<EnemyBullet> EnemyBullet::createWithEnemyType(EnemyType type) {
    vf::Ref<EnemyBullet> bullet = vf::make<EnemyBullet>();
    if (!bullet->initWithSpriteFrameName(pictureOf(type))) return nullptr;
    bullet->setScale(screen::s());
    bullet->bulletType_ = type;
    return bullet;
}

float EnemyBullet::endLineY() {
    return screen::O().y - 50;
}

void EnemyBullet::flyTo(vf::Vec2 end, float duration) {
    // One action for the whole flight, not a sequence of a move and a call: a crowded screen
    // steps thousands of these a frame, and each object less is a cache miss less.
    auto flight = vf::make<vf::MoveToThen<EnemyBullet>>(*this, &EnemyBullet::OnOutOfScreenCallBack);
    flight->aim(duration, end);
    runAction(flight);
}

void EnemyBullet::Go() {
    const float endY = endLineY();
    const float y = getPositionY();
    flyTo({getPositionX(), endY}, (y - endY) / (screen::t() * 1000 * 0.5f));
}

void EnemyBullet::GoWithAngle(float degrees) {
    const float endY = endLineY();
    const float x = getPositionX(), y = getPositionY();
    const float r = degrees * 0.017453292f;
    // Along the slanted path at 500 t, so the bullets of a fan stay on one arc.
    const float duration = (y - endY) / std::cos(r) / (screen::t() * 1000 * 0.5f);
    setRotation(-degrees);
    flyTo({x + std::tan(r) * (y - endY), endY}, duration);
}

void EnemyBullet::GoWithFighterPosition(vf::Vec2 target) {
    const float endY = endLineY();
    const float x = getPositionX(), y = getPositionY();
    const float speed =
        bulletType_ == EnemyTypeSpecialLevel2 ? screen::t() * 1000 / 3 : screen::t() * 1000 * 0.5f;
    const float slope = aimedSlope(target.x - x, y - target.y, speed);
    const float rotation = -(std::atan(slope) * 57.29578f);
    setRotation(rotation);
    flyTo({x + slope * (y - endY), endY}, (y - endY) / speed);
}

void EnemyBullet::leave() {
    stopAllActions();
    setVisible(false);
    if (container) container->push_back(vf::share(this));
}

void EnemyBullet::OnOutOfScreenCallBack() {
    leave();
}

void EnemyBullet::OnCollision(int) {
    leave();
}

vf::Rect EnemyBullet::getCollisionRect() const {
    return fight::collisionBox(*this, 0.45, 0.45, 0.9, 0.9);
}
