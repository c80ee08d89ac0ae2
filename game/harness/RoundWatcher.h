#pragma once
// Follows the rounds being played by looking at the fight layer of the running scene, so the
// report can list every round whether or not it ended. Only a run that reports keeps an entry
// for each round; any other keeps the round being played, so a long run stays flat.
#include "game/harness/Report.h"

#include <cstdint>
#include <vector>

class FightLayer;
namespace vf {
class ScreenRegistry;
}

// The fight layer on the stage, or null.
const FightLayer* findFightLayer(const vf::ScreenRegistry& screens);

class RoundWatcher {
public:
    explicit RoundWatcher(bool keepEachRound = true) : keepEachRound_(keepEachRound) {}
    void observe(const vf::ScreenRegistry& screens);
    // Every round so far, or only the latest one when each round is not kept.
    const std::vector<RoundReport>& rounds() const { return rounds_; }
    uint64_t roundsStarted() const { return roundsStarted_; }

private:
    bool keepEachRound_;
    std::vector<RoundReport> rounds_;
    uint64_t roundsStarted_ = 0;
    // The fight layer's serial (0: none): the next round's layer may be built at the address
    // of the last one.
    uint64_t current_ = 0;
    bool wasCrashed_ = false;
};

// Puts the game straight into a round (the loading scene, then the game scene), with the given
// fighter (1 to 7) or the saved choice (0).
void startRoundDirectly(int fighter);
