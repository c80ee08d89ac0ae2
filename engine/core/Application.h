#pragma once
// The game's entry points, called by whichever backend runs the program.
#include <string>
#include <vector>

namespace vf {

class Application {
public:
    virtual ~Application() = default;
    // Builds the view and runs the first scene; false aborts the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    // The program is about to end at the player's or the system's word (the window closed, the
    // player left, a stop signal): what is in flight is settled and saved. Called once, between
    // frames, while the scenes still exist; the backend flushes the store afterwards.
    virtual void applicationWillTerminate() {}
    // Asset names of the pictures the first scene shows. A windowed backend decodes them while
    // the window opens, so the first frame only has to put them on screen.
    virtual std::vector<std::string> startupPictures() const { return {}; }
    // Asset names of every other picture the game may show. A windowed backend prepares them
    // while the first scene is up, so that no later screen waits for its pictures.
    virtual std::vector<std::string> laterPictures() const { return {}; }
};

} // namespace vf
