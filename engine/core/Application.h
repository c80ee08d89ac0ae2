#pragma once
// The game's entry points, called by whichever backend runs the program.
namespace vf {

class Application {
public:
    virtual ~Application() = default;
    // Builds the view and runs the first scene; false aborts the program.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

} // namespace vf
