#include "game/meta/GuideUpgradeLayer.h"

#include "engine/services/NotificationCenter.h"
#include "game/data/UserDataManager.h"
#include "game/meta/FighterScene.h"

vf::Ref<GuideUpgradeLayer> GuideUpgradeLayer::create() {
    auto layer = vf::make<GuideUpgradeLayer>();
    return layer->init() ? layer : nullptr;
}

HangarGuideLayer::Look GuideUpgradeLayer::look() const {
    return {"guide_upgrade.png", {{0.5f, 1}, {0.5f, 0}, {0, 10}}, {{0.6f, 1}, {0, 0}, {0, -30}}};
}

void GuideUpgradeLayer::initWithTarget(FighterScene* hangar, vf::Rect target) {
    HangarGuideLayer::initWithTarget(hangar, target);
    // The guided upgrade costs 500 and must always be payable.
    UserDataManager* data = UserDataManager::getInstance();
    if (data->getUserCoinCounts() <= 499) {
        data->setUserCoinCounts(500);
        data->archiveUserData();
        vf::NotificationCenter::instance().post("update_gold");
    }
}

vf::Button* GuideUpgradeLayer::targetButton() const {
    return getHangar() ? getHangar()->getUpgradeGuideButton() : nullptr;
}

void GuideUpgradeLayer::onTargetTapped() {
    FighterScene* hangar = getHangar();
    {
        // The upgrade and the guide's end are saved together: a crash between them would leave
        // the guide pending at a grade it never shows at, and the slot machine locked.
        UserDataManager::ArchiveBatch together;
        hangar->OnUpgradeBtn(targetButton());
        UserDataManager::getInstance()->setIsFirstToFighterScene(false);
        UserDataManager::getInstance()->archiveUserData();
    }
    hangar->guideFight();
}
