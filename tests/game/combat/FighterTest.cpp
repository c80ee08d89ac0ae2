/*
 * Pins down how a fighter is built and how it changes its child sprites: flame and shadow, two
 * capture slots, the magnet rings and the invincible light. Most tests make a bare fighter at
 * (300, 400) and read its geometry or children directly. The ring animation needs time to pass in
 * a running scene, so its test takes the fighter from a built layer instead. The sprite frames
 * come from atlases that the base fixture's SetUp loads, so a fighter can only be made after it.
 */
#include "game/combat/Fighter.h"

#include "tests/game/combat/FightTestSupport.h"

#include <cstdio>

using fighttest::FightTest;

namespace {

class FighterTest : public FightTest {
  protected:
    // Set in the constructor so that the size is in place before SetUp runs. The tall window makes
    // s about 0.666 instead of 1, so a scale factor left out of the geometry shows up as a wrong
    // number.
    FighterTest() { window = fighttest::kTallWindow; }

    // Returns null when creation fails and sets the position only on success, so a test can assert
    // on the result first.
    vf::Ref<Fighter> make(int index) {
        char frame[32], shadow[32];
        std::snprintf(frame, sizeof frame, "fighter%d.png", index);
        std::snprintf(shadow, sizeof shadow, "fighter%d_shadow.png", index);
        vf::Ref<Fighter> fighter = Fighter::create(frame, shadow, index);
        if (fighter) fighter->setPosition(300, 400);
        return fighter;
    }
};

} // namespace

TEST_F(FighterTest, creation_fails_without_the_frame) {
    EXPECT_EQ(Fighter::create("no_such_fighter.png", "fighter1_shadow.png", 1), nullptr);
}

TEST_F(FighterTest, collision_rectangles_are_the_middle_and_the_magnet_reach) {
    vf::Ref<Fighter> fighter = make(1);
    ASSERT_NE(fighter, nullptr);
    EXPECT_FLOAT_EQ(fighter->getScale(), s());
    // The content size is unscaled; multiplying by s() gives the extent on the stage, which the
    // rectangles are measured in.
    const float w = fighter->getContentSize().width * s(),
                h = fighter->getContentSize().height * s();
    const vf::Rect body = fighter->getCollisionRect();
    // The body is centred: 0.35 of the extent on either side of (300, 400) adds up to the 0.7
    // checked below.
    EXPECT_FLOAT_EQ(body.origin.x, 300 - 0.35f * w);
    EXPECT_FLOAT_EQ(body.origin.y, 400 - 0.35f * h);
    EXPECT_FLOAT_EQ(body.size.width, 0.7f * w);
    EXPECT_FLOAT_EQ(body.size.height, 0.7f * h);
    const vf::Rect reach = fighter->getCollisionRectInMagnetState();
    EXPECT_FLOAT_EQ(reach.getMinX(), 300 - 1.5f * w);
    EXPECT_FLOAT_EQ(reach.getMaxX(), 300 + 1.5f * w);
    // Further up (1.5 heights) than down (half a height) from the centre.
    EXPECT_FLOAT_EQ(reach.getMinY(), 400 - 0.5f * h);
    EXPECT_FLOAT_EQ(reach.getMaxY(), 400 + 1.5f * h);
    EXPECT_LT(reach.getMinX(), body.getMinX());
    EXPECT_GT(reach.getMaxY(), body.getMaxY());
}

TEST_F(FighterTest, flame_is_placed_and_stretched_by_fighter_index) {
    struct Row {
        int index;
        float x, y, sx, sy;
    };
    // x and y are shares of the unscaled content size, so a negative y lies below the fighter's
    // lower edge. Fighters 1 to 5 vary the flame's width, while 6 and 7 keep the width and stretch
    // its length.
    const Row rows[] = {{1, 0.5f, -0.09f, 0.44f, 1}, {2, 0.5f, -0.1f, 0.5f, 1},
                        {3, 0.5f, -0.2f, 0.45f, 1},  {4, 0.52f, -0.2f, 0.5f, 1},
                        {5, 0.5f, -0.1f, 0.19f, 1},  {6, 0.495f, -0.07f, 1, 1.5f},
                        {7, 0.505f, -0.15f, 1, 2.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        vf::Ref<Fighter> fighter = make(row.index);
        ASSERT_NE(fighter, nullptr);
        const vf::Size size = fighter->getContentSize();
        vf::Sprite* flame = fighter->getFlame();
        EXPECT_FLOAT_EQ(flame->getPositionX(), row.x * size.width);
        EXPECT_FLOAT_EQ(flame->getPositionY(), row.y * size.height);
        EXPECT_FLOAT_EQ(flame->getScaleX(), row.sx);
        EXPECT_FLOAT_EQ(flame->getScaleY(), row.sy);
        EXPECT_EQ(flame->getLocalZOrder(), -1);
        EXPECT_EQ(fighter->getShadow()->getLocalZOrder(), -2);
    }
}

TEST_F(FighterTest, captures_fill_the_left_slot_then_the_right_then_nothing) {
    vf::Ref<Fighter> fighter = make(2);
    ASSERT_NE(fighter, nullptr);
    EXPECT_TRUE(fighter->getIsCanCapture());
    EXPECT_FALSE(fighter->getLeftCaptureSlot()->isVisible());

    fighter->captureOneEnemy(EnemyTypeLevel7);
    vf::Sprite* left = fighter->getLeftCaptureSlot();
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(left->getFrameName(), "enemy_level7.png");
    // Asserted, because the next line indexes the first child.
    ASSERT_EQ(left->getChildrenCount(), 1u);
    auto* shadow = static_cast<vf::Sprite*>(left->getChildren()[0].get());
    EXPECT_EQ(shadow->getFrameName(), "enemy_level7_shadow.png");
    EXPECT_TRUE(shadow->isFlippedY());
    EXPECT_TRUE(left->isFlippedY());
    EXPECT_FALSE(fighter->getRightCaptureSlot()->isVisible());

    fighter->captureOneEnemy(EnemyTypeMoney);
    EXPECT_EQ(fighter->getRightCaptureSlot()->getFrameName(), "enemy_money.png");
    EXPECT_FALSE(fighter->getIsCanCapture());

    // Both slots are visible now, so a third capture must change neither picture.
    fighter->captureOneEnemy(EnemyTypeForce);
    EXPECT_EQ(left->getFrameName(), "enemy_level7.png");
    EXPECT_EQ(fighter->getRightCaptureSlot()->getFrameName(), "enemy_money.png");

    // Freed again by hiding, the left slot takes the next one; unknown kinds look like the leader.
    left->setVisible(false);
    // Visibility is what marks a slot as taken: the right slot is still shown, so the capture goes
    // to the hidden left one.
    fighter->captureOneEnemy(EnemyTypeSpecialLevel3);
    EXPECT_EQ(left->getFrameName(), "enemy_force.png");
    // Still one child after the second use: shadows must not pile up when a slot is filled again.
    EXPECT_EQ(left->getChildrenCount(), 1u);
}

TEST_F(FighterTest, capture_slots_sit_beside_the_fighter_in_world_coordinates) {
    vf::Ref<Fighter> fighter = make(1);
    const vf::Size size = fighter->getContentSize();
    const vf::Vec2 left = fighter->getLeftCaptureWorldPosition();
    const vf::Vec2 right = fighter->getRightCaptureWorldPosition();
    // The centre is at (300, 400); a slot's offset from it is scaled by s.
    EXPECT_NEAR(left.x, 300 + (-0.6f - 0.5f) * size.width * s(), 1e-3);
    // In the fighter's own space the slots lie at -0.6 and 1.6 widths and the centre at 0.5, so
    // both end up 1.1 scaled widths from x = 300, one on each side.
    EXPECT_NEAR(right.x, 300 + (1.6f - 0.5f) * size.width * s(), 1e-3);
    EXPECT_NEAR(left.y, 400, 1e-3);
}

TEST_F(FighterTest, magnet_twice_leaves_two_rings_and_its_end_removes_them) {
    vf::Ref<Fighter> fighter = make(3);
    const size_t before = fighter->getChildrenCount();
    fighter->MagnetStateBegin();
    fighter->MagnetStateBegin();
    // Two rings, not four: a second begin without an end in between must not leave the first pair
    // behind.
    EXPECT_EQ(fighter->getChildrenCount(), before + 2);
    ASSERT_NE(fighter->getMagnetLight1(), nullptr);
    EXPECT_FLOAT_EQ(fighter->getMagnetLight1()->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(fighter->getMagnetLight2()->getScale(), 1.0f);
    EXPECT_EQ(fighter->getMagnetLight1()->getLocalZOrder(), 3);
    fighter->MagnetStateEnd();
    EXPECT_EQ(fighter->getChildrenCount(), before);
    // The pointers have to be cleared along with the children, or they would still refer to the
    // removed rings.
    EXPECT_EQ(fighter->getMagnetLight1(), nullptr);
    EXPECT_EQ(fighter->getMagnetLight2(), nullptr);
}

TEST_F(FighterTest, magnet_rings_shrink_then_jump_back) {
    // Fighter 3 has its rings as soon as the layer is entered, with no call to MagnetStateBegin
    // here.
    buildLayer(3);
    Fighter* fighter = layer->getFighter();
    vf::Sprite* ring = fighter->getMagnetLight1();
    ASSERT_NE(ring, nullptr);
    // 0.4 s shrinking towards 0.2, then the restore to 2.0, then 0.1 s of waiting.
    advance(0.2);
    EXPECT_LT(ring->getScale(), 1.2f);
    EXPECT_GT(ring->getScale(), 0.2f);
    // 0.2 + 0.25 = 0.45 s in total: past the 0.4 s of shrinking and still inside the wait that
    // ends at 0.5 s, so the restored scale can be compared exactly.
    advance(0.25);
    EXPECT_FLOAT_EQ(ring->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(fighter->getMagnetLight2()->getScale(), 1.2f);
}

TEST_F(FighterTest, invincible_light_shows_once_and_goes) {
    vf::Ref<Fighter> fighter = make(1);
    const size_t before = fighter->getChildrenCount();
    fighter->InvincibleStateBegin();
    fighter->InvincibleStateBegin();
    EXPECT_EQ(fighter->getChildrenCount(), before + 1);
    vf::Sprite* light = fighter->getInvincibleLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getAnchorPoint(), (vf::Vec2{0.5f, 1.0f}));
    // Unlike the flame's position, this offset includes s(). With the anchor at the top centre, it
    // places the light's upper edge.
    EXPECT_FLOAT_EQ(light->getPositionY(), 1.2f * fighter->getContentSize().height * s());
    fighter->InvincibleStateEnd();
    EXPECT_EQ(fighter->getInvincibleLight(), nullptr);
    EXPECT_EQ(fighter->getChildrenCount(), before);
}
