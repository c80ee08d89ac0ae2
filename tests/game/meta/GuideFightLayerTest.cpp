#include "game/meta/GuideFightLayer.h"

#include "tests/game/meta/FighterSceneTestSupport.h"

namespace vf::test {
namespace {

using GuideFightLayerTest = HangarTest;

// A fresh installation's hangar right after the guided upgrade.
class GuidedHangarTest : public GuideFightLayerTest {
  protected:
    FighterScene* openAtFightGuide() {
        FighterScene* h = openHangar();
        const Rect hole = h->getUpgradeGuideRect();
        tap({hole.getMidX(), hole.getMidY()});
        return h;
    }
};

TEST_F(GuidedHangarTest, the_fight_guide_points_at_fighter_1s_fight_button_and_starts_a_round) {
    data()->setInUseFighterIndex(3);
    FighterScene* h = openAtFightGuide();
    auto* guide = dynamic_cast<GuideFightLayer*>(findByClass("GuideFightLayer"));
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), 4);
    EXPECT_NE(pictureIn(guide, "guide_fight.png"), nullptr);
    const Rect hole = h->getFightGuideRect();
    EXPECT_EQ(guide->getTargetRect().origin, hole.origin);

    // Outside the hole: nothing, not even the upgrade button beside it.
    tap(centreOf(buttonIn(h->getTableView()->cellAtIndex(0), "btn_upgrade.png")));
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 4);
    EXPECT_NE(findByClass("GuideFightLayer"), nullptr);

    tap({hole.getMidX(), hole.getMidY()});
    frames(1);
    EXPECT_EQ(data()->getInUseFighterIndex(), 1);
    EXPECT_NE(findByClass("LoadingScene"), nullptr);
}

TEST_F(GuidedHangarTest, leaving_during_the_fight_guide_ends_the_guide_for_good) {
    openAtFightGuide();
    key(KeyCode::Back);
    frames(1);
    ASSERT_NE(findByClass("HomeScene"), nullptr);
    openHangar();
    EXPECT_EQ(findByClass("GuideUpgradeLayer"), nullptr);
    EXPECT_EQ(findByClass("GuideFightLayer"), nullptr);
}

} // namespace
} // namespace vf::test
