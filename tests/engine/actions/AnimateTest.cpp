/*
 * Plays a three-frame animation on a sprite and writes down, after every step, which frame is
 * showing. The resulting string is compared with an expected one, so timing, order, looping and
 * the final picture are all checked at once. Textures are built in memory, so no asset file is
 * needed.
 */
#include "engine/actions/Animate.h"

#include "engine/actions/Composite.h"
#include "engine/core/Sprite.h"
#include "tests/engine/StageTestSupport.h"

#include <string>
#include <vector>

namespace vf::test {
namespace {

using AnimateTest = StageTest;

// Three 8 x 6 frames side by side on one texture made in memory.
std::vector<Ref<SpriteFrame>> threeFrames() {
    // 24 * 6 pixels of 4 bytes each, all opaque white. The frames differ only in name and in their
    // x of 0, 8 and 16.
    auto tex = Texture::fromPixels("anim-test.png", 24, 6, std::vector<uint8_t>(24 * 6 * 4, 255));
    std::vector<Ref<SpriteFrame>> frames;
    for (int i = 0; i < 3; ++i)
        frames.push_back(
            SpriteFrame::create("f" + std::to_string(i), tex, Rect(8.0f * i, 0, 8, 6)));
    return frames;
}

// The first letter is taken after step 1, and step 6 reaches 0.1 s and already shows the next
// frame. So a first frame counts five letters and a later one six; with restoring, the 18th letter
// is the original again.
TEST_F(AnimateTest, frames_show_at_their_times_and_the_last_one_stays) {
    struct Case {
        const char* what;
        unsigned loops;
        bool restore;
        bool forever;
        bool reversed;
        int frames;
        const char* expected;
        bool runningAfter;
    };
    // 0.1 s per frame: 6 steps each; the first frame shows from the start.
    const Case cases[] = {
        {"once", 1, false, false, false, 24, "000001111112222222222222", false},
        {"two loops", 2, false, false, false, 40, "0000011111122222200000011111122222222222",
         false},
        {"restoring the original frame", 1, true, false, false, 20, "00000111111222222ooo", false},
        {"forever", 1, false, true, false, 40, "0000011111122222200000011111122222200000", true},
        {"reversed", 1, false, false, true, 20, "22222111111000000000", false},
    };
    auto original = SpriteFrame::create(
        "o", Texture::fromPixels("orig.png", 4, 4, std::vector<uint8_t>(64, 255)),
        Rect(0, 0, 4, 4));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto animation = Animation::create(threeFrames(), 0.1f, c.loops);
        animation->setRestoreOriginalFrame(c.restore);
        // The restoring case needs a picture to go back to. The others begin without a frame,
        // which also tests that the animation gives the sprite its size.
        auto sprite = c.restore ? Sprite::createWithSpriteFrame(original.get()) : Sprite::create();
        scene->addChild(sprite);
        // Order matters: the reverse is taken from the plain animation first, and only then is the
        // result wrapped in RepeatForever.
        Ref<FiniteTimeAction> once = Animate::create(animation);
        if (c.reversed) once = asFinite(once->reverse());
        Ref<Action> action = once;
        if (c.forever) action = RepeatForever::create(once);
        sprite->runAction(action);
        // An empty sprite has the frames' size from the moment the animation starts.
        EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
        std::string shown;
        for (int i = 0; i < c.frames; ++i) {
            step();
            auto* f = sprite->getSpriteFrame();
            // A frame "f1" is written as 1, the original as o, and a sprite without a frame as a
            // dash, which matches no expected string.
            shown += f ? f->getName() == "o" ? std::string("o") : f->getName().substr(1) : "-";
        }
        EXPECT_EQ(shown, c.expected);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), c.runningAfter ? 1u : 0u);
        // Restoring must bring back the original's 4 x 4 size together with its picture.
        EXPECT_EQ(sprite->getContentSize(), c.restore ? Size(4, 4) : Size(8, 6));
        sprite->removeFromParent();
    }
}

} // namespace
} // namespace vf::test
