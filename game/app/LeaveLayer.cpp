#include "game/app/LeaveLayer.h"

#include "engine/assets/AtlasMap.h"
#include "engine/core/Stage.h"
#include "engine/services/Log.h"
#include "game/app/HomeScene.h"
#include "game/ui/OverlayInput.h"
#include "game/ui/ScreenUnits.h"
#include "game/data/AudioManager.h"
#include "game/play/GameScene.h"

namespace {

// Board coordinates (the board picture is 600 x 420): the two answers side by side under the
// question, STAY on the left so that the focus meets it first.
constexpr float kButtonsY = 92, kStayX = 160, kLeaveX = 440;

void playClick() {
    AudioManager::getInstance()->playEffect("Audio/click.mp3", 1.0f);
}

} // namespace

vf::Ref<LeaveLayer> LeaveLayer::create() {
    auto layer = vf::make<LeaveLayer>();
    return layer->init() ? layer : nullptr;
}

LeaveLayer* LeaveLayer::showOverRunningScene() {
    vf::Scene* scene = vf::Stage::instance().getRunningScene();
    if (!scene) return nullptr;
    if (auto* open = vf::Stage::instance().screens().find<LeaveLayer>()) return open;
    auto question = create();
    if (!question) return nullptr;
    HomeScene* home = nullptr;
    GameScene* round = nullptr;
    for (const auto& child : scene->getChildren()) {
        if (!home) home = dynamic_cast<HomeScene*>(child.get());
        if (!round) round = dynamic_cast<GameScene*>(child.get());
    }
    if (round) {
        // Nothing flies on while the player decides; STAY leaves the pause screen in front.
        round->pauseGame();
        round->addChild(question, kZOrder);
        return question.get();
    }
    if (home) {
        home->enableKeyboardEvent(false);
        question->opener_ = home;
    }
    scene->addChild(question, kZOrder);
    return question.get();
}

bool LeaveLayer::init() {
    if (!initWithColor({0, 0, 0, 180})) return false;
    vf::loadAtlasesFor(kScreenId);

    // Every touch is the question's; one that ends off the board is a STAY.
    touchListener_ = takeEveryTouch(this);
    touchListener_->onTouchEnded = [this](const vf::Touch& touch) {
        if (!board_ || !board_->getBoundingBox().containsPoint(touch.getLocation())) OnStayBtn();
    };
    // Back answers STAY, and the focus starts there.
    setScreenRules(panelRules([this] { OnStayBtn(); }, [this] { return stay_.get(); }));

    board_ = vf::Sprite::createWithSpriteFrameName("leave_board.png");
    if (!board_) return true; // the missing frame is logged; a tap or Back still answers STAY
    board_->setPosition(screen::D().width / 2, screen::O().y + screen::V().height / 2);
    board_->setScale(screen::s());
    addChild(board_);
    stay_ = addButton("btn_stay.png", {kStayX, kButtonsY}, &LeaveLayer::OnStayBtn);
    leave_ = addButton("btn_leave.png", {kLeaveX, kButtonsY}, &LeaveLayer::OnLeaveBtn);
    return true;
}

vf::Ref<vf::Button> LeaveLayer::addButton(const char* frame, vf::Vec2 at,
                                          void (LeaveLayer::*handler)()) {
    auto button = vf::Button::create(frame);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setOnClick([this, handler](vf::Button*) { (this->*handler)(); });
    board_->addChild(button);
    return button;
}

void LeaveLayer::OnStayBtn() {
    if (!getParent()) return; // a tap and a key in one frame
    playClick();
    close();
}

void LeaveLayer::OnLeaveBtn() {
    if (!getParent()) return;
    playClick();
    vf::logInfo("leaving at the player's request");
    // The backend ends the session between two frames and settles the round in flight there;
    // the question stays up until the window goes.
    vf::Stage::instance().end();
}

void LeaveLayer::close() {
    if (opener_) opener_->enableKeyboardEvent(true);
    // Keeps the layer alive until the listener that called us returns.
    vf::Ref<LeaveLayer> keep = vf::share(this);
    removeFromParent(true);
}
