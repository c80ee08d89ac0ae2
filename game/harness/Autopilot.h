#pragma once
// The built-in pilot: plays the game through its two fingers, in rounds and in the menus. Each
// frame it looks at the running scene: in a round it steers and presses the prop buttons as
// PilotFlight judges; anywhere else it presses what AutopilotMenus picks, after giving each new
// screen a moment to come in. It reads the game's state and changes it only by input.
#include "game/harness/AutopilotMenus.h"
#include "game/harness/PilotFlight.h"
#include "game/harness/PilotHands.h"

#include <cstdint>

class FightLayer;
class GameScene;

class Autopilot {
  public:
    // Frames a new screen is left to come in before the first press, and between two presses.
    static constexpr int kSettleFrames = 45;
    static constexpr int kPressGapFrames = 20;

    // Looks and acts once; call after every frame. What it presses arrives in the next frame.
    void act();
    // Lifts every finger (handing back to a player, or the end of the run).
    void release() { hands_.releaseAll(); }

    int roundsStarted() const { return menus_.roundsPlayed(); }

  private:
    void fly(const GameScene& game, const FightLayer& layer, uint64_t frame);
    // A prop button pressed when the judgement asks for it and the button takes presses.
    void pressProp(const vf::Button* button);

    PilotHands hands_;
    PilotFlight flight_;
    AutopilotMenus menus_;
    uint64_t screen_ = 0;           // serial of what the last look was about (0: nothing)
    bool inRound_ = false;          // flying now; a round seen after other screens is a new one
    uint64_t nextPressFrame_ = 0;
};
