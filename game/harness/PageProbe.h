#pragma once
// What a browser test asks the running game, as one JSON object: the running scene, the
// front-most screen the autopilot would press on, every screen shown so far,
// where the START button, the autopilot's next menu press and the plane are (in the
// window's pixels, y down; null when there is none), the coin balance and the launch count, the
// round in flight's coins and distance (-1 without one), the best distance and the records held,
// and the options board: the way to it, an arrow on it, its display rows and the values kept.
// The test presses with real browser input; this only says where.
#include "game/harness/AutopilotMenus.h"
#include "game/harness/PilotScreens.h"
#include "game/harness/ScreenTracker.h"

#include <string>

class HomeScene;

class PageProbe {
  public:
    // Notes the screens shown now (call once per frame or so).
    void observe();
    std::string json();

  private:
    ScreenTracker screens_;
    AutopilotMenus menus_;
    PilotScreens<HomeScene> homes_;
};
