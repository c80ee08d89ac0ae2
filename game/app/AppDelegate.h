#pragma once
// The application delegate: the launch bookkeeping, the view, and the first scene.
#include "engine/core/Application.h"

class AppDelegate : public vf::Application {
  public:
    // The drawing surface the game asks for before the view exists.
    struct GLContextAttrs {
        int redBits, greenBits, blueBits, alphaBits, depthBits, stencilBits;
    };
    static GLContextAttrs initGLContextAttrs() { return {8, 8, 8, 8, 24, 8}; }

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    std::vector<std::string> startupPictures() const override;
    std::vector<std::string> laterPictures() const override;
    // The program is about to end: a round in play ends as its END GAME would (its coins,
    // distance and records kept), and what was set since the last flush reaches the disk.
    void applicationWillTerminate() override;
};
