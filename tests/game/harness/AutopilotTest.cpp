#include "game/harness/Autopilot.h"

#include "engine/core/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/combat/FightLayer.h"
#include "game/data/UserDataManager.h"
#include "game/play/GameEndScene.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"
#include "tests/game/harness/ProgramRun.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/support/GameTest.h"

#include <cstdlib>
#include <filesystem>

namespace {

class AutopilotTest : public vf::test::GameTest {
  protected:
    // Frames as the headless run steps them: the pilot looks after each one.
    void fly(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            backend().stepFrame();
            pilot.act();
        }
    }
    // Flies until a scene of that class runs, at most `seconds`.
    vf::Node* flyUntil(const std::string& className, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            backend().stepFrame();
            pilot.act();
            if (vf::Node* n = findByClass(className)) return n;
        }
        return nullptr;
    }
    UserDataManager* data() { return UserDataManager::getInstance(); }

    Autopilot pilot;
};

TEST_F(AutopilotTest, a_fresh_installation_is_guided_through_the_hangar_upgrade_into_a_round) {
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    ASSERT_NE(flyUntil("GameScene", 15), nullptr);
    EXPECT_EQ(data()->getFighterGradeByIndex(1), 4);
    EXPECT_EQ(data()->getUserCoinCounts(), 6888 - 500);
    fly(5);
    auto* game = findScreen<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_GT(game->getFightLayer()->distance, 0);
    EXPECT_FALSE(game->getFightLayer()->isFighterCrashed);
}

TEST_F(AutopilotTest, a_crash_is_paid_for_when_the_coins_reach_and_given_up_otherwise) {
    struct Case {
        int coins;
        bool pays;
    };
    // The second crash of a player costs 2000; a balance equal to the price is not enough.
    for (const Case c : {Case{6888, true}, Case{2000, false}}) {
        SCOPED_TRACE(c.coins);
        data()->setIsFirstDied(false);
        data()->setUserCoinCounts(c.coins);
        runScene(LoadingScene::createScene());
        auto* game = dynamic_cast<GameScene*>(flyUntil("GameScene", 6));
        ASSERT_NE(game, nullptr);
        fly(1);
        game->getFightLayer()->OnFighterCrash();
        if (c.pays) {
            fly(6);
            // The price left the balance; what the round collected since may have come in.
            EXPECT_LE(data()->getUserCoinCounts(), c.coins - 2000 + game->getFightLayer()->turnCoins);
            EXPECT_GE(data()->getUserCoinCounts(), c.coins - 2000 - 100);
            EXPECT_EQ(findScreen("GameEndScene"), nullptr);
            EXPECT_FALSE(game->getFightLayer()->isFighterCrashed);
        } else {
            EXPECT_NE(flyUntil("GameEndScene", 8), nullptr);
        }
    }
}

TEST_F(AutopilotTest, the_results_send_it_to_refill_an_empty_stock_and_on_to_the_next_round) {
    data()->setBombCount(0);
    data()->setUserCoinCounts(4000);
    data()->setFighterGradeByIndex(1, 10); // nothing to upgrade
    runScene(GameEndScene::createScene());
    ASSERT_NE(flyUntil("GameScene", 12), nullptr);
    EXPECT_EQ(data()->getBombCount(), AutopilotMenus::kRefillTo);
    EXPECT_EQ(data()->getCaptureCount(), 6);
    EXPECT_EQ(data()->getUserCoinCounts(), 4000 - AutopilotMenus::kRefillTo * 500);
}

// A wide, low window shows the shop's list only in part: a buy button scrolled out of its view
// cannot be pressed, so the pilot leaves with what it could buy instead of tapping there forever.
class AutopilotWideWindowTest : public AutopilotTest {
  protected:
    vf::Size windowSize() const override { return {1024, 768}; }
};

TEST_F(AutopilotWideWindowTest, a_shop_row_out_of_view_does_not_hold_it_in_the_shop) {
    data()->setCaptureCount(AutopilotMenus::kRefillTo);
    data()->setBombCount(0);
    data()->setInvincibleCount(0);
    data()->setUserCoinCounts(13000);
    data()->setFighterGradeByIndex(1, 10); // nothing to upgrade
    runScene(GameEndScene::createScene());
    ASSERT_NE(flyUntil("ShopScene", 6), nullptr);
    EXPECT_NE(flyUntil("GameScene", 12), nullptr);
}

// A longer data folder path shifts every allocation of the run; with freed memory handed out
// again at once (as outside the sanitizer), a pilot that knew objects by address flew
// differently.
TEST(AutopilotProgramTest, two_runs_of_one_seed_from_folders_of_different_lengths_report_the_same) {
    const std::vector<std::string> args = {"--headless", "--autoplay", "--seconds", "45",
                                           "--seed", "23", "--report", "json"};
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::vector<std::string> reuse = {std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") +
                                            (sanitizer && *sanitizer ? ":" : "") + "quarantine_size_mb=0"};
    const auto first = harness_test::runProgram(args, reuse);
    vf::test::TempDir deep;
    std::vector<std::string> longer = args;
    longer.push_back("--data-dir");
    const std::filesystem::path parent = deep.file(std::string(120, 'd'));
    std::filesystem::create_directories(parent);
    longer.push_back((parent / std::string(100, 'e')).string());
    const auto second = harness_test::runProgram(longer, reuse);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_GT(harness_test::reportNumber(first.out, "distance"), 0) << first.out;
    EXPECT_EQ(harness_test::withoutWallTime(first.out), harness_test::withoutWallTime(second.out));
}

} // namespace
