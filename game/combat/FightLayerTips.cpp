// The in-game tip helper: where each kind of tip appears.
#include "game/combat/FightLayer.h"
#include "game/combat/FightMetrics.h"
#include "game/combat/Fighter.h"

void FightLayer::ShowInGameTipWithType(InGameTipType type, vf::Vec2 position, long value) {
    vf::Ref<InGameTip> tip = InGameTip::createWithType(type);
    if (!tip) return;
    if (type <= InGameTipInvincible) {
        // Without the magnet the tip sits above the prop's spot, clear of the fighter.
        if (isMagnetOn || hasPermanentMagnet)
            tip->setPosition(position);
        else
            tip->setPosition(position.x, position.y + fight::s() * 100);
    } else if (type == InGameTipEatEffect || type == InGameTipGetGem) {
        tip->setPosition(fighter->getPosition());
    } else if (type == InGameTipDistance) {
        tip->setPosition(fight::D().width * 0.5f, fight::D().height * 0.5f);
    } else if (type == InGameTipPoints) {
        tip->setPosition(position);
    }
    addChild(tip, 13);
    tip->showAndAutoCleanup(value);
}
