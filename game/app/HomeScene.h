#pragma once
// The home menu: the title, six buttons (start, hangar, settings, leaderboard, shop and, once
// the hangar has been visited, the slot machine), the menu music, the shop's red dot, one
// welcome screen on the first entry of the process, and the Back key asking to leave.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelOpener.h"

class SettingLayer;

class HomeScene : public vf::Layer, public PanelOpener {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "HomeScene";
    // Button tags; 5 is not used.
    enum {
        kTagStart = 0,
        kTagFighter = 1,
        kTagSetting = 2,
        kTagLeaderboard = 3,
        kTagShop = 4,
        kTagSlot = 6,
    };

    // What the first entry after start-up showed.
    enum class WelcomeScreen { None, RedPacket, RatingCheck, DailyReward };

    // True when the process starts; cleared once the first home entry has finished entering.
    static bool s_isFirstEnterHomeScene;

    HomeScene();
    ~HomeScene() override;

    // A new scene holding a new home scene.
    static vf::Ref<vf::Scene> createScene();
    static vf::Ref<HomeScene> create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void OnBtnsCallBack(vf::Button* sender);
    // Off at once; on again 0.2 s later (panels call this with true when they close).
    void enableKeyboardEvent(bool on) override;
    void enableKeyboardEventTrue();

    void propsPurchaseSuccess(vf::RefCounted* sender);
    // The home scene has no rating button, so there is nothing to hide.
    void ratedApp(vf::RefCounted* sender);
    // The slot red dot stays hidden.
    void updateSlotRedDot(vf::RefCounted* sender);

    // The prop shop (z-order 5) and the slot machine (z-order 6) over this scene, and the two
    // welcome panels: the red packet (z-order 8) and the daily reward (z-order 7).
    void openShop();
    void openSlot();
    // The settings panel (z-order 6) over this scene; null when it cannot be built.
    SettingLayer* openSettings();
    // A new home scene in place of this one, in the language just chosen, with the settings
    // panel and the options board open on it as they were.
    void showAgainInNewLanguage() override;
    void showRedPacket();
    void showDailyReward();

    vf::Button* getStartButton() const { return startButton_.get(); }
    vf::Button* getFighterButton() const { return fighterButton_.get(); }
    vf::Button* getSettingButton() const { return settingButton_.get(); }
    vf::Button* getLeaderboardButton() const { return leaderboardButton_.get(); }
    vf::Button* getShopButton() const { return shopButton_.get(); }
    // Null until the hangar has been visited once.
    vf::Button* getSlotButton() const { return slotButton_.get(); }
    vf::Sprite* getShopRedDot() const { return shopRedDot_.get(); }
    vf::KeyListener* getKeyboardListener() const { return keyboardListener_.get(); }
    WelcomeScreen getWelcomeScreen() const { return welcomeScreen_; }

  private:
    vf::Ref<vf::Button> addButton(const char* frame, int tag, vf::Vec2 anchor, vf::Vec2 position);
    void addSlotButton();
    void refreshShopRedDot();
    void showWelcomeScreen();
    // Asks to leave, unless a panel has just closed (the 0.2 s of enableKeyboardEvent).
    void onBackKey();

    vf::Ref<vf::Button> startButton_;
    vf::Ref<vf::Button> fighterButton_;
    vf::Ref<vf::Button> settingButton_;
    vf::Ref<vf::Button> leaderboardButton_;
    vf::Ref<vf::Button> shopButton_;
    vf::Ref<vf::Button> slotButton_;
    vf::Ref<vf::Sprite> logo_;
    vf::Ref<vf::Sprite> shopRedDot_;
    vf::Ref<vf::Sprite> slotRedDot_;
    vf::Ref<vf::KeyListener> keyboardListener_;
    WelcomeScreen welcomeScreen_ = WelcomeScreen::None;
};
