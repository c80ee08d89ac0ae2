/*
 * Times and draws a short notice from the clock value its callers pass in. show() marks the start,
 * and draw() asks opacityAt() whether anything is left to add to the list.
 */
#include "engine/backend/sdl/ScreenshotNotice.h"

#include "engine/core/Stage.h"
#include "engine/services/Language.h"

#include <algorithm>

namespace vf {

std::string ScreenshotNotice::pictureName(bool chinese) {
    return chinese ? "Images/Public/screenshot_saved_cn.png"
                   : "Images/Public/screenshot_saved_en.png";
}

void ScreenshotNotice::show(double now) {
    // The language is looked up only when no picture is held; a repeated show() just restarts the
    // time.
    if (!picture_) picture_ = Sprite::create(pictureName(deviceLanguageIsChinese()));
    shownAt_ = now;
    shown_ = true;
}

uint8_t ScreenshotNotice::opacityAt(double now) const {
    const double t = now - shownAt_;
    if (!shown_ || t < 0 || t >= kSeconds) return 0;
    // Stays at 1 until the last half second: at t = 1.75, 0.25 / 0.5 gives 0.5 and an opacity of
    // 127.
    const double left = std::min(1.0, (kSeconds - t) / kFade);
    return uint8_t(std::clamp(left * 255, 0.0, 255.0));
}

void ScreenshotNotice::draw(DrawList& out, double now) const {
    const uint8_t opacity = opacityAt(now);
    if (!picture_ || opacity == 0) return;
    // Centred, a sixth of the way up from the bottom of the game on show.
    const Stage& stage = Stage::instance();
    const Rect area = stage.getGameArea();
    const Vec2 at = stage.pixelToDesign(
        {area.getMinX() + area.size.width / 2, area.getMaxY() - area.size.height / 6});
    picture_->visit(out, Affine{1, 0, 0, 1, at.x, at.y}, opacity);
}

} // namespace vf
