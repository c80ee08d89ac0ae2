#pragma once
// The hangar: a list of the seven fighters on the scrolling backdrop, where locked fighters
// are bought, owned ones upgraded grade by grade, and a fight button flies one in a new round.
// Shown as a scene of its own from the home scene (closing goes to a new home scene) or as an
// overlay on the game end scene (closing removes it). On a fresh installation it runs the
// two-step guide: the upgrade of fighter 1, then its fight button.
#include "engine/core/Scene.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/TableView.h"
#include "game/ui/CommonLayer.h"

class FighterScene : public CommonLayer, public vf::TableViewDataSource {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "FighterScene";
    static constexpr int kFighterCount = 7;
    static constexpr vf::Size kCellSize{648, 351};

    // True when the program starts; cleared when the opening scroll of the list first plays.
    static bool s_isFirstEntry;

    FighterScene();
    ~FighterScene() override;

    // A new scene holding a new hangar (from the home scene).
    static vf::Ref<vf::Scene> createScene();
    // A bare hangar layer (the game end scene sets isOverlay and adds it).
    static vf::Ref<FighterScene> create();

    bool init() override;
    void onEnterTransitionDidFinish() override;

    // Cell buttons; the sender's tag is the cell index (fighter number - 1).
    void OnFightBtn(vf::Button* sender);
    void OnUpgradeBtn(vf::Button* sender);
    void OnBuyByCoinBtn(vf::Button* sender);
    void OnBackBtn(vf::Button* sender);
    void onClose();
    // Adds the fight guide over the fight-guide target.
    void guideFight();
    // Ends the not-enough-coins tip.
    void tipAnimCallback(vf::Node* node);
    void updateGoldNotificationCallBack(vf::RefCounted* sender) override;

    size_t numberOfCellsInTableView(vf::TableView* table) override;
    vf::Size tableCellSizeForIndex(vf::TableView* table, size_t idx) override;
    vf::Ref<vf::TableViewCell> tableCellAtIndex(vf::TableView* table, size_t idx) override;

    // Closing removes the hangar instead of going home.
    bool isOverlay = false;

    // Fighter 1's upgrade button at grade 3 and its fight button at grade 4, with their
    // rectangles in world coordinates where they are while cell 0 is at the top of the list.
    vf::Button* getUpgradeGuideButton() const { return upgradeGuideButton_.get(); }
    const vf::Rect& getUpgradeGuideRect() const { return upgradeGuideRect_; }
    vf::Button* getFightGuideButton() const { return fightGuideButton_.get(); }
    const vf::Rect& getFightGuideRect() const { return fightGuideRect_; }

    vf::TableView* getTableView() const { return tableView_.get(); }
    vf::NumberLabel* getCoinLabel() const { return coinLabel_.get(); }
    vf::Button* getBackButton() const { return backButton_.get(); }

  private:
    void addCoinPanel();
    void addTableView();
    void addBackButton();
    void fillCell(vf::TableViewCell* cell, int index);
    void addOwnedParts(vf::TableViewCell* cell, int index, int grade);
    void addLockedParts(vf::TableViewCell* cell, int index);
    vf::Rect guideRectOf(const vf::Button* button) const;
    void reloadKeepingOffset();
    void showNotEnoughCoinsTip();

    vf::Ref<vf::NumberLabel> coinLabel_;
    vf::Ref<vf::TableView> tableView_;
    vf::Ref<vf::Button> backButton_;
    vf::Ref<vf::Button> upgradeGuideButton_;
    vf::Rect upgradeGuideRect_;
    vf::Ref<vf::Button> fightGuideButton_;
    vf::Rect fightGuideRect_;
    vf::Ref<vf::TouchListener> touchListener_;
};
