#pragma once
// The settings panel over the home scene: a sound-effects switch and a music switch, each a
// button with a tick shown while it is on. Its close button, a tap outside the switches or a
// back key closes it and gives the home scene its Back key again. OPTIONS, under the board,
// opens the options board over it.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"

class PanelOpener;
class OptionsLayer;

class SettingLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "SettingLayer";
    SettingLayer() { markAsScreen(kScreenId); }
    enum { kTagAudioEffect = 0, kTagBackgroundMusic = 1 };

    static vf::Ref<SettingLayer> create();
    bool init() override;

    // The home scene that opened the panel; it owns the panel, so it outlives it.
    void setOpener(PanelOpener* opener) { opener_ = opener; }
    PanelOpener* getOpener() const { return opener_; }

    void OnBtnsCallBack(vf::Button* sender);
    void onClose();
    // The options board over the panel; null when it cannot be built.
    OptionsLayer* openOptions();

    vf::Button* getAudioEffectButton() const { return effectButton_.get(); }
    vf::Button* getBackgroundMusicButton() const { return musicButton_.get(); }
    vf::Button* getCloseButton() const { return closeButton_.get(); }
    vf::Button* getOptionsButton() const { return optionsButton_.get(); }
    vf::Sprite* getAudioEffectTick() const { return effectTick_.get(); }
    vf::Sprite* getBackgroundMusicTick() const { return musicTick_.get(); }

  private:
    vf::Ref<vf::Button> addSwitch(vf::Node* board, const char* frame, int tag, vf::Vec2 position,
                                  vf::Vec2 tickPosition, bool on, vf::Ref<vf::Sprite>& tick);
    void addCloseButton(vf::Node* board);
    void addOptionsButton(vf::Node* board);

    vf::Ref<vf::Button> effectButton_;
    vf::Ref<vf::Button> musicButton_;
    vf::Ref<vf::Sprite> effectTick_;
    vf::Ref<vf::Sprite> musicTick_;
    vf::Ref<vf::Button> closeButton_;
    vf::Ref<vf::Button> optionsButton_;
    vf::Ref<vf::TouchListener> touchListener_;
    PanelOpener* opener_ = nullptr;
};
