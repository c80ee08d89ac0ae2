#pragma once
// The real game on the headless backend, as the program runs it: the real assets, a fresh
// saved-values folder of its own, the clock and the generator at a fixed seed, the launch
// through AppDelegate. One session at a time; the destructor leaves the engine's singletons
// empty for the next one.
#include "engine/backend/headless/HeadlessSession.h"
#include "game/app/AppDelegate.h"

#include <memory>
#include <string>

class FightLayer;

namespace bench {

class GameSession {
  public:
    // `returningPlayer` saves the flags of someone who has played before, so no first-time
    // guide stops the round.
    GameSession(long seed, vf::Size window, bool returningPlayer);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // False when the game refused to start.
    bool launched() const { return launched_; }
    vf::HeadlessBackend& backend() { return session_->backend(); }
    const std::string& dataDir() const { return session_->dataDir(); }

    // Goes straight into a round with fighter n and runs frames until its fight layer has run
    // for a second; null when no round appears within 10 simulated seconds.
    FightLayer* enterRound(int fighter);
    // The fight layer of the running scene, if any.
    static FightLayer* fightLayer();

  private:
    std::unique_ptr<vf::HeadlessSession> session_;
    AppDelegate app_;
    bool launched_ = false;
};

// Resident memory of this process in KiB (VmRSS of /proc/self/status), 0 when unknown.
long residentKiB();

} // namespace bench
