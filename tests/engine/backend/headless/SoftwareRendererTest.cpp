/*
 * Draws scenes and hand-built draw lists with the software renderer and checks the resulting image
 * pixel by pixel. The scene tests go through the fixture: show() sizes the window and starts a
 * scene, the test adds nodes, and render() collects the stage's draw list and turns it into an
 * image. The clip tests skip the stage and hand the renderer their own list, size and transform.
 * Exact pixel counts catch gaps and spills anywhere, while single probes pin down edges, colours
 * and orientation.
 */
#include "engine/backend/headless/SoftwareRenderer.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Stage.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

constexpr Color4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Color4 kWhite4{255, 255, 255, 255}, kBlack4{0, 0, 0, 255};

// A running scene on a window of the given size; render() draws it as a screenshot would.
class SoftwareRendererTest : public ::testing::Test {
  protected:
    void SetUp() override { Stage::instance().reset(); }
    void TearDown() override {
        scene.reset();
        Stage::instance().reset();
        Stage::instance().setFrameSize({768, 1136});
    }
    // Sets the window before the scene starts and runs one frame, so nodes are added to a scene
    // that is already running. Call it before using scene, which is null until then.
    void show(Size window) {
        Stage::instance().setFrameSize(window);
        scene = Scene::create();
        Stage::instance().runWithScene(scene);
        Stage::instance().frame(1.0f / 60);
    }
    // Collects a new draw list on each call, so a test can change a node and render again. The
    // renderer itself is kept, and with it a sampling mode set earlier in the test.
    Image render() {
        DrawList list;
        Stage::instance().render(list);
        return renderer.render(list, Stage::instance());
    }
    // Pixels of `image` equal to c.
    static int count(const Image& image, Color4 c) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.at(x, y) == c;
        return n;
    }

    Ref<Scene> scene;
    SoftwareRenderer renderer;
};

// 1280 x 720: the game area is 540 x 720 from x = 370; what the scene draws beyond the visible
// rectangle never reaches the bars.
TEST_F(SoftwareRendererTest, bars_beside_the_game_area_stay_black) {
    show({1280, 720});
    // Reaches from -2000 to 2000 on both axes, far past the design area on every side.
    auto quad = LayerColor::create(kRed, 4000, 4000);
    quad->setPosition(-2000, -2000);
    scene->addChild(quad);
    const Image image = render();
    ASSERT_EQ(image.width(), 1280);
    ASSERT_EQ(image.height(), 720);
    // The bars are (1280 - 540) / 2 = 370 pixels wide, so the game's columns are 370 to 909. The
    // exact count would show a red pixel anywhere in the bars, and the probes below fix both
    // edges.
    EXPECT_EQ(count(image, kRed), 540 * 720);
    EXPECT_EQ(image.at(369, 360), kBlack4);
    EXPECT_EQ(image.at(370, 0), kRed);
    EXPECT_EQ(image.at(909, 719), kRed);
    EXPECT_EQ(image.at(910, 360), kBlack4);
}

TEST_F(SoftwareRendererTest, red_quad_covers_exactly_its_pixels_at_a_wide_window) {
    // 1536 x 2048: scale 2, O = (0, 56), so design (100, 400) is pixel (200, 2048 - 688).
    show({1536, 2048});
    auto quad = LayerColor::create(kRed, 100, 100);
    quad->setPosition(100, 400);
    scene->addChild(quad);
    const Image image = render();
    ASSERT_EQ(image.width(), 1536);
    ASSERT_EQ(image.height(), 2048);
    // 100 design units at scale 2 are 200 pixels. The top edge, design y 500, is (500 - 56) * 2 =
    // 888 pixels above the bottom, so the rows run from 2048 - 888 = 1160 to 1359 and the columns
    // from 200 to 399.
    EXPECT_EQ(count(image, kRed), 200 * 200) << "no gap and no pixel twice on the diagonal";
    EXPECT_EQ(image.at(200, 1160), kRed);
    EXPECT_EQ(image.at(399, 1359), kRed);
    EXPECT_EQ(image.at(199, 1260), kBlack4);
    EXPECT_EQ(image.at(400, 1260), kBlack4);
    EXPECT_EQ(image.at(300, 1159), kBlack4);
    EXPECT_EQ(image.at(300, 1360), kBlack4);
}

TEST_F(SoftwareRendererTest, translucent_quad_blends_every_pixel_once) {
    show({768, 1136});
    auto quad = LayerColor::create({255, 255, 255, 128}, 300, 200);
    quad->setPosition(200, 400);
    // Turned so that its edges and the diagonal between its triangles cross the pixel grid at a
    // slant, where a shared pixel could be drawn twice or missed.
    quad->setRotation(30);
    scene->addChild(quad);
    const Image image = render();
    // White at alpha 128 over black gives 128. A second blend would give about 192, which is
    // neither this grey nor black, so the sum below would fall short of the window's pixels. The
    // area itself is allowed to be off by 1200 pixels, since slanted edges cut through pixels.
    const int grey = count(image, {128, 128, 128, 255});
    EXPECT_NEAR(grey, 300 * 200, 300 * 200 / 50);
    EXPECT_EQ(grey + count(image, kBlack4), 768 * 1136) << "no pixel blended twice";
}

TEST_F(SoftwareRendererTest, clips_draw_content_inside_or_outside_the_stencil) {
    // Content fills the 200 x 200 window; the stencil is the square [50, 150)^2.
    struct Case {
        const char* what;
        bool inverted;
        bool nestedInLeftHalf; // inside a normal clip of the left half
        Color4 centre, corner, rightCorner;
        int white;
    };
    // The white counts follow from the areas. Inverted: 200 * 200 - 100 * 100 = 30000, less the
    // 100 pixels of the blue square drawn over white. Nested: the left half has 100 * 200 = 20000,
    // less the 50 * 100 = 5000 of the stencil inside it; the blue square lies in the black right
    // half and takes nothing away.
    const Case cases[] = {
        {"normal clip", false, false, kWhite4, kBlack4, kBlack4, 100 * 100},
        {"inverted clip leaves a hole", true, false, kBlack4, kWhite4, kWhite4, 30000 - 100},
        {"inverted inside a left-half clip", true, true, kBlack4, kWhite4, kBlack4, 20000 - 5000},
    };
    auto square = [](DrawList& list, float x0, float y0, float x1, float y1, Color4 c) {
        // Corners go in rows, not round the outline: lower left, lower right, upper left, upper
        // right.
        const Vec2 pos[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        const Vec2 uv[4] = {};
        list.addQuad(nullptr, pos, uv, c);
    };
    const Affine flip{1, 0, 0, -1, 0, 200}; // design y up, pixels y down
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        if (c.nestedInLeftHalf) {
            list.beginClip(false);
            square(list, 0, 0, 100, 200, kWhite4);
            list.clipContent();
        }
        // The order matters: what is added between beginClip and clipContent is the stencil shape,
        // what follows up to endClip is the content it cuts. Each beginClip needs its own endClip,
        // so the nested case closes two.
        list.beginClip(c.inverted);
        square(list, 50, 50, 150, 150, kWhite4);
        list.clipContent();
        square(list, 0, 0, 200, 200, kWhite4);
        list.endClip();
        if (c.nestedInLeftHalf) list.endClip();
        square(list, 190, 0, 200, 10, kBlue); // after the clip: unclipped again

        const Image image = renderer.render(list, 200, 200, flip);
        EXPECT_EQ(image.at(100, 100), c.centre);
        // Tests the hole itself in the nested case, where pixel (100, 100) already lies outside
        // the left half and would be black anyway.
        EXPECT_EQ(image.at(60, 60), c.centre);
        EXPECT_EQ(image.at(10, 10), c.corner);
        EXPECT_EQ(image.at(190, 10), c.rightCorner);
        // The blue square is at design y 0 to 10, which the flip turns into pixel rows 190 to 199.
        EXPECT_EQ(image.at(195, 195), kBlue);
        EXPECT_EQ(count(image, kWhite4), c.white);
    }
}

// Clips nest eight deep, each one cutting more: the eighth still cuts. A ninth is passed over
// (its content is drawn within the eight around it).
TEST_F(SoftwareRendererTest, clips_cut_eight_deep_and_a_ninth_is_passed_over) {
    // Level k keeps the columns [0, 200 - 10k) of a 200 x 20 window.
    auto strip = [](DrawList& list, float x1, Color4 c) {
        const Vec2 pos[4] = {{0, 0}, {x1, 0}, {0, 20}, {x1, 20}};
        const Vec2 uv[4] = {};
        list.addQuad(nullptr, pos, uv, c);
    };
    const Affine flip{1, 0, 0, -1, 0, 20};
    for (const int depth : {SoftwareRenderer::kMaxClipDepth, SoftwareRenderer::kMaxClipDepth + 1}) {
        SCOPED_TRACE(depth);
        DrawList list;
        // Opens the clips inside one another, each strip 10 columns narrower: the eighth ends at
        // 120 and the ninth at 110. A ninth that did cut would leave 110 * 20 = 2200 red pixels
        // instead of 2400.
        for (int k = 1; k <= depth; ++k) {
            list.beginClip(false);
            strip(list, float(200 - 10 * k), kWhite4);
            list.clipContent();
        }
        strip(list, 200, kRed);
        for (int k = 1; k <= depth; ++k)
            list.endClip();
        const Image image = renderer.render(list, 200, 20, flip);
        // Eight levels cut the red to [0, 120); a ninth, passed over, cuts nothing more.
        EXPECT_EQ(count(image, kRed), 120 * 20);
        EXPECT_EQ(image.at(119, 10), kRed);
        EXPECT_EQ(image.at(120, 10), kBlack4);
    }
}

TEST_F(SoftwareRendererTest, textures_keep_their_orientation_and_take_the_vertex_colour) {
    // 2 x 2 texture, rows from the top: red green / blue white.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto tex = Texture::fromPixels("quad", 2, 2, px);
    auto frame = SpriteFrame::create("quad", tex, Rect(0, 0, 2, 2));
    show({768, 1136});
    auto sprite = Sprite::createWithSpriteFrame(frame.get());
    sprite->setScale(50);
    sprite->setPosition(100, 1036); // covers design (50..150, 986..1086): pixels y 50..150
    scene->addChild(sprite);
    // Nearest sampling gives each probe the pure colour of one texel, where blending could mix in
    // a neighbour.
    renderer.setSampling(SoftwareRenderer::Sampling::Nearest);
    struct Probe {
        int x, y;
        Color4 plain, flipped, tinted;
    };
    // Each probe lies in a different quarter of the sprite, thus in a different texel. The green
    // tint multiplies by channel: red and blue lose their one channel and turn black, green stays,
    // and white becomes green.
    const Probe probes[] = {
        {60, 60, kRed, kGreen, {0, 0, 0, 255}},
        {140, 60, kGreen, kRed, {0, 255, 0, 255}},
        {60, 140, kBlue, kWhite4, {0, 0, 0, 255}},
        {140, 140, kWhite4, kBlue, {0, 255, 0, 255}},
    };
    const Image plain = render();
    sprite->setFlippedX(true);
    const Image flipped = render();
    // Undone before tinting, so that the third picture differs from the first by the colour alone.
    sprite->setFlippedX(false);
    sprite->setColor({0, 255, 0});
    const Image tinted = render();
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(plain.at(p.x, p.y), p.plain);
        EXPECT_EQ(flipped.at(p.x, p.y), p.flipped);
        EXPECT_EQ(tinted.at(p.x, p.y), p.tinted);
    }
    EXPECT_EQ(plain.at(49, 100), kBlack4);
    EXPECT_EQ(plain.at(150, 100), kBlack4);
}

TEST_F(SoftwareRendererTest, bilinear_sampling_blends_neighbouring_texels) {
    // Black and white texels, stretched over 200 pixels.
    auto tex = Texture::fromPixels("ramp", 2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    auto frame = SpriteFrame::create("ramp", tex, Rect(0, 0, 2, 1));
    show({768, 1136});
    auto sprite = Sprite::createWithSpriteFrame(frame.get());
    sprite->setScale(100, 10);
    sprite->setPosition(100, 1000);
    scene->addChild(sprite);
    const Image image = render();
    const int y = 1136 - 1000;
    // The texel centres fall at x = 50 and x = 150, and outside them the colour stays flat. A
    // sampler that wrapped round to the opposite texel would show grey here.
    EXPECT_EQ(image.at(10, y), kBlack4);
    EXPECT_EQ(image.at(190, y), kWhite4);
    // The centre of pixel 100 is at 100.5, so white has a share of (100.5 - 50) / 100 = 0.505,
    // about 129.
    EXPECT_NEAR(image.at(100, y).r, 128, 3);
    for (int x = 1; x < 200; ++x)
        EXPECT_GE(image.at(x, y).r, image.at(x - 1, y).r);
}

} // namespace
} // namespace vf
