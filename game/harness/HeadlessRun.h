#pragma once
#include "game/harness/CommandLine.h"

// Runs the game without a window for the simulated time asked (or a replay), prints the
// report when asked, and returns the exit code.
int runHeadless(const CommandLine& options, const std::string& dataDir);
