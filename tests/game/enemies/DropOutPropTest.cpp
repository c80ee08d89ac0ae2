/*
 * Throws drop-out props onto a bare layer and follows them frame by frame until they hand
 * themselves to a removal list. Each prop is created, placed, added to `field`, given the list
 * `removed` and only then started with Go. From there it ends by falling out at the bottom, by
 * being pulled in through ForceCollision or by OnCollision, and each way hides it and puts it into
 * the list once. Nothing in the fixture empties that list, so a test that throws several props
 * clears it between throws. The last two tests look at pictures and collision rectangles without
 * starting a flight.
 */
#include "game/enemies/DropOutProp.h"

#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Random.h"
#include "tests/game/combat/FightTestSupport.h"

#include <set>

using fighttest::FightTest;

namespace {

class DropOutPropTest : public FightTest {
  protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the window is already chosen
    // when the base class sets itself up.
    DropOutPropTest() { window = fighttest::kTallWindow; }

    void SetUp() override {
        FightTest::SetUp();
        vf::Ref<vf::Scene> scene = vf::Scene::create();
        field = vf::Layer::create();
        scene->addChild(field);
        runScene(scene);
    }

    // A coin at `at`, on the field, thrown.
    DropOutProp* throwProp(vf::Vec2 at, DropOutPropType type = DropOutPropCoin) {
        vf::Ref<DropOutProp> prop = DropOutProp::createWithDropOutPropType(type);
        prop->setPosition(at);
        field->addChild(prop, 13);
        // The list has to be set before the prop finishes, because that is where it reports its
        // end.
        prop->SetContainer(&removed);
        prop->Go();
        return prop.get();
    }

    // Frames until the prop has put itself into the removal list (at most `limit`).
    int framesUntilRemoved(int limit) {
        // Counting starts at 1, so the result is the number of frames really run. The list must be
        // empty on entry: an old entry would make the answer 1 whatever the new prop does.
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            if (!removed.empty()) return frame;
        }
        return -1;
    }

    vf::Ref<vf::Layer> field;
    DropOutPropList removed;
};

} // namespace

TEST_F(DropOutPropTest, a_prop_falls_at_least_a_second_to_one_height_below_the_bottom) {
    // Start heights above the visible bottom.
    for (const float y0 : {300.0f, 900.0f, 1100.0f}) {
        // Without this the entry of the previous height would end the next wait after one frame.
        removed.clear();
        DropOutProp* prop = throwProp({O().x + 100, O().y + y0});
        const float height = prop->getContentSize().height;
        // The fall runs at 600 points a second but lasts no less than one second. From 300 the
        // quotient stays below 1 for a prop lower than 300 points, so the second counts; from 900
        // it is 1.5 s plus height / 600.
        const float seconds = std::max(1.0f, (y0 + height) / 600);
        const int took = framesUntilRemoved(200);
        EXPECT_NEAR(took / 60.0, seconds, 1.5 / 60) << y0;
        // The end height does not depend on y0: it is one content height below the visible bottom
        // for all three starts.
        EXPECT_FLOAT_EQ(prop->getPositionY(), O().y - height) << y0;
        // Half a turn on the way, then hidden and waiting for removal.
        EXPECT_FLOAT_EQ(prop->getRotation(), 180) << y0;
        EXPECT_FALSE(prop->isVisible());
        ASSERT_EQ(removed.size(), 1u);
        EXPECT_EQ(removed[0].get(), prop);
    }
}

TEST_F(DropOutPropTest, props_lean_towards_the_middle_by_107_to_206_s) {
    std::set<long> offsets;
    for (int i = 0; i < 60; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            removed.clear();
            // 384 is the middle, so the two starts are 234 and 534.
            const float x0 = 384 + side * 150;
            DropOutProp* prop = throwProp({x0, O().y + 400});
            framesUntilRemoved(200);
            // Dividing by s() takes the screen scale out, so the limits 107 and 206 hold for any
            // window.
            const float dx = (prop->getPositionX() - x0) / s();
            // Left of the middle it moves right, right of it left.
            EXPECT_EQ(dx > 0, side < 0);
            EXPECT_GE(std::abs(dx), 107 - 1e-3);
            EXPECT_LE(std::abs(dx), 206 + 1e-3);
            offsets.insert(std::lround(std::abs(dx)));
            prop->removeFromParent();
        }
    }
    // 120 throws can land on 100 whole offsets, 107 to 206. More than 30 different ones shows that
    // the lean is drawn at random rather than picked from a few values.
    EXPECT_GT(offsets.size(), 30u);
}

TEST_F(DropOutPropTest, a_prop_right_in_the_middle_goes_either_way) {
    // The set keeps one entry per direction, so size 2 means both occurred. If both ways are
    // equally likely, 20 throws miss one of them about once in 524288 runs.
    std::set<bool> rightwards;
    for (int i = 0; i < 20; ++i) {
        removed.clear();
        DropOutProp* prop = throwProp({384, O().y + 400});
        framesUntilRemoved(200);
        rightwards.insert(prop->getPositionX() > 384);
        prop->removeFromParent();
    }
    EXPECT_EQ(rightwards.size(), 2u);
}

TEST_F(DropOutPropTest, the_leap_rises_before_the_fall) {
    const float y0 = O().y + 300;
    DropOutProp* prop = throwProp({200, y0});
    // Starts at y0, so a prop that only fell would leave it unchanged and fail the check below.
    float highest = y0;
    while (removed.empty()) {
        frames(1);
        highest = std::max(highest, prop->getPositionY());
    }
    EXPECT_GT(highest, y0 + 10 * s());
}

TEST_F(DropOutPropTest, the_magnet_pulls_a_prop_to_where_the_fighter_was_in_a_tenth_of_a_second) {
    DropOutProp* prop = throwProp({200, O().y + 500});
    // The pull has to take over from a curve already under way, hence some frames of normal flight
    // first.
    frames(10);
    const vf::Vec2 target{300, O().y + 275};
    prop->ForceCollision(target);
    EXPECT_TRUE(prop->getIsForceToCollision());
    EXPECT_TRUE(prop->isVisible());
    // A tenth of a second is 6 frames: after 5 the prop is still on its way, and the sixth brings
    // it to the target and into the list.
    frames(5);
    EXPECT_TRUE(removed.empty());
    frames(1);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(prop->getPosition(), target);
    EXPECT_FALSE(prop->isVisible());
    // The curve was stopped for good.
    frames(120);
    EXPECT_EQ(prop->getPosition(), target);
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(DropOutPropTest, a_touched_prop_hides_and_leaves_at_once) {
    DropOutProp* prop = throwProp({200, O().y + 500});
    frames(3);
    // Taken just before the hit, to show afterwards that the flight stopped on the spot.
    const vf::Vec2 at = prop->getPosition();
    prop->OnCollision(0);
    EXPECT_FALSE(prop->isVisible());
    ASSERT_EQ(removed.size(), 1u);
    // Half a second in which a curve still running would move the prop or report it a second time.
    frames(30);
    EXPECT_EQ(prop->getPosition(), at);
    EXPECT_EQ(removed.size(), 1u);
}

TEST_F(DropOutPropTest, pictures_by_type_and_the_coin_for_unknown_types) {
    struct Row {
        int type;
        const char* frame;
    };
    const Row rows[] = {{1, "drop_out_coin.png"},          {2, "drop_out_dimond_1.png"},
                        {3, "drop_out_dimond_2.png"},      {4, "drop_out_dimond_3.png"},
                        {5, "drop_out_double_attack.png"}, {6, "drop_out_magnet.png"},
                        {7, "drop_out_bomb.png"},          {9, "drop_out_capture_star.png"},
                        {10, "drop_out_invincible.png"},   {8, "drop_out_coin.png"},
                        {0, "drop_out_coin.png"},          {11, "drop_out_coin.png"}};
    for (const Row& row : rows) {
        vf::Ref<DropOutProp> prop =
            DropOutProp::createWithDropOutPropType(DropOutPropType(row.type));
        ASSERT_NE(prop, nullptr) << row.type;
        EXPECT_EQ(prop->getFrameName(), row.frame) << row.type;
        // Only the picture falls back to the coin. The prop still reports the number it was asked
        // for, 8, 0 or 11 included.
        EXPECT_EQ(int(prop->GetDropOutPropType()), row.type);
        EXPECT_FLOAT_EQ(prop->getScale(), s());
        EXPECT_FALSE(prop->getIsForceToCollision());
    }
}

TEST_F(DropOutPropTest, the_collision_rectangle_reaches_further_left_and_down) {
    vf::Ref<DropOutProp> prop = DropOutProp::createWithDropOutPropType(DropOutPropDiamond2);
    prop->setPosition(300, 400);
    const vf::Size size = prop->getContentSize();
    const vf::Rect rect = prop->getCollisionRect();
    // The rectangle spans 0.8 of the size but is not centred: 0.45 to the left and down, 0.35 to
    // the right and up. A picture 100 wide at s() = 1 would reach from 255 to 335.
    EXPECT_NEAR(rect.getMinX(), 300 - 0.45f * size.width * s(), 1e-3);
    EXPECT_NEAR(rect.getMinY(), 400 - 0.45f * size.height * s(), 1e-3);
    EXPECT_NEAR(rect.getMaxX(), 300 + 0.35f * size.width * s(), 1e-3);
    EXPECT_NEAR(rect.getMaxY(), 400 + 0.35f * size.height * s(), 1e-3);
}
