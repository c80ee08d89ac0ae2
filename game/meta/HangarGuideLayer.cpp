/*
 * Builds the guide from the subclass's look, forcing taps to need the button.
 */
#include "game/meta/HangarGuideLayer.h"

void HangarGuideLayer::initWithTarget(FighterScene* hangar, vf::Rect target) {
    hangar_ = hangar;
    Look l = look();
    l.tapNeedsButton = true;
    buildGuide(target, l);
}
