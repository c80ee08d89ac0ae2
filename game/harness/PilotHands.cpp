/*
 * Turns the autopilot's taps, keys and steering into input events on the stage's queue,
 * remembering where each finger is down so that every press gets its release. beforeFrame has to
 * run each frame, or a tap stays down and later taps are ignored.
 */
#include "game/harness/PilotHands.h"

#include "engine/core/Stage.h"

#include <cmath>

namespace {

void send(vf::InputEvent::Kind kind, int id, vf::Vec2 p) {
    vf::InputEvent e{kind, id, p, vf::KeyCode::Unknown};
    vf::Stage::instance().queueInput(e);
}

} // namespace

void PilotHands::beforeFrame() {
    if (!tapDown_) return;
    // Lifts where it was pressed, so the tap never becomes a drag.
    send(vf::InputEvent::Kind::TouchEnded, kTapFinger, tapAt_);
    tapDown_ = false;
}

void PilotHands::tap(vf::Vec2 p) {
    if (tapDown_) return;
    send(vf::InputEvent::Kind::TouchBegan, kTapFinger, p);
    tapAt_ = p;
    tapDown_ = true;
}

void PilotHands::key(vf::KeyCode k) {
    vf::InputEvent e{vf::InputEvent::Kind::KeyPressed, 0, {}, k};
    vf::Stage::instance().queueInput(e);
    e.kind = vf::InputEvent::Kind::KeyReleased;
    vf::Stage::instance().queueInput(e);
}

void PilotHands::steer(vf::Vec2 delta, vf::Vec2 pressAt, const vf::Rect& area) {
    // The old finger is lifted first, and the delta is then applied from pressAt.
    if (steerDown_ && !area.containsPoint(steerAt_ + delta)) liftSteer();
    if (!steerDown_) {
        send(vf::InputEvent::Kind::TouchBegan, kSteerFinger, pressAt);
        steerAt_ = pressAt;
        steerDown_ = true;
    }
    // A finger does not report a move too small to see.
    if (std::fabs(delta.x) < kSmallestMove && std::fabs(delta.y) < kSmallestMove) return;
    // Skipped moves are not added up here.
    steerAt_ = steerAt_ + delta;
    send(vf::InputEvent::Kind::TouchMoved, kSteerFinger, steerAt_);
}

void PilotHands::liftSteer() {
    if (!steerDown_) return;
    send(vf::InputEvent::Kind::TouchEnded, kSteerFinger, steerAt_);
    steerDown_ = false;
}

void PilotHands::releaseAll() {
    liftSteer();
    beforeFrame();
}
