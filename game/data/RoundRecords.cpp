/*
 * Keeps the best rounds as a sorted table spread over one group of keys per place. enter() loads
 * the table, lets place() insert the round, and saves only if it got in. Loading drops damaged
 * places and closes the gaps, so a round's place may differ from the number in its keys until the
 * next save.
 */
#include "game/data/RoundRecords.h"

#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/data/GameCalendar.h"
#include "game/data/SavedValueGuard.h"

#include <algorithm>
#include <string>

namespace {

// load() compares its count of present fields with a literal 4, so a field added here must be
// added there, and in save(), too.
constexpr const char* kFields[] = {"mark", "distance", "fighter", "date"};

std::string key(int placeNumber, const char* field) {
    return "record_" + std::to_string(placeNumber) + "_" + field;
}

// Strictly better: the older of two equal rounds keeps its place.
bool beats(const RoundRecord& a, const RoundRecord& b) {
    if (a.mark != b.mark) return a.mark > b.mark;
    return a.distance > b.distance;
}

bool isUsable(const RoundRecord& r) {
    return r.mark >= 0 && r.distance >= 0 && r.fighter >= 1 &&
           r.fighter <= SavedValueGuard::kFighterCount && GameCalendar::isDate(r.date);
}

} // namespace

std::vector<RoundRecord> RoundRecords::load() {
    const vf::KeyValueStore& store = vf::KeyValueStore::shared();
    std::vector<RoundRecord> table;
    std::vector<int> damaged;
    for (int n = 1; n <= kPlaces; ++n) {
        int present = 0;
        for (const char* field : kFields)
            present += store.contains(key(n, field)) ? 1 : 0;
        // No field at all is an unused place, not damage, so it isn't logged.
        if (present == 0) continue;
        // -1 stands for a missing or mistyped value: out of range for every field.
        const RoundRecord r{store.getInt(key(n, "mark"), -1), store.getInt(key(n, "distance"), -1),
                            store.getInt(key(n, "fighter"), -1), store.getInt(key(n, "date"), -1)};
        if (present == 4 && isUsable(r))
            table.push_back(r);
        else
            damaged.push_back(n);
    }
    if (!damaged.empty()) {
        std::string places;
        for (int n : damaged)
            places += (places.empty() ? "" : ", ") + std::to_string(n);
        // The places are part of the log key, so repeated loads with the same damage share one
        // warning.
        if (vf::logOnce("round-records:" + places))
            vf::logWarn("saved records at place %s are damaged or out of range; read as absent",
                        places.c_str());
    }
    // A file edited by hand may list them in any order.
    std::stable_sort(table.begin(), table.end(), beats);
    return table;
}

int RoundRecords::place(std::vector<RoundRecord>& table, const RoundRecord& round) {
    // After every round it does not beat, so equal rounds keep their order of arrival.
    const auto at = std::find_if(table.begin(), table.end(),
                                 [&](const RoundRecord& r) { return beats(round, r); });
    // Taken before the insert, which invalidates `at`. In a full table, a round that first beats
    // the fourth entry gets index 3, pushes the last one out and returns 4.
    const long index = at - table.begin();
    // With ten entries and none beaten the index is 10, so the round is refused; with six it is 6,
    // and the round is appended as place 7.
    if (index >= kPlaces) return 0;
    table.insert(at, round);
    if (table.size() > size_t(kPlaces)) table.resize(kPlaces);
    return int(index) + 1;
}

int RoundRecords::enter(const RoundRecord& round) {
    std::vector<RoundRecord> table = load();
    const int placed = place(table, round);
    // A damaged place leaves the loaded table short of ten, so the next round always enters and
    // this save repairs the keys.
    if (placed > 0) save(table);
    return placed;
}

void RoundRecords::save(const std::vector<RoundRecord>& table) {
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    for (int n = 1; n <= kPlaces; ++n) {
        // Places past the end are removed, or old values there would come back at the next load.
        if (n > int(table.size())) {
            for (const char* field : kFields)
                store.remove(key(n, field));
            continue;
        }
        const RoundRecord& r = table[size_t(n - 1)];
        store.setInt(key(n, "mark"), r.mark);
        store.setInt(key(n, "distance"), r.distance);
        store.setInt(key(n, "fighter"), r.fighter);
        store.setInt(key(n, "date"), r.date);
    }
}
