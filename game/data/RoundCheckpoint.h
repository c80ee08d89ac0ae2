#pragma once
// A round in flight, written down when the program goes to the background (a hidden browser tab,
// a minimised window) under the saved keys "round_in_flight_mark", "_distance", "_coins",
// "_fighter" and "_date". A program that never comes back (a tab closed or discarded, a process
// killed) loses nothing of it: the next launch credits it as an ended round. The round's own end
// clears it in the same flush as its credit, so no round is counted twice; a round that comes back
// from the background simply plays on, and its next trip there writes it again.
#include "game/data/RoundRecords.h"

#include <optional>

class RoundCheckpoint {
  public:
    RoundCheckpoint() = delete;

    struct Round {
        int mark = 0, distance = 0, coins = 0;
        int fighter = 1, date = 0; // date as yyyymmdd
        RoundRecord record() const;
    };

    // Sets the keys; the caller flushes.
    static void save(const Round& round);
    // Removes the keys, when there are any.
    static void clear();
    // The round written down, when there is one. Values a hand edit made impossible are read
    // within their bounds (negative counts as 0, an unknown fighter as fighter 1, a date that is
    // no calendar date as today).
    static std::optional<Round> load();
    // At launch: a round left over is credited as its END GAME would (the coins, the round's
    // values, the bests, the records) and cleared. Not flushed. True when there was one.
    static bool creditLeftOver();
};
