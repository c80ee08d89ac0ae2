#pragma once
// The program's options. Parsing never exits: it returns what was asked, or an error line.
#include <optional>
#include <string>
#include <vector>

struct WindowSize {
    int width = 0, height = 0;
};

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<bool> chinese;      // --lang zh|en
    std::string dataDir;              // --data-dir
    std::optional<WindowSize> window; // --window WxH
    bool fullscreen = false;
    bool noSound = false;
    std::string renderer = "auto"; // --renderer auto|opengl|software
    std::string frameLogFile;      // --frame-log FILE
    bool printSaved = false;
    bool checkAssets = false;
    bool headless = false;
    double seconds = 10;
    bool secondsGiven = false;
    std::optional<long> seed;
    bool round = false;
    int fighter = 0; // 0: the saved choice
    bool autoplay = false;
    long monkey = 0;
    // The monkey's hands: "all" (the default), "keys" or "controller".
    std::string monkeyHands = "all";
    std::string recordFile;
    std::string replayFile;
    bool watch = false; // --watch FILE: a player's replay, refused when made by another version
    std::string screenshotFile;
    double screenshotAt = -1; // -1: at the end of the run
    bool reportJson = false;
};

struct ParseResult {
    CommandLine options;
    std::string error; // one line; empty when the command line is good
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
const char* commandLineHelp();
