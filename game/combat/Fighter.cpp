/*
 * Builds the player's plane as one sprite with child sprites hung on it, and adds or changes those
 * children as the fight goes on. create loads the picture first, because shadow, flame and capture
 * slots are placed by its content size. The capture methods use the slots without a null check, so
 * they rely on initFighterShadow having run. The invincible and magnet lights are made by their
 * Begin method and removed by their End method, and a null pointer stands for a light that is
 * absent.
 */
#include "game/combat/Fighter.h"

#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"
#include "engine/ui/DrawNode.h"
#include "game/ui/Formatted.h"
#include "game/ui/ScreenUnits.h"
#include "game/enemies/CollisionBox.h"
#include "game/data/ComfortOptions.h"
#include "game/enemies/EnemyKindTable.h"

namespace {

struct FlameLook {
    float x, y;   // centre, in fighter widths and heights
    float sx, sy; // stretch
};

// The centre is a fraction of the picture's size, so a negative y lies below its bottom edge: for
// index 3 and a picture of 100 by 120 it is (50, -24). Index 1 and any index without a case get
// the default.
FlameLook flameLookOf(int fighterIndex) {
    switch (fighterIndex) {
    case 2:
        return {0.5f, -0.1f, 0.5f, 1.0f};
    case 3:
        return {0.5f, -0.2f, 0.45f, 1.0f};
    case 4:
        return {0.52f, -0.2f, 0.5f, 1.0f};
    case 5:
        return {0.5f, -0.1f, 0.19f, 1.0f};
    case 6:
        return {0.495f, -0.07f, 1.0f, 1.5f};
    case 7:
        return {0.505f, -0.15f, 1.0f, 2.0f};
    default:
        return {0.5f, -0.09f, 0.44f, 1.0f};
    }
}

// The slot picture and its shadow for a captured enemy of that type: a capturable kind's own,
// the force leader's for any other type.
std::pair<std::string, std::string> captureFramesOf(int enemyType) {
    // The fallback is dereferenced without a check, so the kind table must hold a row for
    // EnemyTypeForce.
    const EnemyKind* kind = findEnemyKind(EnemyType(enemyType));
    if (!kind || !kind->capturable) kind = findEnemyKind(EnemyTypeForce);
    return {kind->frameName(), kind->shadowFrameName()};
}

// One round lasts 0.5 s: 0.4 s of shrinking, a jump back through restore, then a 0.1 s rest.
// ScaleTo aims at an absolute scale, so without restore every round after the first would start at
// shrinkTo and show no movement.
vf::Ref<vf::Action> pulse(float shrinkTo, std::function<void()> restore) {
    return vf::RepeatForever::create(vf::Sequence::create(
        {vf::EaseOut::create(vf::ScaleTo::create(0.4f, shrinkTo), 1.0f),
         vf::CallFunc::create(std::move(restore)), vf::DelayTime::create(0.1f)}));
}

} // namespace

vf::Ref<Fighter> Fighter::create(const std::string& frameName, const std::string& shadowFrameName,
                                 int fighterIndex) {
    vf::Ref<Fighter> fighter = vf::make<Fighter>();
    if (!fighter->initWithSpriteFrameName(frameName)) return nullptr;
    // Must be set before initFighterShadow, which picks the flame's frames and placing by this
    // index.
    fighter->fighterIndex_ = fighterIndex;
    fighter->initFighterShadow(shadowFrameName);
    fighter->setScale(screen::s());
    return fighter;
}

void Fighter::initFighterShadow(const std::string& shadowFrameName) {
    const vf::Size size = getContentSize();

    // Without a shadow frame, shadow stays null and the flame and slots are still built.
    vf::Ref<vf::Sprite> shadowSprite = vf::Sprite::createWithSpriteFrameName(shadowFrameName);
    if (shadowSprite) {
        shadowSprite->setPosition(0, 0);
        addChild(shadowSprite, -2);
        shadow = shadowSprite.get();
    }

    vf::Ref<vf::Sprite> flameSprite = vf::Sprite::create();
    const FlameLook look = flameLookOf(fighterIndex_);
    flameSprite->setPosition(look.x * size.width, look.y * size.height);
    flameSprite->setScale(look.sx, look.sy);
    addChild(flameSprite, -1);
    flame_ = flameSprite.get();
    vf::Ref<vf::Animation> burn = vf::Animation::create();
    burn->addSpriteFrameWithName(formatted("fighter_fire_%d_0.png", fighterIndex_));
    burn->addSpriteFrameWithName(formatted("fighter_fire_%d_1.png", fighterIndex_));
    burn->setDelayPerUnit(0.05f);
    // Two frames of 0.05 s repeat every 0.1 s. With no frames there is nothing to run, and the
    // flame sprite stays without a picture.
    if (!burn->getFrames().empty())
        flameSprite->runAction(vf::RepeatForever::create(vf::Animate::create(burn)));

    // A slot's visibility doubles as its state: hidden means free. The raw pointer stays valid
    // after the Ref goes out of scope because the child list owns the sprite.
    auto makeSlot = [&](float x) {
        vf::Ref<vf::Sprite> slot = vf::Sprite::create();
        slot->setPosition(x * size.width, 0.5f * size.height);
        slot->setFlippedY(true);
        slot->setVisible(false);
        addChild(slot, 1);
        return slot.get();
    };
    // Both slots lie 0.6 of a width outside the picture, one beyond each side edge.
    leftCapture_ = makeSlot(-0.6f);
    rightCapture_ = makeSlot(1.6f);
}

void Fighter::OnCollision(int) {}

vf::Rect Fighter::getCollisionRect() const {
    return fight::collisionBox(*this, 0.35, 0.35, 0.7, 0.7);
}

vf::Rect Fighter::getCollisionRectInMagnetState() const {
    // The first two numbers reach left of and below the centre, the last two are the full width
    // and height: 2.0 high from 0.5 below leaves 1.5 above.
    return fight::collisionBox(*this, 1.5, 0.5, 3.0, 2.0);
}

void Fighter::addHitboxMarker() {
    // The tag finds the marker of an earlier call, so a second one is not stacked on it.
    if (getChildByTag(kHitboxMarkerTag)) return;
    // The rectangle is in the parent's space; the marker is drawn in the fighter's own.
    const vf::Rect box = getCollisionRect();
    const vf::Size size = getContentSize();
    const vf::Vec2 anchor{getAnchorPoint().x * size.width, getAnchorPoint().y * size.height};
    auto local = [&](float x, float y) {
        // Undoes position and scale, then measures from the picture's corner instead of the
        // anchor. With x position 100, scale 2, width 60 and anchor 0.5, a parent x of 142 becomes
        // 42 / 2 + 30 = 51.
        return vf::Vec2{(x - getPositionX()) / getScaleX() + anchor.x,
                        (y - getPositionY()) / getScaleY() + anchor.y};
    };
    const float x0 = box.origin.x, y0 = box.origin.y;
    const float x1 = x0 + box.size.width, y1 = y0 + box.size.height;
    const vf::Vec2 corners[] = {local(x0, y0), local(x1, y0), local(x1, y1), local(x0, y1)};
    vf::Ref<vf::DrawNode> marker = vf::DrawNode::create();
    marker->drawPolygon(corners, 4, {0, 0, 0, 0}, 1.5f, {255, 255, 255, 200});
    const vf::Vec2 centre = local(x0 + box.size.width / 2, y0 + box.size.height / 2);
    marker->drawSolidRect(centre - vf::Vec2{4, 4}, centre + vf::Vec2{4, 4}, {255, 60, 60, 255});
    addChild(marker, 20, kHitboxMarkerTag);
}

void Fighter::InvincibleStateBegin() {
    // Beginning again while the light is on replaces it, so there is at most one to remove.
    if (invincibleLight_) InvincibleStateEnd();
    const vf::Size size = getContentSize();
    vf::Ref<vf::Sprite> light = vf::Sprite::create();
    light->setAnchorPoint({0.5f, 1.0f});
    light->setPosition(0.5f * size.width, 1.2f * size.height * screen::s());
    addChild(light, 2);
    invincibleLight_ = light.get();
    vf::Ref<vf::Animation> glow = vf::AnimationCache::instance().getAnimation("invincible_light");
    // The light is already a child and remembered here, so InvincibleStateEnd still removes it
    // when the animation is not cached.
    if (!glow) return;
    if (comfort::reduceFlashes()) {
        // Its two frames alternate five times a second: with fewer flashes it glows steadily.
        if (!glow->getFrames().empty()) light->setSpriteFrame(glow->getFrames().front().get());
        light->setOpacity(uint8_t(comfort::flashOpacity(255)));
        return;
    }
    light->runAction(vf::RepeatForever::create(vf::Animate::create(glow)));
}

void Fighter::InvincibleStateEnd() {
    if (!invincibleLight_) return;
    invincibleLight_->removeFromParent(true);
    // The child list owned the sprite; a pointer left set would make the next Begin or End touch a
    // removed light.
    invincibleLight_ = nullptr;
}

void Fighter::MagnetStateBegin() {
    if (magnetLight1_) MagnetStateEnd();
    const vf::Size size = getContentSize();
    auto makeRing = [&](float scale) -> vf::Sprite* {
        vf::Ref<vf::Sprite> ring = vf::Sprite::createWithSpriteFrameName("magnet_light.png");
        if (!ring) return nullptr;
        ring->setPosition(0.5f * size.width, 0.5f * size.height);
        ring->setScale(scale);
        addChild(ring, 3);
        return ring.get();
    };
    // These scales hold only for the first shrink. After it the first ring restarts from 2.0 and
    // the second from 1.2, as set by the two restore methods.
    magnetLight1_ = makeRing(1.2f);
    magnetLight2_ = makeRing(1.0f);
    if (magnetLight1_)
        magnetLight1_->runAction(pulse(0.2f, [this] { restoreMagenetLightScale(); }));
    if (magnetLight2_)
        magnetLight2_->runAction(pulse(0.15f, [this] { restoreMagenetLightScale2(); }));
}

void Fighter::MagnetStateEnd() {
    // Loops over the addresses of the members, so that the members themselves are set to null and
    // not copies of them.
    for (vf::Sprite** light : {&magnetLight1_, &magnetLight2_}) {
        if (!*light) continue;
        (*light)->stopAllActions();
        (*light)->removeFromParent(true);
        *light = nullptr;
    }
}

void Fighter::restoreMagenetLightScale() {
    if (magnetLight1_) magnetLight1_->setScale(2.0f);
}

void Fighter::restoreMagenetLightScale2() {
    if (magnetLight2_) magnetLight2_->setScale(1.2f);
}

bool Fighter::getIsCanCapture() const {
    return !leftCapture_->isVisible() || !rightCapture_->isVisible();
}

void Fighter::captureOneEnemy(int enemyType) {
    // With both slots taken the call changes nothing.
    if (!getIsCanCapture()) return;
    vf::Sprite* slot = !leftCapture_->isVisible() ? leftCapture_ : rightCapture_;
    // Drops the shadow left by an earlier capture in this slot, which would otherwise stay beneath
    // the new one.
    slot->removeAllChildren(true);
    // From here on the slot counts as taken, even while its picture is still fading in. Fighter
    // never hides a slot again itself; hiding the sprite handed out by the slot getters frees it.
    slot->setVisible(true);
    const auto [frameName, shadowFrameName] = captureFramesOf(enemyType);
    slot->setSpriteFrame(frameName);
    if (vf::Ref<vf::Sprite> slotShadow = vf::Sprite::createWithSpriteFrameName(shadowFrameName)) {
        slotShadow->setPosition(0, 0);
        slotShadow->setFlippedY(true);
        slot->addChild(slotShadow, -1);
    }
    slot->runAction(vf::FadeIn::create(1.0f));
}

vf::Vec2 Fighter::getLeftCaptureWorldPosition() const {
    // The slot's position is in the fighter's own space, so the fighter converts it, which brings
    // in its position and scale.
    return convertToWorldSpace(leftCapture_->getPosition());
}

vf::Vec2 Fighter::getRightCaptureWorldPosition() const {
    return convertToWorldSpace(rightCapture_->getPosition());
}
