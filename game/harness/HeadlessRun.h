#pragma once
#include "engine/core/SteppedSession.h"
#include "game/harness/CommandLine.h"

// Runs the game without a window for the simulated time asked (or a replay), on a session the
// program makes (main.cpp: the headless backend's), prints the report when asked, and returns
// the exit code.
int runHeadless(const CommandLine& options, const std::string& dataDir, const vf::SessionMaker& makeSession);
