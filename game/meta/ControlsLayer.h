#pragma once
// The controls board, opened from the options board: for each action of a round (steering, the
// three props, pause) its key and its controller button. A tap on a cell (or Enter, A on it)
// asks for the new one ("press a key"); the next key the cell can take is bound, and a key
// another action had is swapped onto that action, so none is lost. Escape or Backspace (or a tap)
// while it waits leaves the cell as it was; a controller button cell takes B as a button. RESET
// TO DEFAULTS puts every key and button back. The close button, Back, B or a tap off the board
// close it, and the bindings reach the disk then.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"
#include "game/data/ControlBindings.h"

#include <array>
#include <optional>

class ControlsLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "ControlsLayer";
    ControlsLayer() { markAsScreen(kScreenId); }
    // Over the options board (7).
    static constexpr int kZOrder = 8;

    static vf::Ref<ControlsLayer> create();
    bool init() override;

    vf::Button* getCell(controls::Action action, controls::Device device) const;
    vf::Button* getResetButton() const { return resetButton_.get(); }
    vf::Button* getCloseButton() const { return closeButton_.get(); }
    vf::Sprite* getBoard() const { return board_.get(); }
    // The cell waiting for its new key, if any.
    bool isWaiting() const { return waiting_.has_value(); }

    void onClose();

  private:
    struct Cell {
        controls::Action action;
        controls::Device device;
    };
    void addRow(controls::Action action, float y);
    void startWaiting(Cell cell);
    void stopWaiting();
    // The screen's own keys: while a cell waits, every key is its.
    bool takeKey(vf::KeyCode key);
    void showCell(Cell cell);
    void showAll();
    static int indexOf(Cell cell);

    vf::Ref<vf::Sprite> board_;
    vf::Ref<vf::Button> resetButton_, closeButton_;
    vf::Ref<vf::TouchListener> touchListener_;
    std::array<vf::Ref<vf::Button>, controls::kActionCount * 2> cells_;
    std::array<vf::Ref<vf::Sprite>, controls::kActionCount * 2> names_;
    std::optional<Cell> waiting_;
};
