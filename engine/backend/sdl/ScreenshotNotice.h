#pragma once
// "Screenshot saved", in the player's language, over the bottom of the game for a moment after
// F12 has written a picture; it fades out at the end and never shows in a screenshot.
#include "engine/core/DrawList.h"
#include "engine/core/Ref.h"
#include "engine/core/Sprite.h"

#include <string>

namespace vf {

class ScreenshotNotice {
  public:
    static constexpr double kSeconds = 2.0; // on show
    static constexpr double kFade = 0.5;    // of which fading out
    static std::string pictureName(bool chinese);

    // From `now` (engine clock seconds) on; the picture is loaded on the first call.
    void show(double now);
    // 0 (not shown) to 255 at `now`.
    uint8_t opacityAt(double now) const;
    // Adds the notice on show at `now` to `out`, over the game area of the stage.
    void draw(DrawList& out, double now) const;
    // Lets the picture go (before the renderer that holds its texture).
    void release() { picture_ = {}; }

  private:
    double shownAt_ = 0;
    bool shown_ = false;
    Ref<Sprite> picture_;
};

} // namespace vf
