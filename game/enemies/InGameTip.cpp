/*
 * Creates the pop-up tips of the fight, fills them and takes them away again. A tip is born
 * hidden, with its own picture for types up to InGameTipInvincible and as an empty sprite for the
 * types above. Showing it adds whatever children the type needs, a burst or a number, and starts
 * an action on the tip that ends in endShow. That detaches the tip from its parent, so a tip is
 * shown once and then dropped.
 */
#include "game/enemies/InGameTip.h"

#include "engine/actions/Actions.h"
#include "engine/assets/Animation.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/ParticleSystem.h"
#include "game/ui/NumberFonts.h"
#include "game/ui/ScreenUnits.h"

#include <algorithm>

namespace {

const char* pictureOf(int type) {
    switch (type) {
    case InGameTipMagnet:
        return "tip_magnet.png";
    case InGameTipBomb:
        return "tip_bomb.png";
    case InGameTipCaptureStar:
        return "tip_capture_star.png";
    case InGameTipNewRecord:
        return "hint_new_record.png";
    case InGameTipRest:
        return "hint_rest.png";
    case InGameTipInvincible:
        return "tip_invincible.png";
    default:
        return "tip_double_attack.png"; // 1, 4 and every value below 1
    }
}

} // namespace

// The tip is already scaled by s, so a number is drawn at s times this result. With s = 0.5 the
// result is max(0.5, 1.2) = 1.2, drawn at 0.6; with s = 1 it is 1, drawn at 1. s must not be zero.
float InGameTip::numberScale() {
    const float s = screen::s();
    return std::max(s, kLegibleNumberScale / s);
}

// Starts from the tip's own box and widens it by each direct child; deeper descendants are not
// measured. Without a parent the children's corners stay in the tip's own space.
vf::Rect InGameTip::getShownBox() const {
    vf::Rect box = getBoundingBox();
    float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
    for (const auto& child : getChildren()) {
        const vf::Rect inTip = child->getBoundingBox();
        // Two opposite corners are enough because the tip is scaled but not rotated here.
        for (vf::Vec2 corner : {inTip.origin, vf::Vec2{inTip.getMaxX(), inTip.getMaxY()}}) {
            // The tip's own transform takes a point of its space into its parent's.
            const vf::Vec2 p =
                getParent() ? getParent()->convertToNodeSpace(convertToWorldSpace(corner)) : corner;
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

float InGameTip::displayTimeOf(InGameTipType type) {
    if (type < 6) return 1.2f;
    if (type == InGameTipNewRecord || type == InGameTipRest) return 2.5f;
    if (type == InGameTipDistance) return 1.75f;
    return 1.2f;
}

vf::Ref<InGameTip> InGameTip::createWithType(InGameTipType type) {
    vf::Ref<InGameTip> tip = vf::make<InGameTip>();
    // The type test must come first: pictureOf would answer the double attack picture for the
    // number and effect types, which have none.
    if (type <= InGameTipInvincible && !tip->initWithSpriteFrameName(pictureOf(type)))
        return nullptr;
    tip->setScale(screen::s());
    tip->setVisible(false);
    tip->tipType_ = type;
    return tip;
}

void InGameTip::showAndAutoCleanup(long value) {
    setVisible(true);
    switch (tipType_) {
    case InGameTipEatEffect:
        if (vf::Ref<vf::ParticleSystem> burst =
                vf::ParticleSystem::create("Images/GameScene/eat.plist")) {
            burst->setAnchorPoint({0.5f, 0.5f});
            burst->setScale(2.0f);
            burst->setPosition(0, 20);
            addChild(burst);
        }
        break;
    case InGameTipGetGem: {
        vf::Ref<vf::Animation> sparkle = vf::AnimationCache::instance().getAnimation("get_gem");
        // Without the animation there is nothing to wait for, so the tip may already have left its
        // parent when this call returns.
        if (!sparkle) {
            endShow();
            return;
        }
        runAction(vf::Sequence::create(
            {vf::Animate::create(sparkle), vf::CallFunc::create([this] { endShow(); })}));
        // Skips the common timer below, which would cut off a sparkle longer than 1.2 seconds.
        return;
    }
    case InGameTipDistance:
        if (vf::Ref<vf::NumberLabel> label =
                vf::NumberLabel::create("0", kDistanceDigitsBig.file, kDistanceDigitsBig.cellWidth,
                                        kDistanceDigitsBig.cellHeight, NumberFont::kFirst)) {
            label->setAlignment(vf::HAlign::Right);
            label->setAnchorPoint({0.5f, 0.0f});
            label->setPosition(0, 0);
            label->setScale(numberScale());
            addChild(label);
            label->setString(std::to_string(value));
            if (vf::Ref<vf::Sprite> meter =
                    vf::Sprite::createWithSpriteFrameName("icon_meter.png")) {
                meter->setAnchorPoint({0, 0});
                // The label must have its final text by now, since its width places the unit. The
                // label is centred on x = 0, so a width of 100 at scale 1.2 puts the unit's left
                // edge at (50 + 7) * 1.2 = 68.4.
                meter->setPosition(label->getPositionX() +
                                       (label->getContentSize().width * 0.5f + 7) * numberScale(),
                                   0);
                meter->setScale(numberScale());
                addChild(meter);
            }
        }
        break;
    case InGameTipPoints:
        if (vf::Ref<vf::NumberLabel> label =
                vf::NumberLabel::create("0", kDistanceDigitsSmall.file, kDistanceDigitsSmall.cellWidth,
                                        kDistanceDigitsSmall.cellHeight, NumberFont::kFirst)) {
            label->setAlignment(vf::HAlign::Center);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(0, 0);
            label->setScale(numberScale());
            addChild(label);
            label->setString(std::to_string(value));
        }
        break;
    default:
        break;
    }
    runAction(vf::Sequence::create({vf::DelayTime::create(displayTimeOf(tipType_)),
                                    vf::CallFunc::create([this] { endShow(); })}));
}

// Leaving the parent can drop the last reference to the tip, so nothing may use its members after
// that.
void InGameTip::endShow() {
    removeAllChildren(true);
    removeFromParent(true);
}
