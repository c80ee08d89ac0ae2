#include "game/play/TurnNotice.h"

#include "engine/core/ScreenRegistry.h"
#include "engine/core/Stage.h"
#include "engine/services/NotificationCenter.h"
#include "game/combat/FightLayer.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"
#include "tests/support/GameTest.h"

namespace vf::test {
namespace {

class TurnNoticeTest : public GameTest {};

// The phone turned sideways in a round: the round pauses under the notice, which holds the
// touches (RESUME beneath it does nothing); upright again, the notice goes and the round waits
// on its pause overlay for RESUME.
TEST_F(TurnNoticeTest, a_round_turned_sideways_pauses_under_the_notice_until_the_phone_is_upright) {
    runScene(LoadingScene::createScene());
    runScene(GameScene::createScene());
    frames(30);
    GameScene* round = findScreen<GameScene>();
    ASSERT_NE(round, nullptr);
    NotificationCenter::instance().post("window_turned_sideways");
    frames(1);
    ASSERT_NE(round->getTurnNotice(), nullptr);
    EXPECT_TRUE(round->getFightLayer()->isPaused);
    EXPECT_EQ(Stage::instance().screens().front(), round->getTurnNotice());
    EXPECT_NE(findBySpriteFrame("turn_upright.png"), nullptr);
    EXPECT_NE(findBySpriteFrame("turn_phone.png"), nullptr);
    Button* resume = round->getResumeButton();
    ASSERT_NE(resume, nullptr);
    tap(resume->convertToWorldSpace(Vec2(resume->getContentSize().width / 2, resume->getContentSize().height / 2)));
    frames(2);
    EXPECT_TRUE(round->getFightLayer()->isPaused) << "a touch went through the notice";

    NotificationCenter::instance().post("window_turned_sideways"); // a second word changes nothing
    NotificationCenter::instance().post("window_turned_upright");
    frames(1);
    EXPECT_EQ(round->getTurnNotice(), nullptr);
    EXPECT_EQ(findScreen<TurnNotice>(), nullptr);
    EXPECT_TRUE(round->getFightLayer()->isPaused) << "the round goes on before RESUME";
    EXPECT_TRUE(round->getPauseLayer()->isVisible());
}

} // namespace
} // namespace vf::test
