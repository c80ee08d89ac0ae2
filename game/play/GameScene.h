#pragma once
// The layer that hosts one round: the fight layer, the heads-up display with the three prop
// buttons, the prop hint, the pause overlay, the paid rebirth after a crash and the switch to
// the game end scene. The bodies live in several files by job:
//   GameScene.cpp          building, the display, keys and notifications, pause, crash, end
//   GameSceneProps.cpp     the prop buttons, their stocks and cooldowns, the prop hint
//   GameSceneRebirth.cpp   the rebirth offer, its price and the not-enough-coins tip
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/ProgressTimer.h"
#include "game/combat/FightLayer.h"
#include "game/combat/FightLayerHost.h"

#include <cstdint>
#include <string>

class TurnNotice;

class GameScene : public vf::Layer, public FightLayerHost {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "GameScene";
    // Tags inside the scene.
    static constexpr int kGuideHandTag = 100;
    static constexpr int kGuideTextTag = 101;
    static constexpr int kRebirthLayerTag = 5;
    // z-orders inside the scene.
    static constexpr int kFightLayerZ = 1;
    static constexpr int kHudLayerZ = 2;
    static constexpr int kGuidePropsZ = 3;
    static constexpr int kPauseLayerZ = 4;
    static constexpr int kRebirthLayerZ = 5;
    static constexpr int kRebirthGuideZ = 6;
    static constexpr int kShopLayerZ = 7;
    static constexpr int kNotEnoughCoinsTipZ = 9999;
    static constexpr int kTurnNoticeZ = 10000;

    // Coins asked for a rebirth after `crashCount` crashes: 0, 2000, 5000, then 20000.
    static int rebirthPriceOf(int crashCount);

    GameScene();
    ~GameScene() override;
    // A new scene holding a new game scene; null when the round cannot be built.
    static vf::Ref<vf::Scene> createScene();
    // Null when the fight layer cannot be built.
    static vf::Ref<GameScene> create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Per frame: hides the mouse cursor while the round is played.
    void update(float dt) override;

    // ---- keys and controller buttons (GameSceneControls.cpp) ----
    // 1, Z, controller X: capture; 2, X, controller A: bomb; 3, C, controller B: invincibility.
    // Each presses its prop button as a tap would; true for those keys.
    bool onKeyPressed(vf::KeyCode key);
    // P, Space, controller Start pause. Back pauses too (the scene's screen rules), and on the
    // pause overlay, which holds the input while it shows, all of them and B resume.
    void onKeyReleased(vf::KeyCode key);
    // The round is being played: no overlay, no pause, no crash.
    bool isPlaying() const;

    // ---- called by the fight layer ----
    void OnFighterCrash() override;
    void collectOneBomb() override;
    void collectOneCapture() override;
    // For the invincibility stock; a collected invincibility takes effect in the fight at once,
    // so the fight layer does not call it.
    void collectOneInvincible();
    void setPointsLabelText(const std::string& text) override;
    void setCoinLabelText(const std::string& text) override;
    void setDistanceLabelText(const std::string& text) override;

    // ---- button handlers ----
    void OnPauseBtn();
    void OnResumeBtn();
    // Back to play: the HUD, the round and the prop buttons.
    void resumePlay();
    void OnEndGameBtn();
    void OnShopBtn();
    void OnBombBtn();
    void OnInvincibleBtn();
    void OnCaptureBtn();
    // Also called by the first-crash guide, as a press of the rebirth button.
    void OnTryToRebirthBtn();
    void OnGiveupRebirthBtn();

    // ---- prop buttons ----
    // Builds the three buttons first when asked, then shows the stocks and enables the buttons
    // that have stock and no cooldown running.
    void flushPropBtns(bool build);
    void restoreBombBtnState();
    void restoreInvincibleBtnState();
    void restoreCaptureBtnState();

    // ---- the prop hint ----
    void guideUseProps(float);
    void guideUsePropsEnd();
    void removeGuideUseProps();

    // ---- pause, rebirth, end (the float arguments are not used) ----
    void pauseGame();
    // The phone turned sideways during the round (the page says so): the round pauses under
    // the turn notice; upright again, the notice goes and the round stays paused.
    void showTurnNotice(bool show);
    void showRebirthLayer(float);
    void OnFighterRebirth(float);
    void OnGameEnd(float);
    // The program goes to the background: the round in flight is written down (not flushed),
    // to be credited at the next launch if the program never comes back. Nothing once ended.
    void checkpointRound();

    // ---- observers and action ends ----
    void propsPurchaseSuccess();
    void updateGoldCallBack();
    void tipAnimCallback(vf::Node* tip);

    // ---- read by the first-crash guide, the harness and tests ----
    FightLayer* getFightLayer() const { return fightLayer_.get(); }
    vf::Layer* getHudLayer() const { return hudLayer_.get(); }
    vf::NumberLabel* getPointsLabel() const { return pointsLabel_.get(); }
    vf::NumberLabel* getCoinLabel() const { return coinLabel_.get(); }
    vf::NumberLabel* getDistanceLabel() const { return distanceLabel_.get(); }
    vf::Button* getPauseButton() const { return pauseBtn_.get(); }
    vf::Button* getBombButton() const { return bomb_.button.get(); }
    vf::Button* getInvincibleButton() const { return invincible_.button.get(); }
    vf::Button* getCaptureButton() const { return capture_.button.get(); }
    vf::NumberLabel* getBombCountLabel() const { return bomb_.count.get(); }
    vf::NumberLabel* getInvincibleCountLabel() const { return invincible_.count.get(); }
    vf::NumberLabel* getCaptureCountLabel() const { return capture_.count.get(); }
    vf::ProgressTimer* getBombOverlay() const { return bomb_.overlay.get(); }
    // Null until the first pause.
    vf::LayerColor* getPauseLayer() const { return pauseLayer_.get(); }
    vf::Button* getResumeButton() const { return resumeBtn_.get(); }
    vf::Button* getEndGameButton() const { return endGameBtn_.get(); }
    vf::Button* getShopButton() const { return shopBtn_.get(); }
    vf::Sprite* getRedDot() const { return redDot_.get(); }
    // Null while the phone is upright.
    TurnNotice* getTurnNotice() const { return turnNotice_.get(); }
    // Null while no rebirth is offered.
    vf::LayerColor* getRebirthLayer() const { return rebirthLayer_.get(); }
    vf::Button* getRebirthButton() const { return rebirthBtn_.get(); }
    vf::Button* getGiveupButton() const { return giveupBtn_.get(); }
    vf::NumberLabel* getPriceLabel() const { return priceLabel_.get(); }
    vf::NumberLabel* getCoinBalanceLabel() const { return coinBalanceLabel_.get(); }
    int getCrashCount() const { return crashCount_; }
    int getBonusInvincibles() const { return bonusInvincibles_; }
    // The saved stock and the round's free uses, without overflow.
    int invinciblesInHand() const;

  private:
    // One prop button with its stock label and its cooldown sweep.
    struct PropButton {
        vf::Ref<vf::Button> button;
        vf::Ref<vf::NumberLabel> count;
        vf::Ref<vf::ProgressTimer> overlay;
    };

    void buildHud();
    void listenForKeys();
    // The screen rules of the pause overlay and of the rebirth offer.
    void holdPauseInput();
    void holdRebirthInput();
    void scheduleGuideUseProps();
    // Hides the prop hint's hand and bubble while the fighter is under them.
    void keepGuideOffFighter(float);
    PropButton buildPropButton(const std::string& frameName, float x, void (GameScene::*handler)());
    // Shows `count`, then enables the button at full opacity when it has stock and no cooldown,
    // or disables it at opacity 70 without stock.
    static void refreshPropButton(PropButton& prop, int count);
    // After a use: shows `count`, disables the button at `opacity` and, with stock left, sweeps
    // the overlay to full over `cooldown` seconds before `restore` runs.
    void spendPropButton(PropButton& prop, int count, uint8_t opacity, float cooldown,
                         void (GameScene::*restore)());
    static void restorePropButton(PropButton& prop);
    // After a collected prop: shows `count` and re-enables the button unless a cooldown runs.
    static void collectPropButton(PropButton& prop, int count);
    void applyRedDotRule();
    void buildPauseLayer();
    void showNotEnoughCoinsTip();

    vf::Ref<FightLayer> fightLayer_;
    vf::Ref<vf::Layer> hudLayer_;
    vf::Ref<vf::NumberLabel> pointsLabel_, coinLabel_, distanceLabel_;
    vf::Ref<vf::Button> pauseBtn_;
    PropButton bomb_, invincible_, capture_;
    vf::Ref<vf::LayerColor> pauseLayer_;
    vf::Ref<TurnNotice> turnNotice_;
    vf::Ref<vf::Button> resumeBtn_, endGameBtn_, shopBtn_;
    vf::Ref<vf::Sprite> redDot_;
    vf::Ref<vf::LayerColor> rebirthLayer_;
    vf::Ref<vf::Button> rebirthBtn_, giveupBtn_;
    vf::Ref<vf::NumberLabel> priceLabel_, coinBalanceLabel_;
    vf::Ref<vf::KeyListener> keyListener_;
    int crashCount_ = 0;
    int bonusInvincibles_ = 0;
    // The round's results are stored once, whichever way the round ends.
    bool roundEnded_ = false;
};
