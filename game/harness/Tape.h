#pragma once
// A replay tape: everything needed to play a headless run again and check that it comes out
// the same. Plain text, one record per line, with a format version.
#include "engine/core/Stage.h"
#include "engine/services/Clock.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct TapeEvent {
    uint64_t frame = 0; // the frame that delivers it
    // ClockSkip: the clock jumped ahead by `seconds` before the frame (a window that was away
    // caught up with the real time).
    enum class Kind { Input, FocusLost, FocusGained, ClockSkip } kind = Kind::Input;
    vf::InputEvent input{vf::InputEvent::Kind::TouchBegan, 0, {}, vf::KeyCode::Unknown};
    double seconds = 0;
    bool operator==(const TapeEvent& o) const;
};

struct Tape {
    // 2: checksums of the game state, each with the node outline beside it.
    static constexpr int kFormatVersion = 2;
    std::string programVersion;
    long seed = 0;
    double clockStart = 0;
    int windowWidth = 768, windowHeight = 1136;
    bool chinese = false;
    bool round = false; // started straight into a round
    int fighter = 0;
    // A tape that starts in the middle of a run, at a round (a player's replay): the clock and
    // the generator's state as the round's first frame found them. Its saved values are the
    // store's in memory then, put back after the launch.
    struct MidRun {
        double clock = 0;
        uint64_t generator = 0;
    };
    std::optional<MidRun> midRun;
    std::vector<std::pair<std::string, std::string>> saved; // the store's entries at the start
    std::vector<TapeEvent> events;                          // in frame order
    std::vector<std::pair<uint64_t, uint64_t>> checksums;   // (frame, state hash) every 60 frames
    // (frame, node outline as text) beside each checksum: read only to say, when a checksum
    // differs, which node of the scene tree differs first.
    std::vector<std::pair<uint64_t, std::string>> outlines;
    uint64_t frames = 0; // length of the run

    void write(std::ostream& out) const;
    // Empty with a one-line reason in `error` when the text is not a tape this program reads.
    static std::optional<Tape> read(std::istream& in, std::string& error);
    // The tape in a file: a regular file of at most kMaxTapeBytes, read without waiting on a
    // FIFO or a device.
    static std::optional<Tape> load(const std::string& path, std::string& error);
};

inline constexpr uint64_t kTapeChecksumEvery = 60;
// An hour of play takes a few megabytes; a larger file is not a tape.
inline constexpr size_t kMaxTapeBytes = 16u << 20;
// Events and checksums a run keeps for its rounds' replays (a few megabytes of tape, hours of
// play) when it is not asked to record a tape.
inline constexpr size_t kMaxReplayRecords = 200000;
// Whether a run's recording still fits a replay: up to kMaxReplayRecords events and checksums.
inline bool fitsReplay(const Tape& recording) {
    return recording.events.size() + recording.checksums.size() <= kMaxReplayRecords;
}
// Seeds start the clock too (the command line's rule).
inline constexpr long long kMaxTapeSeed = vf::kLatestVirtualStart;
// A clock skip: at most a few decades of a window left away.
inline constexpr double kMaxClockSkip = 1e9;
