/*
 * Shows the outcome of a finished round and offers the ways on from it. init does nearly all the
 * work in one pass: it reads the round's figures from UserDataManager, files them through
 * enterRoundHonours, then lays out the rows, badges and buttons that depend on the answer. onEnter
 * starts the music and settles the red dot, and the guide waits until the transition has finished.
 * Taps on the tagged buttons meet in OnBtnsCallBack, while the hangar and watch-last buttons have
 * handlers of their own. Restart and home replace the scene; the hangar and the shop are added as
 * children above the results, which stay alive beneath them.
 */
#include "game/play/GameEndScene.h"
#include "game/ui/CoinPanel.h"
#include "game/ui/OverlayInput.h"

#include "engine/actions/Actions.h"
#include "engine/assets/AtlasMap.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/services/Language.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "game/ui/SceneFactory.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/DeviceHelper.h"
#include "game/data/GameCalendar.h"
#include "game/data/RoundRecords.h"
#include "game/data/RoundResult.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"
#include "game/meta/FighterScene.h"
#include "game/meta/ShopScene.h"
#include "game/play/GameEndSceneGuideLayer.h"
#include "game/play/LoadingScene.h"
#include "game/data/WatchHooks.h"

GameEndScene::GameEndScene() : CommonLayer(kScreenId) {
    backgroundIndex_ = 0;
    scrollStep_ = 4.0f;
    vf::NotificationCenter::instance().addObserver(this, "props_purchase_success",
                                                   [this] { propsPurchaseSuccess(); });
}

GameEndScene::~GameEndScene() {
    // The purchase observer holds a bare `this`; left registered, the next purchase would call
    // into a destroyed layer.
    vf::NotificationCenter::instance().removeAllObservers(this);
}

vf::Ref<vf::Scene> GameEndScene::createScene() {
    auto scene = vf::Scene::create();
    // A layer that fails to initialise leaves the scene empty rather than null, so the caller
    // still has a scene to switch to.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

vf::Ref<GameEndScene> GameEndScene::create() {
    auto layer = vf::make<GameEndScene>();
    return layer->init() ? layer : nullptr;
}

bool GameEndScene::init() {
    if (!CommonLayer::init()) return false;
    // The pictures below are looked up by frame name, so the atlases that hold them have to be
    // loaded first.
    vf::loadAtlasesFor(kScreenId);
    // Black at alpha 120 of 255 dims the backdrop by about 47 percent. It is added before the
    // rows, so they are drawn over it.
    addChild(vf::LayerColor::create({0, 0, 0, 120}));

    UserDataManager* data = UserDataManager::getInstance();
    const int mark = data->getOneTurnMark();
    const int distance = data->getOneTurnDistance();
    const int coins = data->getOneTurnCoinCounts();
    // Has to run before the two best rows further down are filled: they read the stored bests, and
    // a best set by this round should already be among them.
    const RoundHonours won = enterRoundHonours(
        {mark, distance, SavedValueGuard::inUseFighterIndex(), GameCalendar::today()});
    const bool newMark = won.newMark, newDistance = won.newDistance;
    recordsPlace_ = won.recordsPlace;
    // Asks for a save only when the round won something. On the way from GameScene::OnGameEnd this
    // falls inside that method's ArchiveBatch.
    if (won.any()) data->archiveUserData();

    const float s = screen::s(), t = screen::t(), top = screen::top();
    // Offsets are measured down from the top edge. The round's three rows are 80 apart (320, 400,
    // 480); the smaller rows below are 57 apart (580, 637, and 694 for the records place).
    markLabel_ = addResultRow("tip_mark.png", top - 320 * t, mark, s);
    distanceLabel_ = addResultRow("tip_distance.png", top - 400 * t, distance, s);
    addResultRow("tip_collect_coin.png", top - 480 * t, coins, s);
    addResultRow("tip_best_mark.png", top - 580 * t, data->getUserBestMark(), s * 0.7f);
    addResultRow("tip_best_distance.png", top - 637 * t, data->getUserBestDistance(), s * 0.7f);

    if (auto title = vf::Sprite::createWithSpriteFrameName("game_result.png")) {
        float above = top - 320 * t;
        // The caption is found by the name addResultRow gave it, and its y is its bottom edge.
        // With t = 1 and a caption 50 high, the title's bottom edge lands at top - 320 + 50 + 60 =
        // top - 210. Without the caption, the row's own y serves instead.
        if (vf::Node* caption = getChildByName("tip_mark.png"))
            above = caption->getPositionY() + caption->getBoundingBox().size.height;
        title->setAnchorPoint({0.5f, 0});
        title->setPosition(screen::D().width / 2, above + 60 * t);
        title->setScale(s);
        addChild(title);
    }

    // The label may be null if its number could not be made; the badge is then null too.
    if (newMark) markBadge_ = addNewRecordBadge(markLabel_.get());
    if (newDistance) distanceBadge_ = addNewRecordBadge(distanceLabel_.get());
    // Place 0 means the round is not in the table; no row is built and recordsPlaceLabel_ stays
    // null.
    if (recordsPlace_ > 0) addRecordsPlaceRow(top - 694 * t);

    const vf::Vec2 o = screen::O();
    const float middle = screen::D().width / 2, right = screen::right();
    restartBtn_ =
        addButton("btn_restart.png", kRestartBtnTag, {0.5f, 0.5f}, {middle, o.y + 370 * t});
    // The left buttons are anchored by their left edge and the right ones by their right edge, so
    // the margins hold whatever the picture widths. The insets cross over between the two rows:
    // 118 and 57 on the upper, 57 and 118 on the lower.
    fighterBtn_ = addButton("btn_home_fighter.png", kFighterBtnTag, {0, 0.5f},
                            {o.x + 118 * s, o.y + 200 * t});
    shopBtn_ =
        addButton("btn_home_shop.png", kShopBtnTag, {1, 0.5f}, {right - 57 * s, o.y + 200 * t});
    leaderboardBtn_ = addButton("btn_leaderboard.png", kLeaderboardBtnTag, {0, 0.5f},
                                {o.x + 57 * s, o.y + 75 * t});
    backHomeBtn_ =
        addButton("btn_back_home.png", kBackHomeBtnTag, {1, 0.5f}, {right - 118 * s, o.y + 75 * t});
    // Takes the place of the shared handler that addButton has just set, so a tap goes to the same
    // entry the guide calls.
    if (fighterBtn_) fighterBtn_->setOnClick([this](vf::Button*) { OnFighterBtn(); });
    addWatchLastButton();
    if (shopBtn_ && (redDot_ = vf::Sprite::createWithSpriteFrameName("red_dot.png"))) {
        // The dot is a child of the shop button, so this position is in the button's own
        // coordinates and follows its scale. Whether it shows is decided later, in onEnter.
        redDot_->setPosition(95, 87);
        shopBtn_->addChild(redDot_);
    }

    // Posted for each finished round, whether or not it set a new best.
    DeviceHelper::postHighScore(mark);
    DeviceHelper::postDistance(distance);
    buildCoinPanel();
    // Back is the way home, as the home button; the focus starts on PLAY AGAIN, the first.
    setScreenRules(panelRules([] { vf::Stage::instance().replaceScene(createHomeScene()); }));
    return true;
}

void GameEndScene::addWatchLastButton() {
    // A window keeps the round just played on its shelf (filed as this screen comes up).
    if (!watching::hooks().watchLastRound || watching::isWatching()) return;
    // These atlases are loaded apart from the screen's own, and only once the button is known to
    // be wanted.
    vf::loadAtlasesFor(watching::kAtlases);
    if (!(watchLastBtn_ = vf::Button::create("btn_watch_last.png"))) return;
    // In the gap between RANK and HOME, which is left of the middle.
    watchLastBtn_->setScale(0.9f * screen::s());
    // kWatchLastY repeats the 75 used for the leaderboard and home buttons in init; if that row
    // moves, both have to change.
    watchLastBtn_->setPosition(screen::D().width / 2 - 30 * screen::s(), screen::O().y + kWatchLastY * screen::t());
    watchLastBtn_->setOnClick([](vf::Button*) {
        AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
        watching::hooks().watchLastRound();
    });
    addChild(watchLastBtn_, kButtonZ);
}

// The caption ends 10 s left of the middle and the number starts 10 s right of it, so the gap
// stays 20 s however long either is. A missing caption picture does not stop the number; null is
// returned only when the number itself cannot be made.
vf::Ref<vf::NumberLabel> GameEndScene::addResultRow(const char* caption, float y, long value,
                                                    float scale) {
    const float middle = screen::D().width / 2, s = screen::s();
    if (auto picture = vf::Sprite::createWithSpriteFrameName(caption)) {
        picture->setAnchorPoint({1, 0});
        picture->setPosition(middle - 10 * s, y);
        picture->setScale(scale);
        // init and addRecordsPlaceRow find the caption again by this name.
        picture->setName(caption);
        addChild(picture);
    }
    vf::Ref<vf::NumberLabel> number = screen::bigNumber(value);
    if (!number) return nullptr;
    number->setAnchorPoint({0, 0});
    number->setPosition(middle + 10 * s, y);
    number->setScale(scale);
    addChild(number);
    return number;
}

void GameEndScene::addRecordsPlaceRow(float y) {
    recordsPlaceLabel_ = addResultRow("records_entered.png", y, recordsPlace_, screen::s() * 0.7f);
    // Six blinks in three seconds, half a second each, as for the badges. Only the caption blinks;
    // the number stays readable.
    if (vf::Node* caption = getChildByName("records_entered.png"))
        caption->runAction(vf::Blink::create(3.0f, 6));
}

vf::Ref<vf::Sprite> GameEndScene::addNewRecordBadge(const vf::NumberLabel* label) {
    if (!label) return nullptr;
    auto badge = vf::Sprite::createWithSpriteFrameName("tip_new_record.png");
    if (!badge) return nullptr;
    // At the end of the number as drawn, level with its middle: a badge standing on the top
    // of the number would reach into the row above.
    const vf::Size size = label->getBoundingBox().size;
    badge->setAnchorPoint({0, 0.5f});
    // Relies on addResultRow anchoring the number at its bottom left, so that x plus width is its
    // right edge: a number at x 330 and 120 wide puts the badge's left edge at 450. Another anchor
    // would shift the badge.
    badge->setPosition(label->getPositionX() + size.width,
                       label->getPositionY() + 0.5f * size.height);
    // The English badge is shown larger than the Chinese one.
    badge->setScale(vf::deviceLanguageIsChinese() ? screen::s() : screen::s() * 1.35f);
    addChild(badge);
    badge->runAction(vf::Blink::create(3.0f, 6));
    return badge;
}

// The tag is what OnBtnsCallBack switches on, so it must be one of BtnTag. Null comes back when
// the button cannot be made, and callers that use the result further have to test it.
vf::Ref<vf::Button> GameEndScene::addButton(const char* frame, int tag, vf::Vec2 anchor,
                                            vf::Vec2 at) {
    vf::Ref<vf::Button> button = vf::Button::create(frame);
    if (!button) return nullptr;
    button->setTag(tag);
    button->setScale(screen::s());
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    button->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
    addChild(button, kButtonZ, tag);
    return button;
}

void GameEndScene::buildCoinPanel() {
    CoinPanel coins = makeCoinPanel();
    // Without a panel coinLabel_ stays null as well, and the gold update then has nothing to write
    // to.
    if (!(coinPanel_ = coins.panel)) return;
    coinPanel_->setTag(kCoinPanelTag);
    coinPanel_->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
    addChild(coinPanel_, kButtonZ, kCoinPanelTag);
    coinLabel_ = coins.label;
}

void GameEndScene::onEnter() {
    CommonLayer::onEnter();
    AudioManager::getInstance()->playBackgroundMusic("Audio/game_bg_default.mp3", 1.0f);
    // The stocks are read again on each entry instead of once in init.
    applyRedDotRule();
}

void GameEndScene::onEnterTransitionDidFinish() {
    CommonLayer::onEnterTransitionDidFinish();
    UserDataManager* data = UserDataManager::getInstance();
    // Until the hangar's own guide has run, or fighter 1 has been upgraded.
    if (!data->getIsFirstToFighterScene() || data->getFighterGradeByIndex(1) != 3 || !fighterBtn_)
        return;
    auto guide = GameEndSceneGuideLayer::create();
    guide->initWithTarget(this, fighterBtn_->getBoundingBox());
    // Above the buttons (2) but below the overlays (4), so a hangar opened from the guide covers
    // it.
    addChild(guide, kGuideZ);
}

// One empty stock is enough to show the dot: captures 2, bombs 0 and invincibilities 5 light it.
void GameEndScene::applyRedDotRule() {
    if (!redDot_) return;
    UserDataManager* data = UserDataManager::getInstance();
    // The game scene's free invincibilities belonged to the round and count no more.
    redDot_->setVisible(data->getCaptureCount() < 1 || data->getBombCount() < 1 ||
                        data->getInvincibleCount() < 1);
}

void GameEndScene::propsPurchaseSuccess() {
    applyRedDotRule();
}

void GameEndScene::updateGoldNotificationCallBack(vf::RefCounted*) {
    // The balance is read afresh from the user data; the notification's argument is not used.
    if (coinLabel_) coinLabel_->setNumber(UserDataManager::getInstance()->getUserCoinCounts());
}

void GameEndScene::OnBtnsCallBack(vf::Button* sender) {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    // A null sender becomes -1, which matches no case, so only the click is heard.
    switch (sender ? sender->getTag() : -1) {
    case kRestartBtnTag:
        AudioManager::getInstance()->stopPlayBackgroundMusic();
        vf::Stage::instance().replaceScene(LoadingScene::createScene());
        break;
    case kFighterBtnTag:
        showFighterLayer();
        break;
    case kLeaderboardBtnTag:
        DeviceHelper::ShowLeaderBoard();
        break;
    case kShopBtnTag:
        // Closing the shop does not enter this scene again, so the red dot is brought up to date
        // by the purchase notification, not by onEnter.
        if (auto shop = ShopScene::create()) addChild(shop, kOverlayZ);
        break;
    case kBackHomeBtnTag:
        vf::Stage::instance().replaceScene(createHomeScene());
        break;
    default:
        break;
    }
}

void GameEndScene::OnFighterBtn() {
    // No click: that belongs to the other buttons' shared handler.
    showFighterLayer();
}

void GameEndScene::showFighterLayer() {
    // Closing an overlay hangar removes it and leaves the results showing.
    if (auto hangar = FighterScene::create()) {
        // Set before addChild, because adding to a running scene enters the child at once and the
        // hangar should know its role by then.
        hangar->isOverlay = true;
        addChild(hangar, kOverlayZ);
    }
}
