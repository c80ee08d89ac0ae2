#pragma once
// The store's file reader on any bytes. Properties: parse() never crashes and always says why it
// refuses; what the writer writes of an accepted file (sealed or edited by hand) reads back,
// sealed, to the same values; opened as the save file, an accepted file gives exactly its
// values and is left where it is, and a refused one is set aside once,
// byte for byte, and the store starts from the defaults; either way the next flush writes a
// file that reopens to the values in memory.
#include "engine/services/KeyValueStore.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileOps.h"
#include "game/data/SavedKeys.h"

namespace vf::fuzz {

inline Problem storeFileTarget(const uint8_t* data, size_t size) {
    const std::string text(asText(data, size));
    std::string reason;
    bool edited = false;
    const std::optional<KeyValueStore::Values> parsed = KeyValueStore::parse(text, &reason, &edited);
    if (!parsed && reason.empty()) return "a file was refused without a reason";
    if (KeyValueStore::parse(text).has_value() != (parsed && !edited))
        return "the sealed reading disagrees with the edited one";
    if (parsed) {
        const std::optional<KeyValueStore::Values> back =
            KeyValueStore::parse(KeyValueStore::serialize(*parsed));
        if (!back || *back != *parsed) return "rewriting an accepted file changed its values";
    }

    MemoryFileOps disk;
    disk.mkdir("/data");
    const std::string main = "/data/vantaflux.save";
    disk.files[main] = text;
    KeyValueStore store;
    store.setFileOps(&disk);
    if (!store.open("/data")) return "a writable folder was refused";
    if (parsed) {
        const auto entries = store.entries();
        const KeyValueStore::Values held(entries.begin(), entries.end());
        if (held != *parsed) return "the store holds other values than the file";
        if (disk.files.size() != 1) return "an accepted file was moved or copied";
    } else {
        if (!store.entries().empty()) return "a refused file gave values";
        if (disk.files.count(main)) return "a refused file was left as the save";
        auto aside = disk.files.find(main + ".damaged-1");
        if (aside == disk.files.end() || aside->second != text)
            return "a refused file was not set aside byte for byte";
        if (disk.files.size() != 1) return "setting aside made other files";
    }

    store.setInt(saved::kUserCoinCounts.name, int(size));
    store.setBool(saved::kAudioEffect.name, size % 2 == 0);
    if (!store.flush()) return "a flush to a working folder failed";
    KeyValueStore reopened;
    reopened.setFileOps(&disk);
    if (!reopened.open("/data")) return "reopening failed";
    if (reopened.entries() != store.entries()) return "the flushed file reads back differently";
    for (const auto& [name, contents] : disk.files)
        if (name.find(".damaged-") != std::string::npos && contents != text)
            return "a file was set aside after a good flush";
    return {};
}

} // namespace vf::fuzz
