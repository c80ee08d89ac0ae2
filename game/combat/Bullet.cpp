/*
 * Moves a pooled bullet through its shot: Go sends it up, and either the top line or a struck
 * enemy ends the flight through returnToReadyList. SetContainer must come before the first shot,
 * since without both lists a spent bullet is hidden but goes back to no pool.
 */
#include "game/combat/Bullet.h"

#include "engine/actions/Actions.h"
#include "game/ui/ScreenUnits.h"
#include "game/enemies/CollisionBox.h"
#include "game/enemies/EnemyAttackedEffect.h"

Bullet::Bullet() : topLine_(screen::O().y + screen::V().height + 50) {}

vf::Ref<Bullet> Bullet::create(const std::string& frameName) {
    vf::Ref<Bullet> bullet = vf::make<Bullet>();
    if (!bullet->initWithSpriteFrameName(frameName)) return nullptr;
    bullet->setScale(screen::s());
    return bullet;
}

void Bullet::SetContainer(BulletList* ready, BulletList* flying) {
    readyList_ = ready;
    flyingList_ = flying;
}

void Bullet::Go() {
    const float speed = screen::t() * 2000.0f;
    // Time follows the distance left, so the speed is the same from any height: at t = 1, 1000
    // points take 0.5 seconds.
    const float duration = (topLine_ - getPositionY()) / speed;
    if (!flight_) flight_ = vf::make<vf::MoveToThen<Bullet>>(*this, &Bullet::OnOutOfScreenCallBack);
    if (flight_->getTarget()) stopAction(flight_.get()); // sent off again mid-flight
    flight_->aim(duration, {getPositionX(), topLine_});
    runAction(flight_);
}

void Bullet::OnOutOfScreenCallBack() {
    returnToReadyList();
}

void Bullet::OnCollision(int) {
    // Hiding the bullet leaves its position and parent alone, so the flash can still be placed
    // from them below.
    returnToReadyList();
    vf::Node* parent = getParent();
    vf::Ref<EnemyAttackedEffect> flash = EnemyAttackedEffect::create();
    if (!parent || !flash) return;
    flash->setPosition(getPosition());
    flash->setScale(screen::s());
    parent->addChild(flash, getLocalZOrder());
    flash->DoAnimation();
}

void Bullet::returnToReadyList() {
    stopAllActions();
    setVisible(false);
    if (!readyList_ || !flyingList_) return;
    // The ready list takes its reference before the flying list drops its own.
    if (!listContains(*readyList_, this)) readyList_->push_back(vf::share(this));
    eraseFromList(*flyingList_, this);
}

vf::Rect Bullet::getCollisionRect() const {
    return fight::collisionBox(*this, 0.45, 0.45, 0.9, 0.9);
}
