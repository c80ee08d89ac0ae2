/*
 * Writes an ended round to the saved values in two independent steps: the coins and last-round
 * values first, then the bests and the records table. Only the coins add to a stored value, so
 * running that step twice would pay twice.
 */
#include "game/data/RoundResult.h"

#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"

void storeRoundResult(int mark, int distance, int coins) {
    UserDataManager* data = UserDataManager::getInstance();
    data->setUserCoinCounts(SavedValueGuard::addCoins(data->getUserCoinCounts(), coins));
    data->setOneTurnMark(mark);
    data->setOneTurnDistance(distance);
    data->setOneTurnCoinCounts(coins);
}

RoundHonours enterRoundHonours(const RoundRecord& round) {
    UserDataManager* data = UserDataManager::getInstance();
    RoundHonours won;
    // Both comparisons come before the setters, which replace the bests they read.
    won.newMark = round.mark > data->userBestMark;
    won.newDistance = round.distance > data->userBestDistance;
    if (won.newMark) data->setUserBestMark(round.mark);
    if (won.newDistance) data->setUserBestDistance(round.distance);
    // The ten best rounds, with their fighter and date.
    won.recordsPlace = RoundRecords::enter(round);
    return won;
}
