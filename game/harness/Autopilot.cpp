/*
 * Each act() lets the menus choose a press and name the screen it belongs to, then either steers
 * the fighter or makes that press. Flight and menus share one clock, nextPressFrame_, so prop
 * buttons and menu buttons are spaced by the same gap. beforeFrame() runs before anything else is
 * asked of the hands.
 */
#include "game/harness/Autopilot.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/ui/Button.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/FightLayer.h"
#include "game/harness/PilotSight.h"
#include "game/play/GameScene.h"

void Autopilot::act() {
    hands_.beforeFrame();
    vf::Stage& stage = vf::Stage::instance();
    const uint64_t frame = stage.getFrameCount();
    const vf::Scene* scene = stage.getRunningScene();
    if (!scene || stage.hasPendingScene()) return;

    const vf::Node* screen = nullptr;
    std::optional<MenuPress> press = menus_.decide(scene, stage.screens(), screen);
    // By serial, not address: a new screen may be built where the last one lived.
    if (const uint64_t serial = screen ? screen->serial() : 0; serial != screen_) {
        screen_ = serial;
        nextPressFrame_ = frame + kSettleFrames;
    }

    const GameScene* game = menus_.shownGame();
    const FightLayer* layer = game ? game->getFightLayer() : nullptr;
    // The menus name the game itself only while nothing lies over it; a rebirth offer or pause
    // panel becomes the screen instead and gets a press.
    if (game && screen == game && layer) {
        fly(*game, *layer, frame);
        return;
    }
    // Kept while a panel covers the game, so resuming is not counted as a new round.
    if (!game) inRound_ = false;
    hands_.liftSteer();
    // A screen first seen at frame 100 gets its first press at 145 at the earliest, and the next
    // at 165.
    if (!press || frame < nextPressFrame_ || hands_.tapping()) return;
    if (press->isKey)
        hands_.key(press->key);
    else
        hands_.tap(press->at);
    menus_.pressed(*press);
    nextPressFrame_ = frame + kPressGapFrames;
}

void Autopilot::fly(const GameScene& game, const FightLayer& layer, uint64_t frame) {
    if (!inRound_) {
        inRound_ = true;
        flight_.reset();
        menus_.roundStarted();
    }
    if (layer.isFighterCrashed || layer.isPaused || !layer.getFighter()) {
        hands_.liftSteer();
        return;
    }
    const FlightDecision d = flight_.think(layer, frame);

    // The steering finger presses in the middle of the screen, away from the buttons, and is
    // put down again there before a move would take it into the edges.
    const vf::Vec2 O = screen::O();
    const vf::Size V = screen::V();
    const vf::Rect area{{O.x + 0.15f * V.width, O.y + 0.3f * V.height}, {0.7f * V.width, 0.45f * V.height}};
    hands_.steer(d.move, {O.x + V.width / 2, O.y + V.height / 2}, area);

    if (frame < nextPressFrame_ || hands_.tapping()) return;
    if (d.invincible) pressProp(game.getInvincibleButton());
    if (d.bomb) pressProp(game.getBombButton());
    if (d.capture) pressProp(game.getCaptureButton());
}

void Autopilot::pressProp(const vf::Button* button) {
    // fly() may ask for three props in one frame, so a tap begun by an earlier call is looked for
    // again.
    if (hands_.tapping() || !pilot::canPress(button)) return;
    hands_.tap(pilot::centreOf(button));
    nextPressFrame_ = vf::Stage::instance().getFrameCount() + kPressGapFrames;
}
