// A round in flight when the program goes to the background (a hidden tab, a minimised window):
// written down on the disk, credited once at the next launch if the program never came back, and
// never counted twice when it does come back and the round ends.
#include "game/data/RoundCheckpoint.h"

#include "engine/services/KeyValueStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/HomeScene.h"
#include "tests/game/play/PlayTestSupport.h"

#include <string>

namespace vf::test {
namespace {

class RoundCheckpointTest : public playtest::PlayTest {
  protected:
    // A round with 37 coins and 1200 points, two seconds in.
    void startEarningRound() {
        data()->setIsFirstDied(false);
        ASSERT_TRUE(startRound(3));
        advance(2);
        fight()->turnCoins = 37;
        fight()->turnMark = 1200;
    }
    // A new process on the same folder: the store read from the disk, the game launched.
    void relaunch() {
        KeyValueStore::shared().close();
        UserDataManager::destroyInstance();
        ASSERT_TRUE(KeyValueStore::shared().open(dataDir()));
        AppDelegate next;
        ASSERT_TRUE(launch(next));
    }
    bool checkpointOnDisk() const { return onDisk("round_in_flight_distance") != -1; }
    AppDelegate app;
};

TEST_F(RoundCheckpointTest, a_round_sent_to_the_background_and_never_back_counts_once_at_the_next_launch) {
    startEarningRound();
    const int distance = int(fight()->distance);
    ASSERT_GT(distance, 0);
    app.applicationDidEnterBackground();
    EXPECT_EQ(onDisk("round_in_flight_coins"), 37);
    EXPECT_EQ(onDisk("round_in_flight_distance"), distance);
    EXPECT_EQ(onDisk("round_in_flight_fighter"), 3);
    EXPECT_EQ(onDisk("user_coin_counts"), -1) << "nothing is credited while the round may go on";

    // The tab was closed or the process killed: no end, no flush. The next launch credits it.
    relaunch();
    EXPECT_EQ(onDisk("user_coin_counts"), 6888 + 37);
    EXPECT_EQ(onDisk("one_turn_coin_counts"), 37);
    EXPECT_EQ(onDisk("one_turn_distance"), distance);
    EXPECT_EQ(onDisk("user_best_mark"), 1200);
    EXPECT_EQ(onDisk("record_1_mark"), 1200);
    EXPECT_EQ(onDisk("record_1_fighter"), 3);
    EXPECT_EQ(onDisk("record_1_date"), 20260310);
    EXPECT_FALSE(checkpointOnDisk());

    relaunch();
    EXPECT_EQ(onDisk("user_coin_counts"), 6888 + 37) << "a second launch credits nothing more";
    EXPECT_EQ(onDisk("record_2_mark"), -1);
}

// Back from the background the round plays on; however it ends, it counts once, then and there.
TEST_F(RoundCheckpointTest, a_round_back_from_the_background_counts_once_when_it_ends) {
    for (const char* how : {"end game", "program ends"}) {
        SCOPED_TRACE(how);
        KeyValueStore::shared().close();
        UserDataManager::destroyInstance();
        ASSERT_TRUE(KeyValueStore::shared().open(dataDir() + "/" + how));
        startEarningRound();
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        fight()->turnCoins = 50; // earned on after coming back
        if (std::string(how) == "end game")
            game->OnEndGameBtn();
        else
            app.applicationWillTerminate();
        KeyValueStore disk;
        disk.open(dataDir() + "/" + how);
        EXPECT_EQ(disk.getInt("user_coin_counts", -1), 6888 + 50);
        EXPECT_FALSE(disk.contains("round_in_flight_distance")) << "cleared in the same flush";
        frames(2);
    }
}

TEST_F(RoundCheckpointTest, outside_a_round_the_background_writes_nothing_down) {
    startEarningRound();
    game->OnEndGameBtn();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(checkpointOnDisk()) << "a round already ended is not written down";
    runScene(HomeScene::createScene());
    app.applicationDidEnterBackground();
    EXPECT_FALSE(checkpointOnDisk());
}

TEST_F(RoundCheckpointTest, impossible_values_from_a_hand_edit_are_read_within_bounds) {
    KeyValueStore& store = KeyValueStore::shared();
    struct Case {
        const char* key;
        int value;
        int mark, coins, fighter, date;
    };
    const Case cases[] = {
        {"round_in_flight_mark", -5, 0, 10, 2, 20260101},
        {"round_in_flight_coins", -1, 100, 0, 2, 20260101},
        {"round_in_flight_fighter", 0, 100, 10, 1, 20260101},
        {"round_in_flight_fighter", 8, 100, 10, 1, 20260101},
        {"round_in_flight_date", 20260230, 100, 10, 2, 20260310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.value));
        RoundCheckpoint::save({100, 300, 10, 2, 20260101});
        store.setInt(c.key, c.value);
        const auto round = RoundCheckpoint::load();
        ASSERT_TRUE(round);
        EXPECT_EQ(round->mark, c.mark);
        EXPECT_EQ(round->coins, c.coins);
        EXPECT_EQ(round->fighter, c.fighter);
        EXPECT_EQ(round->date, c.date);
    }
    RoundCheckpoint::clear();
    EXPECT_FALSE(RoundCheckpoint::load());
    EXPECT_FALSE(RoundCheckpoint::creditLeftOver());
}

} // namespace
} // namespace vf::test
