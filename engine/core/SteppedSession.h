#pragma once
// A session of the game on virtual time that its caller steps frame by frame: what the test
// fixture, the bench and the program's headless run all start the same way. The headless
// backend provides it (HeadlessSession); the game's headless run is handed one by the program,
// so it never names a backend.
#include "engine/core/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vf {

class Application;

// How a session starts.
struct SessionSetup {
    // The window in pixels, and the virtual clock's start in seconds since the epoch.
    Size window{768, 1136};
    double clockStart = 0;
    // The one random generator's seed.
    long seed = 1;
    // Everything an earlier session left in the process is reset first. The program's own run
    // has a fresh process and keeps what its start-up set (the store on the data folder).
    bool resetFirst = true;
    // The asset folder searched; empty keeps the search paths.
    std::string assetRoot;
    // The language of the session (true: Chinese); none keeps the current one.
    std::optional<bool> chinese;
    // Non-empty: the saved values live in a new folder "<prefix>-XXXXXX" under TMPDIR, removed
    // when the session ends. Empty: the store stays as the caller opened it.
    std::string temporaryDataPrefix;
    // Whether the sounds played are kept (a test reads them; a long run would only grow them).
    bool recordAudio = true;
};

// Which of the player's hands random input has: everything, or only a keyboard (and the
// window's focus), or only a game controller (and the window's focus).
enum class MonkeyHands { All, Keyboard, Controller };

// Random input for a number of whole gestures, from its own seed.
struct MonkeyPlan {
    long seed = 1;
    int gestures = 0;
    MonkeyHands hands = MonkeyHands::All;
    // The window losing (false) and regaining (true) the focus.
    std::function<void(bool hasFocus)> onFocusChange;
};

class SteppedSession {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    virtual ~SteppedSession() = default;

    // Calls the game's launch entry point; false when the game refuses to start.
    virtual bool launch(Application& app) = 0;
    // Whole frames until at least `seconds` have passed; stops early after a frame in which the
    // stage was asked to end or `perFrame` returned false. Returns the frames run.
    virtual int run(double seconds, const std::function<bool()>& perFrame) = 0;
    // The plan's gestures with their frames, stopping as run() does; a finger still down is
    // lifted at the end. Returns the frames run.
    virtual int runMonkey(const MonkeyPlan& plan, const std::function<bool()>& perFrame) = 0;
    virtual uint64_t frames() const = 0;
    double simSeconds() const { return double(frames()) * kFrameSeconds; }
    // The running scene drawn at the window's size into a PNG; false (one log line) on failure.
    virtual bool screenshot(const std::string& pngPath) const = 0;
    // The folder of the saved values when the session made one, else "".
    virtual const std::string& dataDir() const = 0;
    // The scenes, the backend and every process-wide state go, in that order; what the setup
    // changed is undone and its folder removed. Called by the destructor when not before.
    virtual void end() = 0;
};

// How the program hands a session to the game's headless run; null when it cannot start (the
// temporary folder could not be made or opened).
using SessionMaker = std::function<std::unique_ptr<SteppedSession>(const SessionSetup&)>;

} // namespace vf
