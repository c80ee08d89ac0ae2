// The in-game tip helper: where each kind of tip appears.
#include "game/ui/ScreenUnits.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"

void FightLayer::ShowInGameTipWithType(InGameTipType type, vf::Vec2 position, long value) {
    vf::Ref<InGameTip> tip = InGameTip::createWithType(type);
    if (!tip) return;
    if (type <= InGameTipInvincible) {
        // Without the magnet the tip sits above the prop's spot, clear of the fighter.
        if (isMagnetOn || hasPermanentMagnet)
            tip->setPosition(position);
        else
            tip->setPosition(position.x, position.y + screen::s() * 100);
    } else if (type == InGameTipEatEffect || type == InGameTipGetGem) {
        tip->setPosition(fighter->getPosition());
    } else if (type == InGameTipDistance) {
        tip->setPosition(screen::D().width * 0.5f, screen::D().height * 0.5f);
    } else if (type == InGameTipPoints) {
        tip->setPosition(position);
    }
    addChild(tip, kTipZOrder);
    tip->showAndAutoCleanup(value);
    // The gem sparkle stays on the fighter, which is inside already.
    if (type <= InGameTipInvincible || type == InGameTipDistance || type == InGameTipPoints)
        keepInside(*tip);
}

void FightLayer::keepInside(InGameTip& tip) {
    const vf::Rect shown = tip.getShownBox();
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    // The shift that brings a span into [low, high], or centres it there when it is longer.
    auto shift = [](float min, float max, float low, float high) {
        if (max - min > high - low) return (low + high - min - max) * 0.5f;
        if (min < low) return low - min;
        if (max > high) return high - max;
        return 0.0f;
    };
    tip.setPosition(tip.getPosition() +
                    vf::Vec2{shift(shown.getMinX(), shown.getMaxX(), o.x, o.x + v.width),
                             shift(shown.getMinY(), shown.getMaxY(), o.y, o.y + v.height)});
}
