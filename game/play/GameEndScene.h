#pragma once
// The results of the round that just ended, against the best marks, with a blinking badge for
// each new best, over the scrolling backdrop; and the ways on: play again, home, the fighter
// hangar, the prop shop and the leaderboard. A round that enters the ten best rounds is
// written into the records table here, and a row gives its place.
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "game/ui/CommonLayer.h"

class GameEndScene : public CommonLayer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "GameEndScene";
    // Button tags, dispatched by OnBtnsCallBack.
    enum BtnTag {
        kRestartBtnTag = 0,
        kFighterBtnTag = 1,
        kLeaderboardBtnTag = 2,
        kShopBtnTag = 3,
        kBackHomeBtnTag = 4,
        kCoinPanelTag = 7,
    };
    static constexpr int kButtonZ = 2;
    static constexpr int kGuideZ = 3;
    // The hangar and the prop shop open above the results.
    static constexpr int kOverlayZ = 4;

    GameEndScene();
    ~GameEndScene() override;
    // A new scene holding a new game end scene.
    static vf::Ref<vf::Scene> createScene();
    static vf::Ref<GameEndScene> create();
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void OnBtnsCallBack(vf::Button* sender);
    // The hangar button's handler; the game end guide calls it too.
    void OnFighterBtn();
    void showFighterLayer();
    void propsPurchaseSuccess();
    void updateGoldNotificationCallBack(vf::RefCounted* sender) override;

    // ---- read by the game end guide and tests ----
    vf::Button* getRestartButton() const { return restartBtn_.get(); }
    vf::Button* getFighterButton() const { return fighterBtn_.get(); }
    vf::Button* getLeaderboardButton() const { return leaderboardBtn_.get(); }
    vf::Button* getShopButton() const { return shopBtn_.get(); }
    vf::Button* getBackHomeButton() const { return backHomeBtn_.get(); }
    // Null where no replays are kept (headless) and while a replay is on show.
    vf::Button* getWatchLastButton() const { return watchLastBtn_.get(); }
    vf::Button* getCoinPanel() const { return coinPanel_.get(); }
    vf::NumberLabel* getCoinLabel() const { return coinLabel_.get(); }
    vf::Sprite* getRedDot() const { return redDot_.get(); }
    vf::NumberLabel* getMarkLabel() const { return markLabel_.get(); }
    vf::NumberLabel* getDistanceLabel() const { return distanceLabel_.get(); }
    // Null when the round set no new best.
    vf::Sprite* getMarkBadge() const { return markBadge_.get(); }
    vf::Sprite* getDistanceBadge() const { return distanceBadge_.get(); }
    // The round's place among the ten best rounds, 0 when it did not enter; its row says so.
    int getRecordsPlace() const { return recordsPlace_; }
    vf::NumberLabel* getRecordsPlaceLabel() const { return recordsPlaceLabel_.get(); }

  private:
    // A caption right of the middle and its number left of it, on one line at `y`.
    vf::Ref<vf::NumberLabel> addResultRow(const char* caption, float y, long value, float scale);
    vf::Ref<vf::Sprite> addNewRecordBadge(const vf::NumberLabel* label);
    void addRecordsPlaceRow(float y);
    // "Watch the last round", between RANK and HOME on the bottom row.
    void addWatchLastButton();
    static constexpr float kWatchLastY = 75;
    vf::Ref<vf::Button> addButton(const char* frame, int tag, vf::Vec2 anchor, vf::Vec2 at);
    void buildCoinPanel();
    void applyRedDotRule();

    vf::Ref<vf::Button> restartBtn_, fighterBtn_, leaderboardBtn_, shopBtn_, backHomeBtn_,
        coinPanel_, watchLastBtn_;
    vf::Ref<vf::NumberLabel> coinLabel_;
    vf::Ref<vf::Sprite> redDot_;
    vf::Ref<vf::NumberLabel> markLabel_, distanceLabel_;
    vf::Ref<vf::Sprite> markBadge_, distanceBadge_;
    int recordsPlace_ = 0;
    vf::Ref<vf::NumberLabel> recordsPlaceLabel_;
};
