#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/PreparedSprites.h"

#include "engine/assets/Texture.h"
#include "engine/backend/sdl/SdlTextureCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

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

        for (int frame = 0; frame < 90; ++frame) {
            prepared.beginFrame();
            find(a);
        }
        EXPECT_EQ(prepared.count(), 2u) << "b was not drawn for 90 frames: kept";
        prepared.beginFrame();
        find(a);
        EXPECT_EQ(prepared.count(), 1u) << "b was not drawn for 91 frames";

        b.reset();
        prepared.beginFrame();
        EXPECT_EQ(prepared.count(), 0u) << "a texture went";
        EXPECT_EQ(find(a), nullptr) << "seen afresh";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

class PreparedSpritesBudgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        textures = std::make_unique<SdlTextureCache>(sdl);
        prepared = std::make_unique<PreparedSprites>(sdl, *textures);
        texture = Texture::fromPixels("t", 2, 2, std::vector<uint8_t>(16, 255));
    }
    void TearDown() override {
        prepared.reset();
        texture.reset();
        textures.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    // Drawn twice in one frame at this size and flip: the picture, or null when none is made.
    SDL_Texture* drawnTwice(int width, int height, SDL_RendererFlip flip = SDL_FLIP_NONE) {
        bool made = false;
        prepared->find(textures->get(*texture), whole, width, height, flip, made);
        return prepared->find(textures->get(*texture), whole, width, height, flip, made);
    }
    static std::pair<int, int> sizeOf(SDL_Texture* picture) {
        int w = 0, h = 0;
        SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
        return {w, h};
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlTextureCache> textures;
    std::unique_ptr<PreparedSprites> prepared;
    Ref<Texture> texture;
    const SDL_Rect whole{0, 0, 2, 2};
    static constexpr int kBudgetSide = 2048; // 2048 x 2048: all the pixels the pictures may hold
};

// One picture per size and flip: a sprite drawn at a new scale gets a picture of its own size.
TEST_F(PreparedSpritesBudgetTest, each_size_and_flip_has_its_own_picture) {
    prepared->beginFrame();
    SDL_Texture* small = drawnTwice(8, 8);
    SDL_Texture* wide = drawnTwice(16, 8);
    SDL_Texture* tall = drawnTwice(8, 16);
    SDL_Texture* flipped = drawnTwice(8, 8, SDL_FLIP_HORIZONTAL);
    ASSERT_TRUE(small && wide && tall && flipped);
    EXPECT_EQ(sizeOf(small), (std::pair{8, 8}));
    EXPECT_EQ(sizeOf(wide), (std::pair{16, 8}));
    EXPECT_EQ(sizeOf(tall), (std::pair{8, 16}));
    EXPECT_NE(flipped, small);
    EXPECT_EQ(drawnTwice(8, 8), small);
    EXPECT_EQ(prepared->count(), 4u);
}

// The pictures hold at most the budget: one that fills it exactly is made, a pixel more is
// drawn as it is; the room comes back when pictures go.
TEST_F(PreparedSpritesBudgetTest, pictures_are_made_up_to_the_pixel_budget_and_its_room_comes_back) {
    prepared->beginFrame();
    ASSERT_NE(drawnTwice(kBudgetSide, kBudgetSide), nullptr) << "exactly the budget";
    EXPECT_EQ(drawnTwice(1, 1), nullptr) << "one pixel past it";
    for (int frame = 0; frame < 91; ++frame)
        prepared->beginFrame();
    EXPECT_EQ(prepared->count(), 0u);
    EXPECT_NE(drawnTwice(kBudgetSide, kBudgetSide), nullptr) << "the expired picture gave its pixels back";
    texture.reset(); // a texture going takes every picture, and their pixels
    texture = Texture::fromPixels("u", 2, 2, std::vector<uint8_t>(16, 255));
    prepared->beginFrame();
    EXPECT_NE(drawnTwice(kBudgetSide, kBudgetSide), nullptr);
}

} // namespace
} // namespace vf
#endif
