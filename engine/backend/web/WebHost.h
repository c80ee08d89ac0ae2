#pragma once
// The host methods the game calls through HostBridge, as a page provides them: the leaderboard
// by the given callback (the game's own records panel), vibration through the browser, the advertisement and "more apps"
// as log lines. A page cannot close its own tab, so the exit confirmation only logs: the
// player leaves by closing the tab, and the store was flushed when the game said so.
#include <functional>
#include <string>

namespace vf {

void installWebHost(std::function<void()> showLeaderboard);

} // namespace vf
