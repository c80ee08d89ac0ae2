// The rebirth offer after a crash: its overlay, its price rising with each crash, the free first
// one with its guide, the payment, and the tip when the coins do not reach.
#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/FightLayer.h"
#include "game/data/DeviceHelper.h"
#include "game/data/UserDataManager.h"
#include "game/play/GameScene.h"
#include "game/play/GameSceneUserGuideLayer.h"

// Clamps at both ends, so any count gives a price: 0 or less costs nothing, 1 costs 2000, 2 costs
// 5000, and 3 or more stays at 20000.
int GameScene::rebirthPriceOf(int crashCount) {
    static constexpr int kPrices[] = {0, 2000, 5000, 20000};
    if (crashCount <= 0) return kPrices[0];
    return crashCount >= 3 ? kPrices[3] : kPrices[crashCount];
}

// Builds the offer over the scene and pauses the fight last. The prop hint goes first, so that its
// timers and sprites do not carry on under the overlay; OnFighterRebirth schedules it again.
void GameScene::showRebirthLayer(float) {
    removeGuideUseProps();
    const vf::Size d = screen::D();
    const float s = screen::s(), t = screen::t();
    UserDataManager* data = UserDataManager::getInstance();

    rebirthLayer_ = vf::LayerColor::create({0, 0, 0, 100});
    addChild(rebirthLayer_, kRebirthLayerZ, kRebirthLayerTag);
    // Needs rebirthLayer_, which it hands the rules to, but not the button: the focus rule reads
    // rebirthBtn_ only when it is asked.
    holdRebirthInput();

    if ((rebirthBtn_ = vf::Button::create("btn_rebirth.png"))) {
        rebirthBtn_->setScale(s);
        rebirthBtn_->setPosition(d.width / 2, d.height / 2 - 120 * t);
        rebirthBtn_->setOnClick([this](vf::Button*) { OnTryToRebirthBtn(); });
        rebirthLayer_->addChild(rebirthBtn_);
    }
    // The flag is only read here. The guide clears it once its target has been tapped.
    if (data->getIsFirstDied()) {
        // The first crash ever is forgiven for nothing, and the paid offers start over after it.
        crashCount_ = 0;
        if (rebirthBtn_) {
            auto guide = GameSceneUserGuideLayer::create();
            guide->initWithTarget(this, rebirthBtn_->getBoundingBox());
            // Added to the scene, not to rebirthLayer_, so removing the offer during the guide's
            // own tap does not take the guide away in the middle of its handler.
            addChild(guide, kRebirthGuideZ);
        }
    }
    // Has to follow the reset of crashCount_ above, so that the first offer shows 0 and not a paid
    // price.
    if (rebirthBtn_ && (priceLabel_ = screen::smallNumber(rebirthPriceOf(crashCount_)))) {
        priceLabel_->setAnchorPoint({0, 0});
        priceLabel_->setPosition(122, 80);
        rebirthBtn_->addChild(priceLabel_);
    }
    if ((giveupBtn_ = vf::Button::create("btn_end_game.png"))) {
        giveupBtn_->setScale(s);
        giveupBtn_->setPosition(d.width / 2, d.height / 2 + 120 * t);
        giveupBtn_->setOnClick([this](vf::Button*) { OnGiveupRebirthBtn(); });
        rebirthLayer_->addChild(giveupBtn_);
    }
    if (auto panel = vf::Sprite::createWithSpriteFrameName("btn_coin.png")) {
        panel->setAnchorPoint({0, 1});
        panel->setScale(s * 1.2f);
        panel->setPosition(screen::O().x + 15 * s, screen::top() - 17 * t);
        rebirthLayer_->addChild(panel);
        if ((coinBalanceLabel_ = screen::smallNumber(data->getUserCoinCounts()))) {
            coinBalanceLabel_->setAnchorPoint({0.5f, 0.5f});
            coinBalanceLabel_->setPosition(139, 31);
            panel->addChild(coinBalanceLabel_);
        }
    }
    fightLayer_->PauseGame();
}

void GameScene::OnTryToRebirthBtn() {
    // Nothing to pay for unless an offer is open.
    if (!rebirthLayer_) return;
    const int price = rebirthPriceOf(crashCount_);
    UserDataManager* data = UserDataManager::getInstance();
    // A balance equal to the price is not enough.
    if (data->getUserCoinCounts() <= price) {
        showNotEnoughCoinsTip();
        return;
    }
    data->setUserCoinCounts(data->getUserCoinCounts() - price);
    data->archiveUserData();
    // Posted after the deduction, so a listener that reads the balance gets the reduced one.
    vf::NotificationCenter::instance().post("update_gold");
    if (rebirthLayer_) rebirthLayer_->removeFromParent(true);
    // The null layer is what makes a second call return at the top instead of paying twice. The
    // other pointers are cleared because their nodes belonged to the removed layer.
    rebirthLayer_ = nullptr;
    rebirthBtn_ = nullptr;
    giveupBtn_ = nullptr;
    priceLabel_ = nullptr;
    coinBalanceLabel_ = nullptr;
    scheduleTimerOnce<&GameScene::OnFighterRebirth>(0.2f);
}

// Rises from the bottom edge to the centre in 1 second, stays 2 and fades in half a second, so
// tipAnimCallback runs after 3.5 seconds. The offer stays open meanwhile.
void GameScene::showNotEnoughCoinsTip() {
    auto tip = vf::Sprite::createWithSpriteFrameName("tip_buy_coin.png");
    if (!tip) return;
    const vf::Size d = screen::D();
    tip->setPosition(d.width / 2, screen::O().y);
    addChild(tip, kNotEnoughCoinsTipZ);
    // A plain pointer, because an owning reference held by the sprite's own action would have the
    // sprite keep itself alive.
    vf::Node* shown = tip.get();
    tip->runAction(
        vf::Sequence::create({vf::MoveTo::create(1.0f, {d.width / 2, d.height / 2}),
                              vf::DelayTime::create(2.0f), vf::FadeOut::create(0.5f),
                              vf::CallFunc::create([this, shown] { tipAnimCallback(shown); })}));
}

void GameScene::tipAnimCallback(vf::Node* tip) {
    if (tip) tip->removeFromParent(true);
    DeviceHelper::ShowFullScreenAd(true);
}

// The fight is resumed before the fighter is brought back, and the hint that showRebirthLayer
// cancelled is scheduled anew.
void GameScene::OnFighterRebirth(float) {
    hudLayer_->setVisible(true);
    fightLayer_->ResumeGame();
    fightLayer_->OnFighterRebirth(0);
    scheduleGuideUseProps();
}
