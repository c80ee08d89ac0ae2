/*
 * Shows the options board as an overlay and lets the player change saved settings row by row. The
 * kRows table drives it: init() adds a row for each offered entry, and a click, an arrow button or
 * a left or right key leads to change(), which works out the next value, has store() save and
 * apply it, and redraws the row. A scheduled poll redraws rows whose value changed by another
 * route. The controls row edits nothing and opens a board of its own. Rows are picked once, in
 * init(), so offerDisplayOptions() has to come before the board is created.
 */
#include "game/meta/OptionsLayer.h"

#include "engine/assets/AtlasMap.h"
#include "engine/core/Stage.h"
#include "engine/services/ProcessReset.h"
#include "engine/services/WindowDisplay.h"
#include "engine/ui/FocusNavigator.h"
#include "game/ui/OverlayInput.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/LanguageChoice.h"
#include "game/data/SavedKeys.h"
#include "game/data/UserDataManager.h"
#include "game/meta/ControlsLayer.h"

#include <algorithm>
#include <utility>

namespace {

// Shared by all boards and read while one is being built, so a later change does not alter a board
// already showing.
bool g_displayOffered = false;

using Row = OptionsLayer::Row;

// Board coordinates (the board picture is 620 x 980): rows under the title, and on each row
// the value between its two arrows.
constexpr float kBoardHeight = 980;
constexpr float kFirstRowY = 860, kRowStep = 84, kLastRowY = 76, kRowX = 310;
constexpr float kLessX = 370, kValueX = 463, kMoreX = 556;

// Decides how a row behaves: a Level shows a number and its arrows stop at the ends, a Switch or
// Choice shows a picture and goes round, a Board has no value.
enum class Kind { Level, Switch, Choice, Board };

// Each row but the controls board changes one saved key, within that key's range.
struct RowInfo {
    Row row;
    const char* frame;
    Kind kind;
    // Null for the Board kind only; store() and change() dereference it for the others.
    const SavedKey* saved;
};

// Table order is the order on the board, top to bottom. Every Row needs an entry here, because
// infoOf() dereferences its search result without checking for the end.
constexpr RowInfo kRows[] = {
    {Row::EffectsVolume, "opt_effects_volume.png", Kind::Level, &saved::kEffectsVolume},
    {Row::MusicVolume, "opt_music_volume.png", Kind::Level, &saved::kMusicVolume},
    {Row::ReduceFlashes, "opt_reduce_flashes.png", Kind::Switch, &saved::kReduceFlashes},
    {Row::Shake, "opt_shake.png", Kind::Choice, &saved::kReduceShaking},
    {Row::Hitbox, "opt_hitbox.png", Kind::Switch, &saved::kShowHitbox},
    {Row::Countdown, "opt_countdown.png", Kind::Switch, &saved::kResumeCountdown},
    {Row::Language, "opt_language.png", Kind::Choice, &saved::kLanguageChoice},
    {Row::Steering, "opt_steering.png", Kind::Level, &saved::kSteeringSpeed},
    {Row::Fullscreen, "opt_fullscreen.png", Kind::Switch, &saved::kStartFullscreen},
    {Row::Vsync, "opt_vsync.png", Kind::Switch, &saved::kVsync},
    {Row::Controls, "opt_controls.png", Kind::Board, nullptr},
};

const RowInfo& infoOf(Row row) {
    return *std::find_if(std::begin(kRows), std::end(kRows),
                         [row](const RowInfo& info) { return info.row == row; });
}

// The value is saved before the switch because the music and language calls are handed no value.
// With no window display, the two window settings are saved only. Never call it for the controls
// row.
void store(Row row, int value) {
    saved::write(*infoOf(row).saved, value);
    // What the change means at once, beyond the next read.
    vf::WindowDisplay* display = vf::WindowDisplay::current();
    switch (row) {
    case Row::MusicVolume: AudioManager::getInstance()->applyMusicVolume(); break;
    case Row::Language: language::applySavedChoice(); break;
    case Row::Fullscreen:
        if (display) display->setFullscreen(value != 0);
        break;
    case Row::Vsync:
        if (display) display->setVsync(value != 0);
        break;
    default: break;
    }
}

bool offered(Row row) {
    const vf::WindowDisplay* display = vf::WindowDisplay::current();
    if (row == Row::Fullscreen) return g_displayOffered;
    // Only where the renderer can choose: presents through the window's surface never wait.
    if (row == Row::Vsync) return g_displayOffered && display && display->canChooseVsync();
    return true;
}

// The picture of a switch's or a choice's value.
const char* valueFrame(Row row, int value) {
    // The value indexes the array directly, so the saved range must stay within 0 to 2. It counts
    // the reduction: 0 is full shaking, 1 a quarter, 2 none.
    if (row == Row::Shake) {
        static const char* const kShake[] = {"opt_shake_full.png", "opt_shake_quarter.png",
                                             "opt_off.png"};
        return kShake[value];
    }
    // Indexed the same way: another language needs a picture here as well as a wider saved range.
    if (row == Row::Language) {
        static const char* const kLanguage[] = {"opt_lang_system.png", "opt_lang_en.png",
                                                "opt_lang_zh.png"};
        return kLanguage[value];
    }
    return value ? "opt_on.png" : "opt_off.png";
}

} // namespace

vf::Ref<OptionsLayer> OptionsLayer::create() {
    auto layer = vf::make<OptionsLayer>();
    return layer->init() ? layer : nullptr;
}

void OptionsLayer::offerDisplayOptions(bool offered) {
    g_displayOffered = offered;
}

int OptionsLayer::valueOf(Row row) {
    const RowInfo& info = infoOf(row);
    // The controls row has nothing saved, so it reads as 0.
    if (!info.saved) return 0;
    if (row == Row::Fullscreen) {
        // The window as it is: --window or --fullscreen may have overruled the saved choice.
        if (const vf::WindowDisplay* display = vf::WindowDisplay::current())
            return display->isFullscreen();
    }
    return saved::read(*info.saved);
}

bool OptionsLayer::init() {
    if (!initWithColor({0, 0, 0, 160})) return false;
    vf::loadAtlasesFor(kScreenId);

    // Every touch is the board's; one that ends off the board closes it.
    touchListener_ = takeEveryTouch(this);
    // Without a board picture there is nothing to hit, so a touch ending anywhere closes the
    // layer.
    touchListener_->onTouchEnded = [this](const vf::Touch& touch) {
        if (!board_ || !board_->getBoundingBox().containsPoint(touch.getLocation())) onClose();
    };
    // The starting row is looked up when the rule is run, not here, as the rows do not exist yet.
    // It gives null if that row is not on the board.
    vf::ScreenRules rules = panelRules([this] { onClose(); }, [this]() -> vf::Node* {
        const RowView* start = findRow(focusAtStart_);
        return start ? start->button.get() : nullptr;
    });
    // The focus walks the rows and the close button; the arrows are for fingers.
    rules.focusScope = [this] {
        std::vector<vf::Node*> scope;
        for (const RowView& view : rows_)
            scope.push_back(view.button.get());
        if (closeButton_) scope.push_back(closeButton_.get());
        return scope;
    };
    rules.onKeyPressed = [this](vf::KeyCode key) {
        const float direction = vf::arrowDirection(key).x;
        // Up and down have no x part; returning false reports them as unused here.
        if (direction == 0) return false;
        // The first press only shows the focus, as it does for the other arrows.
        RowView* view = rowOfButton(vf::FocusNavigator::instance().focused());
        if (!view) return false;
        // On the controls row change() returns at once, yet the key still counts as used.
        change(view->row, direction > 0 ? 1 : -1);
        return true;
    };
    setScreenRules(std::move(rules));

    // A missing picture still counts as success: the layer stays up without rows and can be closed
    // by a touch.
    if (!(board_ = vf::Sprite::createWithSpriteFrameName("options_board.png"))) return true;
    board_->setPosition(screen::D().width / 2, screen::O().y + screen::V().height / 2);
    // The whole board shows on the widest window shape too.
    board_->setScale(std::min(screen::s(), 0.96f * screen::V().height / kBoardHeight));
    addChild(board_);
    // The rows close up when there are more than the board holds at the usual spacing.
    const auto shown = std::count_if(std::begin(kRows), std::end(kRows),
                                     [](const RowInfo& info) { return offered(info.row); });
    // With all 11 rows the step is (860 - 76) / 10 = 78.4, which puts the last row at 76. With 9
    // rows the quotient is 98, so the usual 84 is kept and the last row sits at 188. The test on
    // shown avoids dividing by zero.
    const float step = shown > 1 ? std::min(kRowStep, (kFirstRowY - kLastRowY) / float(shown - 1)) : kRowStep;
    float y = kFirstRowY;
    for (const RowInfo& info : kRows) {
        if (!offered(info.row)) continue;
        addRow(info.row, info.frame, y);
        y -= step;
    }
    closeButton_ = addBoardCloseButton(board_.get(), 30, [this] { onClose(); });
    schedule("followValues", [this](float) { followValues(); });
    return true;
}

void OptionsLayer::addRow(Row row, const char* frame, float y) {
    RowView view{row, vf::Button::create(frame), nullptr, nullptr, nullptr};
    // A row without its button is left out, which lets showValue() rely on view.button; its place
    // on the board stays empty.
    if (!view.button) return;
    view.button->setPosition(kRowX, y);
    board_->addChild(view.button);
    if (infoOf(row).kind == Kind::Board) {
        view.button->setOnClick([this](vf::Button*) { openControls(); });
        // An arrow where the value would be: it leads on to a board of its own.
        if ((view.value = vf::Sprite::createWithSpriteFrameName("opt_more.png"))) {
            view.value->setPosition(kValueX, y);
            board_->addChild(view.value, 1);
        }
        // less and more stay null for this row.
        rows_.push_back(std::move(view));
        return;
    }
    // Clicking the row's name steps forward and wraps even for a level, so the highest value is
    // followed by the lowest.
    view.button->setOnClick([this, row](vf::Button*) { change(row, 1, true); });
    // The click handlers capture the row's name rather than the view, which is moved into rows_
    // below. A missing arrow picture leaves a null button and the row still works by its name.
    auto arrow = [&](const char* name, float x, int step) {
        vf::Ref<vf::Button> button = vf::Button::create(name);
        if (!button) return button;
        button->setPosition(x, y);
        button->setOnClick([this, row, step](vf::Button*) { change(row, step); });
        board_->addChild(button, 1);
        return button;
    };
    view.less = arrow("opt_less.png", kLessX, -1);
    view.more = arrow("opt_more.png", kMoreX, 1);
    rows_.push_back(std::move(view));
    // Works on the stored view, since the local one has just been moved from.
    showValue(rows_.back());
}

void OptionsLayer::showValue(RowView& view) {
    if (view.value) view.value->removeFromParent(true);
    view.value = nullptr;
    const int value = valueOf(view.row);
    // Recorded before the picture is made, so a picture that cannot be created is not tried again
    // on each poll.
    view.shown = value;
    const vf::Vec2 at{kValueX, view.button->getPositionY()};
    if (infoOf(view.row).kind == Kind::Level) {
        vf::Ref<vf::NumberLabel> number = screen::bigNumber(value);
        if (!number) return;
        number->setAlignment(vf::HAlign::Center);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setScale(0.8f);
        view.value = number;
    } else {
        view.value = vf::Sprite::createWithSpriteFrameName(valueFrame(view.row, value));
    }
    if (!view.value) return;
    view.value->setPosition(at);
    board_->addChild(view.value, 1);
}

// Catches changes made outside change(), such as the window leaving fullscreen. The controls row
// is skipped because showValue() would replace its arrow with a value picture.
void OptionsLayer::followValues() {
    for (RowView& view : rows_)
        if (infoOf(view.row).kind != Kind::Board && valueOf(view.row) != view.shown) showValue(view);
}

ControlsLayer* OptionsLayer::openControls() {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    vf::Node* parent = getParent();
    // The controls board is added beside this layer, not inside it, so there must be a parent;
    // otherwise the result is null.
    vf::Ref<ControlsLayer> board = parent ? ControlsLayer::create() : nullptr;
    if (!board) return nullptr;
    parent->addChild(board, ControlsLayer::kZOrder);
    return board.get();
}

void OptionsLayer::change(Row row, int step, bool wrap) {
    const RowInfo& info = infoOf(row);
    if (info.kind == Kind::Board) return;
    const int low = info.saved->low, high = info.saved->high;
    const int span = high - low + 1;
    int next = valueOf(row) + step;
    // Adding span before the second remainder handles steps below low, as % keeps the sign in C++.
    // For a range of 0 to 2, going back from 0 gives -1, then -1 + 3 = 2. An arrow on a level
    // skips this and is held at the end by the clamp.
    if (wrap || info.kind != Kind::Level) next = low + ((next - low) % span + span) % span;
    next = std::clamp(next, low, high);
    // A level already at its end still clicks, but nothing is stored or redrawn.
    const bool changed = next != valueOf(row);
    if (changed) store(row, next);
    // After the change, so that the effects level is heard at its new gain.
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
    if (!changed) return;
    if (row == Row::Language) {
        // Nothing of this layer may be touched after this call, which can remove it and drop its
        // last reference.
        rebuildInNewLanguage();
        return;
    }
    for (RowView& view : rows_)
        if (view.row == row) showValue(view);
}

void OptionsLayer::rebuildInNewLanguage() {
    // A callback, if set, takes over the whole rebuild; otherwise this layer replaces itself under
    // the same parent at the same depth.
    if (languageRebuild_) {
        languageRebuild_();
        return;
    }
    vf::Node* parent = getParent();
    if (!parent) return;
    // Made without create(), which would run init() before the starting focus could be set to the
    // language row.
    auto fresh = vf::make<OptionsLayer>();
    fresh->focusAtStart_ = Row::Language;
    // The new board is ready before the old one goes, so a failure leaves the old one in place.
    if (!fresh->init()) return;
    // Holds this layer until the function ends, since removal may release the last other
    // reference.
    vf::Ref<OptionsLayer> keep = vf::share(this);
    const int z = getLocalZOrder();
    removeFromParent(true);
    parent->addChild(fresh, z);
}

void OptionsLayer::onClose() {
    if (!getParent()) return; // a tap and a key in one frame
    UserDataManager::getInstance()->archiveUserData();
    vf::Ref<OptionsLayer> keep = vf::share(this);
    removeFromParent(true);
}

vf::Button* OptionsLayer::getRowButton(Row row) const {
    const RowView* view = findRow(row);
    return view ? view->button.get() : nullptr;
}

// Null for the controls row as well as for a row that is not on the board.
vf::Button* OptionsLayer::getLessButton(Row row) const {
    const RowView* view = findRow(row);
    return view ? view->less.get() : nullptr;
}

vf::Button* OptionsLayer::getMoreButton(Row row) const {
    const RowView* view = findRow(row);
    return view ? view->more.get() : nullptr;
}

vf::Node* OptionsLayer::getValueView(Row row) const {
    const RowView* view = findRow(row);
    return view ? view->value.get() : nullptr;
}

// The pointer refers into rows_, so it holds only while no rows are added.
const OptionsLayer::RowView* OptionsLayer::findRow(Row row) const {
    for (const RowView& view : rows_)
        if (view.row == row) return &view;
    return nullptr;
}

// Matches only the row buttons: for an arrow, the close button or no focus at all the result is
// null.
OptionsLayer::RowView* OptionsLayer::rowOfButton(const vf::Button* button) {
    for (RowView& view : rows_)
        if (button && view.button.get() == button) return &view;
    return nullptr;
}

namespace {
// Puts the flag back to its starting value on a reset, as a static would otherwise carry over
// within the process.
const vf::ResetRegistration kReset{"options board", vf::ResetStep::Game,
                                   [] { g_displayOffered = false; }};
} // namespace
