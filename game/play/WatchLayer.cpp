/*
 * Shows the replay controls and turns presses and keys into calls on the three functions in
 * Controls; it does not run the replay itself. init() loads the pictures, lays the buttons out in
 * a row and installs the key rules, and onKey() maps keys to the same calls. State comes back the
 * other way: showState() and showNotice() set what is on show, and the speed stored there decides
 * which one Tab asks for next.
 */
#include "game/play/WatchLayer.h"

#include "engine/assets/AtlasMap.h"
#include "engine/core/Sprite.h"
#include "engine/core/ScreenRules.h"
#include "game/ui/ScreenUnits.h"

#include <utility>

namespace {

// Design units, scaled by s(): the controls sit in a row just under the round's top bar, the
// badge above them, both clear of the fighter's lane and the prop buttons at the bottom.
constexpr float kBadgeFromTop = 150, kRowFromTop = 225;
// Distances from the left edge: the speed buttons stand at 204, 204 + 104 = 308 and 204 + 208 =
// 412, each times s().
constexpr float kPauseX = 84, kFirstSpeedX = 204, kSpeedStep = 104, kLeaveX = 650;

} // namespace

// All three functions must be set, as they are called without a test for an empty one.
vf::Ref<WatchLayer> WatchLayer::create(Controls controls) {
    auto layer = vf::make<WatchLayer>();
    layer->controls_ = std::move(controls);
    return layer->init() ? layer : nullptr;
}

bool WatchLayer::init() {
    // Before any sprite or button is made, so that their frames can be found.
    vf::loadAtlasesFor(kScreenId);
    const float s = screen::s();
    const float top = screen::O().y + screen::V().height;
    const float left = screen::O().x;
    if (auto badge = vf::Sprite::createWithSpriteFrameName("watch_badge.png")) {
        badge->setPosition(screen::D().width / 2, top - kBadgeFromTop * s);
        badge->setScale(s);
        addChild(badge);
    }
    const float row = top - kRowFromTop * s;
    // Pause and play share one place and one action; showState() hides one of the two.
    pause_ = addButton("watch_pause.png", {left + kPauseX * s, row}, [this] { controls_.togglePause(); });
    play_ = addButton("watch_play.png", {left + kPauseX * s, row}, [this] { controls_.togglePause(); });
    for (int i = 0; i < 3; ++i) {
        const int speed = kSpeeds[i];
        speeds_[i] = addButton("watch_speed_" + std::to_string(speed) + ".png",
                               {left + (kFirstSpeedX + kSpeedStep * float(i)) * s, row},
                               [this, speed] { controls_.setSpeed(speed); });
    }
    leave_ = addButton("watch_leave.png", {left + kLeaveX * s, row}, [this] { controls_.leave(); });

    vf::ScreenRules rules;
    rules.modal = false;
    rules.onBack = [this](vf::KeyCode) {
        controls_.leave();
        return true;
    };
    rules.onKeyPressed = [this](vf::KeyCode key) { return onKey(key); };
    // No button takes the focus; keys act through onKey().
    rules.focusScope = [] { return std::vector<vf::Node*>{}; };
    setScreenRules(std::move(rules));
    // Until this first call pause and play would both be visible, one on top of the other. The
    // values match the defaults of paused_ and speed_.
    showState(false, 1);
    return true;
}

// A missing picture gives null and adds no child, so users of the stored buttons must test them,
// as showState() does.
vf::Ref<vf::Button> WatchLayer::addButton(const std::string& frame, vf::Vec2 at, std::function<void()> onPress) {
    auto button = vf::Button::create(frame);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setScale(screen::s());
    button->setOnClick([onPress = std::move(onPress)](vf::Button*) { onPress(); });
    addChild(button);
    return button;
}

bool WatchLayer::onKey(vf::KeyCode key) {
    using K = vf::KeyCode;
    switch (key) {
    case K::Space:
    case K::P:
    case K::Enter:
    case K::GamepadA:
    case K::GamepadStart: controls_.togglePause(); break;
    case K::Num1: controls_.setSpeed(1); break;
    case K::Num2: controls_.setSpeed(2); break;
    // The digit is the button's place in the row, not the speed: 3 plays at 4x.
    case K::Num3: controls_.setSpeed(4); break;
    case K::Tab:
    case K::GamepadX:
    case K::GamepadY: controls_.setSpeed(nextSpeed(speed_)); break;
    default: break;
    }
    // Every key of the player's is the controls': none reaches the replayed game.
    return true;
}

// Goes round the list: 1 gives 2, 2 gives 4 and 4 gives 1 again. A speed not in the list gives 1.
int WatchLayer::nextSpeed(int speed) {
    for (int i = 0; i < 3; ++i)
        if (kSpeeds[i] == speed) return kSpeeds[(i + 1) % 3];
    return 1;
}

vf::Button* WatchLayer::speedButton(int speed) const {
    for (int i = 0; i < 3; ++i)
        if (kSpeeds[i] == speed) return speeds_[i].get();
    return nullptr;
}

// Records and draws the state without calling controls_. A press alone changes neither the buttons
// nor speed_, so the new state has to be reported here after each change.
void WatchLayer::showState(bool paused, int speed) {
    paused_ = paused;
    speed_ = speed;
    if (pause_) pause_->setVisible(!paused);
    if (play_) play_->setVisible(paused);
    for (int i = 0; i < 3; ++i)
        if (speeds_[i]) speeds_[i]->setHighlighted(kSpeeds[i] == speed);
}

void WatchLayer::showNotice(const std::string& frame) {
    // Asking again for the notice already set does nothing, so the sprite is not rebuilt.
    if (frame == noticeFrame_) return;
    // Stored before the picture is made: if that fails, notice() still tells what was asked for,
    // and the same name is not tried again.
    noticeFrame_ = frame;
    if (notice_) notice_->removeFromParent(true);
    notice_ = nullptr;
    if (frame.empty()) return;
    if (auto picture = vf::Sprite::createWithSpriteFrameName(frame)) {
        picture->setPosition(screen::D().width / 2, screen::O().y + screen::V().height / 2);
        picture->setScale(screen::s());
        addChild(picture);
        notice_ = picture;
    }
}
