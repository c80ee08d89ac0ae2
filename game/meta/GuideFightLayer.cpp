/*
 * Supplies the picture and target of the fight step and hands a tap on to the hangar's own button
 * handler.
 */
#include "game/meta/GuideFightLayer.h"

#include "game/meta/FighterScene.h"

vf::Ref<GuideFightLayer> GuideFightLayer::create() {
    auto layer = vf::make<GuideFightLayer>();
    return layer->init() ? layer : nullptr;
}

HangarGuideLayer::Look GuideFightLayer::look() const {
    return {"guide_fight.png", {{0.35f, 1}, {0.5f, 0}, {0, -20}}, {{0.9f, 1}, {0, 0}, {0, -40}}};
}

vf::Button* GuideFightLayer::targetButton() const {
    return getHangar() ? getHangar()->getFightGuideButton() : nullptr;
}

void GuideFightLayer::onTargetTapped() {
    // Hangar and button are fetched before the removal, which may destroy this layer.
    FighterScene* hangar = getHangar();
    vf::Ref<vf::Button> button = vf::share(targetButton());
    removeFromParent(true);
    hangar->OnFightBtn(button.get());
}
