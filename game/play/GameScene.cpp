/*
 * Runs one round by standing between the FightLayer and everything around it: the display, the
 * notifications and the overlays. The fight layer writes its figures through the label setters and
 * reports a crash; this class then decides between a rebirth offer and the end. Pauses from the
 * button, the background notice and a turned phone go through pauseGame, and resumePlay undoes
 * them. Giving up, ending from the pause overlay and one crash too many meet in OnGameEnd, where
 * roundEnded_ lets the result be stored only once.
 */
#include "game/play/GameScene.h"
#include "game/ui/OverlayInput.h"

#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/ProgressTimer.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/FightLayer.h"
#include "game/data/AudioManager.h"
#include "game/data/GameCalendar.h"
#include "game/data/RoundCheckpoint.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"
#include "game/meta/ShopScene.h"
#include "game/play/GameEndScene.h"
#include "game/play/ResumeCountdown.h"
#include "game/play/TurnNotice.h"

namespace {

void playClick() {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
}

} // namespace

GameScene::GameScene() {
    markAsScreen(kScreenId);
    // These handlers hold a bare `this` and are removed in the destructor. pauseGame uses
    // fightLayer_ without a test, so it relies on init having succeeded; create drops a layer
    // whose init failed, and its destructor takes the observers away.
    vf::NotificationCenter& centre = vf::NotificationCenter::instance();
    centre.addObserver(this, "props_purchase_success", [this] { propsPurchaseSuccess(); });
    centre.addObserver(this, "update_gold", [this] { updateGoldCallBack(); });
    centre.addObserver(this, "applicationWillResignActive", [this] { pauseGame(); });
    centre.addObserver(this, "window_turned_sideways", [this] { showTurnNotice(true); });
    centre.addObserver(this, "window_turned_upright", [this] { showTurnNotice(false); });
}

GameScene::~GameScene() {
    vf::NotificationCenter::instance().removeAllObservers(this);
}

vf::Ref<vf::Scene> GameScene::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = vf::Scene::create();
    scene->addChild(layer);
    return scene;
}

vf::Ref<GameScene> GameScene::create() {
    auto layer = vf::make<GameScene>();
    return layer->init() ? layer : nullptr;
}

bool GameScene::init() {
    if (!Layer::init()) return false;
    // Built before the fight layer learns of this scene, so the labels exist by the time it has
    // text for them. What is drawn on top is set by the z-orders, not by this order.
    buildHud();

    fightLayer_ = FightLayer::create();
    // Without its fighter there is no round to host.
    if (!fightLayer_) return false;
    addChild(fightLayer_, kFightLayerZ);
    fightLayer_->setGameScene(this);

    // Fighter index 7 brings two free invincibilities that last for this round only: a saved stock
    // of 3 makes 5 in hand. They are added before flushPropBtns, which shows the counts.
    if (SavedValueGuard::inUseFighterIndex() == 7) bonusInvincibles_ += 2;
    flushPropBtns(true);
    listenForKeys();
    return true;
}

void GameScene::buildHud() {
    const float s = screen::s(), t = screen::t();
    const vf::Vec2 o = screen::O();
    const float top = screen::top(), right = screen::right();

    // The display hangs under one layer, so pausing, crashing and resuming can hide or show it
    // with a single call.
    hudLayer_ = vf::Layer::create();
    addChild(hudLayer_, kHudLayerZ);

    // A label that cannot be made is skipped, and its setter then does nothing; the round goes on
    // without it.
    if ((pointsLabel_ = screen::smallNumber(0))) {
        pointsLabel_->setAnchorPoint({0, 1});
        pointsLabel_->setPosition(o.x + 7 * s, top - 20 * s);
        pointsLabel_->setScale(s);
        hudLayer_->addChild(pointsLabel_);
    }
    if ((coinLabel_ = screen::smallNumber(0))) {
        coinLabel_->setAnchorPoint({0, 1});
        coinLabel_->setPosition(o.x + 50 * s, top - 64 * s);
        coinLabel_->setScale(s);
        hudLayer_->addChild(coinLabel_);
    }
    if (auto icon = vf::Sprite::createWithSpriteFrameName("icon_coin.png")) {
        icon->setAnchorPoint({0, 1});
        icon->setPosition(o.x + 7 * s, top - 59 * s);
        icon->setScale(s);
        hudLayer_->addChild(icon);
    }
    if ((distanceLabel_ = screen::smallNumber(0))) {
        // Right alignment with the anchor on the right edge makes a longer number grow leftwards.
        // It ends 45 s from the screen edge and the metre icon ends 7 s from it, which leaves 38 s
        // for the icon.
        distanceLabel_->setAlignment(vf::HAlign::Right);
        distanceLabel_->setAnchorPoint({1, 1});
        distanceLabel_->setPosition(right - 45 * s, top - 20 * s);
        distanceLabel_->setScale(s);
        hudLayer_->addChild(distanceLabel_);
    }
    if (auto icon = vf::Sprite::createWithSpriteFrameName("icon_meter.png")) {
        icon->setAnchorPoint({1, 1});
        icon->setPosition(right - 7 * s, top - 22 * s);
        icon->setScale(s);
        hudLayer_->addChild(icon);
    }
    if ((pauseBtn_ = vf::Button::create("btn_pause.png"))) {
        pauseBtn_->setScale(s);
        pauseBtn_->setAnchorPoint({1, 0});
        pauseBtn_->setPosition(right - 20 * s, o.y + 20 * t);
        pauseBtn_->setOnClick([this](vf::Button*) { OnPauseBtn(); });
        hudLayer_->addChild(pauseBtn_);
    }
}

void GameScene::onEnter() {
    Layer::onEnter();
    scheduleGuideUseProps();
    // Without this the per-frame update does not run, and the cursor would stay visible during
    // play.
    scheduleUpdate();
}

void GameScene::onExit() {
    // The cursor state belongs to the stage, which outlives this scene; left hidden, it would be
    // missing on the next screen.
    vf::Stage::instance().setCursorHidden(false);
    Layer::onExit();
}

void GameScene::scheduleGuideUseProps() {
    // Fires once, seven seconds after the scene is entered.
    scheduleTimerOnce<&GameScene::guideUseProps>(7.0f);
}

// ---- the display, written by the fight layer ----

void GameScene::setPointsLabelText(const std::string& text) {
    if (pointsLabel_) pointsLabel_->setString(text);
}

void GameScene::setCoinLabelText(const std::string& text) {
    if (coinLabel_) coinLabel_->setString(text);
}

void GameScene::setDistanceLabelText(const std::string& text) {
    if (distanceLabel_) distanceLabel_->setString(text);
}

// ---- notifications ----

void GameScene::propsPurchaseSuccess() {
    // The red dot sits on the pause overlay, so before the first pause there is nothing to update.
    // The prop buttons are not touched here; resumePlay refreshes them.
    if (pauseLayer_) applyRedDotRule();
}

void GameScene::updateGoldCallBack() {
    // The label reference alone does not show that the offer is still up, so the tagged child is
    // looked for too.
    if (getChildByTag(kRebirthLayerTag) && coinBalanceLabel_)
        coinBalanceLabel_->setNumber(UserDataManager::getInstance()->getUserCoinCounts());
}

// ---- pause ----

void GameScene::pauseGame() {
    // The hint goes first, even when the test below turns the pause down.
    removeGuideUseProps();
    // Nothing to pause twice, and nothing while the fighter is down: the crash decides.
    if (fightLayer_->isPaused || fightLayer_->isFighterCrashed) return;
    // The overlay is built at the first pause and kept; later pauses only switch its visibility.
    if (!pauseLayer_) buildPauseLayer();
    fightLayer_->PauseGame();
    pauseLayer_->setVisible(true);
    hudLayer_->setVisible(false);
    applyRedDotRule();
}

void GameScene::showTurnNotice(bool show) {
    if (!show) {
        // The reference is dropped along with the child, so the next sideways turn makes a fresh
        // notice.
        if (turnNotice_) turnNotice_->removeFromParent();
        turnNotice_ = nullptr;
        return;
    }
    pauseGame();
    // Repeated sideways notices do not stack: the one already showing is kept.
    if (!turnNotice_ && (turnNotice_ = TurnNotice::create())) addChild(turnNotice_, kTurnNoticeZ);
}

void GameScene::buildPauseLayer() {
    const vf::Size d = screen::D();
    const float s = screen::s(), t = screen::t();
    pauseLayer_ = vf::LayerColor::create({0, 0, 0, 100});
    addChild(pauseLayer_, kPauseLayerZ);
    holdPauseInput();

    // One builder serves the three buttons, each passing the member function to call. It returns
    // null when the picture cannot be made, so the shop button is tested before the dot is hung on
    // it.
    auto addButton = [&](const char* frame, float y, void (GameScene::*handler)()) {
        vf::Ref<vf::Button> button = vf::Button::create(frame);
        if (!button) return button;
        button->setScale(s);
        // The buttons are spread 200 t about the centre: with a height of 1136 and t = 1 they
        // stand at 768, 568 and 368.
        button->setPosition(d.width / 2, y);
        button->setOnClick([this, handler](vf::Button*) { (this->*handler)(); });
        pauseLayer_->addChild(button);
        return button;
    };
    endGameBtn_ = addButton("btn_end_game.png", d.height / 2 + 200 * t, &GameScene::OnEndGameBtn);
    resumeBtn_ = addButton("btn_resume.png", d.height / 2, &GameScene::OnResumeBtn);
    shopBtn_ = addButton("game_shop.png", d.height / 2 - 200 * t, &GameScene::OnShopBtn);
    if (shopBtn_ && (redDot_ = vf::Sprite::createWithSpriteFrameName("red_dot.png"))) {
        redDot_->setPosition(380, 90);
        shopBtn_->addChild(redDot_);
    }
}

void GameScene::applyRedDotRule() {
    // Unlike the end scene's rule, the one here counts the round's free invincibilities: with none
    // saved and two free, that stock does not light the dot.
    if (!redDot_) return;
    UserDataManager* data = UserDataManager::getInstance();
    redDot_->setVisible(data->getCaptureCount() < 1 || data->getBombCount() < 1 ||
                        invinciblesInHand() < 1);
}

void GameScene::OnPauseBtn() {
    pauseGame();
    playClick();
}

void GameScene::OnResumeBtn() {
    pauseLayer_->setVisible(false);
    // With the countdown the round stays paused until it ends; Back there pauses again.
    auto countdown =
        UserDataManager::getInstance()->getIsResumeCountdown()
            ? ResumeCountdown::create([this] { resumePlay(); },
                                      [this] { pauseLayer_->setVisible(true); })
            : nullptr;
    // Null stands both for the setting being off and for a countdown that could not be made; play
    // resumes at once in either case.
    if (countdown)
        addChild(countdown, kPauseLayerZ);
    else
        resumePlay();
    playClick();
}

void GameScene::resumePlay() {
    hudLayer_->setVisible(true);
    fightLayer_->ResumeGame();
    // Stocks bought in the shop meanwhile reach the buttons here.
    flushPropBtns(false);
}

// The shop's z-order of 7 puts it above the pause overlay at 4, which is still there when the shop
// closes.
void GameScene::OnShopBtn() {
    // Over the paused round, which stays paused under it.
    if (auto shop = ShopScene::create()) addChild(shop, kShopLayerZ);
    playClick();
}

// ---- crash and end ----

void GameScene::OnFighterCrash() {
    vf::logDebug("fighter crash!!!");
    hudLayer_->setVisible(false);
    removeGuideUseProps();
    ++crashCount_;
    // The count has already gone up, so crashes one to three lead to the rebirth offer and the
    // fourth ends the round. Both follow after 1.5 seconds.
    if (crashCount_ > 3)
        scheduleTimerOnce<&GameScene::OnGameEnd>(1.5f);
    else
        scheduleTimerOnce<&GameScene::showRebirthLayer>(1.5f);
}

void GameScene::OnGiveupRebirthBtn() {
    OnGameEnd(0);
    playClick();
}

void GameScene::OnEndGameBtn() {
    OnGameEnd(0);
    playClick();
}

void GameScene::OnGameEnd(float) {
    // A second end in the same frame would credit the round's coins twice.
    if (roundEnded_) return;
    // Set before the work below, so that a second call arriving during it returns at once and
    // checkpointRound writes nothing more.
    roundEnded_ = true;
    // The round's result and the records the end scene sets reach the disk in one flush.
    UserDataManager::ArchiveBatch together;
    // Credited now, so never again from what a trip to the background wrote down.
    RoundCheckpoint::clear();
    // Must come before createScene, whose init reads the round's mark, distance and coins from
    // UserDataManager straight away.
    fightLayer_->endGame();
    // The end scene is built while `together` is still in scope, which is what brings its save
    // into the same flush.
    vf::Stage::instance().replaceScene(GameEndScene::createScene());
}

void GameScene::checkpointRound() {
    // OnGameEnd has cleared the checkpoint by then; a new one would have the same round credited
    // again at the next launch.
    if (roundEnded_) return;
    // The cast drops the fraction, so a distance of 1234.9 is written down as 1234.
    RoundCheckpoint::save({fightLayer_->turnMark, int(fightLayer_->distance), fightLayer_->turnCoins,
                           SavedValueGuard::inUseFighterIndex(), GameCalendar::today()});
}
