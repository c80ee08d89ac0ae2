/*
 * Shows a falling number in the middle of the screen and ends in one of two callbacks. step() is
 * driven by the timer and runs resume_ when the number reaches zero; stop() runs backToPause_ when
 * the player breaks off. Both cancel the timer and detach the layer first.
 */
#include "game/play/ResumeCountdown.h"

#include "game/ui/OverlayInput.h"
#include "game/data/ControlBindings.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"

vf::Ref<ResumeCountdown> ResumeCountdown::create(std::function<void()> resume,
                                                 std::function<void()> backToPause) {
    auto countdown = vf::make<ResumeCountdown>();
    countdown->resume_ = std::move(resume);
    countdown->backToPause_ = std::move(backToPause);
    return countdown->init() ? countdown : nullptr;
}

bool ResumeCountdown::init() {
    if (!vf::Layer::init()) return false;
    if ((label_ = screen::bigNumber(shown_))) {
        label_->setAlignment(vf::HAlign::Center);
        label_->setAnchorPoint({0.5f, 0.5f});
        label_->setPosition(screen::D().width / 2, screen::O().y + screen::V().height / 2);
        label_->setScale(3 * screen::s());
        addChild(label_);
    }
    // Modal, so no touch or key reaches the paused round; no button takes the focus.
    vf::ScreenRules rules = panelRules([this] { stop(); });
    rules.focusScope = [] { return std::vector<vf::Node*>{}; };
    rules.onKeyPressed = [this](vf::KeyCode key) {
        if (!controls::means(key, controls::Action::Pause)) return false;
        stop();
        return true;
    };
    setScreenRules(std::move(rules));
    takeEveryTouch(this);
    scheduleTimer<&ResumeCountdown::step>(kStepSeconds);
    return true;
}

void ResumeCountdown::step(float) {
    // One tick each 0.5 s: 3 becomes 2 at 0.5 s, 1 at 1 s and 0 at 1.5 s, when play resumes
    // without a 0 being drawn. The count runs on even without a label.
    if (--shown_ > 0) {
        if (label_) label_->setString(std::to_string(shown_));
        return;
    }
    unscheduleTimer<&ResumeCountdown::step>();
    // Keeps resume_ alive while it runs, as the parent may have held the last reference.
    vf::Ref<ResumeCountdown> keep = vf::share(this);
    removeFromParent(true);
    if (resume_) resume_();
}

void ResumeCountdown::stop() {
    // Without a parent the count has already ended or been stopped, so a late key runs no second
    // callback.
    if (!getParent()) return;
    unscheduleTimer<&ResumeCountdown::step>();
    vf::Ref<ResumeCountdown> keep = vf::share(this);
    removeFromParent(true);
    if (backToPause_) backToPause_();
}
