/*
 * Checks the guide layer that appears after a round's first crash: where its hole lies, what it
 * draws beside it and which touches get through to the button. Set-up plays a round as far as the
 * crash and picks two points, one inside the hole and one below it, which the touch tests press,
 * drag to and release at. Each input helper runs the frames that deliver its event, so the checks
 * can follow directly.
 */
#include "game/play/GameSceneUserGuideLayer.h"
#include "tests/game/play/PlayTestSupport.h"

namespace playtest {
namespace {

// The first-crash guide over the rebirth button, on a tall window so that the hole is not at
// design coordinates by chance.
class SpotlightGuideLayerTest : public PlayTest {
  protected:
    SpotlightGuideLayerTest() { window = kTallWindow; }

    // A failed ASSERT here keeps the test body from running, so the tests use guide without
    // checking it again. The outside point shares the hole's middle x and lies 60 under its bottom
    // edge.
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_TRUE(startRound());
        crashAndWait();
        guide = findScreen<GameSceneUserGuideLayer>();
        ASSERT_NE(guide, nullptr);
        button = game->getRebirthButton();
        const vf::Rect hole = guide->getTargetRect();
        inside = {hole.getMidX(), hole.getMidY()};
        outside = {hole.getMidX(), hole.getMinY() - 60};
    }

    bool guideShown() const { return findScreen("GameSceneUserGuideLayer") != nullptr; }

    GameSceneUserGuideLayer* guide = nullptr;
    vf::Button* button = nullptr;
    vf::Vec2 inside, outside;
};

TEST_F(SpotlightGuideLayerTest, the_hole_is_the_rebirth_button_above_the_offer) {
    const vf::Rect hole = guide->getTargetRect();
    EXPECT_EQ(hole, button->getBoundingBox());
    EXPECT_EQ(guide->getLocalZOrder(), GameScene::kRebirthGuideZ);
    // The hole follows the button's rounded corners.
    EXPECT_TRUE(guide->holeContains({hole.getMidX(), hole.getMidY()}));
    EXPECT_TRUE(guide->holeContains({hole.getMidX(), hole.getMinY() + 1}));
    EXPECT_TRUE(guide->holeContains({hole.getMinX() + 1, hole.getMidY()}));
    // This point is inside the button's rectangle but cut off by the rounded corner, while a point
    // only 1 in from the middle of an edge still counts.
    EXPECT_FALSE(guide->holeContains({hole.getMinX() + 2, hole.getMinY() + 2}));
    EXPECT_FALSE(guide->holeContains({hole.getMaxX() - 2, hole.getMaxY() - 2}));
    EXPECT_FALSE(guide->holeContains({hole.getMidX(), hole.getMaxY() + 1}));

    // The hand hangs below the button pointing up; the caption stands on its left edge.
    vf::Sprite* hand = guide->getHand();
    vf::Sprite* caption = guide->getCaption();
    ASSERT_TRUE(hand && caption);
    EXPECT_EQ(hand->getFrameName(), "guide_hand.png");
    EXPECT_EQ(caption->getFrameName(), "guide_revive.png");
    expectPlaced({{"hand", hand, {hole.getMidX(), hole.getMinY() - 20}, {0.5f, 1}, s()},
                  {"caption", caption, {hole.getMinX(), hole.getMaxY() + 15}, {0, 0}, s()}});
    // Neither covers the give-up button or the coin panel, wherever the hand bobs.
    const vf::Rect reach = hand->getBoundingBox();
    // Grows the hand's box 50 upward from the same origin, so one check covers the whole span.
    const vf::Rect bobbed{reach.origin, {reach.size.width, reach.size.height + 50}};
    const vf::Node* others[] = {game->getGiveupButton(), findBySpriteFrame("btn_coin.png")};
    for (const vf::Node* other : others) {
        ASSERT_NE(other, nullptr);
        // A bounding box is in its parent's coordinates, so the origin is converted to world space
        // before the comparison.
        const vf::Rect box{other->getParent()->convertToWorldSpace(other->getBoundingBox().origin),
                           other->getBoundingBox().size};
        EXPECT_FALSE(bobbed.intersectsRect(box));
        EXPECT_FALSE(caption->getBoundingBox().intersectsRect(box));
    }
}

TEST_F(SpotlightGuideLayerTest, a_press_inside_released_outside_only_highlights) {
    press(inside);
    EXPECT_TRUE(button->isHighlighted());
    dragTo(outside);
    release();
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_TRUE(guideShown());
    EXPECT_TRUE(data()->getIsFirstDied());
    EXPECT_NE(game->getRebirthLayer(), nullptr);
}

// The reverse of the test above: a press that starts outside never highlights the button, yet
// letting go inside takes the rebirth and closes the guide.
TEST_F(SpotlightGuideLayerTest, only_the_release_point_counts) {
    press(outside);
    EXPECT_FALSE(button->isHighlighted());
    dragTo(inside);
    release();
    EXPECT_FALSE(guideShown());
    EXPECT_FALSE(data()->getIsFirstDied());
    EXPECT_EQ(game->getRebirthLayer(), nullptr) << "the free rebirth was taken";
}

// Without a click sound no button has answered, and without an end scene the round was not given
// up.
TEST_F(SpotlightGuideLayerTest, touches_outside_the_hole_reach_nothing_beneath) {
    tapButton(game->getGiveupButton());
    tap({O().x + 10, O().y + 10});
    frames(1);
    EXPECT_TRUE(guideShown());
    EXPECT_EQ(endScene(), nullptr);
    EXPECT_EQ(soundCount("Audio/click.mp3"), 0u);
}

} // namespace
} // namespace playtest
