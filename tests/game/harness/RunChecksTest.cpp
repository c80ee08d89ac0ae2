// The run's check that a press never reaches a button behind the front screen.
#include "game/harness/RunChecks.h"

#include "game/app/HomeScene.h"
#include "game/meta/SettingLayer.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

class RunChecksTest : public playtest::PlayTest {};

TEST_F(RunChecksTest, a_press_behind_the_front_screen_is_a_problem_and_one_in_front_is_not) {
    HomeScene::s_isFirstEnterHomeScene = false;
    runScene(HomeScene::createScene());
    auto* home = findScreen<HomeScene>();
    ASSERT_NE(home, nullptr);
    RunChecks checks;
    home->getLeaderboardButton()->activate();
    EXPECT_TRUE(checks.problems().empty()) << "nothing over home yet";

    home->OnBtnsCallBack(home->getSettingButton());
    auto* settings = findScreen<SettingLayer>();
    ASSERT_NE(settings, nullptr);
    settings->getAudioEffectButton()->activate();
    EXPECT_TRUE(checks.problems().empty());
    home->getLeaderboardButton()->activate(); // as a press through the panel would
    ASSERT_EQ(checks.problems().size(), 1u);
    EXPECT_NE(checks.problems()[0].find("btn_leaderboard.png"), std::string::npos);
    EXPECT_NE(checks.problems()[0].find("SettingLayer"), std::string::npos);
}

} // namespace
