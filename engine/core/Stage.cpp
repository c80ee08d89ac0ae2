/*
 * Steps one scene at a time through fixed phases and keeps the arithmetic between window pixels
 * and design units. A replacement scene waits in pending_ until the next frame begins; there the
 * old scene exits, is cleaned up and let go before the new one enters. Input is queued as it
 * arrives and delivered after that change, ahead of updates, actions and timers. A change of
 * window, design size, layout shape or scene ends in updateMapping(), whose rectangle and scale
 * the coordinate conversions read.
 */
#include "engine/core/Stage.h"

#include "engine/core/Scene.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"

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

// The cover scale depends on the design size, so the unchanged frame is run through setFrameSize()
// again to recompute what hangs on it.
void Stage::setDesignSize(Size d) {
    design_ = d;
    setFrameSize(frame_);
}

// A 1920x1080 window is too wide: areaW = min(1920, 1080 * 3/4) = 810, areaH stays 1080, and the
// area starts at x = floor((1920 - 810) / 2) = 555. An empty window gives an empty rectangle.
Rect Stage::gameAreaOf(Size window) {
    const float w = std::floor(window.width), h = std::floor(window.height);
    if (w <= 0 || h <= 0) return {};
    // Too wide: bars left and right. Too tall: bars above and below.
    const float areaW = std::min(w, std::round(h * kWidestShape));
    const float areaH = std::min(h, std::round(w / kTallestShape));
    return {std::floor((w - areaW) / 2), std::floor((h - areaH) / 2), areaW, areaH};
}

void Stage::setFrameSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frame_ = pixels;
    area_ = gameAreaOf(pixels);
    fresh_ = coverLayout(layoutShape_ ? gameAreaOf(*layoutShape_).size : area_.size);
    if (!running_ && !pending_) layout_ = fresh_;
    updateMapping();
}

void Stage::setLayoutShape(std::optional<Size> window) {
    if (window && (window->width <= 0 || window->height <= 0)) window.reset();
    layoutShape_ = window;
    setFrameSize(frame_);
}

// For an 810x1080 area and the 768x1136 design, scale = max(1.0547, 0.9507) = 1.0547, so 768x1024
// design units are visible, starting at (0, 56): 56 units are cut off at the top and at the
// bottom.
Rect Stage::coverLayout(Size area) const {
    // No border: scale until the design area covers the game area; the overflow is cut off.
    const float scale = std::max(area.width / design_.width, area.height / design_.height);
    const Size v{area.width / scale, area.height / scale};
    return {{(design_.width - v.width) / 2, (design_.height - v.height) / 2}, v};
}

Rect Stage::beginSceneLayout() {
    layout_ = fresh_;
    return layout_;
}

// A scene built with 768x1024 and shown in a 450x1000 area (shape 0.45) is too wide for it, so its
// height grows towards 768 / 0.45 = 1706 and stops at the design's 1136.
Rect Stage::grownLayout(Rect built) const {
    const float shape = area_.size.width / area_.size.height;
    Size size = built.size;
    if (size.width / size.height < shape) size.width = std::min(design_.width, size.height * shape);
    else size.height = std::min(design_.height, size.width / shape);
    // Grows around the old centre, then slides back wherever that would cross the edge of the
    // design area.
    const float x = std::clamp(built.getMidX() - size.width / 2, 0.0f, design_.width - size.width);
    const float y = std::clamp(built.getMidY() - size.height / 2, 0.0f, design_.height - size.height);
    return {x, y, size.width, size.height};
}

void Stage::updateMapping() {
    const Rect built = running_ ? running_->getVisibleRect() : layout_;
    if (built == fresh_) {
        shownLayout_ = built;
        shown_ = area_;
        scale_ = std::max(area_.size.width / design_.width, area_.size.height / design_.height);
        return;
    }
    // Built for another shape: its visible rectangle and as much of the design area around it as
    // the new shape takes, drawn whole, as large as the game area allows, centred in it.
    shownLayout_ = grownLayout(built);
    const Size v = shownLayout_.size;
    // The smaller ratio fits the whole rectangle in: 768x1136 in a 450x1000 area gives min(0.586,
    // 0.880) = 0.586, drawn about 450x666 with some 167 pixels left above and below.
    scale_ = std::min(area_.size.width / v.width, area_.size.height / v.height);
    const Size drawn = v * scale_;
    shown_ = {area_.origin.x + (area_.size.width - drawn.width) / 2,
              area_.origin.y + (area_.size.height - drawn.height) / 2, drawn.width, drawn.height};
}

bool Stage::isInGameArea(Vec2 p) const {
    // The right and bottom edges are excluded, so a pixel exactly on getMaxX() or getMaxY() counts
    // as outside.
    return p.x >= shown_.getMinX() && p.x < shown_.getMaxX() && p.y >= shown_.getMinY() &&
           p.y < shown_.getMaxY();
}

Vec2 Stage::pixelToDesign(Vec2 p) const {
    const Vec2 o = shownLayout_.origin;
    // Pixel y runs down and design y up, so y is measured from the bottom edge of the shown
    // rectangle. Nothing is clamped: a pixel in the bars gives a point outside the visible
    // rectangle.
    return {o.x + (p.x - shown_.origin.x) / scale_, o.y + (shown_.getMaxY() - p.y) / scale_};
}

Vec2 Stage::designToPixel(Vec2 d) const {
    const Vec2 o = shownLayout_.origin;
    return {shown_.origin.x + (d.x - o.x) * scale_, shown_.getMaxY() - (d.y - o.y) * scale_};
}

Affine Stage::designToPixelTransform() const {
    const Vec2 o = shownLayout_.origin;
    // designToPixel() multiplied out, with the origin's share moved into the translation; the two
    // must change together.
    return {scale_, 0, 0, -scale_, shown_.origin.x - o.x * scale_, shown_.getMaxY() + o.y * scale_};
}

void Stage::replaceScene(const Ref<Scene>& scene) {
    // Null is ignored. A second call before the next frame drops the scene that was waiting, which
    // then never enters.
    if (scene) pending_ = scene;
}

void Stage::applyPendingScene() {
    if (!pending_) return;
    // Emptied before any scene callback runs, so a replaceScene() made from onExit() or onEnter()
    // waits for the next frame instead of being lost.
    Ref<Scene> next = std::move(pending_);
    if (running_) {
        Ref<Scene> old = std::move(running_);
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old.reset(); // released (and destroyed, unless someone else holds it) before the next enters
    }
    running_ = next;
    // Another scene may have been constructed since this one and left its rectangle in layout_;
    // the getters must report this scene's own before onEnter() places anything by them.
    layout_ = running_->getVisibleRect();
    updateMapping();
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    if (onSceneEntered) onSceneEntered(running_.get());
}

void Stage::deliverInput() {
    while (!input_.empty()) {
        const QueuedInput q = input_.front();
        // Copied and popped before delivery, so a handler may queue more input, which this same
        // loop delivers, or reset the stage and empty the queue.
        input_.pop_front();
        deliverQueued(q);
    }
}

void Stage::deliverQueued(const QueuedInput& q) {
    if (!screens_.watchControls() || q.replayed) {
        // Player input during a watch skips this hook, so a tape being recorded does not pick it
        // up.
        if (onInputDelivered) onInputDelivered(q.event);
        deliver(q.event);
        return;
    }
    // The player's input during a watch: their fingers apart from the replay's, and a controller
    // unplugged pauses nothing of the replay's.
    if (q.event.kind == InputEvent::Kind::GamepadRemoved) return;
    InputEvent e = q.event;
    // Finger 0 becomes 1048576, so lifting it cannot end the replay's own touch 0.
    e.touchId += kWatchFingers;
    screens_.setDeliveringPlayerInput(true);
    deliver(e);
    screens_.setDeliveringPlayerInput(false);
}

void Stage::deliver(const InputEvent& e) {
    screens_.noteFront();
    switch (e.kind) {
    case InputEvent::Kind::TouchBegan: events_.touchBegan(e.touchId, e.location); break;
    case InputEvent::Kind::TouchMoved: events_.touchMoved(e.touchId, e.location); break;
    case InputEvent::Kind::TouchEnded: events_.touchEnded(e.touchId, e.location); break;
    case InputEvent::Kind::TouchCancelled: events_.touchCancelled(e.touchId, e.location); break;
    case InputEvent::Kind::KeyPressed: events_.keyPressed(e.key); break;
    case InputEvent::Kind::KeyReleased: events_.keyReleased(e.key); break;
    case InputEvent::Kind::AxisMoved: events_.axisMoved(e.axis, e.value); break;
    case InputEvent::Kind::Wheel: events_.wheel(e.location, e.value); break;
    case InputEvent::Kind::PointerMoved: events_.pointerMoved(e.location); break;
    case InputEvent::Kind::GamepadRemoved:
        events_.releaseHeldInput(true);
        // Like losing the window's focus: a round in play pauses.
        NotificationCenter::instance().post("applicationWillResignActive");
        break;
    }
}

void Stage::frame(float dt) {
    if (!animating_) {
        // Input that came while the loop was stopped is dropped, not saved up for the restart.
        input_.clear();
        return;
    }
    ++frameCount_;
    Node::beginStep();
    totalTime_ += dt;
    scheduler_.beginFrame(frameCount_);
    actions_.beginFrame(frameCount_);
    // The scene change comes before the input, so this frame's touches and keys meet the new
    // scene, and updates then see what the input did.
    applyPendingScene();
    deliverInput();
    scheduler_.runUpdates(dt);
    actions_.step(dt);
    scheduler_.runTimers(dt);
    screens_.noteFront();
    // Not asked while a replacement is already waiting, as that scene is about to take over
    // anyway.
    if (running_ && !pending_ && onBuiltForAnotherShape && !(running_->getVisibleRect() == fresh_))
        onBuiltForAnotherShape(*running_);
}

void Stage::render(DrawList& out, float blend) const {
    out.clear();
    Node::setDrawBlend(std::clamp(blend, 0.0f, 1.0f));
    if (running_) running_->visit(out, Affine{}, 255);
    // Drawn after the scene so that the focus lies on top of it.
    if (running_ && events_.keyFocus()) events_.keyFocus()->draw(out);
    // The blend is shared by all nodes; it goes back to 1 so that positions read outside rendering
    // are those of the last step.
    Node::setDrawBlend(1);
}

void Stage::reset() {
    pending_.reset();
    if (running_) {
        Ref<Scene> old = std::move(running_);
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    // Cleared after the scene has left, since its exit and cleanup still unregister from these.
    // The design size, frame size, frame interval and stats flag survive a reset.
    scheduler_.clear();
    actions_.clear();
    events_.clear();
    screens_.clear();
    input_.clear();
    animating_ = true;
    ending_ = false;
    hasView_ = false;
    cursorHidden_ = false;
    viewTitle_.clear();
    frameCount_ = 0;
    totalTime_ = 0;
    onSceneEntered = nullptr;
    onInputDelivered = nullptr;
    onBuiltForAnotherShape = nullptr;
    if (layoutShape_) {
        layoutShape_.reset();
        fresh_ = coverLayout(area_.size);
    }
    layout_ = fresh_;
    updateMapping();
}

namespace {
const ResetRegistration kReset{"stage", ResetStep::Scenes, [] {
    // Fetches the stage when the reset runs, so the registration itself needs no stage to exist.
    Stage::instance().reset();
}};
} // namespace

} // namespace vf
