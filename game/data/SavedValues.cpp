/*
 * Dumps the saved state as text in three passes over one stream: the table of keys, the records,
 * then the round in flight. Values come straight from the readers and do not pass through
 * SavedValueGuard, so a damaged fighter or hint index can differ here from the one the game uses.
 */
#include "game/data/SavedValues.h"

#include "game/data/ControlBindings.h"
#include "game/data/RoundCheckpoint.h"
#include "game/data/RoundRecords.h"
#include "game/data/SavedKeys.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

// Holds the stream by reference, so it must not outlive the stream it was made with.
struct Lines {
    std::ostream& out;
    void flag(const std::string& key, bool value) const {
        out << key << '=' << (value ? "true" : "false") << '\n';
    }
    void number(const std::string& key, int value) const { out << key << '=' << value << '\n'; }
};

} // namespace

void printSavedValues(std::ostream& out) {
    const Lines line{out};
    for (const SavedKey* key : saved::kAll) {
        if (key->type == SavedKey::Type::Flag)
            line.flag(key->name, saved::read(*key) != 0);
        else if (key->type == SavedKey::Type::Key)
            line.number(key->name, int(controls::boundKeyOf(*key)));
        else
            line.number(key->name, saved::read(*key));
    }
    // The records table, as far as it goes: an empty table has no keys.
    const std::vector<RoundRecord> records = RoundRecords::load();
    for (size_t i = 0; i < records.size(); ++i) {
        // Places count from 1 while the vector counts from 0, so records[0] prints as
        // record_1_mark, record_1_distance and so on.
        const std::string place = "record_" + std::to_string(i + 1) + "_";
        line.number(place + "mark", records[i].mark);
        line.number(place + "distance", records[i].distance);
        line.number(place + "fighter", records[i].fighter);
        line.number(place + "date", records[i].date);
    }
    // A round written down in the background and not yet credited, when there is one.
    if (const auto round = RoundCheckpoint::load()) {
        line.number("round_in_flight_mark", round->mark);
        line.number("round_in_flight_distance", round->distance);
        line.number("round_in_flight_coins", round->coins);
        line.number("round_in_flight_fighter", round->fighter);
        line.number("round_in_flight_date", round->date);
    }
}
