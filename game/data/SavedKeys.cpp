/*
 * Reads and writes single values as their table row describes them. Range rules apply on reading
 * only: write() stores what it is given, and read() corrects it each time.
 */
#include "game/data/SavedKeys.h"

#include "engine/services/KeyValueStore.h"
#include "game/data/GameCalendar.h"
#include "game/data/SavedValueGuard.h"

namespace saved {

int read(const SavedKey& key) {
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    switch (key.type) {
    case SavedKey::Type::Flag:
        return store.getBool(key.name, key.defaultValue != 0) ? 1 : 0;
    case SavedKey::Type::Day:
        // The row's default and range play no part for a day.
        return store.getInt(key.name, GameCalendar::dayOfYear());
    case SavedKey::Type::Key: {
        const int stored = store.getInt(key.name, key.defaultValue);
        // Falls back to the default instead of the nearest end, which would be an unrelated key.
        return stored >= key.low && stored <= key.high ? stored : key.defaultValue;
    }
    case SavedKey::Type::Number:
        break;
    }
    return SavedValueGuard::inRange(key.name, store.getInt(key.name, key.defaultValue), key.low,
                                    key.high);
}

void write(const SavedKey& key, int value) {
    vf::KeyValueStore& store = vf::KeyValueStore::shared();
    if (key.type == SavedKey::Type::Flag)
        store.setBool(key.name, value != 0);
    else
        store.setInt(key.name, value);
}

void forget(const SavedKey& key) {
    vf::KeyValueStore::shared().remove(key.name);
}

} // namespace saved
