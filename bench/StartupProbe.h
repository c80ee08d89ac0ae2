#pragma once
// Start-up time to the first presented frame, measured from outside: the bench starts a fresh
// process, and the clock stops when that process writes its byte after presenting its first
// frame. The game's probe is this program run with "--startup-probe": the launch as the desktop
// program does it (assets, saved values, SDL window with the software renderer, the game's
// entry point, the first frame drawn by the engine's renderer and presented).
#include <optional>
#include <string>

namespace bench {

// The probe side, in the child process; returns the exit code.
int runGameStartupProbe();

// Milliseconds from starting `program` with `arguments` to its ready byte; nullopt when it
// fails. SDL gets the dummy video driver.
std::optional<double> measureStartup(const std::string& program, const std::string& argument);

} // namespace bench
