#pragma once
// The options board, opened from the settings panel: one row for each option, its name on the
// left and its value between two arrows on the right. A tap on an arrow steps the value, a tap
// on the row (or Enter, Space, the controller's A on it) steps it on and wraps; the arrows and
// the d-pad's up and down move between rows, left and right step the focused row's value. The
// close button, Back, Escape, the controller's B or a tap off the board close it, and the
// values reach the disk then. CONTROLS opens the controls board (ControlsLayer) over it.
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Button.h"

#include <functional>
#include <vector>

class ControlsLayer;

class OptionsLayer : public vf::LayerColor {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "OptionsLayer";
    OptionsLayer() { markAsScreen(kScreenId); }
    // Over the settings panel (6).
    static constexpr int kZOrder = 7;

    enum class Row {
        EffectsVolume,
        MusicVolume,
        ReduceFlashes,
        Shake,
        Hitbox,
        Countdown,
        Language,
        Steering,
        Fullscreen,
        Vsync,
        Controls,
    };

    static vf::Ref<OptionsLayer> create();
    bool init() override;

    // Whether the board offers the display row (the desktop window; a browser page has its own
    // full-screen button). Off until the desktop program turns it on.
    static void offerDisplayOptions(bool offered);

    // Steps a row's value: levels stop at their ends, choices wrap when `wrap` is set or
    // always (a choice has no end).
    void change(Row row, int step, bool wrap = false);
    // The saved value behind a row (a level, 0 or 1, or the choice's number).
    static int valueOf(Row row);

    // The focus starts on `row` when the board shows (the first row otherwise).
    void startFocusOn(Row row) { focusAtStart_ = row; }
    // Builds the screens under the board again, and the board itself, when the language
    // changes; without one the board alone is built again.
    void setLanguageRebuild(std::function<void()> rebuild) { languageRebuild_ = std::move(rebuild); }

    void onClose();
    // The controls board over this one; null when it cannot be built.
    ControlsLayer* openControls();

    bool hasRow(Row row) const { return findRow(row) != nullptr; }
    vf::Button* getRowButton(Row row) const;
    vf::Button* getLessButton(Row row) const;
    vf::Button* getMoreButton(Row row) const;
    // The picture of the row's value (a number for a level).
    vf::Node* getValueView(Row row) const;
    vf::Button* getCloseButton() const { return closeButton_.get(); }
    vf::Sprite* getBoard() const { return board_.get(); }

  private:
    struct RowView {
        Row row;
        vf::Ref<vf::Button> button, less, more;
        vf::Ref<vf::Node> value;
        int shown = 0; // the value the picture shows
    };
    void addRow(Row row, const char* frame, float y);
    void showValue(RowView& view);
    // Shows the values that changed elsewhere (F11 turns the window while the board is open).
    void followValues();
    const RowView* findRow(Row row) const;
    RowView* rowOfButton(const vf::Button* button);
    // A new board in place of this one, in the language now chosen, its focus on that row.
    void rebuildInNewLanguage();

    vf::Ref<vf::Sprite> board_;
    vf::Ref<vf::Button> closeButton_;
    vf::Ref<vf::TouchListener> touchListener_;
    std::vector<RowView> rows_;
    Row focusAtStart_ = Row::EffectsVolume;
    std::function<void()> languageRebuild_;
};
