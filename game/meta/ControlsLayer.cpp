/*
 * Builds a board with one row per action, each holding a keyboard cell and a controller cell, and
 * rebinds the cell the player picks. The shared state is waiting_: startWaiting sets it, takeKey
 * or stopWaiting clears it, and taps, Back and keys mean something else while it holds a cell.
 * showCell draws from waiting_ and the current bindings, so either must change before the redraw.
 * Saving is left to onClose.
 */
#include "game/meta/ControlsLayer.h"

#include "engine/core/Stage.h"
#include "game/ui/KeyNames.h"
#include "game/ui/OverlayInput.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/data/UserDataManager.h"

#include <algorithm>
#include <utility>

namespace {

using controls::Action;
using controls::Device;
using K = vf::KeyCode;

// Board coordinates (the board picture is 620 x 980).
constexpr float kBoardHeight = 980;
// Rows go down from kFirstRowY: with eight actions the last sits at 780 - 78 * 7 = 234, clear of
// the reset button at 120. Another action would land at 156 and crowd it.
constexpr float kHeadY = 850, kFirstRowY = 780, kRowStep = 78, kResetY = 120;
constexpr float kNameX = 145, kKeyX = 350, kPadX = 520, kCellScale = 0.95f;

// Indexed by int(action), so the order here must follow the order of controls::Action.
const char* const kActionFrames[controls::kActionCount] = {
    "ctl_act_up.png",      "ctl_act_down.png", "ctl_act_left.png",       "ctl_act_right.png",
    "ctl_act_capture.png", "ctl_act_bomb.png", "ctl_act_invincible.png", "ctl_act_pause.png"};

void click() {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
}

} // namespace

vf::Ref<ControlsLayer> ControlsLayer::create() {
    auto layer = vf::make<ControlsLayer>();
    return layer->init() ? layer : nullptr;
}

bool ControlsLayer::init() {
    if (!initWithColor({0, 0, 0, 160})) return false;
    // The options board loaded this language's atlas.
    touchListener_ = takeEveryTouch(this);
    touchListener_->onTouchEnded = [this](const vf::Touch& touch) {
        if (waiting_) {
            stopWaiting();
            return;
        }
        // Without a board there is no inside, so any tap closes and the player is not stuck behind
        // the dark layer.
        if (!board_ || !board_->getBoundingBox().containsPoint(touch.getLocation())) onClose();
    };
    // Back takes two steps, like a tap: the first ends the wait, the next closes the board.
    vf::ScreenRules rules = panelRules([this] {
        if (waiting_)
            stopWaiting();
        else
            onClose();
    });
    rules.onKeyPressed = [this](vf::KeyCode key) { return takeKey(key); };
    setScreenRules(std::move(rules));

    // The touch listener and the Back rule are already set, so a panel without its picture still
    // counts as made and can be closed.
    if (!(board_ = vf::Sprite::createWithSpriteFrameName("controls_board.png"))) return true;
    board_->setPosition(screen::D().width / 2, screen::O().y + screen::V().height / 2);
    // The second limit keeps the board within 96% of the visible height: at a height of 1225 it is
    // 0.96 * 1225 / 980 = 1.2.
    board_->setScale(std::min(screen::s(), 0.96f * screen::V().height / kBoardHeight));
    addChild(board_);
    for (auto [frame, x] : {std::pair{"ctl_head_keys.png", kKeyX}, {"ctl_head_pad.png", kPadX}})
        if (auto head = vf::Sprite::createWithSpriteFrameName(frame)) {
            head->setPosition(x, kHeadY);
            board_->addChild(head);
        }
    for (int a = 0; a < controls::kActionCount; ++a)
        addRow(Action(a), kFirstRowY - kRowStep * float(a));
    if ((resetButton_ = vf::Button::create("btn_ctl_reset.png"))) {
        resetButton_->setPosition(board_->getContentSize().width / 2, kResetY);
        resetButton_->setOnClick([this](vf::Button*) {
            // The wait ends first; otherwise showAll would draw the prompt again and the next key
            // would undo part of the reset.
            stopWaiting();
            controls::resetToDefaults();
            showAll();
            click();
        });
        board_->addChild(resetButton_);
    }
    closeButton_ = addBoardCloseButton(board_.get(), 30, [this] { onClose(); });
    return true;
}

void ControlsLayer::addRow(Action action, float y) {
    if (auto name = vf::Sprite::createWithSpriteFrameName(kActionFrames[int(action)])) {
        name->setPosition(kNameX, y);
        board_->addChild(name);
    }
    for (auto [device, x] : {std::pair{Device::Keyboard, kKeyX}, {Device::Controller, kPadX}}) {
        const Cell cell{action, device};
        vf::Ref<vf::Button> button = vf::Button::create("ctl_cell.png");
        if (!button) continue;
        button->setPosition(x, y);
        button->setScale(kCellScale);
        button->setOnClick([this, cell](vf::Button*) {
            click();
            startWaiting(cell);
        });
        board_->addChild(button);
        cells_[size_t(indexOf(cell))] = button;
        showCell(cell);
    }
}

// Two slots per action, keyboard first: action 3 has its keyboard cell at 6 and its controller
// cell at 7. cells_ and names_ share this index.
int ControlsLayer::indexOf(Cell cell) {
    return int(cell.action) * 2 + (cell.device == Device::Controller ? 1 : 0);
}

vf::Button* ControlsLayer::getCell(Action action, Device device) const {
    return cells_[size_t(indexOf({action, device}))].get();
}

void ControlsLayer::showCell(Cell cell) {
    const size_t i = size_t(indexOf(cell));
    if (!cells_[i]) return;
    if (names_[i]) names_[i]->removeFromParent(true);
    // Cleared before the new picture is looked up, so a key without a picture leaves the cell
    // blank and no removed sprite is kept.
    names_[i] = nullptr;
    const bool waiting = waiting_ && indexOf(*waiting_) == int(i);
    const char* frame = waiting ? (cell.device == Device::Keyboard ? "ctl_press_key.png"
                                                                   : "ctl_press_button.png")
                                : keyNameFrame(controls::boundKey(cell.action, cell.device));
    if (!frame || !(names_[i] = vf::Sprite::createWithSpriteFrameName(frame))) return;
    const vf::Size size = cells_[i]->getContentSize();
    names_[i]->setPosition(size.width / 2, size.height / 2 + 2);
    cells_[i]->addChild(names_[i]);
}

void ControlsLayer::showAll() {
    for (int a = 0; a < controls::kActionCount; ++a)
        for (Device device : {Device::Keyboard, Device::Controller})
            showCell({Action(a), device});
}

void ControlsLayer::startWaiting(Cell cell) {
    const std::optional<Cell> before = waiting_;
    // waiting_ moves to the new cell before the old one is redrawn, which makes the old one show
    // its key again instead of the prompt.
    waiting_ = cell;
    if (before) showCell(*before);
    showCell(cell);
}

void ControlsLayer::stopWaiting() {
    if (!waiting_) return;
    const Cell cell = *waiting_;
    waiting_.reset();
    showCell(cell);
}

bool ControlsLayer::takeKey(vf::KeyCode key) {
    if (!waiting_) return false;
    const Cell cell = *waiting_;
    // Binding is tried before the Back test, so a back key that the cell accepts is bound; one
    // that it refuses ends the wait.
    if (controls::bind(cell.action, cell.device, key)) {
        waiting_.reset();
        // The swapped action's cell changes too.
        showAll();
        click();
    } else if (vf::isBackKey(key)) {
        stopWaiting();
    }
    // Every other key is the waiting cell's too: it does nothing.
    return true;
}

void ControlsLayer::onClose() {
    // A second call after the removal finds no parent and does nothing, so the save and the click
    // are not repeated.
    if (!getParent()) return;
    UserDataManager::getInstance()->archiveUserData();
    click();
    vf::Ref<ControlsLayer> keep = vf::share(this);
    removeFromParent(true);
}
