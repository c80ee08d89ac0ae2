/*
 * Checks the second step of the hangar's guide, which follows the guided upgrade and leads into a
 * round. The guided fixture reaches it as a player does, by tapping the upgrade hole in a freshly
 * opened hangar, so its tests depend on that first step too. They tap inside and outside the hole
 * or leave with Back, then look at the saved data and the screens present. A second, parameterised
 * fixture compares both holes with the buttons as drawn in two window shapes.
 */
#include "game/meta/GuideFightLayer.h"

#include "tests/game/meta/FighterSceneTestSupport.h"

namespace vf::test {
namespace {

using GuideFightLayerTest = HangarTest;

// A fresh installation's hangar right after the guided upgrade.
class GuidedHangarTest : public GuideFightLayerTest {
  protected:
    // The upgrade hole is read before the tap, since that tap spends the coins and replaces the
    // upgrade guide with the fight guide.
    FighterScene* openAtFightGuide() {
        FighterScene* h = openHangar();
        const Rect hole = h->getUpgradeGuideRect();
        tap({hole.getMidX(), hole.getMidY()});
        return h;
    }
};

TEST_F(GuidedHangarTest, the_fight_guide_points_at_fighter_1s_fight_button_and_starts_a_round) {
    // Fighter 3 is in use beforehand, so finding 1 at the end proves that the tap on the hole made
    // the choice.
    data()->setInUseFighterIndex(3);
    FighterScene* h = openAtFightGuide();
    auto* guide = findScreen<GuideFightLayer>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 4);
    EXPECT_NE(pictureIn(guide, "guide_fight.png"), nullptr);
    const Rect hole = h->getFightGuideRect();
    EXPECT_EQ(guide->getTargetRect().origin, hole.origin);

    // Outside the hole: nothing, not even the upgrade button beside it.
    tap(centreOf(buttonIn(h->getTableView()->cellAtIndex(0), "btn_upgrade.png")));
    // The guided upgrade took the grade from 3 to 4, so 4 means this tap bought no second one.
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 4);
    EXPECT_NE(findScreen("GuideFightLayer"), nullptr);

    tap({hole.getMidX(), hole.getMidY()});
    frames(1);
    EXPECT_EQ(data()->getInUseFighterIndex(), 1);
    EXPECT_NE(findScreen("LoadingScene"), nullptr);
}

TEST_F(GuidedHangarTest, leaving_during_the_fight_guide_ends_the_guide_for_good) {
    openAtFightGuide();
    key(KeyCode::Back);
    frames(1);
    ASSERT_NE(findScreen("HomeScene"), nullptr);
    // The guided upgrade has already cleared the first-visit flag, so this second visit starts
    // neither step.
    openHangar();
    EXPECT_EQ(findScreen("GuideUpgradeLayer"), nullptr);
    EXPECT_EQ(findScreen("GuideFightLayer"), nullptr);
}

// Tall and wide windows, where s and t differ from 1 and from each other.
class GuidesOnScreenTest : public HangarTest, public testing::WithParamInterface<Size> {
  protected:
    Size windowSize() const override { return GetParam(); }

    // The hole covers the button where the player sees it; the hand and the caption hang below.
    void expectGuideAround(const Button* button, const char* guideClass, const char* caption,
                           Vec2 handAnchor, float handDrop, Vec2 captionAnchor, float captionDrop) {
        SCOPED_TRACE(guideClass);
        auto* guide = dynamic_cast<HangarGuideLayer*>(findScreen(guideClass));
        ASSERT_NE(guide, nullptr);
        const Rect hole = guide->getTargetRect();
        const Rect seen = worldRectOf(button);
        EXPECT_NEAR(hole.origin.x, seen.origin.x, 0.05);
        EXPECT_NEAR(hole.origin.y, seen.origin.y, 0.05);
        EXPECT_NEAR(hole.size.width, seen.size.width, 0.05);
        EXPECT_NEAR(hole.size.height, seen.size.height, 0.05);

        // The drop is added to the hole's lower edge. With that edge at y 300 and a drop of 10,
        // the hand rests at 310 and a y from 309.99 to 350.01 passes, whatever moment of the bob
        // is seen.
        Sprite* hand = pictureIn(guide, "guide_hand.png");
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getAnchorPoint(), handAnchor);
        EXPECT_NEAR(hand->getScale(), s(), 1e-5);
        EXPECT_NEAR(hand->getPositionX(), hole.getMidX(), 0.01);
        // It bobs up by at most 40 from its rest.
        EXPECT_GE(hand->getPositionY(), hole.getMinY() + handDrop - 0.01);
        EXPECT_LE(hand->getPositionY(), hole.getMinY() + handDrop + 40.01);

        Sprite* text = pictureIn(guide, caption);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getAnchorPoint(), captionAnchor);
        EXPECT_NEAR(text->getScale(), s(), 1e-5);
        EXPECT_EQ(text->getPosition(), Vec2(hole.getMinX(), hole.getMinY() + captionDrop));
    }
};

TEST_P(GuidesOnScreenTest, both_holes_lie_over_their_buttons_and_taps_on_them_act) {
    FighterScene* h = openHangar();
    Button* upgrade = h->getUpgradeGuideButton();
    ASSERT_NE(upgrade, nullptr);
    expectGuideAround(upgrade, "GuideUpgradeLayer", "guide_upgrade.png", {0.5f, 1}, 10, {0.6f, 1},
                      -30);
    // This tap brings up the fight guide, so the upgrade half of the test has to come first.
    tap(centreOf(upgrade));
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 4);

    Button* fight = h->getFightGuideButton();
    ASSERT_NE(fight, nullptr);
    expectGuideAround(fight, "GuideFightLayer", "guide_fight.png", {0.35f, 1}, -20, {0.9f, 1}, -40);
    tap(centreOf(fight));
    frames(1);
    EXPECT_NE(findScreen("LoadingScene"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Windows, GuidesOnScreenTest,
                         testing::Values(Size{1080, 2400}, Size{1200, 1136}),
                         [](const testing::TestParamInfo<Size>& info) {
                             // Names must differ within the suite: 1080 < 2400 gives tall, 1200 >
                             // 1136 gives wide, and a third size would repeat one of them.
                             return info.param.width < info.param.height ? "tall" : "wide";
                         });

} // namespace
} // namespace vf::test
