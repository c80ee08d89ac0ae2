#pragma once
// The headless run's report: one JSON object, keys as scripts and CI expect them.
#include <cstdint>
#include <string>
#include <vector>

struct RoundReport {
    long distance = 0;
    long points = 0;
    long coins = 0;
    int crashes = 0;
    int fighter = 0;
    bool ended = false;
};

struct RunReport {
    long seed = 0;
    double simSeconds = 0;
    uint64_t frames = 0;
    double wallSeconds = 0;
    int windowWidth = 0, windowHeight = 0; // in pixels, as given (the game area lies inside)
    std::vector<RoundReport> rounds;
    std::vector<std::string> screens;
    std::vector<std::string> missingAssets;
    uint64_t stateHash = 0;
    // The saved coin total at exit: what the run earned and paid, rounds not ended included.
    long coinBalance = 0;
    std::string toJson() const;
};

std::string jsonQuote(const std::string& s);
