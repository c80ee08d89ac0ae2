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
    // Asset names of the pictures the first scene shows. A windowed backend decodes them while
    // the window opens, so the first frame only has to put them on screen.
    virtual std::vector<std::string> startupPictures() const { return {}; }
};

} // namespace vf
