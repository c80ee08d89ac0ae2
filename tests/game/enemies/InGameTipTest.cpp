/*
 * Checks the short-lived tips of the fight: what each one shows, where it is placed, how large it
 * is drawn and how long it stays on the layer. Some tests create a tip, add it to the layer and
 * call showAndAutoCleanup themselves; others go through ShowInGameTipWithType or a whole crash and
 * then look the tip up by class name. Because the tips remove themselves, secondsShown serves two
 * ends: it measures a tip's life, and it leaves the layer empty for the next case in a loop.
 */
#include "game/enemies/InGameTip.h"

#include "engine/ui/NumberLabel.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/game/combat/FightTestSupport.h"

using fighttest::FightTest;

namespace {

class InGameTipTest : public FightTest {
  protected:
    InGameTipTest() { window = fighttest::kTallWindow; }

    void SetUp() override {
        FightTest::SetUp();
        buildLayer();
        quiet();
    }

    // Frames until no tip is left on the layer.
    double secondsShown(double limit = 5) {
        // Runs one frame at a time, so the answer is a whole number of frames: a tip of 1.2 s
        // gives 72 / 60. The default limit ends the loop after 300 frames, so a tip that never
        // leaves yields 5 and fails the comparison instead of hanging the run. With several tips
        // present the count runs until the last has gone.
        int n = 0;
        while (findByClass("InGameTip") && n < limit * 60) {
            frames(1);
            ++n;
        }
        return n / 60.0;
    }

    static vf::NumberLabel* labelOf(vf::Node* tip) {
        // Only direct children are searched, and the first label wins; a tip without a number
        // gives nullptr, which callers must rule out before using the result.
        for (const auto& child : tip->getChildren())
            if (auto* label = dynamic_cast<vf::NumberLabel*>(child.get())) return label;
        return nullptr;
    }
};

} // namespace

TEST_F(InGameTipTest, pictures_and_display_times_by_type) {
    struct Row {
        int type;
        const char* picture; // empty: no picture
        double seconds;
    };
    // The types are written as plain numbers, so the table also pins the numbering of the enum:
    // reordering its values would break rows here.
    const Row rows[] = {{1, "tip_double_attack.png", 1.2},
                        {2, "tip_magnet.png", 1.2},
                        {3, "tip_bomb.png", 1.2},
                        {4, "tip_double_attack.png", 1.2},
                        {0, "tip_double_attack.png", 1.2},
                        {5, "tip_capture_star.png", 1.2},
                        {6, "hint_new_record.png", 2.5},
                        {7, "hint_rest.png", 2.5},
                        {8, "tip_invincible.png", 1.2},
                        {9, "", 1.2},
                        {11, "", 1.75},
                        {12, "", 1.2},
                        {13, "", 1.2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        vf::Ref<InGameTip> tip = InGameTip::createWithType(InGameTipType(row.type));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getFrameName(), row.picture);
        // A new tip is hidden; showAndAutoCleanup is what makes it visible, after it has been
        // added to the layer.
        EXPECT_FALSE(tip->isVisible());
        EXPECT_FLOAT_EQ(tip->getScale(), s());
        layer->addChild(tip, 13);
        tip->showAndAutoCleanup(5);
        EXPECT_TRUE(tip->isVisible());
        // A tip can only disappear on a frame boundary, hence the allowance of one frame plus a
        // little rounding. The wait also clears this row's tip, which the next row's count would
        // otherwise include.
        EXPECT_NEAR(secondsShown(), row.seconds, 1.0 / 60 + 1e-6);
    }
}

TEST_F(InGameTipTest, a_points_tip_shows_the_number_centred_on_the_crash_point) {
    layer->ShowInGameTipWithType(InGameTipPoints, {200, 640}, 230);
    vf::Node* tip = findByClass("InGameTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getPosition(), (vf::Vec2{200, 640}));
    EXPECT_EQ(tip->getLocalZOrder(), FightLayer::kTipZOrder);
    vf::NumberLabel* label = labelOf(tip);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "230");
    EXPECT_EQ(label->getAnchorPoint(), (vf::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(label->getPosition(), (vf::Vec2{0, 0}));
    // The label inherits the tip's scale, so its own scale has to make up the difference: 0.6 /
    // 0.666 is about 0.9.
    EXPECT_EQ(label->getCellWidth(), 21);
    // s = 0.666: drawn at s x s (0.44) the number would be too small to read; 0.6 is the floor.
    EXPECT_FLOAT_EQ(tip->getScale() * label->getScale(), 0.6f);
    EXPECT_NEAR(secondsShown(), 1.2, 1.0 / 60 + 1e-6);
}

TEST_F(InGameTipTest, a_distance_tip_shows_the_number_and_the_meter_icon_at_the_centre) {
    layer->ShowInGameTipWithType(InGameTipDistance, {10, 10}, 1000);
    vf::Node* tip = findByClass("InGameTip");
    ASSERT_NE(tip, nullptr);
    // The requested (10, 10) is ignored: a distance tip goes to the middle of the screen.
    EXPECT_EQ(tip->getPosition(), (vf::Vec2{384, 568}));
    vf::NumberLabel* label = labelOf(tip);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "1000");
    EXPECT_EQ(label->getCellHeight(), 48);
    EXPECT_EQ(label->getAnchorPoint(), (vf::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(label->getAlignment(), vf::HAlign::Right);
    auto* meter = static_cast<vf::Sprite*>(findBySpriteFrame("icon_meter.png"));
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->getParent(), tip);
    EXPECT_EQ(meter->getAnchorPoint(), (vf::Vec2{0, 0}));
    // Right after the number, 7 s further on, on the same baseline.
    EXPECT_FLOAT_EQ(tip->getScale() * label->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(meter->getScale(), label->getScale());
    // The label is anchored at its middle, so its right edge lies half its width from the tip's
    // origin: four digits of 35 make 140, half is 70, and the gap makes 77 before the label's
    // scale is applied.
    EXPECT_FLOAT_EQ(meter->getPositionX(), (4 * 35 * 0.5f + 7) * label->getScale());
    EXPECT_FLOAT_EQ(meter->getPositionY(), 0);
    EXPECT_NEAR(secondsShown(), 1.75, 1.0 / 60 + 1e-6);
}

TEST_F(InGameTipTest, placement_by_type) {
    const vf::Vec2 at{300, 500};
    layer->ShowInGameTipWithType(InGameTipBomb, at, 0);
    layer->ShowInGameTipWithType(InGameTipGetGem, at, 0);
    // No frame has run since the two calls, so both tips are still there; the indices below rely
    // on the order in which they were added.
    std::vector<vf::Node*> tips = findAllByClass("InGameTip");
    ASSERT_EQ(tips.size(), 2u);
    // Picture tips sit 100 s above the spot without the magnet.
    EXPECT_EQ(tips[0]->getPosition(), (vf::Vec2{300, 500 + 100 * s()}));
    // The sparkle goes to the fighter, wherever it was asked for.
    EXPECT_EQ(tips[1]->getPosition(), layer->getFighter()->getPosition());

    // With the magnet on, the same kind of picture tip takes the given spot itself, without the
    // 100 s of lift.
    layer->isMagnetOn = true;
    layer->ShowInGameTipWithType(InGameTipMagnet, at, 0);
    tips = findAllByClass("InGameTip");
    ASSERT_EQ(tips.size(), 3u);
    EXPECT_EQ(tips[2]->getPosition(), at);
}

TEST_F(InGameTipTest, the_sparkle_lasts_as_long_as_its_animation) {
    // Here the time comes from the animation, not from a fixed display time, so a change to its
    // frames changes this result.
    layer->ShowInGameTipWithType(InGameTipGetGem, {0, 0}, 0);
    // "get_gem": four frames of 0.05 s.
    EXPECT_NEAR(secondsShown(), 0.2, 1.0 / 60 + 1e-6);
}

TEST_F(InGameTipTest, the_eat_burst_carries_its_particles) {
    vf::Ref<InGameTip> tip = InGameTip::createWithType(InGameTipEatEffect);
    layer->addChild(tip, 13);
    tip->showAndAutoCleanup(0);
    ASSERT_EQ(tip->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<vf::ParticleSystem*>(tip->getChildren()[0].get());
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getScale(), 2.0f);
    EXPECT_EQ(burst->getPosition(), (vf::Vec2{0, 20}));
}

TEST_F(InGameTipTest, tips_stay_inside_the_visible_rectangle) {
    const float left = O().x, right = O().x + V().width;
    const float bottom = O().y, top = O().y + V().height;
    const struct {
        InGameTipType type;
        vf::Vec2 at;
        // Each spot lies so close to an edge that a tip centred there would stick out. The
        // six-digit number tests a wide label in a corner, against two edges at once.
        long value;
    } cases[] = {{InGameTipInvincible, {left + 5, 500}, 0},
                 {InGameTipCaptureStar, {right - 5, 500}, 0},
                 {InGameTipMagnet, {400, top - 5}, 0},
                 {InGameTipPoints, {right - 2, bottom + 2}, 123456},
                 {InGameTipPoints, {left, 500}, 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.at.x << "," << c.at.y);
        layer->ShowInGameTipWithType(c.type, c.at, c.value);
        std::vector<vf::Node*> tips = findAllByClass("InGameTip");
        ASSERT_EQ(tips.size(), 1u);
        const vf::Rect shown = static_cast<InGameTip*>(tips[0])->getShownBox();
        // An empty box would pass the four edge checks below without proving anything.
        EXPECT_GT(shown.size.width, 0);
        EXPECT_GE(shown.getMinX(), left - 0.01f);
        EXPECT_LE(shown.getMaxX(), right + 0.01f);
        EXPECT_GE(shown.getMinY(), bottom - 0.01f);
        EXPECT_LE(shown.getMaxY(), top + 0.01f);
        // Called only to wait until this tip is gone; the next round expects to find exactly one.
        secondsShown();
    }
}

TEST_F(InGameTipTest, tips_draw_above_the_props_of_the_same_crash_and_the_rest_rain) {
    // An ASSERT leaves only this lambda, not the test that calls it. The check that props exist
    // matters because the loop would otherwise pass over an empty list.
    auto expectAboveEveryProp = [this](InGameTipType type) {
        const std::vector<InGameTip*> tips = tipsOfType(type);
        ASSERT_EQ(tips.size(), 1u);
        ASSERT_FALSE(findAllByClass("DropOutProp").empty());
        for (vf::Node* prop : findAllByClass("DropOutProp"))
            EXPECT_GT(tips[0]->getLocalZOrder(), prop->getLocalZOrder());
    };
    // A money plane always drops props; its points tip comes first, the props after it.
    layer->OneEnemyCrashed({300, 600}, EnemyTypeMoney, 500);
    expectAboveEveryProp(InGameTipPoints);
    layer->startRest();
    advance(3);
    expectAboveEveryProp(InGameTipRest);
}
