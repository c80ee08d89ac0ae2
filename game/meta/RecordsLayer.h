#pragma once
// The records panel: the best points and the best distance, and the ten best rounds with their
// points, distance, fighter and date, on a board of its own atlas in the device language. It is
// what a desktop shows for the leaderboard request. Its close button, a tap outside the board,
// a back key, Enter or the controller's A closes it; over the home scene it holds the home
// scene's Back key until then.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberLabel.h"
#include "game/data/RoundRecords.h"

#include <vector>

class PanelOpener;

class RecordsLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "RecordsLayer";
    RecordsLayer() { markAsScreen(kScreenId); }
    // Above every panel of the home scene and the game end scene.
    static constexpr int kZOrder = 20;

    static vf::Ref<RecordsLayer> create();
    bool init() override;

    // Opens the panel over the running scene, unless one is open already. Null when there is
    // no running scene or the panel cannot be built.
    static RecordsLayer* showOverRunningScene();

    void setOpener(PanelOpener* opener) { opener_ = opener; }
    void onClose();

    // ---- read by tests ----
    vf::Sprite* getBoard() const { return board_.get(); }
    vf::Button* getCloseButton() const { return closeButton_.get(); }
    const std::vector<RoundRecord>& getTable() const { return table_; }
    // One per row shown: the points, distance and date labels and the fighter's name.
    struct Row {
        vf::Ref<vf::NumberLabel> place, mark, distance, date;
        vf::Ref<vf::Sprite> fighter;
        vf::Ref<vf::Button> watch; // null: the place has no replay (or a damaged one)
    };
    const std::vector<Row>& getRows() const { return rows_; }
    vf::NumberLabel* getBestMarkLabel() const { return bestMark_.get(); }
    vf::NumberLabel* getBestDistanceLabel() const { return bestDistance_.get(); }

  private:
    void addBest(const char* caption, float y, int value, vf::Ref<vf::NumberLabel>& label);
    void addHeader(float y);
    void addRow(int placeNumber, const RoundRecord& record, float y);
    vf::Ref<vf::Button> addWatchButton(const RoundRecord& record, float y);
    vf::Sprite* addPicture(const char* frame, vf::Vec2 at, vf::Vec2 anchor);
    void addCloseButton();

    vf::Ref<vf::Sprite> board_;
    std::vector<RoundRecord> table_;
    std::vector<Row> rows_;
    vf::Ref<vf::NumberLabel> bestMark_, bestDistance_;
    vf::Ref<vf::Button> closeButton_;
    vf::Ref<vf::TouchListener> touchListener_;
    PanelOpener* opener_ = nullptr;
};
