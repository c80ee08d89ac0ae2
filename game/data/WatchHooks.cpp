/*
 * Keeps one set of replay callbacks and one watching flag for the whole process, and puts both
 * back to empty and false at a process reset.
 */
#include "game/data/WatchHooks.h"

#include "engine/services/ProcessReset.h"

#include <utility>

namespace watching {

namespace {
Hooks installed;
bool watchingNow = false;

const vf::ResetRegistration kReset{"watch hooks", vf::ResetStep::Game, [] {
                                       installed = Hooks{};
                                       watchingNow = false;
                                   }};
} // namespace

// Replaces the whole set, so a callback left unset becomes empty and must be tested before it is
// called.
void install(Hooks hooks) { installed = std::move(hooks); }
const Hooks& hooks() { return installed; }
bool isWatching() { return watchingNow; }
void setWatching(bool on) { watchingNow = on; }

} // namespace watching
