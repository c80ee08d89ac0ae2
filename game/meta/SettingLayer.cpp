#include "game/meta/SettingLayer.h"
#include "game/ui/OverlayInput.h"

#include "game/ui/PanelOpener.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/UserDataManager.h"
#include "game/meta/OptionsLayer.h"

vf::Ref<SettingLayer> SettingLayer::create() {
    auto layer = vf::make<SettingLayer>();
    return layer->init() ? layer : nullptr;
}

bool SettingLayer::init() {
    if (!initWithColor({0, 0, 0, 210})) return false;
    const vf::Size d = screen::D();
    const float s = screen::s();
    UserDataManager* data = UserDataManager::getInstance();

    // The pictures come from the atlases the home scene loaded.
    if (auto board = vf::Sprite::createWithSpriteFrameName("setting_board.png")) {
        board->setPosition(d.width / 2, d.height / 2);
        board->setScale(s);
        addChild(board);
        effectButton_ = addSwitch(board.get(), "audio_item.png", kTagAudioEffect, {230, 254},
                                  {295, 72}, data->getIsAudioEffectOn(), effectTick_);
        musicButton_ = addSwitch(board.get(), "sound_item.png", kTagBackgroundMusic, {230, 106},
                                 {295, 68}, data->getIsBackgroundMusicOn(), musicTick_);
        addCloseButton(board.get());
        addOptionsButton(board.get());
    }

    // Touches that start on a switch are taken by the switch; every other one closes.
    touchListener_ = takeEveryTouch(this);
    touchListener_->onTouchEnded = [this](const vf::Touch&) { onClose(); };
    // Back closes; the focus starts on the close button.
    setScreenRules(panelRules([this] { onClose(); }, [this] { return closeButton_.get(); }));
    return true;
}

// The button is returned and the tick is stored through the reference; either can be null if its
// picture is missing.
vf::Ref<vf::Button> SettingLayer::addSwitch(vf::Node* board, const char* frame, int tag,
                                            vf::Vec2 position, vf::Vec2 tickPosition, bool on,
                                            vf::Ref<vf::Sprite>& tick) {
    auto button = vf::Button::create(frame);
    if (!button) return nullptr;
    button->setPosition(position);
    button->setOnClick([this](vf::Button* sender) { OnBtnsCallBack(sender); });
    board->addChild(button, 0, tag);
    if ((tick = vf::Sprite::createWithSpriteFrameName("setting_yes.png"))) {
        tick->setPosition(tickPosition);
        // The tick exists in both states and is only shown or hidden, so a later flip needs no new
        // sprite.
        tick->setVisible(on);
        button->addChild(tick);
    }
    return button;
}

void SettingLayer::addCloseButton(vf::Node* board) {
    closeButton_ = addBoardCloseButton(board, 12, [this] {
        AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
        onClose();
    });
}

void SettingLayer::addOptionsButton(vf::Node* board) {
    // Under the board, apart from the two switches it leaves as they were.
    if (!(optionsButton_ = vf::Button::create("btn_options.png"))) return;
    const vf::Size b = board->getContentSize();
    optionsButton_->setPosition(b.width / 2, -optionsButton_->getContentSize().height / 2 - 12);
    optionsButton_->setOnClick([this](vf::Button*) {
        AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
        openOptions();
    });
    board->addChild(optionsButton_);
}

OptionsLayer* SettingLayer::openOptions() {
    vf::Node* parent = getParent();
    if (!parent) return nullptr;
    vf::Ref<OptionsLayer> options = OptionsLayer::create();
    if (!options) return nullptr;
    // A new language shows at once on the home scene and this panel too.
    if (PanelOpener* home = opener_) options->setLanguageRebuild([home] { home->showAgainInNewLanguage(); });
    parent->addChild(options, OptionsLayer::kZOrder);
    return options.get();
}

void SettingLayer::OnBtnsCallBack(vf::Button* sender) {
    UserDataManager* data = UserDataManager::getInstance();
    AudioManager* audio = AudioManager::getInstance();
    if (sender->getTag() == kTagAudioEffect) {
        data->setIsAudioEffectOn(!data->getIsAudioEffectOn());
        // Read back from the data rather than computed here, so the tick shows what was really
        // stored.
        if (effectTick_) effectTick_->setVisible(data->getIsAudioEffectOn());
    } else if (sender->getTag() == kTagBackgroundMusic) {
        data->setIsBackgroundMusicOn(!data->getIsBackgroundMusicOn());
        const bool on = data->getIsBackgroundMusicOn();
        if (musicTick_) musicTick_->setVisible(on);
        // Music follows the switch immediately; turning it on starts the default track.
        if (on)
            audio->playBackgroundMusic("Audio/game_bg_default.mp3", 1.0f);
        else
            audio->stopPlayBackgroundMusic();
    }
    // Played after the switch, so it is heard only when effects were just switched on.
    audio->playEffect("Audio/click.mp3", 1.0f);
}

void SettingLayer::onClose() {
    // The home scene's keyboard was off while the panel was open; without this its Back key would
    // stay dead.
    if (opener_) opener_->enableKeyboardEvent(true);
    // Keeps the panel alive until the listener that called us returns.
    vf::Ref<SettingLayer> keep = vf::share(this);
    removeFromParent(true);
}
