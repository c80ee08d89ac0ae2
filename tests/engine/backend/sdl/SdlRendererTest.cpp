// The renderer drawn into an offscreen software renderer: no window, no display needed.
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/SdlRenderer.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/Texture.h"
#include "engine/core/Stage.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <memory>

namespace vf {
namespace {

// Width and height differ, so swapping the axes would put the checked pixels in the wrong places.
constexpr int kW = 40, kH = 60;

// Alpha is left out, as the tests compare visible colour. The channels are int so that differences
// such as got.r - want.r can go negative before std::abs.
struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
// GoogleTest prints a Pixel through this operator when an expectation fails, so the message shows
// the channels.
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ")";
}

Color4 rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r, g, b, a};
}

// Design coordinates are pixel coordinates with y up (0, 0 at the bottom-left pixel corner).
class SdlRendererTest : public ::testing::Test {
  protected:
    // The order matters: the software renderer draws into the surface, and SdlRenderer is given
    // both. A failed ASSERT leaves the later pointers null, and TearDown copes with that.
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<SdlRenderer>(sdl, surface);
    }
    // Undoes SetUp in reverse, since each object uses the one made before it. The reset also works
    // when a test has already replaced or dropped the renderer.
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }

    // The transform keeps x and turns y over: design y 0 maps to 60, the bottom edge, and y 60
    // maps to 0. The list is not cleared here, so a second draw() repeats the same picture.
    void draw() { renderer->draw(list, Affine{1, 0, 0, -1, 0, float(kH)}); }
    // The pixel whose centre is (x + 0.5, y + 0.5) in design coordinates.
    Pixel at(int x, int y) {
        // SDL counts rows from the top, so at(x, 0) reads row 59. One pixel of four bytes is read,
        // hence the pitch of 4.
        uint32_t argb = 0;
        SDL_Rect r{x, kH - 1 - y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(sdl, &r, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0);
        // ARGB8888 is a packed 32-bit value, so the shifts find the channels whatever the byte
        // order of the machine.
        return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
    }
    // Corners go bottom-left, bottom-right, top-left, top-right. Texture rows run from the top, so
    // v is 1 at the bottom corners and the picture stands upright.
    void rect(float x0, float y0, float x1, float y1, Color4 c, const Texture* tex = nullptr) {
        const Vec2 pos[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        list.addQuad(tex, pos, uv, c);
    }
    // A diamond centred at (cx, cy) with half-diagonal r: not a rectangle, so no scissor.
    void diamond(float cx, float cy, float r, Color4 c) {
        // Two triangles share the horizontal diagonal: the first is the lower half, the second the
        // upper.
        const Vertex v[6] = {{cx - r, cy, 0, 0, c}, {cx, cy - r, 0, 0, c}, {cx + r, cy, 0, 0, c},
                             {cx - r, cy, 0, 0, c}, {cx + r, cy, 0, 0, c}, {cx, cy + r, 0, 0, c}};
        list.addTriangles(nullptr, v, 6);
    }
    // Red everywhere, then blue through a clip whose stencil is the rectangle (10, 20)-(30, 40)
    // or the diamond of radius 10 around (20, 30).
    void blueOverRedThrough(bool inverted, bool rectangular) {
        // Clearing first lets a test call this in a loop without drawing the previous round's
        // commands again.
        list.clear();
        rect(0, 0, kW, kH, rgba(255, 0, 0));
        // What is added between beginClip and clipContent is the stencil; what follows up to
        // endClip is the content it cuts. The white of the stencil is not meant to show.
        list.beginClip(inverted);
        if (rectangular)
            rect(10, 20, 30, 40, rgba(255, 255, 255));
        else
            diamond(20, 30, 10, rgba(255, 255, 255));
        list.clipContent();
        rect(0, 0, kW, kH, rgba(0, 0, 255));
        list.endClip();
    }
    // Pixels are four bytes each in the order r, g, b, a, giving w * h * 4 bytes.
    static Ref<Texture> solid(const std::string& name, int w, int h, Color4 c) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        return Texture::fromPixels(name, w, h, std::move(px));
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    // Filled by the helpers and by the tests directly. It keeps its commands from one draw to the
    // next until a test clears it.
    DrawList list;
};

const Pixel kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

TEST_F(SdlRendererTest, untextured_triangles_blend_with_their_alpha_over_a_black_clear) {
    rect(0, 0, kW, kH, rgba(0, 0, 255));
    rect(10, 10, 30, 30, rgba(255, 0, 0, 128));
    draw();
    EXPECT_EQ(at(5, 5), kBlue);
    const Pixel mixed = at(20, 20);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(at(20, 31), kBlue) << "y grows upwards";
    // The rectangle's pixels, edges included, and not one more.
    EXPECT_NEAR(at(10, 29).r, 128, 2);
    EXPECT_NEAR(at(29, 10).r, 128, 2);
    EXPECT_EQ(at(20, 9), kBlue);
    EXPECT_EQ(at(9, 20), kBlue);
    EXPECT_EQ(at(30, 20), kBlue);
}

TEST_F(SdlRendererTest, textured_quads_are_tinted_and_faded_by_the_vertex_colour) {
    auto white = solid("white", 4, 4, rgba(255, 255, 255));
    auto half = solid("half", 4, 4, rgba(0, 255, 0, 128));
    rect(0, 0, 20, 20, rgba(255, 128, 0), white.get());
    // The vertex colour is neutral here, so the fading can come only from the texture: 255 * 128 /
    // 255 = 128 green over black.
    rect(20, 0, 40, 20, rgba(255, 255, 255, 255), half.get());
    rect(0, 20, 20, 40, rgba(255, 255, 255, 0), white.get());
    draw();
    const Pixel tinted = at(10, 10);
    EXPECT_EQ(tinted.r, 255);
    EXPECT_NEAR(tinted.g, 128, 2);
    EXPECT_EQ(tinted.b, 0);
    EXPECT_NEAR(at(30, 10).g, 128, 2) << "the texture's own alpha blends";
    EXPECT_EQ(at(10, 30), kBlack) << "opacity 0 draws nothing";
    // The count includes the quad of opacity 0: it leaves no mark but still goes out as a copy.
    EXPECT_EQ(renderer->stats().rectCopies, 3) << "upright quads of one colour are copied";
}

// Pictures without an alpha channel are copied rather than blended when drawn at full
// opacity (much faster in software); faded, they still blend.
TEST_F(SdlRendererTest, opaque_pictures_cover_at_full_opacity_and_still_fade) {
    // The file system is one shared instance, so the search path is set for this load alone and
    // emptied before the assertion that could end the test.
    FileSystem::instance().setSearchPaths({std::string(VF_SOURCE_DIR) + "/assets"});
    auto jpeg = Texture::load("Images/Public/scroll_bg1.jpg");
    FileSystem::instance().setSearchPaths({});
    ASSERT_TRUE(jpeg);
    rect(0, 0, 40, 60, rgba(255, 0, 0));
    rect(0, 0, 20, 60, rgba(255, 255, 255), jpeg.get());
    // The plain quad keeps the two pictures from being joined in one batch, so the second one's
    // opacity has to be applied after the first was drawn as opaque.
    rect(0, 0, 1, 1, rgba(255, 0, 0)); // another batch between the two pictures
    // If the setting for opaque copying stayed in force from the first picture, this one would
    // cover the red although its opacity is 0.
    rect(20, 0, 40, 60, rgba(255, 255, 255, 0), jpeg.get());
    draw();
    EXPECT_NE(at(10, 30), kRed) << "the picture covers";
    EXPECT_EQ(at(30, 30), kRed) << "opacity 0 still draws nothing";
    // The red background and the small red quad are separated by a picture, so they take two
    // geometry calls. Untextured quads are not counted as copies.
    EXPECT_EQ(renderer->stats().geometryCalls, 2) << "the plain quads";
    EXPECT_EQ(renderer->stats().rectCopies, 2) << "the pictures";
}

TEST_F(SdlRendererTest, one_texture_per_engine_texture_released_with_it) {
    auto tex = solid("t", 2, 2, rgba(255, 0, 0));
    rect(0, 0, 10, 10, rgba(255, 255, 255), tex.get());
    // The second quad uses the same engine texture, so the renderer must reuse the SDL texture it
    // already has: the size stays 1, not 2.
    rect(10, 0, 20, 10, rgba(255, 255, 255), tex.get());
    draw();
    EXPECT_EQ(renderer->textures().size(), 1u);
    // The list goes first so that none of its quads still names the texture when it is released.
    list.clear();
    tex.reset();
    // No draw happens between the release and this check: the renderer must drop its SDL texture
    // as soon as the engine texture goes.
    EXPECT_EQ(renderer->textures().size(), 0u);
}

TEST_F(SdlRendererTest, textures_outlive_a_renderer_and_serve_a_second_one) {
    auto tex = solid("shared", 2, 2, rgba(0, 255, 0));
    rect(0, 0, kW, kH, rgba(255, 255, 255), tex.get());
    draw();
    renderer.reset(); // its copy goes, the engine texture stays
    // The new renderer starts with no textures of its own. Drawing the unchanged list makes it
    // build one from the engine texture, which must therefore still have its pixels.
    renderer = std::make_unique<SdlRenderer>(sdl, surface);
    draw();
    EXPECT_EQ(at(5, 5), kGreen);
    EXPECT_EQ(renderer->textures().size(), 1u);
}

TEST_F(SdlRendererTest, stage_mapping_follows_the_visible_rectangle) {
    // The stage is shared with other tests, so its frame size is set for this drawing and then put
    // to 768x1136 before the checks.
    Stage& stage = Stage::instance();
    stage.setFrameSize({kW, kH});
    // The design area is scaled to cover the window; the visible origin's pixel is (0, bottom).
    const Vec2 o = stage.getVisibleOrigin();
    const float s = stage.getScaleFactor();
    // Dividing by the scale turns pixels into design units. The quad starts 5 pixels in from the
    // visible origin and is 10 pixels wide and high, so it covers pixels 5 to 14 both ways.
    const float x0 = o.x + 5 / s, y0 = o.y + 5 / s;
    rect(x0, y0, x0 + 10 / s, y0 + 10 / s, rgba(255, 0, 0));
    // Without a transform argument the renderer takes its mapping from the stage, which is what
    // this test is about.
    renderer->draw(list);
    stage.setFrameSize({768, 1136});
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(3, 3), kBlack);
    // The checks at 3 and 16 lie on either side of the quad, so a wrong offset or a wrong scale
    // shows up.
    EXPECT_EQ(at(16, 16), kBlack);
}

// The bars beside the game area stay black, through scissor and copied clips alike.
TEST_F(SdlRendererTest, nothing_is_drawn_outside_the_game_area) {
    for (bool rectangular : {true, false}) {
        SCOPED_TRACE(rectangular ? "rectangle hole" : "diamond hole");
        blueOverRedThrough(true, rectangular);
        // The last argument is the game area: columns 10 to 29 at full height. The list still
        // paints the whole width, so the renderer has to do the cutting.
        renderer->draw(list, Affine{1, 0, 0, -1, 0, float(kH)}, SDL_Rect{10, 0, 20, kH});
        EXPECT_EQ(at(20, 30), kRed);
        EXPECT_EQ(at(12, 5), kBlue);
        // Columns 9 and 30 are the first ones outside the area on each side; the others are
        // corners and a point well inside the right bar.
        for (const auto& [x, y] : {std::pair{9, 30}, {30, 30}, {0, 0}, {39, 59}, {35, 55}})
            EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
    }
}

// An enlarged frame is drawn at design scale and stretched once, a smaller one straight; either
// way the picture is the one drawn straight at the output's scale, clips included.
TEST_F(SdlRendererTest, scaled_frames_show_the_picture_drawn_straight_at_their_scale) {
    const Ref<Texture> green = solid("green", 4, 4, rgba(0, 255, 0));
    // One scale enlarges and one shrinks, so both ways of drawing a frame are taken.
    for (const float s : {2.0f, 0.5f}) {
        SCOPED_TRACE(s);
        // The unscaled scene of the clip tests, in design units of this scale.
        const Affine toPixel{s, 0, 0, -s, 0, float(kH)};
        list.clear();
        // Sizes are divided by s so that the result covers the same pixels at either scale. At s =
        // 2 the frame is 20x30 units and the diamond sits at (10, 15) with radius 5, which is
        // again (20, 30) and 10 in pixels.
        rect(0, 0, kW / s, kH / s, rgba(255, 0, 0));
        list.beginClip(true);
        diamond(20 / s, 30 / s, 10 / s, rgba(255, 255, 255));
        list.clipContent();
        rect(0, 0, kW / s, kH / s, rgba(0, 0, 255));
        list.endClip();
        rect(2 / s, 2 / s, 8 / s, 8 / s, rgba(255, 255, 255), green.get());
        std::vector<Pixel> pictures[2];
        for (const bool canvas : {true, false}) {
            renderer->setDesignCanvas(canvas);
            renderer->draw(list, toPixel);
            // Switching the canvas on is not enough: it is used only when the frame is enlarged,
            // so at 0.5 both rounds are drawn straight.
            EXPECT_EQ(renderer->stats().designCanvas, canvas && s > 1);
            for (const auto& [x, y] : {std::pair{20, 30}, {12, 22}, {20, 10}, {35, 55}, {4, 4}, {1, 1}})
                pictures[canvas ? 1 : 0].push_back(at(x, y));
        }
        // Index 1 holds the picture drawn with the canvas allowed, index 0 the one without.
        // Comparing them first tells a difference between the two ways from an error common to
        // both.
        EXPECT_EQ(pictures[1], pictures[0]);
        // In the order of the points: the hole, then (12, 22), which is in the diamond's bounding
        // box but outside it (7.5 + 7.5 > 10), two points of plain blue, the green quad over
        // pixels 2 to 7, and the blue beside it.
        EXPECT_EQ(pictures[1], (std::vector<Pixel>{kRed, kBlue, kBlue, kBlue, kGreen, kBlue}));
        // With bars: the game is drawn into its area and nowhere else.
        renderer->setDesignCanvas(true);
        // The green quad now lies in the left bar, so (4, 4) must turn black although the list
        // draws there.
        renderer->draw(list, toPixel, SDL_Rect{10, 0, 20, kH});
        EXPECT_EQ(at(20, 30), kRed);
        EXPECT_EQ(at(12, 5), kBlue);
        for (const auto& [x, y] : {std::pair{9, 30}, {30, 30}, {0, 0}, {39, 59}, {4, 4}})
            EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
    }
}

// Upright quads of one colour go to SDL as copies between whole-pixel rectangles: each pixel whose
// centre lies in the quad shows the texel under that centre, flipped, tinted and faded as asked.
TEST_F(SdlRendererTest, rectangle_copies_show_the_texel_under_each_pixel_centre) {
    constexpr int kSide = 16; // texels and design units: drawn one to one
    // The channels make each texel unlike the others and reach 240 at most, so they fit in a byte.
    const auto texel = [](int x, int y) { return Pixel{16 * x, 16 * y, 8 * (x + y)}; };
    std::vector<uint8_t> texels;
    // Rows are stored from the top, so texel (0, 0) is the top-left corner of an upright picture.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            texels.insert(texels.end(), {uint8_t(texel(x, y).r), uint8_t(texel(x, y).g), uint8_t(texel(x, y).b), 255});
    const Ref<Texture> picture = Texture::fromPixels("gradient", kSide, kSide, std::move(texels));
    const Pixel background{40, 40, 40};
    struct Case {
        const char* name;
        float x0, y0; // bottom-left corner
        bool mirrored, upsideDown;
        Color4 color;
    };
    // Off the grid, x from 4.6 to 20.6 covers pixels 5 to 20: the centre 4.5 is outside and 20.5
    // inside. Partly outside, x from -5 leaves pixels 0 to 10, and pixel 0 shows texel column 5.
    const Case cases[] = {
        {"upright", 4, 8, false, false, rgba(255, 255, 255)},
        {"mirrored", 4, 8, true, false, rgba(255, 255, 255)},
        {"upside down", 4, 8, false, true, rgba(255, 255, 255)},
        {"half a turn", 4, 8, true, true, rgba(255, 255, 255)},
        {"off the pixel grid", 4.6f, 8.3f, false, false, rgba(255, 255, 255)},
        {"tinted and faded", 6, 30, true, false, rgba(255, 128, 0, 160)},
        {"partly outside", -5, 50, false, false, rgba(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float x1 = c.x0 + kSide, y1 = c.y0 + kSide;
        // Flips are made by exchanging texture coordinates; the corner positions stay the same.
        const float u0 = c.mirrored ? 1 : 0, u1 = 1 - u0, v0 = c.upsideDown ? 0 : 1, v1 = 1 - v0;
        list.clear();
        rect(0, 0, kW, kH, rgba(uint8_t(background.r), uint8_t(background.g), uint8_t(background.b)));
        const Vec2 pos[4] = {{c.x0, c.y0}, {x1, c.y0}, {c.x0, y1}, {x1, y1}};
        const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u0, v1}, {u1, v1}};
        list.addQuad(picture.get(), pos, uv, c.color);
        draw();
        EXPECT_EQ(renderer->stats().rectCopies, 1);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
                Pixel want = background;
                // The range is half open: a centre exactly on the left or bottom edge belongs to
                // the quad, one on the right or top edge does not.
                if (cx >= c.x0 && cx < x1 && cy >= c.y0 && cy < y1) {
                    // Columns count from the left edge, rows down from the top one. For the
                    // upright case at (4, 8), pixel (4, 23) has its centre half a unit from both,
                    // which gives texel (0, 0).
                    int tx = int(std::floor(cx - c.x0)), ty = int(std::floor(y1 - cy)); // rows from the top
                    if (c.mirrored) tx = kSide - 1 - tx;
                    if (c.upsideDown) ty = kSide - 1 - ty;
                    const Pixel t = texel(tx, ty);
                    // Tint first, then blend over the background. A value of 240 with tint 128
                    // becomes 120, and at alpha 160 over 40 gives (120 * 160 + 40 * 95) / 255 =
                    // 90.
                    const auto mix = [&](int value, int tint, int under) {
                        return (value * tint / 255 * c.color.a + under * (255 - c.color.a)) / 255;
                    };
                    want = {mix(t.r, c.color.r, background.r), mix(t.g, c.color.g, background.g),
                            mix(t.b, c.color.b, background.b)};
                }
                const Pixel got = at(x, y);
                if (std::abs(got.r - want.r) > 2 || std::abs(got.g - want.g) > 2 || std::abs(got.b - want.b) > 2) {
                    // The first three wrong pixels of a case are reported one by one; the rest are
                    // just counted, so a shifted picture does not flood the log.
                    if (wrong++ < 3) ADD_FAILURE() << "at " << x << "," << y << ": " << got << ", want " << want;
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

// A sprite drawn scaled or flipped again and again is copied from a picture made once at that
// size and flip, which shows what stretching or flipping it each time showed.
TEST_F(SdlRendererTest, sprites_drawn_again_at_one_size_come_from_a_picture_made_once) {
    // The leftmost texel column is fully transparent and the others opaque, so the picture made in
    // advance must keep alpha as well as colour.
    std::vector<uint8_t> texels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texels.insert(texels.end(), {uint8_t(60 * x), uint8_t(60 * y), 200, uint8_t(x == 0 ? 0 : 255)});
    const Ref<Texture> small = Texture::fromPixels("small", 4, 4, std::move(texels));
    // Collects the pixels row by row from the bottom, so pixel (x, y) is at index y * kW + x.
    const auto picture = [&] {
        std::vector<Pixel> pixels;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                pixels.push_back(at(x, y));
        return pixels;
    };
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "upright");
        list.clear();
        rect(0, 0, kW, kH, rgba(90, 20, 20));
        const float u0 = mirrored ? 1 : 0, u1 = 1 - u0;
        // The stretch is 7.5 times across and 5 times up, so the two directions cannot be
        // confused.
        const Vec2 pos[4] = {{3, 5}, {33, 5}, {3, 25}, {33, 25}}; // 4x4 texels on 30x20 pixels
        const Vec2 uv[4] = {{u0, 1}, {u1, 1}, {u0, 0}, {u1, 0}};
        list.addQuad(small.get(), pos, uv, rgba(255, 255, 255, 200));
        std::vector<std::vector<Pixel>> frames;
        std::vector<int> prepared;
        // The same list is drawn three times. Nothing but the renderer's memory of earlier frames
        // can change how the sprite is drawn.
        for (int frame = 0; frame < 3; ++frame) {
            draw();
            frames.push_back(picture());
            prepared.push_back(renderer->stats().preparedCopies);
        }
        // The mirrored round starts at 0 again although the size is known by then: each flip needs
        // a picture of its own.
        EXPECT_EQ(prepared, (std::vector<int>{0, 1, 1})) << "made the second time it is seen";
        int differing = 0;
        // The first frame was stretched directly and serves as the reference for the two copied
        // ones.
        for (size_t i = 0; i < frames[0].size(); ++i)
            for (const std::vector<Pixel>* later : {&frames[1], &frames[2]}) {
                const Pixel a = frames[0][i], b = (*later)[i];
                if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++differing;
            }
        EXPECT_EQ(differing, 0);
        // Pixel (20, 15) falls on texel column 2, or column 1 when mirrored, and both are opaque.
        // This rules out three frames that agree because the sprite is missing.
        EXPECT_NE(frames[0][size_t(15 * kW + 20)], (Pixel{90, 20, 20})) << "the sprite is there";
    }
}

// A guide's dark layer with a hole: the background shows through the stencil only.
TEST_F(SdlRendererTest, inverted_clip_draws_everywhere_except_inside_the_stencil) {
    for (bool rectangular : {true, false}) {
        SCOPED_TRACE(rectangular ? "rectangle hole" : "diamond hole");
        blueOverRedThrough(true, rectangular);
        rect(0, 0, 4, 4, rgba(0, 255, 0)); // after the clip: drawn normally
        draw();
        EXPECT_EQ(at(20, 30), kRed);
        EXPECT_EQ(at(12, 22), rectangular ? kRed : kBlue);
        EXPECT_EQ(at(20, 10), kBlue);
        EXPECT_EQ(at(35, 55), kBlue);
        EXPECT_EQ(at(1, 1), kGreen);
        // A rectangle's hole is its own pixels, edges included, and not one pixel more.
        if (rectangular)
            for (const auto& [x, y, inside] : {std::tuple{10, 21, true}, {29, 39, true}, {9, 30, false},
                                               {30, 30, false}, {20, 19, false}, {20, 40, false}})
                EXPECT_EQ(at(x, y), inside ? kRed : kBlue) << x << "," << y;
        // The rectangle's bands need no copy of the canvas, the diamond only of its box.
        EXPECT_EQ(renderer->stats().copyClips, rectangular ? 0 : 1);
        EXPECT_EQ(renderer->stats().scissorClips, rectangular ? 1 : 0);
        EXPECT_LT(renderer->stats().copiedPixels, rectangular ? 1 : kW * kH / 2);
    }
}

// A hole reaching past the output, or past an outer clip, leaves only the bands inside both.
TEST_F(SdlRendererTest, an_inverted_rectangle_clip_cut_by_the_edge_or_an_outer_clip_keeps_its_bands_inside) {
    struct Case {
        const char* what;
        float x0, y0, x1, y1; // the hole
        std::vector<std::tuple<int, int, Pixel>> expected;
    };
    const std::vector<Case> cases = {
        {"over the left edge and the top", -10, 20, 15, kH + 10,
         {{5, 30, kRed}, {5, 10, kBlue}, {20, 30, kBlue}, {30, 30, kRed}}},
        {"wholly outside the outer clip", 30, 20, 38, 40, {{5, 30, kBlue}, {24, 30, kBlue}, {27, 30, kRed}, {33, 30, kRed}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.clear();
        rect(0, 0, kW, kH, rgba(255, 0, 0));
        list.beginClip(false);
        rect(0, 0, 25, kH, rgba(255, 255, 255)); // the left part only
        list.clipContent();
        list.beginClip(true);
        rect(c.x0, c.y0, c.x1, c.y1, rgba(255, 255, 255));
        list.clipContent();
        rect(0, 0, kW, kH, rgba(0, 0, 255));
        list.endClip();
        list.endClip();
        draw();
        for (const auto& [x, y, pixel] : c.expected)
            EXPECT_EQ(at(x, y), pixel) << x << "," << y;
        EXPECT_EQ(renderer->stats().copyClips, 0);
    }
}

TEST_F(SdlRendererTest, plain_clip_draws_only_inside_the_stencil) {
    for (bool rectangular : {true, false}) {
        SCOPED_TRACE(rectangular ? "rectangle" : "diamond");
        blueOverRedThrough(false, rectangular);
        draw();
        EXPECT_EQ(at(20, 30), kBlue);
        EXPECT_EQ(at(12, 22), rectangular ? kBlue : kRed);
        EXPECT_EQ(at(20, 10), kRed);
        EXPECT_EQ(at(9, 30), kRed);
        // The rectangle covers columns 10 to 29 and rows 20 to 39. These two points are at its
        // corners, while columns 9 and 30 are just outside, so a scissor off by one pixel fails.
        EXPECT_EQ(at(10, 21), rectangular ? kBlue : kRed);
        EXPECT_EQ(at(29, 39), rectangular ? kBlue : kRed);
        EXPECT_EQ(at(30, 30), kRed);
        // A plain clip with a rectangular stencil needs no copy; the diamond has no scissor that
        // fits it.
        EXPECT_EQ(renderer->stats().scissorClips, rectangular ? 1 : 0);
        EXPECT_EQ(renderer->stats().copyClips, rectangular ? 0 : 1);
    }
}

// Translucent content inside a copied clip blends with what lies below exactly as unclipped
// content would: the clip decides where, never how.
TEST_F(SdlRendererTest, translucent_clipped_content_blends_like_unclipped_content) {
    rect(0, 0, kW, kH, rgba(255, 0, 0));
    list.beginClip(false);
    diamond(20, 30, 15, rgba(255, 255, 255));
    list.clipContent();
    // Inside the diamond this gives 127 red and 128 blue. Blending twice, or over black instead of
    // the red below, would give other values.
    rect(0, 0, kW, kH, rgba(0, 0, 255, 128));
    list.endClip();
    // The same diamond, now inverted, sends the green to the outside. Each region gets one
    // translucent layer, so blue must be 0 outside and green 0 inside.
    list.beginClip(true);
    diamond(20, 30, 15, rgba(255, 255, 255));
    list.clipContent();
    rect(0, 0, kW, kH, rgba(0, 255, 0, 128));
    list.endClip();
    draw();
    const Pixel inside = at(20, 30), outside = at(2, 2);
    EXPECT_NEAR(inside.r, 127, 2);
    EXPECT_NEAR(inside.b, 128, 2);
    EXPECT_EQ(inside.g, 0);
    EXPECT_NEAR(outside.r, 127, 2);
    EXPECT_NEAR(outside.g, 128, 2);
    EXPECT_EQ(outside.b, 0);
}

TEST_F(SdlRendererTest, nested_clips_cut_with_both_stencils) {
    rect(0, 0, kW, kH, rgba(255, 0, 0));
    list.beginClip(false);
    rect(0, 0, 30, kH, rgba(255, 255, 255)); // left part only
    list.clipContent();
    // The inner clip opens within the outer one's content, so the blue needs to pass both
    // stencils: left of x 30 and outside the diamond.
    list.beginClip(true);
    diamond(20, 30, 8, rgba(255, 255, 255)); // with a hole
    list.clipContent();
    rect(0, 0, kW, kH, rgba(0, 0, 255));
    list.endClip();
    list.endClip();
    draw();
    EXPECT_EQ(at(5, 5), kBlue);
    EXPECT_EQ(at(20, 30), kRed) << "the inner hole";
    EXPECT_EQ(at(35, 5), kRed) << "outside the outer stencil";
}

TEST_F(SdlRendererTest, empty_stencil_hides_plain_content_and_shows_inverted_content) {
    list.beginClip(false);
    // Nothing was added since beginClip, so the stencil covers no pixel. The two contents lie side
    // by side, so each can be checked against the black clear.
    list.clipContent();
    rect(0, 0, 20, kH, rgba(255, 0, 0));
    list.endClip();
    list.beginClip(true);
    list.clipContent();
    rect(20, 0, 40, kH, rgba(0, 0, 255));
    list.endClip();
    draw();
    EXPECT_EQ(at(10, 10), kBlack);
    EXPECT_EQ(at(30, 10), kBlue);
}

TEST_F(SdlRendererTest, an_unclosed_clip_still_draws_its_content_clipped) {
    rect(0, 0, kW, kH, rgba(255, 0, 0));
    list.beginClip(true);
    diamond(20, 30, 10, rgba(255, 255, 255));
    list.clipContent();
    rect(0, 0, kW, kH, rgba(0, 0, 255));
    // endClip is left out on purpose: the content is still pending when the list ends, and draw()
    // has to finish it with the hole in place.
    draw();
    EXPECT_EQ(at(20, 30), kRed);
    EXPECT_EQ(at(2, 2), kBlue);
}

} // namespace
} // namespace vf
#endif
