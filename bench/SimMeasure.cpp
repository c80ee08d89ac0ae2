/*
 * Steps one game session until its simulated clock has covered the requested stretch, adding up
 * the wall time of the frames. Once a simulated second or so it looks for a flying fighter and
 * starts another round when none has been seen for a while. A failed launch or round entry returns
 * figures whose ok is still false.
 */
#include "bench/SimMeasure.h"

#include "bench/GameSession.h"
#include "game/combat/FightLayer.h"
#include "game/harness/RoundWatcher.h"

#include <chrono>

namespace bench {

SimFigures measureSimSpeed(long seed, double simSeconds) {
    using Clock = std::chrono::steady_clock;
    SimFigures figures;
    GameSession session(seed, {768, 1136}, true);
    if (!session.launched() || !session.enterRound(0)) return figures;
    figures.rounds = 1;
    vf::HeadlessBackend& backend = session.backend();
    const double start = backend.simSeconds();
    int framesWithoutRound = 0;
    Clock::duration spent{};
    for (uint64_t frame = 0;; ++frame) {
        const double done = backend.simSeconds() - start;
        if (done >= simSeconds) break;
        if (figures.residentMiddleKiB == 0 && done >= simSeconds / 2) figures.residentMiddleKiB = residentKiB();
        // Three seconds after a crash (a rebirth offer or the results), the next round begins.
        if (frame % 60 == 0) {
            const FightLayer* layer = GameSession::fightLayer();
            const bool flying = layer && !layer->isFighterCrashed && !layer->isPaused;
            framesWithoutRound = flying ? 0 : framesWithoutRound + 60;
            // Checks come every 60 frames, so the third miss in a row reaches 180. From -600 it
            // takes thirteen misses, 780 frames, unless a flying fighter resets the count first.
            if (framesWithoutRound >= 180) {
                startRoundDirectly(0);
                ++figures.rounds;
                // The loading scene takes a few seconds of its own.
                framesWithoutRound = -600;
            }
        }
        const auto before = Clock::now();
        backend.stepFrame();
        spent += Clock::now() - before;
    }
    figures.residentEndKiB = residentKiB();
    figures.simSeconds = backend.simSeconds() - start;
    figures.wallSeconds = std::chrono::duration<double>(spent).count();
    figures.ok = true;
    return figures;
}

} // namespace bench
