/*
 * Tries the power-ups of a round on a real fight layer: bomb, invincibility, capture, magnet and
 * double attack, started directly or through a collected prop. start() builds a layer and quiets
 * it, a test then puts planes, shots or a strike on it, sets the power-up off and lets frames pass
 * to see it run and end. The power-ups meet in the layer's shared state: the list of enemies, the
 * bullet pools, the flags and the timers. Many checks therefore look at what one of them stops,
 * clears or leaves to another, and the times add up from one advance to the next.
 */
#include "game/combat/FightLayer.h"

#include "engine/core/Sprite.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/InGameTip.h"
#include "game/enemies/MeteoroliteLayer.h"
#include "tests/game/combat/FightTestSupport.h"

#include <map>
#include <vector>

using fighttest::FightTest;

namespace {

// s = 0.666 and t = 1, so placements that forget s show.
class PowerUpsTest : public FightTest {
  protected:
    // Set in the constructor, ahead of any layer, because the layer takes its scales from the
    // window.
    PowerUpsTest() { window = fighttest::kTallWindow; }

    // May be called again within a test: the loops over cases do so to get a new layer without the
    // flags, planes and coins of the case before.
    void start(int fighterIndex = 1) {
        ASSERT_NE(buildLayer(fighterIndex), nullptr);
        quiet();
    }

    // A meteorite strike running on the layer, the way the schedule starts one.
    MeteoroliteLayer* addStrike() {
        // The tag is what the layer finds the strike by, so a strike added without it would not be
        // cleared by a bomb. The reference put in kept keeps the returned pointer valid after the
        // layer has dropped the strike.
        vf::Ref<MeteoroliteLayer> strike = MeteoroliteLayer::create();
        layer->addChild(strike, 1, FightLayer::kMeteoroliteLayerTag);
        strike->StartAndAutoCleanup(1000);
        frames(2);
        kept.push_back(strike);
        return strike.get();
    }

    // Types come in the order the tips are found in, and the test of collected props compares that
    // order too.
    std::vector<int> tipTypes() const {
        std::vector<int> types;
        for (vf::Node* node : findAllByClass("InGameTip"))
            types.push_back(static_cast<InGameTip*>(node)->getTipType());
        return types;
    }

    vf::Node* net() const { return findBySpriteFrame("fishing_net.png"); }
    // The net is a plain Sprite without a class of its own, so it is known by its frame name. The
    // class search makes the cast sound.
    size_t netCount() const {
        size_t nets = 0;
        for (vf::Node* node : findAllByClass("Sprite"))
            if (static_cast<vf::Sprite*>(node)->getFrameName() == "fishing_net.png") ++nets;
        return nets;
    }

    // Runs the frames until the capture under way has put its enemy into a slot.
    void finishCapture() {
        // capturedEnemy is set from the throw of the net until the plane is in its slot, so null
        // means the capture is done. At 60 frames a second the limit is five seconds.
        for (int frame = 0; frame < 300 && layer->capturedEnemy; ++frame)
            frames(1);
        ASSERT_EQ(layer->capturedEnemy, nullptr);
    }
};

} // namespace

// ---- bomb ----

TEST_F(PowerUpsTest, a_bomb_crashes_ten_enemies_scores_them_and_clears_the_field) {
    start();
    std::vector<Enemy*> planes;
    // Ten planes 60 apart, from 40 to 580 right of the visible origin.
    for (int i = 0; i < 10; ++i)
        planes.push_back(addEnemy(EnemyTypeLevel1, {O().x + 40 + 60.0f * float(i), 1200}));
    EnemyBullet* shot = addEnemyBullet(EnemyTypeSpecialLevel1, {300, 1000});
    addStrike();
    // Sounds are counted as a difference, so those played earlier do not matter.
    const size_t bangs = soundCount("Audio/big_bang.mp3");

    EXPECT_TRUE(layer->DoOneBigBang());

    EXPECT_TRUE(layer->enemies.empty());
    for (Enemy* plane : planes)
        EXPECT_TRUE(plane->GetIsCrashed());
    // Each crash is scored, tipped and drops like a shot-down plane (a level 1 drops one).
    EXPECT_EQ(layer->turnMark, 10 * 50);
    EXPECT_EQ(host.points, "500");
    EXPECT_EQ(layer->dropOutProps.size(), 10u);
    // Each dropped prop takes the next z-order; starting at 13, ten drops move it to 23.
    EXPECT_EQ(layer->nextPropZOrder, 13 + 10);
    const std::vector<int> tips = tipTypes();
    EXPECT_EQ(std::count(tips.begin(), tips.end(), int(InGameTipPoints)), 10);
    EXPECT_TRUE(layer->enemyBullets.empty());
    EXPECT_EQ(shot->getParent(), nullptr);
    EXPECT_EQ(layer->getChildByTag(FightLayer::kMeteoroliteLayerTag), nullptr);
    EXPECT_EQ(soundCount("Audio/big_bang.mp3"), bangs + 1);

    // The flash starts at the fighter at scale s and grows tenfold over 0.35 s.
    auto* flash = static_cast<vf::Sprite*>(findBySpriteFrame("big_bang.png"));
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), 11);
    EXPECT_EQ(flash->getPosition(), layer->getFighter()->getPosition());
    EXPECT_FLOAT_EQ(flash->getScale(), s());
    // At 0.3 s the shake of 0.5 s is still on, so the layer must be out of its place, though
    // sideways by no more than 10 s.
    advance(0.3);
    EXPECT_GT(layer->getPosition().distance({0, 0}), 0.0f);
    EXPECT_LE(std::abs(layer->getPositionX()), 10 * s());
    // Now 0.55 s after the blast, past the end of both the flash and the shake.
    advance(0.25);
    EXPECT_EQ(findBySpriteFrame("big_bang.png"), nullptr);
    // The shake of 0.5 s is over and the layer back in its place.
    EXPECT_EQ(layer->getPosition(), (vf::Vec2{0, 0}));
    // By now the crashed planes have also left the layer; they were taken off the list of enemies
    // at once, but stayed on screen for their crash.
    for (Enemy* plane : planes)
        EXPECT_EQ(plane->getParent(), nullptr);
}

// ---- invincibility ----

TEST_F(PowerUpsTest, invincibility_is_refused_while_it_runs_and_during_a_rest) {
    start();
    layer->isResting = true;
    EXPECT_FALSE(layer->DoOneInvincible(3));
    EXPECT_FALSE(layer->isInvincible);
    // The refusal comes before the sound, so a refused call cannot be heard either.
    EXPECT_EQ(soundCount("Audio/invincible_ready.mp3"), 0u);
    // The invincibility prop collected during a rest does nothing at all.
    layer->CollectOneProp({300, 500}, DropOutPropInvincible);
    EXPECT_FALSE(layer->isInvincible);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_TRUE(tipTypes().empty());

    layer->isResting = false;
    EXPECT_TRUE(layer->DoOneInvincible(3));
    // The count after the accepted call is the mark: the refused second call must not add to it.
    const size_t ready = soundCount("Audio/invincible_ready.mp3");
    EXPECT_FALSE(layer->DoOneInvincible(3));
    EXPECT_EQ(soundCount("Audio/invincible_ready.mp3"), ready);
}

TEST_F(PowerUpsTest, invincibility_sends_the_field_away_and_races_the_round) {
    start();
    Enemy* diving = addEnemy(EnemyTypeLevel1, {200, 1200});
    addEnemyBullet(EnemyTypeSpecialLevel1, {300, 1000});
    addStrike();
    layer->CreateBullets(0);
    // Puts a bullet of the capture pool in flight as well, so that both pools have something to
    // call back.
    FightLayer::takeBulletFromPool(layer->readyCaptureBullets, layer->flyingCaptureBullets);
    ASSERT_FALSE(layer->flyingBullets.empty());

    ASSERT_TRUE(layer->DoOneInvincible(3));
    EXPECT_TRUE(layer->isInvincible);
    // Four times the normal step of 2, in keeping with the distance and the planes, which also run
    // at a multiple of their usual pace.
    EXPECT_FLOAT_EQ(layer->getScrollStep(), 8.0f);
    EXPECT_NE(layer->getFighter()->getInvincibleLight(), nullptr);
    EXPECT_EQ(layer->getChildByTag(FightLayer::kMeteoroliteLayerTag), nullptr);
    // The enemy on screen rushes off uncrashed and can no longer collide.
    EXPECT_TRUE(layer->enemies.empty());
    EXPECT_FALSE(diving->GetIsCrashed());
    EXPECT_TRUE(layer->enemyBullets.empty());
    EXPECT_TRUE(layer->flyingBullets.empty());
    EXPECT_TRUE(layer->flyingCaptureBullets.empty());
    EXPECT_EQ(layer->readyBullets.size(), size_t(FightLayer::kBulletPoolSize));
    EXPECT_EQ(layer->readyCaptureBullets.size(), size_t(FightLayer::kBulletPoolSize));
    // Only the firing stops; distance and waves run on, which is why their timers are checked next
    // to it.
    EXPECT_FALSE(layer->isTimerScheduled<&FightLayer::CreateBullets>());
    EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::updateDistance>());
    EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::CreateNormalEnemyPlane>());
    // Six frames are 0.1 s, and at 1800 t a second with t = 1 the plane falls 180.
    const float y = diving->getPositionY();
    frames(6);
    // A quarter of the normal time: four times 450 t.
    EXPECT_NEAR(y - diving->getPositionY(), 1800 * t() * 0.1f, 1.0f);

    // Waves every 0.275 s meanwhile, and 4 m every 0.01 s.
    advance(2.8);
    // With the six frames before, 2.9 s have passed: 290 steps of 4 m, or 1160 m. The tolerance of
    // 12 allows three steps.
    EXPECT_NEAR(double(layer->distance), 4 * 290, 12);
    // A copy that holds references, because the blast at the end empties the layer's list and the
    // planes must still be there to be asked.
    std::vector<vf::Ref<Enemy>> lateArrivals = layer->enemies;
    ASSERT_FALSE(lateArrivals.empty());
    const int pointsBefore = layer->turnMark;
    advance(0.25);

    EXPECT_FALSE(layer->isInvincible);
    // 3.15 s have passed. The three seconds give 300 steps of 4 m, and the 0.15 s after them at
    // most a step or two at the normal pace, which the tolerance covers.
    EXPECT_NEAR(double(layer->distance), 1200, 12);
    EXPECT_FLOAT_EQ(layer->getScrollStep(), 2.0f);
    EXPECT_EQ(layer->getFighter()->getInvincibleLight(), nullptr);
    EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::CreateBullets>());
    // Every plane that came during it is crashed at its end, and scored.
    for (const vf::Ref<Enemy>& plane : lateArrivals)
        EXPECT_TRUE(plane->GetIsCrashed() || plane->getParent() == nullptr);
    EXPECT_GT(layer->turnMark, pointsBefore);
    // The end of invincibility shows the same flash as a bomb.
    EXPECT_NE(findBySpriteFrame("big_bang.png"), nullptr);
    // The distance is back to 4 m every 0.1 s.
    const long distance = layer->distance;
    advance(1.0);
    // Ten steps of 4 m in a second, give or take one.
    EXPECT_NEAR(double(layer->distance - distance), 40, 4);
}

// ---- capture ----

TEST_F(PowerUpsTest, captures_are_refused_without_a_level_plane_to_take) {
    start();
    EXPECT_FALSE(layer->DoOneCapture()); // no enemy at all

    // Neither this special plane nor the one after it can be taken, so a field with planes on it
    // can still refuse a capture.
    Enemy* special = addEnemy(EnemyTypeSpecialLevel1, {300, 900}, 3);
    addEnemy(EnemyTypeRand2, {500, 900}, 10);
    EXPECT_FALSE(layer->DoOneCapture());
    // A special plane first in the list wins over the level planes after it.
    Enemy* level = addEnemy(EnemyTypeLevel5, {150, 900});
    EXPECT_FALSE(layer->DoOneCapture());
    EXPECT_FALSE(level->getIsCaptured());
    EXPECT_FALSE(special->getIsCaptured());

    // Removes the special plane and the one added after it, so the level 5 plane stands alone and
    // only invincibility is left to refuse.
    layer->enemies.erase(layer->enemies.begin(), layer->enemies.begin() + 2);
    layer->isInvincible = true;
    EXPECT_FALSE(layer->DoOneCapture());
    layer->isInvincible = false;
    EXPECT_TRUE(layer->DoOneCapture());
    EXPECT_TRUE(level->getIsCaptured());
    // One net after four refusals shows that no refused call threw one.
    EXPECT_EQ(netCount(), 1u);
}

TEST_F(PowerUpsTest, the_capture_prefers_a_force_leader_then_the_first_plane_of_the_highest_level) {
    struct Case {
        std::vector<EnemyType> planes;
        size_t chosen;
    };
    // Rows three and four rank the money plane: a force leader goes before it, but it goes before
    // levels 9 and 10. In row two the first of two level 7 planes wins. The last row has a special
    // plane in the middle, which is passed over; only as the first in the list does it refuse the
    // capture.
    const Case cases[] = {
        {{EnemyTypeLevel5, EnemyTypeForce, EnemyTypeLevel5}, 1},
        {{EnemyTypeLevel2, EnemyTypeLevel7, EnemyTypeLevel7, EnemyTypeLevel3}, 1},
        {{EnemyTypeMoney, EnemyTypeLevel9, EnemyTypeForce}, 2},
        {{EnemyTypeLevel9, EnemyTypeMoney, EnemyTypeLevel10}, 1},
        {{EnemyTypeLevel4, EnemyTypeSpecialLevel2, EnemyTypeLevel6}, 2},
    };
    for (const Case& c : cases) {
        // Each case needs its own layer, since the capture still under way from the case before
        // would refuse the next.
        start();
        std::vector<Enemy*> planes;
        for (size_t i = 0; i < c.planes.size(); ++i)
            planes.push_back(addEnemy(c.planes[i], {O().x + 80 + 120.0f * float(i), 1000}));
        SCOPED_TRACE(c.chosen);
        ASSERT_TRUE(layer->DoOneCapture());
        // Checks each plane, so that a second one marked by mistake is noticed too.
        for (size_t i = 0; i < planes.size(); ++i)
            EXPECT_EQ(planes[i]->getIsCaptured(), i == c.chosen) << i;
        EXPECT_EQ(layer->capturedEnemy, planes[c.chosen]);
    }
}

TEST_F(PowerUpsTest, the_net_never_goes_for_a_plane_that_crashed_or_left_in_this_frame) {
    start();
    Enemy* gone = addEnemy(EnemyTypeForce, {200, 1000});
    Enemy* downed = addEnemy(EnemyTypeLevel9, {350, 1000});
    Enemy* flying = addEnemy(EnemyTypeLevel2, {500, 1000});
    // Both planes have just finished but stay in the list until the frame's clean-up, as the size
    // of three shows. A force leader and a level 9 would both outrank the level 2, so choosing by
    // rank alone would send the net after a plane that is gone.
    gone->OnOutOfScreenCallBack();
    downed->OnCollision(100000);
    ASSERT_EQ(layer->enemies.size(), 3u);
    ASSERT_TRUE(layer->DoOneCapture());
    EXPECT_EQ(layer->capturedEnemy, flying);
    EXPECT_FALSE(gone->getIsCaptured());
    EXPECT_FALSE(downed->getIsCaptured());
}

TEST_F(PowerUpsTest, a_second_capture_while_the_net_flies_is_refused_and_changes_nothing) {
    start();
    Enemy* first = addEnemy(EnemyTypeLevel3, {200, 1100});
    Enemy* second = addEnemy(EnemyTypeLevel2, {500, 1100});
    ASSERT_TRUE(layer->DoOneCapture());
    // Two frames leave the net still on its way, with capturedEnemy set; that is the state which
    // has to refuse a second throw.
    frames(2);
    EXPECT_FALSE(layer->DoOneCapture());
    EXPECT_EQ(layer->capturedEnemy, first);
    EXPECT_FALSE(second->getIsCaptured());
    EXPECT_EQ(netCount(), 1u);
    finishCapture();
    // The first target went to the left slot and left the field; the second still flies.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(layer->getFighter()->getLeftCaptureSlot()->isVisible());
    EXPECT_FALSE(layer->getFighter()->getRightCaptureSlot()->isVisible());
    EXPECT_EQ(second->getParent(), layer);
    EXPECT_EQ(layer->capturedEnemy, nullptr);
}

TEST_F(PowerUpsTest, a_captured_plane_neither_rams_the_fighter_nor_stops_bullets) {
    start();
    const vf::Vec2 at = layer->getFighter()->getPosition();
    Enemy* captured = addEnemy(EnemyTypeLevel3, at);
    // A plane behind it, added first, so the pass reaches it after the captured one.
    Enemy* behind = addEnemy(EnemyTypeLevel1, {at.x, at.y + 400});
    // Brings the captured plane to the front of the list, so the collision pass meets it first and
    // has to go past it to the plane behind.
    std::swap(layer->enemies[0], layer->enemies[1]);
    ASSERT_TRUE(layer->DoOneCapture());
    ASSERT_EQ(layer->capturedEnemy, captured);
    // Placed right on the captured plane, which also lies on the fighter: one frame tests ramming
    // and being shot together.
    Bullet* onCaptured = placeBullet(at);
    placeBullet({at.x, at.y + 400});
    frames(1);
    EXPECT_EQ(host.crashes, 0);
    EXPECT_FALSE(layer->isFighterCrashed);
    EXPECT_EQ(captured->getLife(), captured->getMaxLife());
    EXPECT_TRUE(onCaptured->isVisible());
    // The captured plane did not use up the frame's hit mark.
    EXPECT_LT(behind->getLife(), behind->getMaxLife());
}

TEST_F(PowerUpsTest, two_captures_fill_both_sides_fire_and_each_side_is_freed_after_20_s) {
    start();
    Enemy* left = addEnemy(EnemyTypeLevel7, {200, 1000});
    addEnemy(EnemyTypeLevel3, {500, 1000});
    ASSERT_TRUE(layer->DoOneCapture());

    // The net starts near the bottom right corner at scale s, one z-order above its target.
    vf::Ref<vf::Node> flyingNet = vf::share(net());
    ASSERT_NE(flyingNet, nullptr);
    EXPECT_EQ(flyingNet->getLocalZOrder(), left->getLocalZOrder() + 1);
    EXPECT_FLOAT_EQ(flyingNet->getScale(), s());
    // With s = 0.666 this is about 142.5 left of the right edge and 13.3 above the bottom.
    const vf::Vec2 netStart{O().x + V().width - 214 * s(), O().y + 20 * s()};
    EXPECT_NEAR(flyingNet->getPositionX(), netStart.x, 0.5f);
    EXPECT_NEAR(flyingNet->getPositionY(), netStart.y, 0.5f);
    // The plane's own flight is stopped as the net is thrown, so the net can head for a fixed
    // point.
    EXPECT_EQ(left->getNumberOfRunningActions(), 0u);
    // The net flies 1200 a second, whatever the scale: a distance of 600 takes 0.5 s. The 0.05 s
    // added below takes the test just past the arrival.
    const float flight = netStart.distance(left->getPosition()) / 1200;
    advance(flight + 0.05);
    // At the target: scale 2 s, the captured plane fading out while the animation plays.
    ASSERT_EQ(flyingNet->getParent(), layer);
    EXPECT_NEAR(flyingNet->getPositionX(), left->getPositionX(), 0.5f);
    EXPECT_FLOAT_EQ(flyingNet->getScale(), 2 * s());
    EXPECT_LT(left->getOpacity(), 255);
    finishCapture();
    EXPECT_EQ(flyingNet->getParent(), nullptr);

    Fighter* fighter = layer->getFighter();
    EXPECT_TRUE(fighter->getLeftCaptureSlot()->isVisible());
    EXPECT_TRUE(findBySpriteFrame("enemy_level7.png") != nullptr);
    EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::fighterLeftCaptureCreatBullets>());
    EXPECT_EQ(left->getParent(), nullptr);
    EXPECT_EQ(layer->enemies.size(), 1u);

    // The second capture a while later takes the right side.
    advance(5);
    // A wave made by hand gives the second net a plane to take after the five seconds.
    layer->CreateNormalEnemyPlane(0);
    ASSERT_TRUE(layer->DoOneCapture());
    finishCapture();
    EXPECT_TRUE(fighter->getRightCaptureSlot()->isVisible());
    EXPECT_TRUE(layer->isTimerScheduled<&FightLayer::fighterRightCaptureCreatBullets>());
    // With both slots full the fighter takes no more, and the next capture is refused however many
    // planes there are.
    EXPECT_FALSE(fighter->getIsCanCapture());
    EXPECT_FALSE(layer->DoOneCapture());

    // The captured planes fire the capture pool's bullets from their slots.
    advance(0.5);
    EXPECT_FALSE(layer->flyingCaptureBullets.empty());

    // Each side is freed 20 s after its own capture ended: the left one first.
    advance(14.5 + 0.1);
    EXPECT_FALSE(fighter->getLeftCaptureSlot()->isVisible());
    EXPECT_FALSE(layer->isTimerScheduled<&FightLayer::fighterLeftCaptureCreatBullets>());
    EXPECT_TRUE(fighter->getRightCaptureSlot()->isVisible());
    // Brings the right side to 20.6 s, past its own limit.
    advance(5.5);
    EXPECT_FALSE(fighter->getRightCaptureSlot()->isVisible());
    EXPECT_FALSE(layer->isTimerScheduled<&FightLayer::fighterRightCaptureCreatBullets>());
}

TEST_F(PowerUpsTest, a_bomb_during_the_net_flight_leaves_the_captured_plane_to_the_net) {
    start();
    Enemy* target = addEnemy(EnemyTypeLevel4, {200, 1100});
    Enemy* other = addEnemy(EnemyTypeLevel1, {500, 1100});
    ASSERT_TRUE(layer->DoOneCapture());
    // The blast crashes the planes in the list but has to skip the captured one; a crash would
    // take the target away from under the net and no slot would be filled.
    layer->DoOneBigBang();
    EXPECT_TRUE(other->GetIsCrashed());
    EXPECT_FALSE(target->GetIsCrashed());
    finishCapture();
    EXPECT_TRUE(layer->getFighter()->getLeftCaptureSlot()->isVisible());
    EXPECT_EQ(target->getParent(), nullptr);
}

// ---- magnet and double attack ----

TEST_F(PowerUpsTest, a_second_magnet_or_double_attack_starts_its_time_again) {
    start();
    Fighter* fighter = layer->getFighter();
    layer->CollectOneProp({300, 500}, DropOutPropMagnet);
    layer->CollectOneProp({300, 500}, DropOutPropDoubleAttack);
    EXPECT_TRUE(layer->isMagnetOn);
    EXPECT_TRUE(layer->isDoubleAttack);
    // Far enough into both effects that a timer still running from the first prop would end them
    // visibly early.
    advance(6);
    layer->CollectOneProp({300, 500}, DropOutPropMagnet);
    layer->CollectOneProp({300, 500}, DropOutPropDoubleAttack);
    // Two rings, not four.
    EXPECT_EQ(std::count_if(fighter->getChildren().begin(), fighter->getChildren().end(),
                            [](const auto& child) {
                                auto* ring = dynamic_cast<vf::Sprite*>(child.get());
                                return ring && ring->getFrameName() == "magnet_light.png";
                            }),
              2);
    advance(9.5); // 15.5 s after the first, 9.5 s after the second
    // A magnet lasts about 10 s, so if its time still ran from the first prop it would have ended
    // 5.5 s ago.
    EXPECT_TRUE(layer->isMagnetOn);
    EXPECT_TRUE(layer->isDoubleAttack);
    // At 10.5 s after the second props the magnet is over and the double attack, which lasts
    // longer, is not.
    advance(1);
    EXPECT_FALSE(layer->isMagnetOn);
    EXPECT_EQ(fighter->getMagnetLight1(), nullptr);
    EXPECT_TRUE(layer->isDoubleAttack);
    // 15.5 s after the second prop, the same age at which the first one's time had already been
    // replaced.
    advance(5);
    EXPECT_FALSE(layer->isDoubleAttack);
}

TEST_F(PowerUpsTest, the_permanent_magnet_keeps_its_rings_when_a_magnet_prop_ends) {
    // Fighter 3 wears the rings from the start, before any prop is collected.
    start(3);
    Fighter* fighter = layer->getFighter();
    vf::Sprite* ring = fighter->getMagnetLight1();
    ASSERT_NE(ring, nullptr);
    layer->CollectOneProp({300, 500}, DropOutPropMagnet);
    EXPECT_TRUE(layer->isMagnetOn);
    // The same sprite and not a new one: the prop only switches the flag on and must leave the
    // fighter's own rings alone.
    EXPECT_EQ(fighter->getMagnetLight1(), ring);
    // Just past the prop's 10 s, when its end would otherwise take the rings away.
    advance(10.2);
    EXPECT_FALSE(layer->isMagnetOn);
    EXPECT_EQ(fighter->getMagnetLight1(), ring);
    EXPECT_NE(fighter->getMagnetLight2(), nullptr);
}

// ---- collecting ----

TEST_F(PowerUpsTest, what_each_collected_prop_is_worth_with_and_without_the_rich_bonus) {
    struct Row {
        DropOutPropType type;
        const char* sound;
        std::vector<int> tips;
        int coins;
    };
    // Tools show two tips, their own first and then the gem tip, and give no coins. The last row
    // is a value outside the named types; it sounds and counts as a coin.
    const Row rows[] = {
        {DropOutPropCoin, "Audio/get_coin.mp3", {}, 1},
        {DropOutPropDiamond1, "Audio/get_gem.mp3", {InGameTipGetGem}, 5},
        {DropOutPropDiamond2, "Audio/get_gem.mp3", {InGameTipGetGem}, 10},
        {DropOutPropDiamond3, "Audio/get_gem.mp3", {InGameTipGetGem}, 20},
        {DropOutPropDoubleAttack,
         "Audio/get_tool.mp3",
         {InGameTipDoubleAttack, InGameTipGetGem},
         0},
        {DropOutPropMagnet, "Audio/get_tool.mp3", {InGameTipMagnet, InGameTipGetGem}, 0},
        {DropOutPropBomb, "Audio/get_tool.mp3", {InGameTipBomb, InGameTipGetGem}, 0},
        {DropOutPropCaptureStar, "Audio/get_tool.mp3", {InGameTipCaptureStar, InGameTipGetGem}, 0},
        {DropOutPropInvincible, "Audio/get_tool.mp3", {InGameTipInvincible, InGameTipGetGem}, 0},
        {DropOutPropType(8), "Audio/get_coin.mp3", {}, 1},
    };
    for (int fighterIndex : {1, 6}) {
        for (const Row& row : rows) {
            start(fighterIndex);
            // The host belongs to the fixture and outlives each layer, so its counts are cleared
            // by hand for every row.
            host = {};
            SCOPED_TRACE(testing::Message() << "fighter " << fighterIndex << " type " << row.type);
            // The list of sounds grows over all rows, so its old length is the index of the first
            // new sound: after seven sounds, that is sounds[7]. Only this one is compared, since
            // invincibility plays another of its own.
            const size_t soundsBefore = soundsPlayed().size();
            layer->CollectOneProp({300, 500}, row.type);
            const std::vector<std::string> sounds = soundsPlayed();
            ASSERT_GT(sounds.size(), soundsBefore);
            EXPECT_EQ(sounds[soundsBefore], row.sound);
            EXPECT_EQ(tipTypes(), row.tips);
            // Only the coins and gems count double, and only one type outside the table does not.
            const bool doubled = fighterIndex == 6 && row.type != DropOutPropType(8);
            // Fighter 6 doubles the coins: the largest gem gives 40 instead of 20, while the type
            // outside the table stays at 1.
            EXPECT_EQ(layer->turnCoins, row.coins * (doubled ? 2 : 1));
            EXPECT_EQ(host.coins, row.coins ? std::to_string(layer->turnCoins) : "");
            EXPECT_EQ(host.bombs, row.type == DropOutPropBomb ? 1 : 0);
            EXPECT_EQ(host.captures, row.type == DropOutPropCaptureStar ? 1 : 0);
            EXPECT_EQ(layer->isDoubleAttack, row.type == DropOutPropDoubleAttack);
            EXPECT_EQ(layer->isMagnetOn, row.type == DropOutPropMagnet);
            EXPECT_EQ(layer->isInvincible, row.type == DropOutPropInvincible);
        }
    }
}

TEST_F(PowerUpsTest, an_invincibility_prop_lasts_two_seconds) {
    start();
    layer->CollectOneProp({300, 500}, DropOutPropInvincible);
    ASSERT_TRUE(layer->isInvincible);
    // The two checks at 1.9 s and 2.1 s close in on the two seconds from both sides.
    advance(1.9);
    EXPECT_TRUE(layer->isInvincible);
    advance(0.2);
    EXPECT_FALSE(layer->isInvincible);
}

TEST_F(PowerUpsTest, power_up_timers_stand_still_while_the_round_is_paused) {
    start();
    ASSERT_TRUE(layer->DoOneInvincible(3));
    layer->CollectOneProp({300, 500}, DropOutPropMagnet);
    advance(1);
    layer->PauseGame();
    // Longer than either effect has left, so a timer that ran on through the pause would have
    // ended both.
    advance(12);
    EXPECT_TRUE(layer->isInvincible);
    EXPECT_TRUE(layer->isMagnetOn);
    const long distance = layer->distance;
    layer->ResumeGame();
    // Without the pause, 3.1 s have run since the start: invincibility's 3 s are over and the
    // magnet's 10 s are not.
    advance(2.1);
    EXPECT_FALSE(layer->isInvincible);
    EXPECT_TRUE(layer->isMagnetOn);
    EXPECT_GT(layer->distance, distance);
    // Brings the unpaused time to 10.1 s, just past the end of the magnet.
    advance(7);
    EXPECT_FALSE(layer->isMagnetOn);
}
