// Pictures made into software-renderer textures, and the start-up loader that decodes the
// splash on its worker: the real assets, no window.
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/OccupiedParts.h"
#include "engine/backend/sdl/SdlPicture.h"
#include "engine/backend/sdl/SdlStartupLoader.h"

#include "engine/assets/FileSystem.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vf {
namespace {

// Checks how picture files become SDL surfaces and textures, and how a background loader hands
// decoded surfaces to the thread that asks. The first group of tests decodes directly, turns the
// result into a texture, and compares what a software renderer draws with SDL's own conversion.
// The loader tests run in a fixed order: start, optionally queue more names, poll or take, then
// finish. Pictures are requested by asset name but taken by full path, so the shared file system's
// search paths are set first and cleared at the end. A surface that is taken belongs to the test,
// which frees it.
const std::string kAssets = VF_SOURCE_ASSETS;

// A PNG signature and header chunk claiming 30000x30000 pixels, and nothing more.
std::string hugePngHeader() {
    // The length is passed explicitly because the bytes contain zeros, at which a plain C string
    // would end. It adds up as 8 bytes of signature, 4 of chunk length, 4 of chunk type, 13 of
    // header data and 4 of checksum, 33 in all. Each side is 0x00007530, which is 30000; at four
    // bytes a pixel the claim amounts to 3.6 billion bytes.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0\0\0\0\0", 33);
    return png;
}

TEST(SdlPictureTest, a_header_larger_than_a_texture_can_be_is_refused_before_any_decoding) {
    test::TempDir temp;
    const std::string path = temp.file("launch.png");
    test::writeAll(path, hugePngHeader());
    // On a thread of its own, whose SDL error text is freed with it.
    std::thread([&] {
        EXPECT_EQ(decodePicture(path), nullptr);
        // SDL keeps its error text per thread, so it has to be read here, before the thread ends.
        EXPECT_NE(std::string(SDL_GetError()).find("30000x30000 pixels"), std::string::npos) << SDL_GetError();
        SDL_TLSCleanup();
    }).join();
    // The start-up loader neither sizes its heap by the claim nor decodes it.
    startStartupLoading({path});
    EXPECT_EQ(takePrefetchedPicture(path).picture, nullptr);
    finishStartupLoading();
}

TEST(SdlPictureTest, every_stored_kind_becomes_its_drawing_layout_with_the_same_pixels) {
    struct Case {
        const char* file;
        // The pixel format the texture must have, which also decides below whether alpha is
        // compared.
        Uint32 layout;
    };
    const Case cases[] = {
        {"launch.png", SDL_PIXELFORMAT_RGB888},                      // opaque palette
        {"Images/Public/scroll_bg1_1.png", SDL_PIXELFORMAT_ARGB8888}, // palette with alpha
        {"fonts/num_distance_small.png", SDL_PIXELFORMAT_ARGB8888},  // RGBA
        {"Images/HomeScene/home_bg.jpg", SDL_PIXELFORMAT_RGB888},    // JPEG
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SDL_Surface* decoded = decodePicture(kAssets + "/" + c.file);
        ASSERT_NE(decoded, nullptr) << SDL_GetError();
        // A screen of the picture's size, to copy the texture onto unscaled.
        SDL_Surface* actual =
            SDL_CreateRGBSurfaceWithFormat(0, decoded->w, decoded->h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(actual);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_Texture* texture = makeTexture(renderer, decoded);
        ASSERT_NE(texture, nullptr) << SDL_GetError();
        Uint32 format = 0;
        int w = 0, h = 0;
        SDL_QueryTexture(texture, &format, nullptr, &w, &h);
        // Names are compared rather than numbers so that a failure is readable; the std::string
        // makes it a comparison of text, not of pointers.
        EXPECT_EQ(SDL_GetPixelFormatName(format), std::string(SDL_GetPixelFormatName(c.layout)));
        EXPECT_EQ(w, decoded->w);
        EXPECT_EQ(h, decoded->h);

        // SDL's own conversion of the decoded picture is the reference.
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        // Without blending, the copy writes the texture's alpha as it is, so translucent pixels
        // can be compared too.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        // SDL may hold draw commands back in a batch; the surface's memory is read directly below,
        // so they must have run by then.
        SDL_RenderFlush(renderer);
        const bool opaque = c.layout == SDL_PIXELFORMAT_RGB888;
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            // The pitch counts bytes and may exceed the width times four, so the row is found on a
            // byte pointer before the cast.
            const auto* e = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(expected->pixels) + y * expected->pitch);
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(actual->pixels) + y * actual->pitch);
            for (int x = 0; x < w; ++x) {
                // An opaque layout has no alpha to compare, so the top byte is dropped: 0xff102030
                // and 0x00102030 count as equal.
                const Uint32 mask = opaque ? 0x00ffffffu : 0xffffffffu;
                differing += (e[x] & mask) != (a[x] & mask);
            }
        }
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(expected);
        // The texture goes before its renderer, and the renderer before the surface it draws on.
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(actual);
        SDL_FreeSurface(decoded);
    }
}

TEST(SdlPictureTest, a_file_that_is_no_picture_gives_null_and_says_why) {
    EXPECT_EQ(decodePicture(kAssets + "/Images/HomeScene/home_ui.plist"), nullptr);
    EXPECT_STRNE(SDL_GetError(), "");
}

TEST(SdlStartupLoaderTest, a_prefetched_picture_is_taken_once_and_the_rest_is_left_to_the_caller) {
    FileSystem::instance().setSearchPaths({kAssets});
    const std::string launch = FileSystem::instance().fullPath("launch.png");
    const std::string overlay = FileSystem::instance().fullPath("Images/Public/scroll_bg1_1.png");
    // The missing name comes first, to show that it does not keep the later ones from loading.
    startStartupLoading({"no-such-picture.png", "launch.png", "Images/Public/scroll_bg1_1.png"});

    // Nothing waits between the start and this call, so a picture is expected even if its decoding
    // has not ended yet.
    SDL_Surface* first = takePrefetchedPicture(launch).picture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 768);
    EXPECT_EQ(first->h, 1136);
    SDL_FreeSurface(first);
    EXPECT_EQ(takePrefetchedPicture(launch).picture, nullptr) << "taken twice";
    EXPECT_EQ(takePrefetchedPicture(kAssets + "/Images/HomeScene/home_bg.jpg").picture, nullptr) << "never asked for";

    // The overlay is never taken: finishing frees it (the leak checker watches).
    finishStartupLoading();
    EXPECT_EQ(takePrefetchedPicture(overlay).picture, nullptr);
    // The file system is shared by the whole process, so the paths are cleared for the tests that
    // follow.
    FileSystem::instance().setSearchPaths({});
}

TEST(SdlStartupLoaderTest, later_pictures_are_named_once_each_in_their_drawing_layout_with_their_parts) {
    FileSystem::instance().setSearchPaths({kAssets});
    const auto path = [](const char* name) { return FileSystem::instance().fullPath(name); };
    startStartupLoading({"launch.png"});
    SDL_FreeSurface(takePrefetchedPicture(path("launch.png")).picture);
    // The splash is listed already, and a name not found is left to the screen that asks.
    preparePicturesAhead({"Images/Public/scroll_bg1_1.png", "launch.png", "no-such-picture.png",
                          "Images/HomeScene/home_bg.jpg", "Images/Public/scroll_bg1_1.png"});

    std::vector<std::string> named;
    // Five names were asked for, but the splash, the missing file and the repeat drop out, leaving
    // two. The limit on polls turns a loader that never delivers into a failure instead of a hang.
    for (int polls = 0; named.size() < 2 && polls < 50'000'000; ++polls) {
        if (auto name = nextPreparedPicture()) named.push_back(*name);
        else std::this_thread::yield();
    }
    EXPECT_EQ(named, (std::vector<std::string>{"Images/Public/scroll_bg1_1.png", "Images/HomeScene/home_bg.jpg"}));
    EXPECT_EQ(nextPreparedPicture(), std::nullopt) << "named twice";

    PreparedPicture overlay = takePrefetchedPicture(path("Images/Public/scroll_bg1_1.png"));
    ASSERT_NE(overlay.picture, nullptr);
    EXPECT_EQ(overlay.picture->format->format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_TRUE(overlay.partsFound);
    // A separate decode of the same file gives the reference for the parts the loader found.
    SDL_Surface* decoded = decodePicture(path("Images/Public/scroll_bg1_1.png"));
    const std::vector<SDL_Rect> parts = occupiedParts(decoded);
    // Two empty lists would match and prove nothing; the size check that follows keeps the
    // indexing in range.
    ASSERT_FALSE(parts.empty());
    ASSERT_EQ(overlay.parts.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_TRUE(SDL_RectEquals(&overlay.parts[i], &parts[i])) << i;
    SDL_FreeSurface(decoded);
    SDL_FreeSurface(overlay.picture);

    PreparedPicture backdrop = takePrefetchedPicture(path("Images/HomeScene/home_bg.jpg"));
    ASSERT_NE(backdrop.picture, nullptr);
    EXPECT_EQ(backdrop.picture->format->format, Uint32(SDL_PIXELFORMAT_RGB888));
    // The flag with an empty list means the search was done and listed nothing, as expected for a
    // picture without alpha.
    EXPECT_TRUE(backdrop.partsFound);
    EXPECT_TRUE(backdrop.parts.empty());
    SDL_FreeSurface(backdrop.picture);
    finishStartupLoading();
    FileSystem::instance().setSearchPaths({});
}

} // namespace
} // namespace vf
#endif
