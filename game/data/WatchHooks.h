#pragma once
// How the screens reach the round replays, which the harness keeps (it installs the hooks):
// whether a place of the records or the last round has one, and watching it. Unset, no screen
// offers a replay.
#include "game/data/RoundRecords.h"

#include <functional>

namespace watching {

// The atlas map's name for the watch's pictures: its controls and notices, and the watch
// buttons of the records panel and the results.
inline constexpr const char* kAtlases = "WatchLayer";

struct Hooks {
    std::function<bool(const RoundRecord&)> hasReplay;
    std::function<void(const RoundRecord&)> watchPlace;
    std::function<bool()> hasLastRound;
    std::function<void()> watchLastRound;
    // Ends the replay on show at once (the program is quitting).
    std::function<void()> stopWatching;
};

void install(Hooks hooks);
const Hooks& hooks();

// True while a replay is on show: it runs on saved values of its own, nothing it does is
// saved, and no round of it is recorded.
bool isWatching();
void setWatching(bool on);

} // namespace watching
