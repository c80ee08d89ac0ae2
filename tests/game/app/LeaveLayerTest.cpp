// The leave question a desktop answers the exit confirmation with, and what the end of the
// program does to a round in flight: every way of answering, over home and over a round, and
// the round's coins and records on the disk afterwards.
#include "game/app/LeaveLayer.h"

#include "engine/assets/Texture.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Language.h"
#include "engine/ui/FocusNavigator.h"
#include "game/app/AppDelegate.h"
#include "game/app/HomeScene.h"
#include "tests/game/meta/FighterSceneTestSupport.h"
#include "tests/game/play/PlayTestSupport.h"

#include <functional>
#include <string>

namespace vf::test {
namespace {

// Home (or a round) with a host that answers the exit confirmation as a desktop does.
class LeaveLayerTest : public playtest::PlayTest {
  protected:
    // HostBridge's handlers and the static home flag are shared by the whole process, so both are
    // set after the base set-up and before a test builds a home scene. Without the JniAlertExit
    // handler, Back on home would ask the host and no panel would come up.
    void SetUp() override {
        PlayTest::SetUp();
        HomeScene::s_isFirstEnterHomeScene = false;
        HostBridge::instance().registerMethod("JniAlertExit", "()V", [](const auto&) {
            LeaveLayer::showOverRunningScene();
        });
    }
    // The handler goes before the base tears down: HostBridge is a singleton that outlives the
    // test, and a handler left in it would still answer in the tests that follow.
    void TearDown() override {
        HostBridge::instance().unregisterAll();
        PlayTest::TearDown();
    }
    // Back travels from the home scene through the host's JniAlertExit handler to the panel. The
    // result is null when no link of that chain put a question up, so callers assert it before
    // use.
    LeaveLayer* askFromHome() {
        runScene(HomeScene::createScene());
        home = findScreen<HomeScene>();
        key(KeyCode::Back);
        return question();
    }
    // Looks the panel up afresh at each call, so a null result after an answer means the question
    // has closed.
    LeaveLayer* question() const { return findScreen<LeaveLayer>(); }
    Button* focused() const { return FocusNavigator::instance().focused(); }
    // Presses `k` until the highlight shows on `target` (the first press only shows it).
    void focusBy(KeyCode k, Button* target) {
        // Both conditions count: the focus can already stand on the target while its highlight is
        // still hidden, and a key pressed then would only show it.
        const auto there = [&] { return focused() == target && FocusNavigator::instance().isShowing(); };
        // The check comes before each press, so no press is spent once the highlight is there. For
        // Right towards LEAVE, the first press shows STAY and the second moves on; the third is
        // spare.
        for (int i = 0; i < 3 && !there(); ++i)
            key(k);
        // A failed ASSERT leaves only this helper; the test that called it runs on and records its
        // own failures.
        ASSERT_TRUE(there());
    }
    HomeScene* home = nullptr;
};

TEST_F(LeaveLayerTest, back_on_home_asks_in_the_games_own_panel_with_stay_where_the_focus_starts) {
    LeaveLayer* q = askFromHome();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getParent(), scene()) << "over the whole home scene";
    ASSERT_NE(q->getStayButton(), nullptr);
    ASSERT_NE(q->getLeaveButton(), nullptr);
    // The order of the candidates matters as well as their number: the front one is where the
    // focus starts, and it has to be STAY so that a hasty Enter does not end the program.
    const auto candidates = FocusNavigator::instance().candidates();
    ASSERT_EQ(candidates.size(), 2u) << "the focus walks the question's two answers only";
    EXPECT_EQ(candidates.front(), q->getStayButton());
    EXPECT_EQ(LeaveLayer::showOverRunningScene(), q) << "asked again, the same question";
    EXPECT_EQ(q->getBoard()->getTexture()->name(), "Images/Leave/leave_en.png");
}

TEST_F(LeaveLayerTest, the_board_comes_from_the_atlas_of_the_game_language) {
    // Set before the home scene and the panel are made, since the panel takes its board picture
    // when it is built.
    setLanguageOverride(true);
    LeaveLayer* q = askFromHome();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getBoard()->getTexture()->name(), "Images/Leave/leave_cn.png");
    EXPECT_EQ(q->getStayButton()->getFrameName(), "btn_stay.png");
}

// Declared ahead because Answer's function takes the fixture by reference, while the fixture is
// itself parameterised on Answer.
class LeaveAnswerTest;

// One way of answering the question over home, and whether it leaves.
struct Answer {
    const char* name;
    // Gets the fixture to press keys and tap with, and the panel to find the buttons on.
    std::function<void(LeaveAnswerTest&, LeaveLayer&)> answer;
    bool leaves;
};

// WithParamInterface adds the parameter without a second testing::Test base. The using lines make
// the protected helpers public, because the lambdas in the table below are not members of the
// fixture.
class LeaveAnswerTest : public LeaveLayerTest, public ::testing::WithParamInterface<Answer> {
  public:
    using LeaveLayerTest::focusBy;
    using LeaveLayerTest::key;
    using LeaveLayerTest::tap;
};

TEST_P(LeaveAnswerTest, each_key_button_and_touch_answers_as_its_choice) {
    LeaveLayer* q = askFromHome();
    ASSERT_NE(q, nullptr);
    GetParam().answer(*this, *q);
    frames(1);
    // One frame after the answer the stage must be ending for the LEAVE answers, and must not be
    // for the rest.
    EXPECT_EQ(Stage::instance().isEnding(), GetParam().leaves);
    // What follows checks that home lives on and can ask again, which has no meaning once the
    // stage is ending.
    if (GetParam().leaves) return;
    EXPECT_EQ(question(), nullptr) << "STAY closes the question";
    EXPECT_NE(findScreen<HomeScene>(), nullptr);
    // The home scene's Back key was held while the question was up, and comes back.
    advance(0.25);
    key(KeyCode::Back);
    EXPECT_NE(question(), nullptr) << "Back on home asks again";
}

// A point 40 below the middle of the board's lower edge: for a lower edge at y = 300 the tap lands
// at y = 260, on the panel but on neither button.
Vec2 offTheBoard(const LeaveLayer& q) {
    const Rect box = q.getBoard()->getBoundingBox();
    return {box.getMidX(), box.getMinY() - 40};
}

// The last argument makes each row's name part of its test's name, so names have to be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, LeaveAnswerTest,
    ::testing::Values(
        Answer{"enter_on_the_default",
               [](LeaveAnswerTest& t, LeaveLayer& q) {
                   // The first Enter only shows the highlight on STAY, and the Enter after it
                   // gives the answer.
                   t.focusBy(KeyCode::Enter, q.getStayButton());
                   t.key(KeyCode::Enter);
               },
               false},
        Answer{"arrows_to_leave_then_enter",
               [](LeaveAnswerTest& t, LeaveLayer& q) {
                   t.focusBy(KeyCode::Right, q.getLeaveButton());
                   t.key(KeyCode::Enter);
               },
               true},
        Answer{"controller_a_on_the_default",
               [](LeaveAnswerTest& t, LeaveLayer& q) {
                   // The controller's A behaves as Enter does: one press to show the highlight,
                   // one to answer.
                   t.focusBy(KeyCode::GamepadA, q.getStayButton());
                   t.key(KeyCode::GamepadA);
               },
               false},
        Answer{"d_pad_to_leave_then_a",
               [](LeaveAnswerTest& t, LeaveLayer& q) {
                   t.focusBy(KeyCode::GamepadRight, q.getLeaveButton());
                   t.key(KeyCode::GamepadA);
               },
               true},
        Answer{"leave_focused_then_escape",
               [](LeaveAnswerTest& t, LeaveLayer& q) {
                   // LEAVE holds the focus here on purpose: Back has to mean STAY whatever button
                   // is highlighted.
                   t.focusBy(KeyCode::Right, q.getLeaveButton());
                   t.key(KeyCode::Back);
               },
               false},
        Answer{"backspace", [](LeaveAnswerTest& t, LeaveLayer&) { t.key(KeyCode::Backspace); },
               false},
        Answer{"controller_b", [](LeaveAnswerTest& t, LeaveLayer&) { t.key(KeyCode::GamepadB); },
               false},
        Answer{"controller_back",
               [](LeaveAnswerTest& t, LeaveLayer&) { t.key(KeyCode::GamepadBack); }, false},
        Answer{"tap_stay",
               [](LeaveAnswerTest& t, LeaveLayer& q) { t.tap(centreOf(q.getStayButton())); },
               false},
        Answer{"tap_leave",
               [](LeaveAnswerTest& t, LeaveLayer& q) { t.tap(centreOf(q.getLeaveButton())); },
               true},
        Answer{"tap_off_the_board",
               [](LeaveAnswerTest& t, LeaveLayer& q) { t.tap(offTheBoard(q)); }, false}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

TEST_F(LeaveLayerTest, over_a_round_the_round_pauses_and_stay_leaves_it_paused) {
    ASSERT_TRUE(startRound());
    advance(1);
    LeaveLayer* q = LeaveLayer::showOverRunningScene(); // Ctrl+Q
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->getParent(), game);
    EXPECT_TRUE(fight()->isPaused);
    // Read after the question is up, so any metre flown during the following second shows as a
    // difference.
    const long distance = fight()->distance;
    advance(1);
    EXPECT_EQ(fight()->distance, distance) << "nothing flies on while the player decides";
    key(KeyCode::Back);
    EXPECT_EQ(question(), nullptr);
    EXPECT_TRUE(fight()->isPaused) << "Back answered the question, it did not resume the round";
    EXPECT_TRUE(game->getPauseLayer()->isVisible());
}

class RoundAtExitTest;

// The state a round is in when the program ends, and how it gets there.
struct RoundAtExit {
    const char* name;
    // Runs once the round has its coins and points, and brings it into the state the program ends
    // in.
    std::function<void(RoundAtExitTest&, GameScene&)> reach;
};

class RoundAtExitTest : public LeaveLayerTest, public ::testing::WithParamInterface<RoundAtExit> {
  public:
    using LeaveLayerTest::advance;
    using LeaveLayerTest::key;
};

// The window closing, Leave or a stop signal: the backend calls applicationWillTerminate, and a
// new process reads what the round earned.
TEST_P(RoundAtExitTest, the_end_of_the_program_credits_the_round_once_as_end_game_does) {
    // The rebirth offer then comes without its first-time guide.
    data()->setIsFirstDied(false);
    ASSERT_TRUE(startRound());
    advance(2);
    // Set by hand so the sums on the disk are known: the test data starts with 6888 coins, and 37
    // more make 6925.
    fight()->turnCoins = 37;
    fight()->turnMark = 1200;
    GetParam().reach(*this, *game);
    // Read only after the state is reached, because the round may fly on until then, as it does
    // before the rebirth offer.
    const long distance = fight()->distance;
    ASSERT_GT(distance, 0);

    // A fresh delegate holds nothing of the round, so it has to find the round through what the
    // program shares.
    AppDelegate app;
    app.applicationWillTerminate();
    EXPECT_EQ(onDisk("user_coin_counts"), 6888 + 37);
    EXPECT_EQ(onDisk("one_turn_coin_counts"), 37);
    EXPECT_EQ(onDisk("one_turn_distance"), distance);
    EXPECT_EQ(onDisk("user_best_distance"), distance);
    EXPECT_EQ(onDisk("user_best_mark"), 1200);
    EXPECT_EQ(onDisk("record_1_distance"), distance);
    EXPECT_EQ(onDisk("record_1_mark"), 1200);
    // The balance must stay at 6925 and the second record at -1, the value of an unused one; a
    // repeated credit would change both.
    app.applicationWillTerminate();
    EXPECT_EQ(onDisk("user_coin_counts"), 6888 + 37) << "a second call credits nothing more";
    EXPECT_EQ(onDisk("record_2_mark"), -1);
}

// In the last state End Game has already credited the round before the program ends, so the same
// expected sums show that the termination does not add the 37 coins again.
INSTANTIATE_TEST_SUITE_P(
    States, RoundAtExitTest,
    ::testing::Values(
        RoundAtExit{"in_play", [](RoundAtExitTest&, GameScene&) {}},
        RoundAtExit{"paused", [](RoundAtExitTest&, GameScene& g) { g.OnPauseBtn(); }},
        RoundAtExit{"asking_to_leave",
                    [](RoundAtExitTest&, GameScene&) { LeaveLayer::showOverRunningScene(); }},
        RoundAtExit{"rebirth_offered",
                    [](RoundAtExitTest& t, GameScene& g) {
                        // The offer comes up some time after the crash, and the 1.6 s wait carries
                        // the round to it.
                        g.getFightLayer()->OnFighterCrash();
                        t.advance(1.6);
                        ASSERT_NE(g.getRebirthLayer(), nullptr);
                    }},
        RoundAtExit{"ended_by_end_game", [](RoundAtExitTest&, GameScene& g) { g.OnEndGameBtn(); }}),
    [](const ::testing::TestParamInfo<RoundAtExit>& info) { return std::string(info.param.name); });

TEST_F(LeaveLayerTest, the_end_of_the_program_outside_a_round_changes_nothing_but_the_flush) {
    runScene(HomeScene::createScene());
    // Changed in memory only to see it reach the disk: 500 must be written, while no record may
    // appear for a round that was never flown.
    data()->setUserCoinCounts(500);
    AppDelegate app;
    app.applicationWillTerminate();
    EXPECT_EQ(onDisk("user_coin_counts"), 500);
    EXPECT_EQ(onDisk("record_1_mark"), -1);
}

} // namespace
} // namespace vf::test
