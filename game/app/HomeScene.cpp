/*
 * Builds the main menu and routes its input. The constructor registers notification observers,
 * init loads the atlases and lays out the pictures and buttons, and entering the scene starts the
 * music and refreshes the shop's red dot. A click reaches one shared handler, which picks by
 * button tag whether to replace the running scene or add a panel on top of this one. While a
 * button-opened panel is up, the Back key is held off through the enabled flag of
 * keyboardListener_. A process-wide flag limits the welcome choice to the first entry.
 */
#include "game/app/HomeScene.h"

#include "engine/actions/Actions.h"
#include "engine/assets/AtlasMap.h"
#include "engine/core/Stage.h"
#include "engine/services/Language.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"
#include "game/ui/OverlayInput.h"
#include "game/app/SaveNotice.h"
#include "game/ui/SceneFactory.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/DeviceHelper.h"
#include "game/data/UserDataManager.h"
#include "game/meta/DailyRewardLayer.h"
#include "game/meta/FighterScene.h"
#include "game/meta/OptionsLayer.h"
#include "game/meta/RedPacketLayer.h"
#include "game/meta/SettingLayer.h"
#include "game/meta/ShopScene.h"
#include "game/meta/SlotLayer.h"

// Static because a new home scene is built on each return to the menu: a member would start true
// again and repeat the welcome.
bool HomeScene::s_isFirstEnterHomeScene = true;

namespace {

// A session after another in the same process starts as a fresh process would.
const vf::ResetRegistration kReset{"home scene first entry", vf::ResetStep::Game,
                                   [] { HomeScene::s_isFirstEnterHomeScene = true; }};

constexpr const char* kMenuMusic = "Audio/game_bg_default.mp3";

} // namespace

HomeScene::HomeScene() {
    markAsScreen(kScreenId);
    vf::NotificationCenter& center = vf::NotificationCenter::instance();
    center.addObserver(this, "props_purchase_success", [this] { propsPurchaseSuccess(nullptr); });
    center.addObserver(this, "rated_app", [this] { ratedApp(nullptr); });
    center.addObserver(this, "update_slot_red_dot", [this] { updateSlotRedDot(nullptr); });
}

// The observers registered in the constructor capture this, so they must go before the object
// does, or a later notification would call into a destroyed scene.
HomeScene::~HomeScene() {
    vf::NotificationCenter::instance().removeAllObservers(this);
}

vf::Ref<vf::Scene> HomeScene::createScene() {
    auto scene = vf::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

vf::Ref<HomeScene> HomeScene::create() {
    auto layer = vf::make<HomeScene>();
    return layer->init() ? layer : nullptr;
}

bool HomeScene::init() {
    if (!Layer::init()) return false;
    UserDataManager* data = UserDataManager::getInstance();

    // Must come before the buttons and sprites below, which look their frames up by name in the
    // loaded atlases.
    vf::loadAtlasesFor(kScreenId);
    // the red packet is offered at the first launch (its atlas exists in Chinese only)
    if (data->getLaunchCount() == 1) vf::loadAtlasesFor(RedPacketLayer::kScreenId);

    const vf::Size d = screen::D();
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    const float s = screen::s();
    const float t = screen::t();

    if (auto backdrop = vf::Sprite::create("Images/HomeScene/home_bg.jpg")) {
        backdrop->setPosition(d.width * 0.5f, d.height * 0.5f);
        addChild(backdrop, 1);
    }

    startButton_ =
        addButton("btn_start.png", kTagStart, {0.5f, 0.5f}, {d.width * 0.5f, o.y + 327 * t});
    if (startButton_) {
        // ScaleBy multiplies the current scale, so the pulse works on top of the one addButton
        // set: at 0.8 it grows to 0.96 and the reverse brings it back to 0.8, one beat taking 1.14
        // s.
        auto grow = vf::ScaleBy::create(0.57f, 1.2f);
        startButton_->runAction(vf::RepeatForever::create(
            vf::Sequence::create({grow, vf::refCast<vf::FiniteTimeAction>(grow->reverse())})));
    }

    fighterButton_ =
        addButton("btn_home_fighter.png", kTagFighter, {0, 0.5f}, {o.x + 118 * s, o.y + 200 * t});
    leaderboardButton_ =
        addButton("btn_leaderboard.png", kTagLeaderboard, {0, 0.5f}, {o.x + 57 * s, o.y + 75 * t});
    // With an anchor x of 1 the position is the button's right edge, so the margin is measured
    // leftwards from o.x + v.width; the left-hand buttons use anchor 0 and measure from o.x.
    settingButton_ = addButton("btn_home_setting.png", kTagSetting, {1, 0.5f},
                               {o.x + v.width - 118 * s, o.y + 75 * t});
    shopButton_ = addButton("btn_home_shop.png", kTagShop, {1, 0.5f},
                            {o.x + v.width - 57 * s, o.y + 200 * t});
    if (shopButton_ && (shopRedDot_ = vf::Sprite::createWithSpriteFrameName("red_dot.png"))) {
        // A child of the button, so the position is in the button's own unscaled coordinates and
        // the dot follows its scale.
        shopRedDot_->setPosition(95, 87);
        shopButton_->addChild(shopRedDot_);
    }

    // Decided only while the scene is being built; a home scene that already exists does not gain
    // the slot button later.
    if (!data->getIsFirstToFighterScene()) addSlotButton();

    if ((logo_ = vf::Sprite::createWithSpriteFrameName("home_logo.png"))) {
        logo_->setAnchorPoint({0.5f, 1});
        logo_->setPosition(d.width * 0.5f, o.y + v.height - 10 * t);
        logo_->setScale(s);
        addChild(logo_, 4);
    }

    // The Back key's switch: panels turn it off while they are open (see enableKeyboardEvent).
    keyboardListener_ = vf::KeyListener::create();
    // No callback is set on this listener here; onBackKey reads its enabled flag to decide whether
    // to act.
    vf::Stage::instance().events().addKeyListener(keyboardListener_, this);
    // Enter on arrival starts a round, as the biggest button promises, not the slot above it.
    setScreenRules(panelRules([this] { onBackKey(); },
                              [this] { return static_cast<vf::Node*>(startButton_.get()); }));
    return true;
}

// Returns null when the button cannot be built, so a caller must test the result before using it.
// The tag is what OnBtnsCallBack switches on, so it must be one of the kTag values to have an
// effect.
vf::Ref<vf::Button> HomeScene::addButton(const char* frame, int tag, vf::Vec2 anchor,
                                         vf::Vec2 position) {
    auto button = vf::Button::create(frame);
    if (!button) return nullptr;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setScale(screen::s());
    button->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
    addChild(button, 3, tag);
    return button;
}

void HomeScene::addSlotButton() {
    const vf::Size d = screen::D();
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    const float s = screen::s();
    const float t = screen::t();

    slotButton_ = addButton("btn_slot.png", kTagSlot, {0.5f, 0.5f},
                            {o.x + v.width - 80 * s, d.height * 0.5f - 170 * t});
    if (slotButton_) {
        // ScaleTo takes absolute targets, hence the factor s in both: with s = 0.8 the button
        // shrinks to 0.72 and returns to 0.8. Plain 0.9 and 1 would undo the scale set by
        // addButton.
        slotButton_->runAction(vf::RepeatForever::create(vf::Sequence::create(
            {vf::ScaleTo::create(0.4f, s * 0.9f), vf::ScaleTo::create(0.4f, s)})));
        if ((slotRedDot_ = vf::Sprite::createWithSpriteFrameName("red_dot.png"))) {
            slotRedDot_->setPosition(100, 85);
            slotRedDot_->setVisible(false);
            slotButton_->addChild(slotRedDot_);
        }
    }
    if (auto light = vf::Sprite::createWithSpriteFrameName("slot_btn_light.png")) {
        light->setPosition(o.x + v.width - 83 * s, d.height * 0.5f - 160 * t);
        // Thirty degrees each half second is a full turn in 6 s. Z-order 2 keeps the light behind
        // the button at 3 and in front of the backdrop at 1.
        light->runAction(vf::RepeatForever::create(vf::RotateBy::create(0.5f, 30)));
        addChild(light, 2);
    }
}

void HomeScene::onEnter() {
    Layer::onEnter();
    AudioManager::getInstance()->playBackgroundMusic(kMenuMusic, 1.0f);
    refreshShopRedDot();
    // What went wrong with the saves at start-up is told on the first screen that stays.
    SaveNotice::showIfDue(this);
}

void HomeScene::refreshShopRedDot() {
    if (!shopRedDot_) return;
    UserDataManager* data = UserDataManager::getInstance();
    // One prop at zero is enough: counts of 0, 2 and 3 show the dot, 1, 1 and 1 hide it.
    shopRedDot_->setVisible(data->getCaptureCount() < 1 || data->getBombCount() < 1 ||
                            data->getInvincibleCount() < 1);
}

void HomeScene::propsPurchaseSuccess(vf::RefCounted*) {
    refreshShopRedDot();
}

void HomeScene::ratedApp(vf::RefCounted*) {}

void HomeScene::updateSlotRedDot(vf::RefCounted*) {}

void HomeScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // Waits for the transition to end before a panel appears. The flag is cleared even when no
    // welcome was due, so later entries in the same session skip the check.
    if (s_isFirstEnterHomeScene) showWelcomeScreen();
    s_isFirstEnterHomeScene = false;
}

void HomeScene::showWelcomeScreen() {
    UserDataManager* data = UserDataManager::getInstance();
    const int launchCount = data->getLaunchCount();
    // The order decides which one wins. A first launch in another language falls through to the
    // daily reward, and so does a third launch; a second launch never gets that far, even when the
    // app is already rated.
    if (vf::deviceLanguageIsChinese() && launchCount == 1) {
        welcomeScreen_ = WelcomeScreen::RedPacket;
        showRedPacket();
    } else if (launchCount == 2) {
        // The rating check takes the place of every other welcome screen on this entry.
        welcomeScreen_ = WelcomeScreen::RatingCheck;
        if (!data->getIsRatedApp()) DeviceHelper::hintRateApp();
    } else if (data->getIsDailyRewardValide()) {
        welcomeScreen_ = WelcomeScreen::DailyReward;
        showDailyReward();
    }
}

void HomeScene::OnBtnsCallBack(vf::Button* sender) {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    switch (sender->getTag()) {
    case kTagStart:
        vf::Stage::instance().replaceScene(createLoadingScene());
        // Only starting a round stops the menu music here; the fighter button changes scene
        // without touching it.
        AudioManager::getInstance()->stopPlayBackgroundMusic();
        break;
    case kTagFighter:
        vf::Stage::instance().replaceScene(FighterScene::createScene());
        break;
    case kTagSetting:
        openSettings();
        break;
    case kTagLeaderboard:
        DeviceHelper::ShowLeaderBoard();
        break;
    case kTagShop:
        openShop();
        break;
    case kTagSlot:
        openSlot();
        break;
    default:
        break;
    }
}

// Each panel turns the Back key off before it is added and gets the opener set, and gives the
// key back through enableKeyboardEvent(true) when it closes.
void HomeScene::openShop() {
    if (auto shop = ShopScene::create()) {
        // Switched off only once the panel exists; otherwise a failed creation would leave Back
        // dead with nothing open to restore it.
        enableKeyboardEvent(false);
        shop->setOpener(this);
        addChild(shop, 5);
    }
}

SettingLayer* HomeScene::openSettings() {
    vf::Ref<SettingLayer> panel = SettingLayer::create();
    if (!panel) return nullptr;
    enableKeyboardEvent(false);
    panel->setOpener(this);
    addChild(panel, 6);
    // The pointer does not own the panel: this scene's child list keeps it alive, so it is good
    // only while the panel stays attached.
    return panel.get();
}

void HomeScene::showAgainInNewLanguage() {
    // The new home and both panels are built before the running scene is touched, so a failure at
    // any step returns with the current screen still in place. Opening the settings also switches
    // off the new home's own Back key.
    vf::Ref<HomeScene> home = create();
    SettingLayer* panel = home ? home->openSettings() : nullptr;
    OptionsLayer* options = panel ? panel->openOptions() : nullptr;
    if (!options) return;
    options->startFocusOn(OptionsLayer::Row::Language);
    auto scene = vf::Scene::create();
    scene->addChild(home);
    vf::Stage::instance().replaceScene(scene);
}

void HomeScene::openSlot() {
    if (auto slot = SlotLayer::create()) {
        enableKeyboardEvent(false);
        slot->setOpener(this);
        addChild(slot, 6);
    }
}

void HomeScene::showRedPacket() {
    if (auto packet = RedPacketLayer::create()) addChild(packet, 8);
}

void HomeScene::showDailyReward() {
    if (auto reward = DailyRewardLayer::create()) addChild(reward, 7);
}

void HomeScene::enableKeyboardEvent(bool on) {
    if (!keyboardListener_) return;
    if (!on) {
        keyboardListener_->setEnabled(false);
        return;
    }
    // The delay keeps the key press that closed a panel from also asking to leave: a panel closed
    // at 1.0 s gives Back its effect again at 1.2 s. Switching off has no such wait.
    runAction(vf::Sequence::create({vf::DelayTime::create(0.2f),
                                    vf::CallFunc::create([this] { enableKeyboardEventTrue(); })}));
}

void HomeScene::enableKeyboardEventTrue() {
    if (keyboardListener_) keyboardListener_->setEnabled(true);
}

void HomeScene::onBackKey() {
    if (keyboardListener_ && keyboardListener_->isEnabled()) DeviceHelper::alertExit();
}
