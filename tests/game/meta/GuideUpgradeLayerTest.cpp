/*
 * Plays the hangar's first visit, when a guide covers the screen and leaves one hole over the
 * UPGRADE button. Opening the hangar raises the guide and, if coins are short, brings them up to
 * 500; a tap through the hole then buys the upgrade, clears the first-visit flag and brings on the
 * fight guide. The other tests try to get round this: taps beside the hole, a drag out of it,
 * leaving halfway, and scrolling the list underneath. They read coins, grade and flag from the
 * shared user data, so any value a test needs must be set before the hangar opens.
 */
#include "game/meta/GuideUpgradeLayer.h"

#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/game/meta/FighterSceneTestSupport.h"

#include <algorithm>

namespace vf::test {
namespace {

using GuideUpgradeLayerTest = HangarTest;

TEST_F(GuideUpgradeLayerTest,
       the_guided_upgrade_takes_500_coins_and_hands_over_to_the_fight_guide) {
    FighterScene* h = openHangar();
    auto* guide = findScreen<GuideUpgradeLayer>();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 4);
    const Rect hole = h->getUpgradeGuideRect();
    EXPECT_EQ(guide->getTargetRect().origin, hole.origin);
    EXPECT_NE(pictureIn(guide, "guide_upgrade.png"), nullptr);
    EXPECT_NE(pictureIn(guide, "guide_hand.png"), nullptr);
    // Inverted clipping draws everything except the stencil's shape, which is what leaves the hole
    // in the cover.
    auto* clip = dynamic_cast<ClippingNode*>(findByClass("ClippingNode"));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_EQ(data()->getUserCoinCounts(), 6888) << "no top-up above 499";

    const Vec2 inside{hole.getMidX(), hole.getMidY()};
    // Press and release are apart so that the highlight can be seen in between: the touch goes
    // through the guide to the real button.
    press(inside);
    EXPECT_TRUE(h->getUpgradeGuideButton()->isHighlighted());
    release();

    // 6888 less the price of 500. The grade goes from 3 to 4, and the next upgrade is priced at
    // 1000.
    EXPECT_EQ(data()->getUserCoinCounts(), 6388);
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 4);
    EXPECT_FALSE(data()->getIsFirstToFighterScene());
    EXPECT_EQ(findScreen("GuideUpgradeLayer"), nullptr);
    EXPECT_NE(findScreen("GuideFightLayer"), nullptr);
    TableViewCell* cell = h->getTableView()->cellAtIndex(0);
    EXPECT_EQ(h->getFightGuideButton(), buttonIn(cell, "btn_fight.png"));
    EXPECT_EQ(labelIn(buttonIn(cell, "btn_upgrade.png"))->getString(), "1000");
}

TEST_F(GuideUpgradeLayerTest, with_120_coins_the_guide_tops_up_to_500_and_the_upgrade_leaves_0) {
    // Must come before the hangar opens, since the top-up happens on opening: 120 becomes 500,
    // which the upgrade then spends to the last coin.
    data()->setUserCoinCounts(120);
    FighterScene* h = openHangar();
    EXPECT_EQ(data()->getUserCoinCounts(), 500);
    EXPECT_EQ(h->getCoinLabel()->getString(), "500");
    // Counted before the tap, so it covers the top-up alone.
    EXPECT_EQ(std::count(notifications().begin(), notifications().end(), "update_gold"), 1);
    const Rect hole = h->getUpgradeGuideRect();
    tap({hole.getMidX(), hole.getMidY()});
    EXPECT_EQ(data()->getUserCoinCounts(), 0);
    EXPECT_EQ(h->getCoinLabel()->getString(), "0");
}

TEST_F(GuideUpgradeLayerTest, taps_outside_the_hole_do_nothing) {
    FighterScene* h = openHangar();
    const Rect hole = h->getUpgradeGuideRect();
    Button* buy = buttonIn(h->getTableView()->cellAtIndex(1), "btn_buy_by_coin.png");
    ASSERT_NE(buy, nullptr);
    Button* fight = buttonIn(h->getTableView()->cellAtIndex(0), "btn_fight.png");
    // Another fighter's buy button, the way back, FIGHT in the same cell as UPGRADE, and a point
    // only 5 to the right of the hole.
    for (Vec2 p : {centreOf(buy), centreOf(h->getBackButton()), centreOf(fight),
                   Vec2(hole.getMaxX() + 5, hole.getMidY())})
        tap(p);
    // A press inside the hole that ends outside only lets the button go.
    press({hole.getMidX(), hole.getMidY()});
    dragTo({hole.getMaxX() + 40, hole.getMidY()});
    release();
    EXPECT_FALSE(h->getUpgradeGuideButton()->isHighlighted());

    // Gives a change of scene started by a stray tap time to show before the checks.
    frames(2);
    EXPECT_EQ(this->scene()->getChildren().front().get(), h) << "still the hangar";
    EXPECT_NE(findScreen("GuideUpgradeLayer"), nullptr);
    EXPECT_EQ(findBySpriteFrame("tip_buy_coin.png"), nullptr);
    EXPECT_EQ(data()->getUserCoinCounts(), 6888);
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 3);
    EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(GuideUpgradeLayerTest, leaving_during_the_upgrade_guide_shows_it_again_at_the_next_visit) {
    openHangar();
    // The guide stops touches outside its hole but not the Back key. The flag is cleared by the
    // upgrade, not by the visit, so the guide returns.
    key(KeyCode::Back);
    frames(1);
    ASSERT_NE(findScreen("HomeScene"), nullptr);
    EXPECT_TRUE(data()->getIsFirstToFighterScene());
    openHangar();
    EXPECT_NE(findScreen("GuideUpgradeLayer"), nullptr);
}

} // namespace
TEST_F(GuideUpgradeLayerTest, the_list_cannot_scroll_away_from_under_the_guide) {
    FighterScene* h = openHangar();
    auto* guide = findScreen<GuideUpgradeLayer>();
    ASSERT_NE(guide, nullptr);
    TableView* list = h->getTableView();
    const Vec2 offset = list->getContentOffset();
    const Rect listBox = list->getBoundingBox();
    const Vec2 overList{listBox.getMidX(), listBox.getMidY()};
    // Both directions, because a list already at one end would stay put for one of them anyway.
    for (float lines : {3.0f, -3.0f})
        backend().wheel(overList, lines);
    frames(2);
    for (KeyCode k : {KeyCode::Down, KeyCode::Down, KeyCode::Up, KeyCode::GamepadDown, KeyCode::Tab})
        key(k);
    press(overList);
    dragTo({overList.x, overList.y + 300});
    release();
    // Lets time pass after the drag, so a list still gliding would be caught.
    advance(1);
    EXPECT_EQ(list->getContentOffset(), offset) << "not by the wheel, the keys or a drag";
    // The button's place is read again here, after all the attempts, and compared with the hole
    // the guide shows now.
    const Rect target = h->getUpgradeGuideButton()->worldBounds();
    EXPECT_TRUE(guide->holeContains({target.getMidX(), target.getMidY()}))
        << "the hole is still over UPGRADE";
    // The five navigation keys have not moved the focus to anything under the cover either.
    EXPECT_EQ(FocusNavigator::instance().focused(), h->getUpgradeGuideButton());
}

} // namespace vf::test
