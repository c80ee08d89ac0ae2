#pragma once
// What the end of a round writes to the saved values, in the two steps its screens take: the
// fight layer's (the coins onto the balance, the round's own points, distance and coins) and the
// results screen's (new bests and the ten best rounds). A round left over from a program that
// went away mid-round takes both at the next launch (RoundCheckpoint). Nothing here flushes.
#include "game/data/RoundRecords.h"

// What a round won on the results screen.
struct RoundHonours {
    bool newMark = false;
    bool newDistance = false;
    int recordsPlace = 0; // 1 to RoundRecords::kPlaces, or 0
    bool any() const { return newMark || newDistance || recordsPlace > 0; }
};

void storeRoundResult(int mark, int distance, int coins);
// An equal result is no record.
RoundHonours enterRoundHonours(const RoundRecord& round);
