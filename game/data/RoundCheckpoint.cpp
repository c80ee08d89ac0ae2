/*
 * Keeps one unfinished round in the key-value store and turns it into an ended one at the next
 * launch. save() writes the five values, load() reads them back within bounds, and
 * creditLeftOver() feeds them through the same two steps as a normal round end. The store is only
 * changed here, so the caller has to flush.
 */
#include "game/data/RoundCheckpoint.h"

#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/data/GameCalendar.h"
#include "game/data/RoundResult.h"
#include "game/data/SavedValueGuard.h"

#include <algorithm>

namespace {

constexpr const char* kMark = "round_in_flight_mark";
constexpr const char* kDistance = "round_in_flight_distance";
constexpr const char* kCoins = "round_in_flight_coins";
constexpr const char* kFighter = "round_in_flight_fighter";
constexpr const char* kDate = "round_in_flight_date";
constexpr const char* kKeys[] = {kMark, kDistance, kCoins, kFighter, kDate};

vf::KeyValueStore& store() {
    return vf::KeyValueStore::shared();
}

} // namespace

RoundRecord RoundCheckpoint::Round::record() const {
    return {mark, distance, fighter, date};
}

void RoundCheckpoint::save(const Round& round) {
    store().setInt(kMark, round.mark);
    store().setInt(kDistance, round.distance);
    store().setInt(kCoins, round.coins);
    store().setInt(kFighter, round.fighter);
    store().setInt(kDate, round.date);
}

void RoundCheckpoint::clear() {
    for (const char* key : kKeys)
        if (store().contains(key)) store().remove(key);
}

std::optional<RoundCheckpoint::Round> RoundCheckpoint::load() {
    // The distance key alone marks a saved round; the other values fall back to defaults when
    // missing.
    if (!store().contains(kDistance)) return std::nullopt;
    Round r;
    r.mark = std::max(0, store().getInt(kMark, 0));
    r.distance = std::max(0, store().getInt(kDistance, 0));
    r.coins = std::max(0, store().getInt(kCoins, 0));
    r.fighter = store().getInt(kFighter, 1);
    // An out-of-range fighter would make the record unusable when the records table is next
    // loaded.
    if (r.fighter < 1 || r.fighter > SavedValueGuard::kFighterCount) r.fighter = 1;
    r.date = store().getInt(kDate, 0);
    if (!GameCalendar::isDate(r.date)) r.date = GameCalendar::today();
    return r;
}

bool RoundCheckpoint::creditLeftOver() {
    const std::optional<Round> round = load();
    // Cleared before the early return, so stray keys without a distance go too, and the round
    // can't be credited again.
    clear();
    if (!round) return false;
    vf::logInfo("a round left in flight last time is credited: %d coins, %d m, %d points",
                round->coins, round->distance, round->mark);
    storeRoundResult(round->mark, round->distance, round->coins);
    enterRoundHonours(round->record());
    return true;
}
