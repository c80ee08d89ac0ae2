#pragma once
// The autopilot's two fingers and its keys. Everything it does goes through the stage's input
// queue, so the game receives it at the start of the next frame exactly as a player's touches
// (and a tape records it). One finger steers and stays down; the other taps buttons.
#include "engine/core/Geometry.h"
#include "engine/input/Touch.h"

class PilotHands {
  public:
    // Touch ids of their own, so they never mix with another source of input.
    static constexpr int kSteerFinger = 7;
    static constexpr int kTapFinger = 8;
    // Design points below which a steering move is not sent.
    static constexpr float kSmallestMove = 0.05f;

    // Call once per frame before anything else: lifts the tapping finger pressed last frame.
    void beforeFrame();

    // Down now, up in the next frame. Ignored while a tap is under way.
    void tap(vf::Vec2 p);
    bool tapping() const { return tapDown_; }
    // Pressed and released in one go (the Back key arrives on the release).
    void key(vf::KeyCode k);

    // Moves the steering finger by `delta`; presses it at `pressAt` first when it is up, and
    // lifts and presses it again there when the move would take it out of `area`.
    void steer(vf::Vec2 delta, vf::Vec2 pressAt, const vf::Rect& area);
    // Lifts the steering finger if it is down.
    void liftSteer();
    bool steering() const { return steerDown_; }
    vf::Vec2 steerFinger() const { return steerAt_; }

    // Lifts whatever is down (the end of a run).
    void releaseAll();

  private:
    vf::Vec2 steerAt_;
    bool steerDown_ = false;
    vf::Vec2 tapAt_;
    bool tapDown_ = false;
};
