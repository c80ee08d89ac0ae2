/*
 * Looks up scaled pictures of two small textures frame after frame, with a software renderer
 * drawing into a plain surface, so no window is needed. It checks at which lookup a picture is
 * made and after which events the count falls.
 */
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/PreparedSprites.h"

#include "engine/assets/Texture.h"
#include "engine/backend/sdl/SdlTextureCache.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

// Pictures go when they are not drawn for a while, and all of them when a texture goes, since
// its address may come back as another texture's.
TEST(PreparedSpritesTest, pictures_go_when_unused_and_when_a_texture_goes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // Both caches are given the renderer, so this block ends them before the renderer and then
        // its surface are destroyed.
        SdlTextureCache textures(sdl);
        Ref<Texture> a = Texture::fromPixels("a", 2, 2, std::vector<uint8_t>(16, 255));
        Ref<Texture> b = Texture::fromPixels("b", 2, 2, std::vector<uint8_t>(16, 128));
        PreparedSprites prepared(sdl, textures);
        const SDL_Rect whole{0, 0, 2, 2};
        bool made = false;
        const auto find = [&](const Ref<Texture>& t) {
            return prepared.find(textures.get(*t), whole, 8, 8, SDL_FLIP_NONE, made);
        };

        prepared.beginFrame();
        EXPECT_EQ(find(a), nullptr) << "seen once: not worth a picture yet";
        EXPECT_NE(find(a), nullptr);
        EXPECT_TRUE(made);
        EXPECT_NE(find(a), nullptr);
        EXPECT_FALSE(made) << "made once";
        find(b);

        // b was last looked up before the loop, so 91 frames begin without it, while a is asked
        // for in each.
        for (int frame = 0; frame < 91; ++frame) {
            prepared.beginFrame();
            find(a);
        }
        EXPECT_EQ(prepared.count(), 1u) << "b was not drawn for 91 frames";

        // Only b goes, yet a, looked up one frame ago, is dropped too once the next frame begins.
        b.reset();
        prepared.beginFrame();
        EXPECT_EQ(prepared.count(), 0u) << "a texture went";
        EXPECT_EQ(find(a), nullptr) << "seen afresh";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace vf
#endif
