#include "engine/core/Stage.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace vf {

Stage& Stage::instance() {
    static Stage stage;
    return stage;
}

Stage::Stage() { setFrameSize(frame_); }

Stage::~Stage() {
    // Scenes go first, while the scheduler and dispatcher they unregister from still exist.
    pending_.reset();
    if (running_) {
        Ref<Scene> old = std::move(running_);
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
}

void Stage::setDesignSize(Size d) {
    design_ = d;
    setFrameSize(frame_);
}

void Stage::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frame_ = pixels;
    // No border: scale until the design area covers the window; the overflow is cut off.
    scale_ = std::max(pixels.width / design_.width, pixels.height / design_.height);
    visibleSize_ = {pixels.width / scale_, pixels.height / scale_};
    visibleOrigin_ = {(design_.width - visibleSize_.width) / 2, (design_.height - visibleSize_.height) / 2};
}

Vec2 Stage::pixelToDesign(Vec2 p) const {
    return {visibleOrigin_.x + p.x / scale_, visibleOrigin_.y + (frame_.height - p.y) / scale_};
}

Vec2 Stage::designToPixel(Vec2 d) const {
    return {(d.x - visibleOrigin_.x) * scale_, frame_.height - (d.y - visibleOrigin_.y) * scale_};
}

void Stage::replaceScene(const Ref<Scene>& scene) {
    if (scene) pending_ = scene;
}

void Stage::applyPendingScene() {
    if (!pending_) return;
    Ref<Scene> next = std::move(pending_);
    if (running_) {
        Ref<Scene> old = std::move(running_);
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old.reset(); // released (and destroyed, unless someone else holds it) before the next enters
    }
    running_ = next;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    if (onSceneEntered) onSceneEntered(running_.get());
}

void Stage::deliver(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::TouchBegan: events_.touchBegan(e.touchId, e.location); break;
    case InputEvent::Kind::TouchMoved: events_.touchMoved(e.touchId, e.location); break;
    case InputEvent::Kind::TouchEnded: events_.touchEnded(e.touchId, e.location); break;
    case InputEvent::Kind::TouchCancelled: events_.touchCancelled(e.touchId, e.location); break;
    case InputEvent::Kind::KeyPressed: events_.keyPressed(e.key); break;
    case InputEvent::Kind::KeyReleased: events_.keyReleased(e.key); break;
    }
}

void Stage::frame(float dt) {
    if (!animating_) {
        input_.clear();
        return;
    }
    ++frameCount_;
    totalTime_ += dt;
    scheduler_.beginFrame(frameCount_);
    actions_.beginFrame(frameCount_);
    applyPendingScene();
    while (!input_.empty()) {
        InputEvent e = input_.front();
        input_.pop_front();
        if (onInputDelivered) onInputDelivered(e);
        deliver(e);
    }
    scheduler_.runUpdates(dt);
    actions_.step(dt);
    scheduler_.runTimers(dt);
}

void Stage::render(DrawList& out) const {
    out.clear();
    if (running_) running_->visit(out, Affine{}, 255);
}

void Stage::reset() {
    pending_.reset();
    if (running_) {
        Ref<Scene> old = std::move(running_);
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    scheduler_.clear();
    actions_.clear();
    events_.clear();
    screens_.clear();
    input_.clear();
    animating_ = true;
    ending_ = false;
    hasView_ = false;
    viewTitle_.clear();
    frameCount_ = 0;
    totalTime_ = 0;
    onSceneEntered = nullptr;
    onInputDelivered = nullptr;
}

} // namespace vf
