// What Back does on every screen, case by case against the README's table of it: each case
// opens its screen, releases one back key (Escape, Backspace, the controller's B or Back) and
// checks the one thing that key does there.
#include "engine/assets/SpriteFrame.h"
#include "engine/services/HostBridge.h"
#include "game/app/HomeScene.h"
#include "game/app/LeaveLayer.h"
#include "game/meta/DailyRewardLayer.h"
#include "game/meta/FighterScene.h"
#include "game/meta/GuideUpgradeLayer.h"
#include "game/meta/OptionsLayer.h"
#include "game/meta/RecordsLayer.h"
#include "game/meta/RedPacketLayer.h"
#include "game/meta/SettingLayer.h"
#include "game/meta/ShopScene.h"
#include "game/meta/SlotLayer.h"
#include "game/play/GameEndSceneGuideLayer.h"
#include "game/play/GameSceneUserGuideLayer.h"
#include "tests/game/play/PlayTestSupport.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace playtest {
namespace {

using vf::KeyCode;

// The parameter is a position in cases() and the key to release. The test body looks the case up
// again from that position.
class BackKeyTableTest : public PlayTest,
                         public ::testing::WithParamInterface<std::pair<size_t, KeyCode>> {
  public:
    // The cases below drive the fixture from outside it.
    using PlayTest::advance;
    using PlayTest::crashAndWait;
    using PlayTest::data;
    using PlayTest::fight;
    using PlayTest::findScreen;
    using PlayTest::frames;
    using PlayTest::game;
    using PlayTest::runScene;
    using PlayTest::startRound;

    void SetUp() override {
        PlayTest::SetUp();
        // These statics outlive a test, so they are set each time. With the first-time flags off,
        // no guide covers the screen under test, and the cases about a guide switch their flag on
        // again before they open the scene.
        HomeScene::s_isFirstEnterHomeScene = false;
        FighterScene::s_isFirstEntry = false;
        data()->setIsFirstToFighterScene(false);
        data()->setIsFirstDied(false);
    }
    // Starts a new home scene and returns it, so an opener calls this once and finds the scene
    // with findScreen after that.
    HomeScene* home() {
        runScene(HomeScene::createScene());
        return findScreen<HomeScene>();
    }
    // Counts how often the game has asked the host for its leave dialog. Zero after a Back on a
    // panel shows that the key did not go on to the home scene beneath.
    size_t leaveQuestions() const {
        size_t n = 0;
        for (const auto& call : vf::HostBridge::instance().calls())
            n += call.name == "JniAlertExit";
        return n;
    }
    bool has(const char* screen) const { return findScreen(screen) != nullptr; }
};

// Has no parameter, for the check that runs once and not for each case and key.
class GameSceneControlsFixture : public PlayTest {};

// `row` has to match the README's text exactly, since the two are compared as sets. `row` and
// `what` together also make the test's name, so two cases with the same row need a different
// `what`.
struct Case {
    const char* row;  // the README's first column
    const char* what; // which way of opening it, when a row has several
    // Runs before the key is released, and `check` right after it. Both work on the fixture of the
    // running test.
    std::function<void(BackKeyTableTest&)> open;
    std::function<void(BackKeyTableTest&)> check;
    // The controller's B is a prop in play, not Back.
    bool bIsBack = true;
};

const std::vector<Case>& cases() {
    using T = BackKeyTableTest;
    // Built on the first call and kept, so references into it stay valid and a position means the
    // same case in every test. The lambdas capture nothing, so no state passes from one test to
    // another.
    static const std::vector<Case> all = {
        {"home", "", [](T& t) { t.home(); },
         [](T& t) {
             // The host's question, or the game's own in front of home.
             const vf::Node* front = vf::Stage::instance().screens().front();
             // Either one question went to the host, or some screen other than home is now in
             // front. With no front screen the second half is false.
             EXPECT_TRUE(t.leaveQuestions() == 1 || (front && front->className() != "HomeScene"));
         }},
        {"settings", "",
         [](T& t) { t.home()->OnBtnsCallBack(t.findScreen<HomeScene>()->getSettingButton()); },
         [](T& t) {
             EXPECT_FALSE(t.has("SettingLayer"));
             EXPECT_EQ(t.leaveQuestions(), 0u);
         }},
        {"options", "",
         [](T& t) {
             // The home scene exists by the time the argument looks it up, because C++17 evaluates
             // the object of a call before its arguments.
             t.home()->OnBtnsCallBack(t.findScreen<HomeScene>()->getSettingButton());
             // A failed ASSERT leaves only this lambda. The test body asks HasFatalFailure before
             // it goes on to the key.
             ASSERT_NE(t.findScreen<SettingLayer>()->openOptions(), nullptr);
         },
         [](T& t) {
             EXPECT_FALSE(t.has("OptionsLayer"));
             EXPECT_TRUE(t.has("SettingLayer")) << "back to the settings panel";
         }},
        {"records", "",
         [](T& t) {
             t.home();
             // Called after home is running, as the panel goes over the running scene.
             RecordsLayer::showOverRunningScene();
         },
         [](T& t) {
             EXPECT_FALSE(t.has("RecordsLayer"));
             EXPECT_EQ(t.leaveQuestions(), 0u);
         }},
        {"leave question (in a window)", "over home",
         [](T& t) {
             t.home();
             LeaveLayer::showOverRunningScene();
         },
         [](T& t) {
             EXPECT_FALSE(t.has("LeaveLayer"));
             // Back answers the question with staying: the dialog goes and the game does not start
             // to end.
             EXPECT_FALSE(vf::Stage::instance().isEnding());
             EXPECT_EQ(t.leaveQuestions(), 0u) << "and does not ask again";
         }},
        {"leave question (in a window)", "over a round",
         [](T& t) {
             t.startRound();
             LeaveLayer::showOverRunningScene();
         },
         [](T& t) {
             EXPECT_FALSE(t.has("LeaveLayer"));
             EXPECT_FALSE(vf::Stage::instance().isEnding());
             EXPECT_TRUE(t.fight()->isPaused) << "the round stays paused";
         }},
        {"prop shop", "", [](T& t) { t.home()->openShop(); },
         [](T& t) {
             EXPECT_FALSE(t.has("ShopScene"));
             EXPECT_EQ(t.leaveQuestions(), 0u);
         }},
        {"slot machine", "", [](T& t) { t.home()->openSlot(); },
         [](T& t) {
             EXPECT_FALSE(t.has("SlotLayer"));
             EXPECT_EQ(t.leaveQuestions(), 0u);
         }},
        {"hangar", "its own scene", [](T& t) { t.runScene(FighterScene::createScene()); },
         [](T& t) {
             // A frame runs before the look, so that the change of scene has taken effect.
             t.frames(1);
             EXPECT_TRUE(t.has("HomeScene"));
             EXPECT_FALSE(t.has("FighterScene"));
         }},
        {"hangar", "over the results",
         [](T& t) {
             // The same hangar class, but opened on top of the results, so Back has to uncover
             // those and not go home.
             t.runScene(GameEndScene::createScene());
             t.findScreen<GameEndScene>()->showFighterLayer();
         },
         [](T& t) {
             t.frames(1);
             EXPECT_FALSE(t.has("FighterScene"));
             EXPECT_TRUE(t.has("GameEndScene"));
         }},
        {"daily reward", "",
         [](T& t) {
             // A reward is made ready to collect before the panel is shown.
             t.data()->setDailyRewardIndex(0);
             t.data()->setIsDailyRewardValide(true);
             t.home()->showDailyReward();
         },
         [](T& t) {
             // The panel stays: Back neither closes it nor collects for the player.
             EXPECT_TRUE(t.has("DailyRewardLayer"));
             EXPECT_EQ(t.leaveQuestions(), 0u) << "Back does not reach the home scene beneath";
         }},
        {"red packet", "",
         [](T& t) {
             // The case loads the panel's atlas itself, before the panel is made.
             vf::SpriteFrameCache::instance().addSpriteFramesWithFile(
                 "Images/HomeScene/red_packet.plist");
             t.home()->showRedPacket();
         },
         [](T& t) {
             EXPECT_TRUE(t.has("RedPacketLayer"));
             EXPECT_EQ(t.leaveQuestions(), 0u);
         }},
        {"round in play", "", [](T& t) { t.startRound(); },
         [](T& t) { EXPECT_TRUE(t.fight()->isPaused); }, false},
        {"pause screen", "",
         [](T& t) {
             t.startRound();
             // The round has to be paused first, as the same key in a running round would pause
             // it.
             t.game->pauseGame();
         },
         [](T& t) {
             EXPECT_FALSE(t.fight()->isPaused);
             // The pause layer is hidden, not removed, so the pointer is still good after the
             // round goes on.
             EXPECT_FALSE(t.game->getPauseLayer()->isVisible());
         }},
        {"rebirth offer", "",
         [](T& t) {
             t.startRound();
             t.crashAndWait();
         },
         [](T& t) {
             // Back does not turn the offer down. The layer is still there, no pause screen has
             // opened, and a frame later the results have not come.
             EXPECT_NE(t.game->getRebirthLayer(), nullptr);
             // The pause layer can be null in a round that was never paused, hence the test before
             // the call.
             EXPECT_FALSE(t.game->getPauseLayer() && t.game->getPauseLayer()->isVisible());
             t.frames(1);
             EXPECT_FALSE(t.has("GameEndScene"));
         }},
        {"results", "", [](T& t) { t.runScene(GameEndScene::createScene()); },
         [](T& t) {
             t.frames(1);
             EXPECT_TRUE(t.has("HomeScene"));
         }},
        {"first-time guide", "the hangar's",
         [](T& t) {
             // Set before the scene is created, because the guide is expected as soon as it runs.
             // The ASSERT makes sure it is really up, as without it this would repeat the plain
             // hangar case and pass.
             t.data()->setIsFirstToFighterScene(true);
             t.runScene(FighterScene::createScene());
             ASSERT_TRUE(t.has("GuideUpgradeLayer"));
         },
         [](T& t) {
             t.frames(1);
             EXPECT_TRUE(t.has("HomeScene")) << "the hangar closed under its guide";
         }},
        {"first-time guide", "the results'",
         [](T& t) {
             t.data()->setIsFirstToFighterScene(true);
             t.runScene(GameEndScene::createScene());
             // Without the guide this would be no more than the plain results case.
             ASSERT_TRUE(t.has("GameEndSceneGuideLayer"));
         },
         [](T& t) {
             t.frames(1);
             EXPECT_TRUE(t.has("HomeScene"));
         }},
        {"first-time guide", "the free rebirth's",
         [](T& t) {
             // Set before the crash, which is what brings up the free rebirth and its guide.
             t.data()->setIsFirstDied(true);
             t.startRound();
             t.crashAndWait();
             ASSERT_TRUE(t.has("GameSceneUserGuideLayer"));
         },
         [](T& t) {
             EXPECT_TRUE(t.has("GameSceneUserGuideLayer"));
             EXPECT_NE(t.game->getRebirthLayer(), nullptr);
             // The flag is still set, so the key has not used up the free rebirth.
             EXPECT_TRUE(t.data()->getIsFirstDied());
         }},
    };
    return all;
}

// The first column of the README's table under "| screen | Back |".
std::set<std::string> readmeRows() {
    // If the file cannot be opened the set comes back empty, and the comparison with the cases
    // fails.
    std::ifstream in(std::string(VF_SOURCE_DIR) + "/README.md");
    std::set<std::string> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line, so the header has to begin there
        // and match exactly.
        if (line.rfind("| screen | Back |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line that does not start with a bar ends the table, so later tables are not
        // read.
        if (line.rfind("|", 0) != 0) break;
        if (line.rfind("|---", 0) == 0) continue;
        // For "| home | ..." the search from 2 finds " |" at 6, and substr(2, 4) gives "home".
        const size_t end = line.find(" |", 2);
        rows.insert(line.substr(2, end - 2));
    }
    return rows;
}

TEST(BackKeyTable, has_one_case_or_more_for_each_row_of_the_readme_s_table_and_no_other) {
    std::set<std::string> tested;
    for (const Case& c : cases())
        tested.insert(c.row);
    // Equal sets mean that no row lacks a case and no case lacks a row. Cases that share a row,
    // such as the three guides, count once.
    EXPECT_EQ(readmeRows(), tested);
}

TEST_P(BackKeyTableTest, does_the_one_thing_of_its_screen) {
    const Case& c = cases()[GetParam().first];
    c.open(*this);
    // If the screen did not open, the key would go to some other screen and the check would report
    // something misleading.
    if (HasFatalFailure()) return;
    advance(0.3); // past the home scene's short pause after a panel
    key(GetParam().second);
    c.check(*this);
}

// Pairs each case with four keys, but leaves out the controller's B where it is not Back. A round
// in play therefore gives three tests, and the others give four.
std::vector<std::pair<size_t, KeyCode>> everyCaseAndKey() {
    std::vector<std::pair<size_t, KeyCode>> out;
    for (size_t i = 0; i < cases().size(); ++i)
        for (KeyCode k : {KeyCode::Back, KeyCode::Backspace, KeyCode::GamepadB, KeyCode::GamepadBack})
            if (k != KeyCode::GamepadB || cases()[i].bIsBack) out.push_back({i, k});
    return out;
}

// GoogleTest wants unique names made of letters, digits and underscores. "pause screen" with an
// empty `what` becomes "pause_screen__key" and the key's number, and that number keeps the keys of
// one case apart.
std::string caseName(const ::testing::TestParamInfo<std::pair<size_t, KeyCode>>& info) {
    const Case& c = cases()[info.param.first];
    std::string name = std::string(c.row) + "_" + c.what + "_key" + std::to_string(int(info.param.second));
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, BackKeyTableTest, ::testing::ValuesIn(everyCaseAndKey()), caseName);

// The counterpart of the one case with `bIsBack` false: the key skipped there is released here,
// and has to start the prop without pausing.
TEST_F(GameSceneControlsFixture, the_controller_s_b_is_the_invincibility_in_play_and_pauses_nothing) {
    startRound();
    key(KeyCode::GamepadB);
    EXPECT_FALSE(fight()->isPaused);
    EXPECT_TRUE(fight()->isInvincible);
}

} // namespace
} // namespace playtest
