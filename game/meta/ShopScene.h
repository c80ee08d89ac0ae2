#pragma once
// The prop shop: an overlay on the scrolling backdrop where capture nets, bombs and
// invincibilities are bought one at a time with coins. A bought prop flies from its row's buy
// button to its stock icon at the top right, and the shown stock counts up when it lands.
//
// A purchase is paid and credited to the saved stock at once, in one flush, so a quit while
// the icon is in the air loses nothing; the flight only animates the shown count.
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/CommonLayer.h"

class PanelOpener;

class ShopScene : public CommonLayer {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "ShopScene";
    // The back button, then the buy buttons of the capture, bomb and invincibility rows
    // (row + 2); a flying icon carries its prop's tag.
    enum { kTagBack = 1, kTagCapture = 2, kTagBomb = 3, kTagInvincible = 4 };

    ShopScene();
    static vf::Ref<ShopScene> create();
    // What one unit of the tag's prop costs in coins; 0 when the tag names no prop.
    static int priceOf(int tag);
    bool init() override;

    // The home scene that opened the shop, which gets its Back key back when the shop closes;
    // null when opened from a round's screens. The opener owns the shop, so it outlives it.
    void setOpener(PanelOpener* opener) { opener_ = opener; }
    PanelOpener* getOpener() const { return opener_; }

    void OnBtnsCallBack(vf::Button* sender);
    // Buys one unit of the tag's prop; `position` (world) is where its icon starts flying.
    void buyPropByTag(int tag, vf::Vec2 position);
    // A flying icon landed on its stock icon.
    void buySuccessAnimCallBack(vf::Node* node);
    // Scale to 1.05 and to 0.9, 0.3 s each, forever: the pulse of a buy button whose stock
    // was empty when the shop opened.
    static vf::Ref<vf::Action> getHintAction();
    // The not-enough-coins tip has run its course.
    void tipAnimCallback(vf::Node* node);
    void onClose();
    void updateGoldNotificationCallBack(vf::RefCounted* sender) override;

    // Null when the tag names no prop, or the picture was missing.
    vf::Button* getBuyButton(int tag) const;
    vf::Sprite* getStockIcon(int tag) const;
    vf::NumberLabel* getStockLabel(int tag) const;
    // The buy button that still pulses, or null.
    vf::Button* getHintButton(int tag) const;
    // The stock the label shows: the saved stock minus the icons still in the air.
    int getShownStock(int tag) const;
    vf::NumberLabel* getCoinLabel() const { return coinLabel_.get(); }
    vf::Button* getBackButton() const { return backButton_.get(); }
    vf::ScrollView* getScrollView() const { return scrollView_.get(); }

  private:
    static constexpr int kPropCount = 3;
    // Row of a prop tag, or -1.
    static int rowOf(int tag);

    void loadAtlases();
    void addCoinPanel();
    void addRows();
    void addStockIcons();
    void addBackButton(const vf::Rect& board);
    void listenForInput();
    void showNotEnoughCoinsTip();
    // A bought unit reached its stock icon: the shown count, the hint pulse, the red dots.
    void countUp(int row);

    vf::Ref<vf::NumberLabel> coinLabel_;
    vf::Ref<vf::Button> buyButtons_[kPropCount];
    vf::Ref<vf::Sprite> stockIcons_[kPropCount];
    vf::Ref<vf::NumberLabel> stockLabels_[kPropCount];
    vf::Ref<vf::Button> hintButtons_[kPropCount];
    int shownStocks_[kPropCount] = {};
    int iconsInFlight_ = 0;
    vf::Ref<vf::ScrollView> scrollView_;
    vf::Ref<vf::Button> backButton_;
    vf::Ref<vf::TouchListener> touchListener_;
    PanelOpener* opener_ = nullptr;
};
