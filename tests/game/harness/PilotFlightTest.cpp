// The pilot's judgement in a quiet round: it stays put with nothing coming, holds its line under
// a plane it can shoot down in time, slides out from under what it cannot stop, and asks for
// the bomb and the invincibility when the screen is crowded or no column stays clear.
#include "game/harness/PilotFlight.h"

#include "engine/actions/Actions.h"
#include "game/enemies/Meteorolite.h"
#include "game/enemies/MeteoroliteLayer.h"
#include "tests/game/combat/FightTestSupport.h"

#include <cmath>

namespace {

class PilotFlightTest : public fighttest::FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        ASSERT_NE(buildLayer(1, 3), nullptr);
        quiet();
        frames(1);
        fighter()->setPosition(O().x + V().width / 2, O().y + 0.16f * V().height);
    }
    Fighter* fighter() const { return layer->getFighter(); }
    // Two looks a frame apart, so that what moves has a measured speed.
    FlightDecision think() {
        pilot.think(*layer, vf::Stage::instance().getFrameCount());
        frames(1);
        return pilot.think(*layer, vf::Stage::instance().getFrameCount());
    }
    vf::Vec2 above(float dy) const { return fighter()->getPosition() + vf::Vec2(0, dy); }
    // Falls straight down at `speed` points a second, as bullets and planes come in a round.
    template <class N> N* falling(N* node, float speed) {
        node->runAction(vf::MoveBy::create(10, {0, -10 * speed}));
        return node;
    }
    // Flies with the pilot's moves, as the steering finger would, for `seconds`.
    void flyFor(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            const FlightDecision d = pilot.think(*layer, vf::Stage::instance().getFrameCount());
            fighter()->setPosition(fighter()->getPosition() + d.move);
            frames(1);
        }
    }

    PilotFlight pilot;
};

TEST_F(PilotFlightTest, nothing_coming_keeps_the_fighter_where_it_is_and_the_props_unused) {
    const FlightDecision d = think();
    EXPECT_EQ(d.move.x, 0);
    EXPECT_FALSE(d.bomb);
    EXPECT_FALSE(d.invincible);
}

TEST_F(PilotFlightTest, a_plane_it_can_shoot_down_in_time_does_not_move_it) {
    falling(addEnemy(EnemyTypeLevel1, above(800)), 450);
    EXPECT_LT(std::fabs(think().move.x), 1);
}

TEST_F(PilotFlightTest, an_enemy_bullet_coming_down_on_it_is_dodged) {
    falling(addEnemyBullet(EnemyTypeSpecialLevel1, above(300)), 500);
    EXPECT_GT(std::fabs(think().move.x), 5);
    flyFor(1.5);
    EXPECT_FALSE(layer->isFighterCrashed);
    EXPECT_EQ(host.crashes, 0);
}

TEST_F(PilotFlightTest, a_marked_meteorite_lane_is_left_before_the_rock_falls) {
    vf::Ref<MeteoroliteLayer> strike = MeteoroliteLayer::create();
    layer->addChild(strike, 1, FightLayer::kMeteoroliteLayerTag);
    strike->StartAndAutoCleanup(1000);
    frames(2);
    ASSERT_FALSE(strike->GetMeteorolitesVector()->empty());
    const Meteorolite* rock = strike->GetMeteorolitesVector()->front().get();
    const float lane = rock->getPositionX(), halfWidth = rock->getCollisionRect().size.width / 2;
    fighter()->setPosition(lane, fighter()->getPositionY());
    flyFor(MeteoroliteLayer::kFallDelay + 1.5);
    EXPECT_EQ(host.crashes, 0);
    EXPECT_GT(std::fabs(fighter()->getPositionX() - lane), halfWidth);
}

TEST_F(PilotFlightTest, a_crowded_screen_asks_for_the_bomb_and_a_wall_of_bullets_for_invincibility) {
    for (int i = 0; i < 12; ++i)
        addEnemy(EnemyTypeLevel5, {O().x + 40 + 55.0f * float(i), O().y + V().height - 100});
    EXPECT_TRUE(think().bomb);
    for (float x = O().x; x <= O().x + V().width; x += 30)
        falling(addEnemyBullet(EnemyTypeSpecialLevel1, {x, above(120).y}), 500);
    const FlightDecision d = think();
    EXPECT_TRUE(d.invincible);
    EXPECT_TRUE(d.bomb);
}

} // namespace
