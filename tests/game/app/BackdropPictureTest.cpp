// The backdrops drawn by the software renderer: the clear air of an overlay is never blended and
// nothing is cleared under the opaque strip, and the picture is the one drawn without those savings.
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "game/ui/CommonLayer.h"
#include "tests/game/data/GameDataTest.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace vf::test {
namespace {

class Backdrop : public CommonLayer {
  public:
    explicit Backdrop(int index) : CommonLayer("Backdrop") { backgroundIndex_ = index; }
};

// The frame drawn into a software surface of that size, as ARGB words.
std::vector<Uint32> drawn(const DrawList& list, int width, int height, bool savings, SdlRenderer::Stats* stats) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> pixels(size_t(width) * size_t(height));
    {
        SdlRenderer renderer(sdl, surface);
        renderer.setSkipsHiddenWork(savings);
        // Stale pixels where a clear would have been: a skipped clear that mattered shows.
        // Twice: the second time, pictures of sprites drawn scaled are made and used.
        renderer.draw(list);
        SDL_FillRect(surface, nullptr, 0xff00ff00u);
        renderer.draw(list);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
        if (stats) *stats = renderer.stats();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return pixels;
}

class BackdropPictureTest : public GameDataTest {};

TEST_F(BackdropPictureTest, backdrops_look_the_same_with_clear_air_and_covered_pixels_skipped) {
    // The design size (drawn one to one), a smaller window (pictures made at its scale), a larger
    // one (the design-scale canvas) and a wide one with bars.
    const struct {
        int width, height;
    } sizes[] = {{768, 1136}, {623, 922}, {1080, 1597}, {1000, 1136}};
    for (const int index : {0, 1, 2}) {
        auto layer = make<Backdrop>(index);
        auto scene = Scene::create();
        scene->addChild(layer);
        runScene(scene);
        // Part way down, so both copies of the strip and of its overlay are on show.
        for (int tick = 0; tick < 157; ++tick)
            layer->updateBgPosition(0);
        for (const auto& size : sizes) {
            SCOPED_TRACE(testing::Message() << "backdrop " << index << " at " << size.width << "x" << size.height);
            Stage::instance().setFrameSize({float(size.width), float(size.height)});
            DrawList list;
            Stage::instance().render(list);
            SdlRenderer::Stats stats;
            const std::vector<Uint32> reference = drawn(list, size.width, size.height, false, nullptr);
            const std::vector<Uint32> saved = drawn(list, size.width, size.height, true, &stats);
            EXPECT_TRUE(stats.clearSkipped);
            EXPECT_EQ(stats.partCopies > 0, index != 0);
            size_t differing = 0;
            for (size_t i = 0; i < reference.size(); ++i)
                for (int shift : {0, 8, 16, 24})
                    if (std::abs(int(reference[i] >> shift & 255) - int(saved[i] >> shift & 255)) > 1) {
                        ++differing;
                        break;
                    }
            EXPECT_EQ(differing, 0u);
        }
        Stage::instance().setFrameSize({768, 1136});
    }
}

} // namespace
} // namespace vf::test
#endif
