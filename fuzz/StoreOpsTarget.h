#pragma once
// The store's writer and reader together, driven by any bytes read as a list of operations
// (set an integer or a boolean, remove, flush, reopen, a flush with one failing file operation)
// on a handful of keys, some of them impossible. Properties: every flush that succeeds writes a
// file that reopens to exactly the values in memory; a flush that fails leaves the save file
// byte for byte as it was and the values in memory untouched; nothing is ever set aside.
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileOps.h"
#include "game/data/SavedKeys.h"

#include <cerrno>
#include <cstring>

namespace vf::fuzz {

class OpReader {
  public:
    OpReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        int out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
    std::string text() {
        const size_t length = byte() % 24;
        std::string s;
        for (size_t i = 0; i < length && !done(); ++i)
            s += char(byte());
        return s;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

inline Problem storeOpsTarget(const uint8_t* data, size_t size) {
    // Keys of each shape the game saves, then ones the store must refuse or keep apart.
    static const char* const kKeys[] = {saved::kUserCoinCounts.name, saved::kAudioEffect.name,
                                        saved::kFighterGrade7.name,  saved::kIsFirstSpin.name,
                                        saved::kEffectsVolume.name,  "z",
                                        "",                          "#comment",
                                        "a=b",                       "bad\n"};
    constexpr size_t kKeyCount = sizeof kKeys / sizeof *kKeys;
    static const int kErrors[] = {ENOSPC, EIO, EACCES, EROFS};

    MemoryFileOps disk;
    FaultyFileOps faults(0, EIO, false, &disk);
    const std::string main = "/data/vantaflux.save";
    KeyValueStore store;
    store.setFileOps(&faults);
    if (!store.open("/data")) return "a fresh folder was refused";

    OpReader in(data, size);
    for (int step = 0; step < 64 && !in.done(); ++step) {
        const uint8_t op = in.byte();
        auto key = [&]() -> std::string {
            const uint8_t k = in.byte();
            return k < 0xF0 ? kKeys[k % kKeyCount] : in.text();
        };
        switch (op % 7) {
        case 0: {
            const std::string k = key();
            store.setInt(k, in.int32());
            break;
        }
        case 1: {
            const std::string k = key();
            store.setBool(k, in.byte() & 1);
            break;
        }
        case 2:
            store.remove(key());
            break;
        case 3:
        case 4: {
            if (!store.flush()) return "a flush to a working folder failed";
            KeyValueStore reopened;
            reopened.setFileOps(&disk);
            if (!reopened.open("/data")) return "reopening failed";
            if (reopened.entries() != store.entries()) return "a flushed file reads back differently";
            if (op % 7 == 4) {
                // Start over from the disk, as the next launch would.
                store.close();
                if (!store.open("/data")) return "reopening the store failed";
                if (reopened.entries() != store.entries()) return "a reopened store differs";
            }
            break;
        }
        case 5: {
            // A change, then a flush whose k-th file operation fails.
            store.setInt(saved::kUserCoinCounts.name, in.int32());
            const auto before = store.entries();
            const bool hadFile = disk.files.count(main) != 0;
            const std::string old = hadFile ? disk.files[main] : std::string();
            faults.resetCount();
            faults.arm(1 + in.byte() % 12, kErrors[in.byte() % 4]);
            const bool flushed = store.flush();
            const bool failed = faults.failures() > 0;
            faults.arm(0, EIO);
            if (flushed && failed) return "a flush with a failed operation reported success";
            if (store.entries() != before) return "a flush changed the values in memory";
            if (!flushed) {
                if (hadFile != (disk.files.count(main) != 0)) return "a failed flush added or removed the save";
                if (hadFile && disk.files[main] != old) return "a failed flush changed the save";
            }
            break;
        }
        case 6: {
            const std::string k = key();
            (void)store.getInt(k, 7);
            (void)store.getBool(k, true);
            break;
        }
        }
    }
    for (const auto& [name, contents] : disk.files)
        if (name.find(".damaged-") != std::string::npos) return "a file was set aside: " + name;
    return {};
}

} // namespace vf::fuzz
