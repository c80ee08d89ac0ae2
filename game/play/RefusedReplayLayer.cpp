/*
 * Puts a dimmed, one-picture message over a scene and takes it away again on a tap, a key or Back.
 * Both entry points end in showOver(), which builds the layer, ties each way of closing to close()
 * and hands the layer to the scene, so the pointer it returns is no owner. close() detaches the
 * layer and then runs the caller's callback.
 */
#include "game/play/RefusedReplayLayer.h"

#include "engine/assets/AtlasMap.h"
#include "engine/core/ScreenRules.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"
#include "game/play/WatchLayer.h"
#include "game/ui/OverlayInput.h"
#include "game/ui/ScreenUnits.h"

#include <utility>

RefusedReplayLayer* RefusedReplayLayer::showOverRunningScene(const std::string& frame, std::function<void()> closed) {
    return showOver(vf::Stage::instance().getRunningScene(), frame, std::move(closed));
}

RefusedReplayLayer* RefusedReplayLayer::showOver(vf::Scene* scene, const std::string& frame,
                                                 std::function<void()> closed) {
    if (!scene) return nullptr;
    auto layer = vf::make<RefusedReplayLayer>();
    if (!layer->initWithColor({0, 0, 0, 170})) return nullptr;
    layer->frame_ = frame;
    layer->closed_ = std::move(closed);
    vf::loadAtlasesFor(WatchLayer::kScreenId);
    // Without the picture the layer still goes up, dimmed and closable, so the callback can still
    // run.
    if (auto line = vf::Sprite::createWithSpriteFrameName(frame)) {
        line->setPosition(screen::D().width / 2, screen::O().y + screen::V().height / 2);
        line->setScale(screen::s());
        layer->addChild(line);
    }
    RefusedReplayLayer* self = layer.get();
    self->touches_ = takeEveryTouch(self);
    self->touches_->onTouchEnded = [self](const vf::Touch&) { self->close(); };
    vf::ScreenRules rules = panelRules([self] { self->close(); });
    // Any key but the window's own (full screen, a screenshot of the line).
    rules.onKeyPressed = [self](vf::KeyCode key) {
        if (key == vf::KeyCode::F11 || key == vf::KeyCode::F12) return false;
        self->close();
        return true;
    };
    self->setScreenRules(std::move(rules));
    scene->addChild(layer, kZOrder);
    return self;
}

void RefusedReplayLayer::close() {
    // Detaching may drop the last reference to this layer, and closed_ is read after that.
    vf::Ref<vf::Node> keep = vf::share(this);
    if (getParent()) removeFromParent(true);
    // Emptied before it runs, so a second close(), even from inside the callback, does not run it
    // again.
    if (auto closed = std::exchange(closed_, {})) closed();
}
