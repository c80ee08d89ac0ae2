#include "game/meta/DailyRewardLayer.h"
#include "game/ui/OverlayInput.h"

#include "engine/actions/Actions.h"
#include "engine/core/Stage.h"
#include "engine/services/NotificationCenter.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/DeviceHelper.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"

namespace {

// Where the rows sit on the board: the marks step 118 units a row, the button 120.
constexpr float kMarkX = 570, kMarkTop = 699, kMarkStep = 118;
constexpr float kGetX = 570, kGetTop = 702, kGetStep = 120;

// True for an index that names a day of the cycle; -1 (before the first advance) does not.
bool inCycle(int index) {
    return unsigned(index) < unsigned(DailyRewardLayer::kCycleLength);
}

} // namespace

DailyRewardLayer::DailyRewardLayer()
    : rewardIndex_(UserDataManager::getInstance()->getDailyRewardIndex()) {
    markAsScreen(kScreenId);
}

vf::Ref<DailyRewardLayer> DailyRewardLayer::create() {
    auto layer = vf::make<DailyRewardLayer>();
    return layer->init() ? layer : nullptr;
}

bool DailyRewardLayer::init() {
    if (!initWithColor({0, 0, 0, 210})) return false;

    // The pictures come from the atlases the home scene loaded.
    if ((board_ = vf::Sprite::createWithSpriteFrameName("daily_reward_board.png"))) {
        board_->setPosition(screen::D().width / 2, screen::D().height / 2);
        board_->setScale(screen::s() * 0.7f);
        addChild(board_);

        // At most one mark a row: a damaged index must not make the board build forever.
        for (int i = 0; i < rewardIndex_ && i < kCycleLength; ++i) {
            auto mark = vf::Sprite::createWithSpriteFrameName("daily_reward_got.png");
            if (!mark) break;
            mark->setPosition(kMarkX, kMarkTop - kMarkStep * float(i));
            board_->addChild(mark);
            marks_.push_back(mark);
        }

        if ((getButton_ = vf::Button::create("daily_reward_get.png"))) {
            getButton_->setPosition(kGetX, kGetTop - kGetStep * float(rewardIndex_));
            getButton_->setOnClick([this](vf::Button* sender) { onGetBtn(sender); });
            getButton_->runAction(vf::RepeatForever::create(vf::Sequence::create(
                {vf::ScaleTo::create(0.3f, 1.05f), vf::ScaleTo::create(0.3f, 0.95f)})));
            board_->addChild(getButton_);
        }
    }

    // Modal: only Get closes it, so Back does nothing here (it never reaches the home scene).
    touchListener_ = takeEveryTouch(this);
    setScreenRules(panelRules({}));
    return true;
}

void DailyRewardLayer::onEnterTransitionDidFinish() {
    LayerColor::onEnterTransitionDidFinish();
    // The gift stays valid for the day the cycle first advances.
    if (!inCycle(rewardIndex_)) {
        vf::Ref<DailyRewardLayer> keep = vf::share(this);
        removeFromParent(true);
    }
}

void DailyRewardLayer::onGetBtn(vf::Button*) {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    UserDataManager* data = UserDataManager::getInstance();
    vf::NotificationCenter& notifications = vf::NotificationCenter::instance();
    switch (rewardIndex_) {
    case 0:
        data->setUserCoinCounts(SavedValueGuard::addCoins(data->getUserCoinCounts(), 200));
        break;
    case 1:
        data->setCaptureCount(
            SavedValueGuard::addSaturating(saved::kCaptureCount, data->getCaptureCount(), 2));
        notifications.post("props_purchase_success");
        break;
    case 2:
        data->setUserCoinCounts(SavedValueGuard::addCoins(data->getUserCoinCounts(), 500));
        break;
    case 3:
        data->setBombCount(SavedValueGuard::addSaturating(saved::kBombCount, data->getBombCount(), 2));
        notifications.post("props_purchase_success");
        break;
    case 4:
        data->setUserCoinCounts(SavedValueGuard::addCoins(data->getUserCoinCounts(), 1500));
        break;
    case 5:
        data->setInvincibleCount(
            SavedValueGuard::addSaturating(saved::kInvincibleCount, data->getInvincibleCount(), 2));
        notifications.post("props_purchase_success");
        break;
    default:
        break;
    }
    data->setIsDailyRewardValide(false);
    data->archiveUserData();
    DeviceHelper::hintDailyReward(rewardIndex_);
    vf::Ref<DailyRewardLayer> keep = vf::share(this);
    removeFromParent(true);
}
