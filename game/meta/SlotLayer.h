#pragma once
// The slot machine over the home scene. For 2000 coins a spin sends a light around a ring of
// sixteen prizes: it speeds up, goes round three times, slows down and stops on the prize
// drawn when the spin started. The first spin of an installation gives fighter 3 while it is
// locked. The payment and the prize are each flushed at once, and closing the machine during
// a spin grants the prize already drawn, so a paid spin is never lost.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "game/meta/SlotItemButton.h"

#include <vector>

class PanelOpener;

class SlotLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "SlotLayer";
    enum { kTagRocker = 0, kTagClose = 2 };
    static constexpr int kSpinPrice = 2000;

    SlotLayer();
    ~SlotLayer() override;
    static vf::Ref<SlotLayer> create();
    bool init() override;

    // The home scene that opened the machine; it owns the machine, so it outlives it.
    void setOpener(PanelOpener* opener) { opener_ = opener; }
    PanelOpener* getOpener() const { return opener_; }

    void OnBtnsCallBack(vf::Button* sender);
    void startSpin();
    // One step of the light; the elapsed time is not used.
    void spinStep(float dt);
    void spinFinish();
    void setItemSelected(int index);
    void showCurItem(int index);
    void updateRockerWords();
    void startLightAnim();
    void stopLightAnim();
    void startBoardAnim();
    void stopBoardAnim();
    void startRockerAnim();
    void restoreRockerBtn();
    void tipAnimCallback(vf::Node* node);
    void onClose();
    void updateGoldNotificationCallBack(vf::RefCounted* sender);

    bool isSpinning() const { return spinning_; }
    // The prize item of the current or last spin; -1 before the first.
    int getStopItem() const { return stopItem_; }
    int getStepTotal() const { return stepTotal_; }
    int getStep() const { return step_; }
    float getStepInterval() const { return stepInterval_; }

    vf::Sprite* getBoard() const { return board_.get(); }
    // In ring order; null where a picture was missing.
    SlotItemButton* getItemButton(int index) const;
    vf::Button* getRockerButton() const { return rockerButton_.get(); }
    vf::Sprite* getRockerPicture() const { return rockerPicture_.get(); }
    vf::Sprite* getRockerButtonWord() const { return rockerButtonWord_.get(); }
    vf::Sprite* getRockerPictureWord() const { return rockerPictureWord_.get(); }
    vf::Button* getCloseButton() const { return closeButton_.get(); }
    vf::NumberLabel* getCoinLabel() const { return coinLabel_.get(); }
    // Null until the first spin ends (light, prize hint) or starts (large item).
    vf::Sprite* getLight() const { return light_.get(); }
    vf::Sprite* getPrizeHint() const { return prizeHint_.get(); }
    vf::Sprite* getLargeItem() const { return largeItem_.get(); }

  private:
    void loadAtlases();
    void listenForInput();
    void addBoard();
    void layOutRing();
    void addRocker();
    void addCoinPanel();
    void addCloseButton();
    void showNotEnoughCoinsTip();
    // The end of a spin, run to its last step or cut short by closing: the prize, saved at
    // the press, reaches the screens.
    void announcePrize();
    // Keeps a price word in step with the free-spin flag; creates it on `parent` if needed.
    void updateRockerWord(vf::Ref<vf::Sprite>& word, vf::Node* parent, const char* frame);

    vf::Ref<vf::Sprite> board_;
    std::vector<vf::Ref<SlotItemButton>> itemButtons_;
    int boardWidth_ = 0, boardHeight_ = 0;
    vf::Ref<vf::Sprite> light_;
    vf::Ref<vf::Sprite> prizeHint_;
    vf::Ref<vf::Sprite> largeItem_;
    vf::Ref<vf::Button> rockerButton_;
    vf::Ref<vf::Sprite> rockerPicture_;
    vf::Ref<vf::Sprite> rockerButtonWord_;
    vf::Ref<vf::Sprite> rockerPictureWord_;
    vf::Ref<vf::Button> closeButton_;
    vf::Ref<vf::NumberLabel> coinLabel_;
    vf::Ref<vf::TouchListener> touchListener_;
    int stopItem_ = -1;
    int stepTotal_ = 0;
    float stepInterval_ = 0;
    int step_ = 0;
    bool spinning_ = false;
    PanelOpener* opener_ = nullptr;
};
