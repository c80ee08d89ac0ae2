#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/SoftwareCanvas.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

constexpr Uint32 kRed = 0xffff0000, kBlue = 0xff0000ff;

void fill(SoftwareCanvas& canvas, int width, int height, Uint32 argb) {
    SDL_SetRenderDrawColor(canvas.renderer(), Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), 255);
    const SDL_Rect all{0, 0, width, height};
    SDL_RenderFillRect(canvas.renderer(), &all);
}

// The canvas's pixel at (x, y) of the frame, read back through a one-to-one stretch.
Uint32 pixelOf(SoftwareCanvas& canvas, int width, int height, int x, int y) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    canvas.stretchInto(out, {0, 0, width, height}, 1.0f);
    const Uint32 pixel = static_cast<Uint32*>(out->pixels)[size_t(y) * size_t(out->pitch / 4) + size_t(x)];
    SDL_FreeSurface(out);
    return pixel;
}

// A canvas is kept across window sizes that fit in it (what was drawn survives) and made anew,
// as large as every size seen, when one does not; another output format takes a new one too.
TEST(SoftwareCanvasTest, a_canvas_is_kept_while_sizes_fit_and_grows_to_hold_every_size_seen) {
    SoftwareCanvas canvas;
    EXPECT_FALSE(canvas.prepare(0, 10, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(canvas.prepare(10, -1, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(canvas.prepare(100, 100, SDL_PIXELFORMAT_ARGB8888)) << SDL_GetError();
    EXPECT_TRUE(canvas.fits(102, 102, SDL_PIXELFORMAT_ARGB8888)) << "a little room to spare";
    EXPECT_FALSE(canvas.fits(103, 100, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(canvas.fits(100, 103, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(canvas.fits(100, 100, SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(canvas.fits(100, 100, SDL_PIXELFORMAT_ARGB8888));
    fill(canvas, 100, 100, kRed);

    // Sizes that fit keep the canvas and what is on it.
    ASSERT_TRUE(canvas.prepare(102, 102, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(canvas.prepare(40, 30, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(pixelOf(canvas, 40, 30, 39, 29), kRed);

    // Wider: a new canvas, still as tall as before.
    ASSERT_TRUE(canvas.prepare(103, 50, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_NE(pixelOf(canvas, 103, 50, 0, 0), kRed) << "made anew";
    EXPECT_TRUE(canvas.fits(103, 102, SDL_PIXELFORMAT_ARGB8888));
    // Taller and narrower: a new one, still as wide.
    ASSERT_TRUE(canvas.prepare(50, 110, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_TRUE(canvas.fits(103, 110, SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(canvas.fits(104, 110, SDL_PIXELFORMAT_ARGB8888));

    fill(canvas, 50, 110, kBlue);
    ASSERT_TRUE(canvas.prepare(50, 110, SDL_PIXELFORMAT_RGB888));
    EXPECT_TRUE(canvas.fits(50, 110, SDL_PIXELFORMAT_RGB888));
    EXPECT_NE(pixelOf(canvas, 50, 110, 0, 0) & 0xffffff, kBlue & 0xffffff) << "made anew for the format";
}

// After a larger window, the canvas is larger than the frame: what lies beyond the frame is
// stale and never reaches the window, even where the frame runs out before the region does.
TEST(SoftwareCanvasTest, a_smaller_frame_on_a_larger_canvas_shows_only_its_own_pixels) {
    SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.prepare(20, 20, SDL_PIXELFORMAT_ARGB8888)) << SDL_GetError();
    fill(canvas, 22, 22, kRed);
    ASSERT_TRUE(canvas.prepare(10, 10, SDL_PIXELFORMAT_ARGB8888));
    fill(canvas, 10, 10, kBlue);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(out, nullptr);
    canvas.stretchInto(out, {0, 0, 30, 30}, 2.0f);
    int stale = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            stale += static_cast<Uint32*>(out->pixels)[size_t(y) * size_t(out->pitch / 4) + size_t(x)] != kBlue;
    EXPECT_EQ(stale, 0);
    SDL_FreeSurface(out);
}

} // namespace
} // namespace vf
#endif
