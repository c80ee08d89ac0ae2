// Every action that changes what the player owns, done through its screen's own button: in the
// frame of the tap, the file on disk (read as a new process would) holds what memory holds for
// every value the action changed. A save left out, or split into a payment and its goods in
// different frames, shows here as a value that differs.
#include "engine/assets/SpriteFrame.h"
#include "engine/services/KeyValueStore.h"
#include "game/meta/DailyRewardLayer.h"
#include "game/meta/ShopScene.h"
#include "game/meta/SlotLayer.h"
#include "tests/game/meta/FighterSceneTestSupport.h"
#include "tests/game/play/PlayTestSupport.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Values = std::map<std::string, std::string>;

// The helpers that return a button set up its screen but do not tap it, so a test can take a
// snapshot of the values between the setup and the tap. Snapshots are maps of key to text, which
// lets values of different types be compared in one way.
class SavePointsTest : public playtest::PlayTest {
  protected:
    // A second store over the same directory sees only what has been saved, not what the shared
    // store still holds in memory. It is opened read only because it is there just to look.
    Values onDisk() const {
        vf::KeyValueStore disk;
        disk.open(dataDir(), vf::KeyValueStore::Access::ReadOnly);
        const auto entries = disk.entries();
        return {entries.begin(), entries.end()};
    }
    // A missing key gets a text of its own, so a key that the action creates counts as changed,
    // and a key in memory but not on disk counts as unsaved.
    static std::string valueOf(const Values& values, const std::string& key) {
        auto found = values.find(key);
        return found == values.end() ? "(absent)" : found->second;
    }
    Values inMemory() const {
        const auto entries = vf::KeyValueStore::shared().entries();
        return {entries.begin(), entries.end()};
    }
    // A screen over an empty scene, as the menus open their panels.
    template <typename Panel> Panel* openPanel(vf::Ref<Panel> panel) {
        auto host = vf::Scene::create();
        runScene(host);
        EXPECT_TRUE(panel);
        host->addChild(panel, 6);
        frames(1);
        return panel.get();
    }
    // The hangar on its first visit, under the upgrade guide.
    vf::Button* guidedUpgradeButton() {
        data()->setIsFirstToFighterScene(true);
        // Set on each call, because an earlier entry of the table upgrades this same fighter. From
        // grade 3 the guided upgrade leads to 4, which the crash test below expects.
        data()->setFighterGradeByIndex(1, 3);
        // A static flag outlives the scenes, so it has to be set again before each one is created;
        // hangarButton sets it the other way.
        FighterScene::s_isFirstEntry = true;
        runScene(FighterScene::createScene());
        auto* hangar = findScreen<FighterScene>();
        // Gives null when the guide is not showing, which the callers' ASSERT_NE turns into a
        // failure instead of a tap on an ordinary button.
        return hangar && findScreen("GuideUpgradeLayer") ? hangar->getUpgradeGuideButton()
                                                         : nullptr;
    }
    // What a new process finds: the store read again from the disk, the managers afresh.
    void relaunchFromDisk() {
        // Nothing is archived here, so values that were not saved before are not saved now. The
        // manager is dropped because it caches some values when it is constructed; the next data()
        // call builds it from the reopened store.
        vf::KeyValueStore::shared().open(dataDir());
        UserDataManager::destroyInstance();
    }
    // The hangar after its guide and its opening scroll.
    vf::Button* hangarButton(const char* frame, int fighterIndex) {
        data()->setIsFirstToFighterScene(false);
        FighterScene::s_isFirstEntry = false;
        runScene(FighterScene::createScene());
        auto* hangar = findScreen<FighterScene>();
        if (!hangar) return nullptr;
        // Fighters count from 1 and scroll cells from 0, so fighter 2 is cell 1. The look-up of
        // the button below takes the fighter's number.
        vf::test::scrollToCell(hangar, size_t(fighterIndex - 1));
        frames(1);
        return vf::test::cellButton(hangar, fighterIndex, frame);
    }
};

// The setup is a callable because the whole table is built before the first scene runs, while each
// setup has to run just before its own tap. Entries run in order over one store, so an entry sets
// whatever it needs and an earlier one may have changed.
struct SavePoint {
    const char* action;
    std::vector<std::string> changes;    // keys the action must change, all saved at once
    std::function<vf::Button*()> button; // sets the scene up, gives the button
};

TEST_F(SavePointsTest, every_change_of_ownership_is_on_disk_in_the_frame_of_its_tap) {
    const std::vector<SavePoint> points = {
        {"hangar: buy fighter 2",
         {"fighter_grade_2", "user_coin_counts"},
         [this] { return hangarButton("btn_buy_by_coin.png", 2); }},
        {"hangar: upgrade fighter 1",
         {"fighter_grade_1", "user_coin_counts"},
         [this] { return hangarButton("btn_upgrade.png", 1); }},
        {"hangar: fight with fighter 2",
         {"in_use_fighter_index"},
         [this] {
             // Any grade above 0 means owned, so the fight button does not depend on the purchase
             // in the first entry.
             data()->setFighterGradeByIndex(2, 1);
             return hangarButton("btn_fight.png", 2);
         }},
        {"hangar guide: the guided upgrade",
         {"fighter_grade_1", "user_coin_counts", "is_first_to_fighter_scene"},
         [this] { return guidedUpgradeButton(); }},
        {"shop: buy a bomb",
         {"bomb_count", "user_coin_counts"},
         [this] { return openPanel(ShopScene::create())->getBuyButton(ShopScene::kTagBomb); }},
        {"slot machine: spin (payment and prize)",
         {"user_coin_counts", "fighter_grade_3", "isFirstSpin"},
         [this] {
             // The flag must start true for the spin to change it. With fighter 3 at grade 0, the
             // first spin's prize raises it to 1, so the prize shows in the saved values as well
             // as the payment.
             data()->setIsFirstSpin(true);
             data()->setFighterGradeByIndex(3, 0);
             return openPanel(SlotLayer::create())->getRockerButton();
         }},
        {"daily reward: take today's",
         {"user_coin_counts", "is_daily_reward_valide"},
         [this] {
             vf::SpriteFrameCache::instance().addSpriteFramesWithFile(
                 "Images/Public/public_en.plist");
             vf::SpriteFrameCache::instance().addSpriteFramesWithFile(
                 "Images/Public/public_ui.plist");
             data()->setDailyRewardIndex(0);
             // Must be true beforehand, since taking the reward is expected to change it.
             data()->setIsDailyRewardValide(true);
             return openPanel(DailyRewardLayer::create())->getGetButton();
         }},
        {"round: use a bomb",
         {"bomb_count", "is_used_prop"},
         [this] { return startRound()->getBombButton(); }},
        {"round: pay for a rebirth",
         {"user_coin_counts"},
         [this] {
             // With the first crash marked as past, the rebirth is paid in coins; the next entry
             // sets the flag the other way to get the free one.
             data()->setIsFirstDied(false);
             GameScene* game = startRound();
             crashAndWait();
             return game->getRebirthButton();
         }},
        {"round: the first crash's free rebirth, under its guide",
         {"is_first_died"},
         [this] {
             // The flag has to be true for the crash to bring up the guide, and the rebirth under
             // it is what turns it false. Without the guide on screen the entry gives null and
             // fails.
             data()->setIsFirstDied(true);
             GameScene* round = startRound();
             crashAndWait();
             return findScreen("GameSceneUserGuideLayer") ? round->getRebirthButton() : nullptr;
         }},
        {"round: give up, with a new best",
         {"one_turn_mark", "one_turn_distance", "user_best_mark", "user_best_distance"},
         [this] {
             data()->setIsFirstDied(false);
             GameScene* game = startRound();
             // Both figures must beat the bests stored so far, or the two user_best keys would not
             // change. They are set before the crash, while the round is still running.
             fight()->turnMark = 1234;
             fight()->distance = 560;
             crashAndWait();
             return game->getGiveupButton();
         }},
    };
    for (const SavePoint& point : points) {
        SCOPED_TRACE(point.action);
        // Refilled and saved for each entry, so every payment can be met and no entry depends on
        // what the last one spent. The setup's own setters run after this save, and the final loop
        // expects their values on disk too.
        data()->setUserCoinCounts(50000);
        data()->archiveUserData();
        vf::Button* button = point.button();
        ASSERT_NE(button, nullptr);
        // Taken after the setup, so that only the changes made by the tap are counted.
        const Values before = inMemory();
        tapButton(button);
        const Values after = inMemory(), disk = onDisk();
        for (const std::string& key : point.changes) {
            // Without this check an action that did nothing would pass, because unchanged values
            // match the disk as well.
            EXPECT_NE(valueOf(before, key), valueOf(after, key)) << key << " did not change";
            EXPECT_EQ(valueOf(disk, key), valueOf(after, key)) << key;
        }
        // Nothing else the player owns waits for a later save either.
        for (const auto& [key, value] : after) {
            // The one key allowed to differ from the disk.
            if (key != "user_hint_index") {
                EXPECT_EQ(valueOf(disk, key), value) << key << " unsaved";
            }
        }
    }
}

TEST_F(SavePointsTest, a_crash_after_the_guided_upgrade_leaves_the_slot_machine_on_home) {
    // The guide raises 120 coins to 500, and the upgrade from grade 3 to 4 spends all of them,
    // which gives the 0 expected after the relaunch.
    data()->setUserCoinCounts(120);
    data()->archiveUserData();
    vf::Button* upgrade = guidedUpgradeButton();
    ASSERT_NE(upgrade, nullptr);
    EXPECT_EQ(valueOf(onDisk(), "user_coin_counts"), "500") << "the guide's top-up is saved";
    tapButton(upgrade);
    relaunchFromDisk(); // no save on the way out: a crash
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 4);
    EXPECT_EQ(data()->getUserCoinCounts(), 0);
    EXPECT_FALSE(data()->getIsFirstToFighterScene());
    runScene(HomeScene::createScene());
    EXPECT_FALSE(vf::test::buttonsIn(scene(), "btn_slot.png").empty());
}

TEST_F(SavePointsTest, a_quit_during_a_slot_spin_keeps_its_payment_and_its_prize) {
    data()->setIsFirstSpin(true);
    data()->setFighterGradeByIndex(3, 0);
    // A spin costs 2000: 6888 becomes 4888. The prize of this first spin is fighter 3, from grade
    // 0 to 1.
    data()->setUserCoinCounts(6888);
    data()->archiveUserData();
    SlotLayer* slot = openPanel(SlotLayer::create());
    tapButton(slot->getRockerButton());
    advance(3);
    // The wheel must still be turning at the relaunch, or the test would not show that payment and
    // prize are saved at the tap rather than when the spin ends.
    ASSERT_TRUE(slot->isSpinning());
    relaunchFromDisk();
    EXPECT_EQ(data()->getUserCoinCounts(), 4888);
    EXPECT_EQ(data()->getFighterGradeByIndex(3), 1);
    EXPECT_FALSE(data()->getIsFirstSpin());
}

} // namespace
