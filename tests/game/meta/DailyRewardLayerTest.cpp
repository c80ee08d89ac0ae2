/*
 * Checks the daily gift from two sides. The first fixture sets the day of the cycle and the claim
 * flag by hand, puts the panel on an empty scene and taps its Get button, which shows where things
 * are placed and what each day credits. The second launches the app on chosen dates and lets it
 * decide whether the home scene shows the panel. In both, the saved game data carries over from
 * one step to the next, so tests reset or count on what earlier steps left there.
 */
#include "game/meta/DailyRewardLayer.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "game/app/AppDelegate.h"
#include "game/app/HomeScene.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vf::test {
namespace {

class DailyRewardLayerTest : public GameDataTest {
  protected:
    // The panel over an empty screen, with the atlases the home scene loads.
    DailyRewardLayer* showPanel() {
        SpriteFrameCache::instance().addSpriteFramesWithFile("Images/Public/public_en.plist");
        SpriteFrameCache::instance().addSpriteFramesWithFile("Images/Public/public_ui.plist");
        host_ = Scene::create();
        // The scene runs before the panel is added, so the panel enters as soon as it becomes a
        // child. One that has no gift to offer is gone again before this method returns.
        runScene(host_);
        panel_ = DailyRewardLayer::create();
        EXPECT_TRUE(panel_);
        host_->addChild(panel_, 7);
        return panel_.get();
    }
    // Aims at the middle of the button's own area, turned into world coordinates, so the tap
    // follows the button to whichever row it stands in.
    void tapGet() {
        Button* get = panel_->getGetButton();
        ASSERT_NE(get, nullptr);
        const Size size = get->getContentSize();
        tap(get->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Counts what was posted since the last clearPosted, so clear the list first when one action
    // is to be measured.
    size_t posts(const std::string& name) const {
        const auto& all = notifications();
        return size_t(std::count(all.begin(), all.end(), name));
    }

    Ref<Scene> host_;
    // Keeps the panel alive after it leaves the scene, so that its parent and marks can still be
    // read then.
    Ref<DailyRewardLayer> panel_;
};

TEST_F(DailyRewardLayerTest, each_day_of_the_cycle_marks_the_days_passed_and_credits_its_gift) {
    struct Case {
        int index;
        std::vector<float> marks;
        float getY;
        int coins, captures, bombs, invincibles;
        bool propsPosted;
    };
    // Marks start at 699 and go down by 118, the button starts at 702 and goes down by 120. For
    // index 3 that gives marks at 699, 581 and 463 and the button at 702 - 3 * 120 = 342. Even
    // indexes credit coins (200, 500 and 1500 on top of 6888); odd ones credit two of one prop and
    // post the props notification.
    const Case cases[] = {
        {0, {}, 702, 7088, 6, 6, 6, false},
        {1, {699}, 582, 6888, 8, 6, 6, true},
        {2, {699, 581}, 462, 7388, 6, 6, 6, false},
        {3, {699, 581, 463}, 342, 6888, 6, 8, 6, true},
        {4, {699, 581, 463, 345}, 222, 8388, 6, 6, 6, false},
        {5, {699, 581, 463, 345, 227}, 102, 6888, 6, 6, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Every pass sets all the balances again, because the gift of the pass before is still in
        // the saved data.
        data()->setUserCoinCounts(6888);
        data()->setCaptureCount(6);
        data()->setBombCount(6);
        data()->setInvincibleCount(6);
        data()->setDailyRewardIndex(c.index);
        data()->setIsDailyRewardValide(true);
        showPanel();
        frames(1);
        ASSERT_EQ(panel_->getParent(), host_.get());

        std::vector<float> marks;
        for (const auto& mark : panel_->getMarks()) {
            EXPECT_EQ(mark->getParent(), panel_->getBoard());
            EXPECT_EQ(mark->getPositionX(), 570);
            marks.push_back(mark->getPositionY());
        }
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(panel_->getGetButton()->getPosition(), Vec2(570, c.getY));

        // Drops what was posted up to here, so the counts below belong to the tap alone.
        NotificationCenter::instance().clearPosted();
        tapGet();
        // Checked with no further frame, so the tap itself must take the panel off the scene.
        EXPECT_EQ(panel_->getParent(), nullptr);
        EXPECT_EQ(data()->getUserCoinCounts(), c.coins);
        EXPECT_EQ(data()->getCaptureCount(), c.captures);
        EXPECT_EQ(data()->getBombCount(), c.bombs);
        EXPECT_EQ(data()->getInvincibleCount(), c.invincibles);
        EXPECT_EQ(posts("props_purchase_success"), c.propsPosted ? 1u : 0u);
        EXPECT_EQ(posts("update_gold"), 0u) << "no coin display is under the panel";
        EXPECT_FALSE(data()->getIsDailyRewardValide());
        EXPECT_FALSE(KeyValueStore::shared().isDirty()) << "the gift is flushed";
    }
}

TEST_F(DailyRewardLayerTest, before_the_first_advance_the_panel_goes_at_once_and_the_gift_stays) {
    // -1 is what a fresh installation has; a damaged file may hold anything.
    for (int index : {-1, 6, 1000000}) {
        SCOPED_TRACE(index);
        data()->setDailyRewardIndex(index);
        data()->setIsDailyRewardValide(true);
        showPanel();
        EXPECT_EQ(panel_->getParent(), nullptr) << "removed as it entered";
        // The cycle has six days, 0 to 5. An index of 1000000 must not lead to a mark for each day
        // passed.
        EXPECT_LE(panel_->getMarks().size(), 6u);
        // The gift can still be claimed: a panel that closes itself neither uses up the flag nor
        // pays out.
        EXPECT_TRUE(data()->getIsDailyRewardValide());
        EXPECT_EQ(data()->getUserCoinCounts(), 6888);
    }
}

TEST_F(DailyRewardLayerTest, taps_beside_the_get_button_do_not_close_the_panel) {
    // The claim flag is not set here; the last check relies on fresh game data having it on.
    data()->setDailyRewardIndex(0);
    showPanel();
    frames(1);
    tap({20, 20});
    tap({700, 1100});
    EXPECT_EQ(panel_->getParent(), host_.get()) << "only Get closes it";
    EXPECT_TRUE(data()->getIsDailyRewardValide());
}

// The real path: the launch rolls the cycle, the home scene shows the panel on its first entry.
// The fixture's English keeps the red packet away.
class DailyRewardOnHomeTest : public GameDataTest {
  protected:
    // A new process on the clock's day, up to the home scene after the splash.
    void launchProcess() {
        // This static outlives the app object within the test program, so it has to be put back by
        // hand to act as a new process.
        HomeScene::s_isFirstEnterHomeScene = true;
        AppDelegate app;
        ASSERT_TRUE(launch(app));
        // Long enough for the splash to give way to the home scene.
        advance(1.6);
        ASSERT_NE(findScreen("HomeScene"), nullptr);
    }
    // Returns null while no panel is on the screen, which is how the tests tell that none was
    // offered.
    DailyRewardLayer* shownPanel() const {
        return findScreen<DailyRewardLayer>();
    }
    // A failed ASSERT here leaves this helper but not the test that called it.
    void takeGift() {
        DailyRewardLayer* panel = shownPanel();
        ASSERT_NE(panel, nullptr);
        Button* get = panel->getGetButton();
        const Size size = get->getContentSize();
        tap(get->convertToWorldSpace({size.width / 2, size.height / 2}));
        ASSERT_EQ(shownPanel(), nullptr);
    }
};

TEST_F(DailyRewardOnHomeTest, the_gift_is_taken_once_a_day_and_the_next_day_brings_the_next) {
    setClock(2026, 3, 10);
    launchProcess();
    EXPECT_EQ(shownPanel(), nullptr) << "the first day goes before the cycle starts";
    EXPECT_TRUE(data()->getIsDailyRewardValide());
    setClock(2026, 3, 11);
    launchProcess(); // the second launch asks for a rating instead

    setClock(2026, 3, 12);
    launchProcess();
    ASSERT_NE(shownPanel(), nullptr);
    // Nothing was taken on the 10th or the 11th, yet the cycle stands at 1: it moves on with the
    // days, not with the gifts claimed.
    EXPECT_EQ(shownPanel()->getRewardIndex(), 1);
    takeGift();
    EXPECT_EQ(data()->getCaptureCount(), 6 + 2);

    // Back to the home scene in the same process, then a new process on the same day.
    runScene(HomeScene::createScene());
    // A new home scene without a launch must not offer the gift a second time.
    EXPECT_EQ(shownPanel(), nullptr);
    launchProcess();
    EXPECT_EQ(shownPanel(), nullptr) << "taken today";
    EXPECT_EQ(data()->getCaptureCount(), 6 + 2);

    setClock(2026, 3, 13);
    launchProcess();
    ASSERT_NE(shownPanel(), nullptr);
    EXPECT_EQ(shownPanel()->getMarks().size(), 2u);
    takeGift();
    // Index 2 brings 500 coins. The balance was still at its starting 6888, since the gift of the
    // 12th was two captures.
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 + 500);
}

} // namespace
} // namespace vf::test
