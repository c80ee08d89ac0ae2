/*
 * Stores the hangar, then builds the guide from the subclass's look with caption and tap options
 * forced on.
 */
#include "game/meta/HangarGuideLayer.h"

void HangarGuideLayer::initWithTarget(FighterScene* hangar, vf::Rect target) {
    hangar_ = hangar;
    Look l = look();
    l.tapNeedsButton = true;
    l.captionSaysTap = true; // "Tap UPGRADE", "Now tap FIGHT!"
    buildGuide(target, l);
}
