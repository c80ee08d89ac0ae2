/*
 * Opens the records panel the way a player does and checks what it shows and how it closes. A tap
 * on the home scene's leaderboard button sends a named call to the host bridge, and the handler
 * the fixture registers there answers by putting the panel over the running scene. The rows come
 * from rounds entered before the panel opens, so a test fills the table first and opens second.
 * Calls recorded by the bridge also show whether a key press got past the panel to the home
 * scene's exit question.
 */
#include "game/meta/RecordsLayer.h"

#include "engine/services/HostBridge.h"
#include "engine/services/Language.h"
#include "game/data/RoundRecords.h"
#include "tests/game/meta/FighterSceneTestSupport.h"

#include <algorithm>

namespace vf::test {
namespace {

// The home scene with a host that answers the leaderboard request as a desktop does.
class RecordsLayerTest : public HangarTest {
  protected:
    // The base fixture is set up first, then the handler is registered under the name the
    // leaderboard button calls. Without it a tap on the button leaves no panel to find.
    void SetUp() override {
        HangarTest::SetUp();
        HomeScene::s_isFirstEnterHomeScene = false;
        HostBridge::instance().registerMethod("JniShowNotEnoughGold", "()V", [](const auto&) {
            RecordsLayer::showOverRunningScene();
        });
    }
    // The bridge is one shared instance, so a handler left on it would still answer in the tests
    // that follow.
    void TearDown() override {
        HostBridge::instance().unregisterAll();
        HangarTest::TearDown();
    }
    // Sets home as well as opening the panel. The result is null when the tap opened nothing, so
    // callers assert it before use.
    RecordsLayer* openFromHome() {
        runScene(HomeScene::createScene());
        home = findScreen<HomeScene>();
        tap(centreOf(home->getLeaderboardButton()));
        return panel();
    }
    RecordsLayer* panel() const { return findScreen<RecordsLayer>(); }
    // Counts over the recorded calls and clears nothing, so a test that wants the effect of one
    // key press compares the count before and after it.
    size_t exitRequests() const {
        const auto& calls = HostBridge::instance().calls();
        return size_t(std::count_if(calls.begin(), calls.end(),
                                    [](const HostBridge::Call& c) { return c.name == "JniAlertExit"; }));
    }
    HomeScene* home = nullptr;
};

TEST_F(RecordsLayerTest, rank_shows_the_best_marks_and_the_ten_best_rounds_in_order) {
    data()->setUserBestMark(4200);
    data()->setUserBestDistance(3100);
    // Entered from worst to best, so the order on the panel has to come from sorting. The last
    // round, i = 11, has mark 1200, distance 110, fighter 1 + 11 % 7 = 5 and date 20260112, and
    // belongs in the first row. Ten rows are kept of twelve, so marks 100 and 200 drop out and the
    // tenth row is i = 2 with 300.
    for (int i = 0; i < 12; ++i)
        RoundRecords::enter({100 * (i + 1), 10 * i, 1 + i % 7, 20260101 + i});

    RecordsLayer* records = openFromHome();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->getParent(), scene()) << "over the whole home scene";
    EXPECT_EQ(records->getBestMarkLabel()->getString(), "4200");
    EXPECT_EQ(records->getBestDistanceLabel()->getString(), "3100");
    const auto& rows = records->getRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].place->getString(), "1");
    EXPECT_EQ(rows[0].mark->getString(), "1200");
    EXPECT_EQ(rows[0].distance->getString(), "110");
    EXPECT_EQ(rows[0].fighter->getFrameName(), "records_fighter_5.png");
    EXPECT_EQ(rows[0].date->getString(), "2026-01-12");
    EXPECT_EQ(rows[0].date->getChildren().size(), 2u) << "the date's two dashes";
    EXPECT_EQ(rows[9].place->getString(), "10");
    EXPECT_EQ(rows[9].mark->getString(), "300");
    for (size_t i = 1; i < rows.size(); ++i) {
        // Y grows upwards, so each row must have a smaller Y than the one before it.
        EXPECT_LT(rows[i].mark->getPositionY(), rows[i - 1].mark->getPositionY()) << "best on top";
        EXPECT_TRUE(records->getBoard()->getBoundingBox().containsPoint(centreOf(rows[i].date.get())))
            << "row " << i << " on the board";
    }
    EXPECT_EQ(findBySpriteFrame("records_empty.png"), nullptr);
}

TEST_F(RecordsLayerTest, an_empty_table_says_so_in_both_languages) {
    for (bool chinese : {false, true}) {
        // The language is set before the scene is built, so the panel is created in it. The frame
        // names looked up below are the same for both languages.
        setLanguageOverride(chinese);
        RecordsLayer* records = openFromHome();
        ASSERT_NE(records, nullptr);
        EXPECT_TRUE(records->getRows().empty());
        EXPECT_NE(findBySpriteFrame("records_empty.png"), nullptr);
        EXPECT_NE(findBySpriteFrame("records_board.png"), nullptr);
        EXPECT_EQ(records->getBestMarkLabel()->getString(), "0");
    }
    setLanguageOverride(std::nullopt);
}

TEST_F(RecordsLayerTest, back_or_a_tap_off_the_board_closes_and_the_home_scene_keeps_its_back_key) {
    RecordsLayer* records = openFromHome();
    ASSERT_NE(records, nullptr);
    // A second request while the panel is open gives back the same object and stacks no second
    // one.
    EXPECT_EQ(RecordsLayer::showOverRunningScene(), records) << "one panel at a time";

    tap(centreOf(records->getBoard()));
    EXPECT_NE(panel(), nullptr) << "a tap on the board keeps it";
    const size_t asked = exitRequests();
    key(KeyCode::Back);
    frames(1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(exitRequests(), asked) << "Back closed the panel and asked nothing else";
    advance(0.25);
    key(KeyCode::Back);
    EXPECT_EQ(exitRequests(), asked + 1) << "the home scene has its Back key again";

    // Opened directly this time, without the button, over the home scene that is still running.
    records = RecordsLayer::showOverRunningScene();
    ASSERT_NE(records, nullptr);
    const Rect board = records->getBoard()->getBoundingBox();
    // 20 units under the board's lower edge and level with its middle, so the tap is off the board
    // only vertically.
    tap({board.getMidX(), board.getMinY() - 20});
    frames(1);
    EXPECT_EQ(panel(), nullptr);
}

// With no handler registered the call is still recorded, marked as not found, and no panel opens.
TEST_F(RecordsLayerTest, the_headless_host_only_records_the_call) {
    HostBridge::instance().unregisterAll();
    runScene(HomeScene::createScene());
    home = findScreen<HomeScene>();
    tap(centreOf(home->getLeaderboardButton()));
    frames(1);
    EXPECT_EQ(panel(), nullptr);
    const auto& calls = HostBridge::instance().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "JniShowNotEnoughGold");
    EXPECT_FALSE(calls.back().found);
}

TEST_F(RecordsLayerTest, its_close_button_enter_and_the_controller_s_a_or_b_close_it) {
    for (const char* way : {"close button", "Enter", "A", "B"}) {
        SCOPED_TRACE(way);
        RecordsLayer* records = openFromHome();
        ASSERT_NE(records, nullptr);
        ASSERT_NE(records->getCloseButton(), nullptr);
        EXPECT_EQ(records->getCloseButton()->getFrameName(), "slot_close.png");
        EXPECT_TRUE(records->getBoard()->getBoundingBox().containsPoint(centreOf(records->getCloseButton())))
            << "on the board's corner";
        // A std::string makes the comparisons below compare text; two const char pointers would
        // compare addresses.
        const std::string w = way;
        if (w == "close button") tap(centreOf(records->getCloseButton()));
        if (w == "Enter") key(KeyCode::Enter);
        if (w == "A") key(KeyCode::GamepadA);
        if (w == "B") key(KeyCode::GamepadB);
        frames(1);
        EXPECT_EQ(panel(), nullptr);
        // The count runs over all the ways tried so far, so a press that closed the panel and also
        // reached the home scene would show here.
        EXPECT_EQ(exitRequests(), 0u);
        advance(0.3);
    }
}

} // namespace
} // namespace vf::test
