/*
 * Drives a FightLayer frame by frame and checks what one pass does to its fighter, enemies,
 * bullets, props and touches. A test builds the layer, places objects by hand, runs frames and
 * then reads the layer's lists, flags and counters, with the host recording what the layer reports
 * outward. Much rests on the order of the pass: lists are walked from the last entry to the first,
 * and some hits end the pass early, so the order in which a test adds its objects decides the
 * outcome. Objects that leave are hidden first and taken off their list in the next frame.
 */
#include "game/combat/FightLayer.h"

#include "engine/core/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/Meteorolite.h"
#include "game/enemies/MeteoroliteLayer.h"
#include "tests/game/combat/FightTestSupport.h"

using fighttest::FightTest;

namespace {

// The window size is chosen in the constructor because GoogleTest runs it before SetUp and the
// test body, so it is in place by the time buildLayer() runs.
class TallFightLayerTest : public FightTest {
  protected:
    TallFightLayerTest() { window = fighttest::kTallWindow; }
};

class WideFightLayerTest : public FightTest {
  protected:
    WideFightLayerTest() { window = fighttest::kWideWindow; }
};

} // namespace

TEST_F(TallFightLayerTest, building_places_the_fighter_and_sets_the_round_values) {
    ASSERT_NE(buildLayer(), nullptr);
    Fighter* fighter = layer->getFighter();
    EXPECT_EQ(fighter->getParent(), layer);
    EXPECT_EQ(fighter->getLocalZOrder(), 12);
    EXPECT_FLOAT_EQ(fighter->getPositionX(), 768 * 0.5f);
    // O() is the lower left corner of the visible area and V() its size, so heights are measured
    // from the visible bottom and not from zero.
    EXPECT_FLOAT_EQ(fighter->getPositionY(), O().y + 275);
    EXPECT_FLOAT_EQ(fighter->getScale(), s());
    EXPECT_FLOAT_EQ(layer->visibleTop, O().y + V().height);
    // Four lanes share the width left after 200 scaled units are set aside: a width of 768 at
    // scale 1 would give (768 - 200) * 0.25 = 142.
    EXPECT_FLOAT_EQ(layer->laneWidth, (V().width - s() * 200) * 0.25f);
    // Props start one step above the fighter's order of 12 and count up from there, so they are
    // drawn over it.
    EXPECT_EQ(layer->nextPropZOrder, 13);
    EXPECT_FLOAT_EQ(layer->getScrollStep(), 2.0f);
    for (const FightLayer::RoundTimer& timer : layer->roundTimers())
        EXPECT_TRUE(layer->isScheduled(std::string(timer.name))) << timer.name;
    // Building the layer clears this flag in a singleton, so the change outlives the layer itself.
    EXPECT_FALSE(UserDataManager::getInstance()->getIsFirstInGame());
    // Entering the stage starts the round's music.
    EXPECT_EQ(musicPlaying(), "Audio/game_bg0.mp3");
}

// Pins the whole table of traits, so a change to one fighter cannot silently give or take a trait
// elsewhere. Traits may combine: fighter 5 has both the magnet and the double shot.
TEST_F(FightTest, fighter_traits_follow_the_fighter_index) {
    struct Row {
        int fighter;
        bool freeRebirth, permanentMagnet, doubleShot, richBonus;
    };
    const Row rows[] = {{1, false, false, false, false}, {2, true, false, false, false},
                        {3, false, true, false, false},  {4, false, false, true, false},
                        {5, false, true, true, false},   {6, false, false, false, true},
                        {7, false, false, true, false}};
    for (const Row& row : rows) {
        // A new layer is built for each row, since the traits are read from the layer built for
        // that fighter. The assertion comes first because the checks below dereference the layer.
        ASSERT_NE(buildLayer(row.fighter), nullptr);
        SCOPED_TRACE(row.fighter);
        EXPECT_EQ(layer->hasFreeRebirth, row.freeRebirth);
        EXPECT_EQ(layer->hasPermanentMagnet, row.permanentMagnet);
        EXPECT_EQ(layer->hasDoubleShot, row.doubleShot);
        EXPECT_EQ(layer->hasRichBonus, row.richBonus);
        // The permanent magnet shows its rings from the start.
        EXPECT_EQ(layer->getFighter()->getMagnetLight1() != nullptr, row.permanentMagnet);
        EXPECT_EQ(layer->getFighter()->getFighterIndex(), row.fighter);
    }
}

// Leaving has two stages. The callback hides the object and marks it as left, but the list keeps
// its entry until the next frame, so code walking the list in between must expect objects that
// have already left. The frame then clears both the list and its removal queue and detaches the
// object from the layer.
TEST_F(FightTest, objects_leave_the_lists_at_the_start_of_the_next_frame) {
    buildLayer();
    quiet();
    Enemy* enemy = addEnemy(EnemyTypeLevel1, {100, 900});
    EnemyBullet* bullet = addEnemyBullet(EnemyTypeSpecialLevel1, {600, 900});
    enemy->OnOutOfScreenCallBack();
    bullet->OnOutOfScreenCallBack();
    // Still listed (hidden) until the layer's next pass.
    EXPECT_EQ(layer->enemies.size(), 1u);
    EXPECT_EQ(layer->enemyBullets.size(), 1u);
    EXPECT_TRUE(enemy->hasLeft());
    EXPECT_FALSE(enemy->isVisible());
    frames(1);
    EXPECT_TRUE(layer->enemies.empty());
    EXPECT_TRUE(layer->removedEnemies.empty());
    EXPECT_TRUE(layer->enemyBullets.empty());
    EXPECT_TRUE(layer->removedEnemyBullets.empty());
    EXPECT_EQ(enemy->getParent(), nullptr);
    // Only the test's own reference is left.
    EXPECT_EQ(enemy->refCount(), 1);
}

// Checks removal in bulk: 22 of the 60 bullets leave, the 20 with i % 3 == 1 plus the first and
// the last, and 38 stay. Leavers at both ends and in between exercise the index handling of the
// removal.
TEST_F(FightTest, many_leavers_go_in_one_frame_and_the_rest_keep_their_order) {
    buildLayer();
    quiet();
    std::vector<EnemyBullet*> placed;
    for (int i = 0; i < 60; ++i)
        placed.push_back(addEnemyBullet(EnemyTypeSpecialLevel1, {100 + 10 * float(i), 900}));
    // The first, the last, every third and one told twice in the same frame.
    std::vector<EnemyBullet*> staying, leaving;
    for (size_t i = 0; i < placed.size(); ++i) {
        const bool leaves = i % 3 == 1 || i == 0 || i == 4 || i == placed.size() - 1;
        (leaves ? leaving : staying).push_back(placed[i]);
        if (leaves) placed[i]->OnOutOfScreenCallBack();
    }
    // Bullet 4 has already reported leaving in the loop above, so this second report checks that a
    // duplicate neither removes a neighbour nor leaves an entry in the queue.
    placed[4]->OnCollision(0);
    frames(1);
    std::vector<EnemyBullet*> listed;
    for (const auto& bullet : layer->enemyBullets)
        listed.push_back(bullet.get());
    // Comparing the sequences, not just the sizes, rules out a removal that fills the gap with the
    // last entry. Order matters because the collision pass depends on it.
    EXPECT_EQ(listed, staying);
    for (EnemyBullet* bullet : staying)
        EXPECT_EQ(bullet->getParent(), layer);
    for (EnemyBullet* bullet : leaving)
        EXPECT_EQ(bullet->getParent(), nullptr);
    EXPECT_TRUE(layer->removedEnemyBullets.empty());
}

// The enemies are walked from the last to the first, and the walk stops taking bullets once an
// enemy has been struck. In frame one the second enemy uses up its bullet; in frame two nothing is
// left on it, so the walk gets to the first enemy. Each ends one hit below 1200.
TEST_F(FightTest, only_the_enemy_added_later_takes_bullets_in_a_frame) {
    buildLayer();
    quiet();
    Enemy* first = addEnemy(EnemyTypeLevel3, {200, 900});
    Enemy* second = addEnemy(EnemyTypeLevel3, {550, 900});
    Bullet* atFirst = placeBullet({200, 900});
    Bullet* atSecond = placeBullet({550, 900});
    frames(1);
    EXPECT_EQ(second->getLife(), 1200 - layer->bulletAttackForce);
    EXPECT_EQ(first->getLife(), 1200);
    EXPECT_FALSE(atSecond->isVisible());
    EXPECT_TRUE(atFirst->isVisible());
    // The other one is tested again in the next frame, its bullet still on it.
    frames(1);
    EXPECT_EQ(first->getLife(), 1200 - layer->bulletAttackForce);
    EXPECT_EQ(second->getLife(), 1200 - layer->bulletAttackForce);
}

TEST_F(FightTest, one_enemy_takes_every_bullet_on_it_in_the_same_frame) {
    buildLayer();
    quiet();
    Enemy* enemy = addEnemy(EnemyTypeLevel3, {300, 900});
    placeBullet({300, 900});
    // This bullet comes from the other pool and lies 5 units off in both directions, still on the
    // enemy. Both kinds must strike in the same frame and cost the same bulletAttackForce.
    FightLayer::takeBulletFromPool(layer->readyCaptureBullets, layer->flyingCaptureBullets)
        ->setPosition(305, 905);
    frames(1);
    EXPECT_EQ(enemy->getLife(), 1200 - 2 * layer->bulletAttackForce);
    EXPECT_TRUE(layer->flyingBullets.empty());
    EXPECT_TRUE(layer->flyingCaptureBullets.empty());
    // With nothing in flight, a full ready list shows that struck bullets go back to the pool they
    // came from and are not destroyed.
    EXPECT_EQ(layer->readyBullets.size(), size_t(FightLayer::kBulletPoolSize));
    EXPECT_EQ(layer->readyCaptureBullets.size(), size_t(FightLayer::kBulletPoolSize));
    // Each struck bullet leaves a hit flash.
    EXPECT_EQ(count("EnemyAttackedEffect"), 2u);
}

// Boxes that meet exactly at an edge touch. The enemy's left edge is worked out in double and
// rounded once; summed in float it lands an ulp to the right of the bullet's box at this spot.
TEST_F(FightTest, a_bullet_box_ending_on_an_enemy_left_edge_strikes_it) {
    buildLayer();
    quiet();
    Enemy* enemy = addEnemy(EnemyTypeLevel1, {100.046997f, 900});
    Bullet* bullet = placeBullet({58.1969948f, 900});
    // Establishes the exact contact this test is about. It compares for strict equality because a
    // tolerance would hide the one-ulp gap that decides between a hit and a miss.
    ASSERT_EQ(bullet->getCollisionRect().getMaxX(), enemy->getCollisionRect().getMinX());
    // The 0.45 makes the whole expression double, and the cast rounds once at the end. At scale 1
    // the edge would be 100.046997 - 32.4, about 67.647.
    EXPECT_EQ(enemy->getCollisionRect().getMinX(), float(100.046997f - 72 * 0.45 * s()));
    frames(1);
    EXPECT_EQ(enemy->getLife(), enemy->getMaxLife() - layer->bulletAttackForce);
    EXPECT_FALSE(bullet->isVisible());
}

TEST_F(FightTest, invincible_fighter_rams_an_enemy_and_the_frame_ends) {
    buildLayer();
    quiet();
    layer->isInvincible = true;
    Enemy* other = addEnemy(EnemyTypeLevel1, {150, 900});
    Bullet* bullet = placeBullet({150, 900});
    // Added last so that it is tested first. Were it added before the other enemy, the bullet
    // would strike that one before the ram could end the pass.
    Enemy* rammed = addEnemy(EnemyTypeLevel1, layer->getFighter()->getPosition());
    frames(1);
    EXPECT_TRUE(rammed->GetIsCrashed());
    EXPECT_EQ(host.crashes, 0);
    EXPECT_FALSE(layer->isFighterCrashed);
    // The pass ended at the ram: the enemy tested after it kept its hit points and the bullet.
    EXPECT_EQ(other->getLife(), 350);
    EXPECT_TRUE(bullet->isVisible());
    // A forced crash by ramming: the invincible explosion, a fifth larger.
    auto* bomb = findByClass("EnemyBomb");
    ASSERT_NE(bomb, nullptr);
    // The product is 1.0 * 1.2 * 2.1 = 2.52, where 1.2 is the enlargement for the ram.
    EXPECT_FLOAT_EQ(bomb->getScale(), float(1.0 * 1.2 * (0.1 * 1 + 2.0)));
    EXPECT_NE(static_cast<vf::Sprite*>(bomb)->getFrameName().find("enemy_bomb_5"),
              std::string::npos);
}

// The counterpart of the invincible ram: without that flag the same contact crashes the fighter,
// and the host is told once.
TEST_F(FightTest, an_enemy_touching_the_fighter_crashes_it) {
    buildLayer();
    quiet();
    addEnemy(EnemyTypeLevel1, layer->getFighter()->getPosition());
    frames(1);
    EXPECT_TRUE(layer->isFighterCrashed);
    EXPECT_EQ(host.crashes, 1);
}

TEST_F(FightTest, a_follower_downed_with_its_leader_in_this_pass_cannot_ram_the_fighter) {
    buildLayer();
    quiet();
    // The follower sits on the fighter and would crash it if tested first. Adding it before its
    // leader puts the leader first in the backward walk, so by the time the follower's turn could
    // come it is already down.
    Enemy* follower = addEnemy(EnemyTypeLevel1, layer->getFighter()->getPosition());
    auto* leader = addEnemy<EnemyLevelForce>(EnemyTypeForce, {400, 1000});
    leader->addFollower(follower);
    // Ten bullets on one spot are enough to down the leader within a single frame, since an enemy
    // takes all the bullets on it at once. Spreading them over frames would let the follower touch
    // the fighter first.
    for (int i = 0; i < 10; ++i)
        placeBullet({400, 1000});
    frames(1);
    EXPECT_TRUE(leader->GetIsCrashed());
    EXPECT_TRUE(follower->GetIsCrashed());
    EXPECT_EQ(host.crashes, 0);
    EXPECT_FALSE(layer->isFighterCrashed);
}

TEST_F(FightTest, two_enemy_bullets_on_the_fighter_cause_one_crash) {
    buildLayer();
    quiet();
    const vf::Vec2 at = layer->getFighter()->getPosition();
    EnemyBullet* first = addEnemyBullet(EnemyTypeSpecialLevel1, at);
    EnemyBullet* second = addEnemyBullet(EnemyTypeSpecialLevel1, at + vf::Vec2{3, 3});
    Enemy* enemy = addEnemy(EnemyTypeLevel1, {300, 900});
    placeBullet({300, 900});
    frames(1);
    EXPECT_EQ(host.crashes, 1);
    // The later bullet is found first, taken out and removed; the pass ends there.
    EXPECT_EQ(second->getParent(), nullptr);
    ASSERT_EQ(layer->enemyBullets.size(), 1u);
    EXPECT_EQ(layer->enemyBullets[0].get(), first);
    // An untouched 350 shows that enemy bullets are tested before enemies and that the crash kept
    // the pass from reaching them, although a bullet lies on this enemy.
    EXPECT_EQ(enemy->getLife(), 350);
    // The first bullet is still listed and was placed on the fighter, so further frames check that
    // a crashed fighter is not crashed again.
    frames(2);
    EXPECT_EQ(host.crashes, 1);
}

TEST_F(FightTest, a_meteorite_on_the_fighter_crashes_it_stays_and_ends_the_pass) {
    buildLayer();
    quiet();
    vf::Ref<MeteoroliteLayer> strike = MeteoroliteLayer::create();
    layer->addChild(strike, 1, FightLayer::kMeteoroliteLayerTag);
    vf::Ref<Meteorolite> rock = Meteorolite::create();
    rock->setPosition(layer->getFighter()->getPosition());
    strike->addChild(rock, 4);
    // The rock has to be both a child of the strike layer and an entry in its vector. The checks
    // below look at both places, because a meteorite, unlike an enemy bullet, survives the hit.
    strike->GetMeteorolitesVector()->push_back(rock);
    Enemy* enemy = addEnemy(EnemyTypeLevel1, {300, 900});
    placeBullet({300, 900});
    frames(1);
    EXPECT_EQ(host.crashes, 1);
    EXPECT_EQ(rock->getParent(), strike.get());
    EXPECT_EQ(strike->GetMeteorolitesVector()->size(), 1u);
    // The enemies come after the meteorites in the pass.
    EXPECT_EQ(enemy->getLife(), 350);
}

// Two enemies separate the two halves of a frame: the one under the bullet keeps its 350 because
// collisions are skipped, while the one that left is still taken off the list. Otherwise leavers
// would pile up until the rebirth.
TEST_F(FightTest, the_crashed_fighter_tests_nothing_but_removals_still_apply) {
    buildLayer();
    quiet();
    layer->isFighterCrashed = true;
    Enemy* enemy = addEnemy(EnemyTypeLevel1, {300, 900});
    placeBullet({300, 900});
    Enemy* leaving = addEnemy(EnemyTypeLevel1, {500, 900});
    leaving->OnOutOfScreenCallBack();
    frames(1);
    EXPECT_EQ(enemy->getLife(), 350);
    EXPECT_EQ(layer->enemies.size(), 1u);
}

// ---- props ----

namespace {

// Puts a prop into play by hand. It needs all three links: the child tree, the list that the pass
// walks, and the queue it reports to when it leaves. The returned pointer is borrowed, so it must
// not be used once the layer has dropped the prop. Props added later are tested earlier.
DropOutProp* addProp(FightLayer* layer, vf::Vec2 at, DropOutPropType type = DropOutPropCoin) {
    vf::Ref<DropOutProp> prop = DropOutProp::createWithDropOutPropType(type);
    prop->setPosition(at);
    layer->addChild(prop, layer->nextPropZOrder++);
    layer->dropOutProps.push_back(prop);
    prop->SetContainer(&layer->removedDropOutProps);
    return prop.get();
}

} // namespace

TEST_F(TallFightLayerTest, the_magnet_credits_a_prop_once_as_its_pull_starts) {
    buildLayer();
    quiet();
    layer->isMagnetOn = true;
    Fighter* fighter = layer->getFighter();
    // Inside the magnet's reach, above the fighter and clear of its body.
    const vf::Vec2 at =
        fighter->getPosition() + vf::Vec2{0, fighter->getContentSize().height * s()};
    DropOutProp* prop = addProp(layer, at);
    // Guards the premise: if the boxes already overlapped, the coin would be collected by touch
    // and the test would say nothing about the magnet.
    ASSERT_FALSE(prop->getCollisionRect().intersectsRect(fighter->getCollisionRect()));
    frames(1);
    EXPECT_TRUE(prop->getIsForceToCollision());
    // The credit comes when the pull starts and not on arrival, so the forced flight must not be
    // counted again when the prop reaches the fighter.
    EXPECT_EQ(layer->turnCoins, 1);
    EXPECT_EQ(host.coins, "1");
    // Flying in and reaching the fighter adds nothing more, even once the magnet has ended.
    layer->isMagnetOn = false;
    advance(0.5);
    EXPECT_EQ(layer->turnCoins, 1);
    EXPECT_TRUE(layer->dropOutProps.empty());
    EXPECT_EQ(soundCount("Audio/get_coin.mp3"), 1u);
}

TEST_F(TallFightLayerTest, without_the_magnet_a_prop_is_collected_by_touch_only) {
    buildLayer();
    quiet();
    Fighter* fighter = layer->getFighter();
    DropOutProp* near = addProp(layer, fighter->getPosition() +
                                           vf::Vec2{0, fighter->getContentSize().height * s()});
    // The touching prop is hidden and credited within one frame but stays listed until the next.
    // The second count of turnCoins checks that this hidden entry is not collected twice.
    DropOutProp* touching = addProp(layer, fighter->getPosition());
    frames(1);
    EXPECT_TRUE(near->isVisible());
    EXPECT_FALSE(near->getIsForceToCollision());
    EXPECT_FALSE(touching->isVisible());
    EXPECT_EQ(layer->turnCoins, 1);
    frames(1);
    EXPECT_EQ(layer->dropOutProps.size(), 1u);
    EXPECT_EQ(layer->turnCoins, 1);
}

TEST_F(TallFightLayerTest, a_magnet_touched_in_the_pass_pulls_in_the_props_tested_after_it) {
    buildLayer();
    quiet();
    Fighter* fighter = layer->getFighter();
    const vf::Vec2 above = fighter->getPosition() + vf::Vec2{0, fighter->getContentSize().height * s()};
    // The pass runs from the last prop to the first: the magnet is tested before the coin.
    DropOutProp* coin = addProp(layer, above);
    DropOutProp* magnet = addProp(layer, fighter->getPosition(), DropOutPropMagnet);
    frames(1);
    EXPECT_FALSE(magnet->isVisible());
    EXPECT_TRUE(layer->isMagnetOn);
    EXPECT_TRUE(coin->getIsForceToCollision());
    EXPECT_EQ(layer->turnCoins, 1);
}

// Fighter 3 pulls props in while isMagnetOn stays false, so the reach depends on either the timed
// magnet or the permanent one. Code that asks only for isMagnetOn would miss this fighter.
TEST_F(FightTest, the_permanent_magnet_collects_with_the_magnet_reach) {
    buildLayer(3);
    quiet();
    ASSERT_FALSE(layer->isMagnetOn);
    Fighter* fighter = layer->getFighter();
    DropOutProp* prop = addProp(layer, fighter->getPosition() +
                                           vf::Vec2{0, fighter->getContentSize().height * s()});
    frames(1);
    EXPECT_TRUE(prop->getIsForceToCollision());
    EXPECT_EQ(layer->turnCoins, 1);
}

// ---- touch steering ----

TEST_F(WideFightLayerTest, the_fighter_follows_the_finger_movement_not_its_position) {
    buildLayer();
    quiet();
    const vf::Vec2 start = layer->getFighter()->getPosition();
    press({600, 700});
    // The finger moves by 600 to 560 = -40 and 700 to 760 = +60, and the fighter moves by the same
    // amounts from its own start, whatever the distance between the two.
    dragTo({560, 760}, 4);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionX(), start.x - 40);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionY(), start.y + 60);
    release();
    EXPECT_TRUE(layer->isTouchFree);
}

TEST_F(WideFightLayerTest, a_drag_past_an_edge_stops_there_and_keeps_its_other_direction) {
    buildLayer();
    quiet();
    const vf::Vec2 start = layer->getFighter()->getPosition();
    press({600, 500});
    // One fast move far past the left edge, and upwards.
    dragTo({600 - 420 - start.x, 560}, 1);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionX(), O().x);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionY(), start.y + 60);
    // Far below the bottom: the fighter waits on the edge, and the finger keeps relative control.
    dragTo({600 - 420 - start.x, O().y - 800}, 10);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionY(), O().y);
    // The finger comes back up by 100 and the fighter rises by 100 at once. The overshoot below
    // the edge is not stored, so the player need not undo it before the fighter reacts.
    dragTo({600 - 420 - start.x, O().y - 700}, 1);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionY(), O().y + 100);
}

TEST_F(FightTest, a_second_finger_is_ignored_and_lifting_it_frees_nothing) {
    buildLayer();
    quiet();
    const vf::Vec2 start = layer->getFighter()->getPosition();
    press({400, 500});
    backend().touchDown(1, {100, 100});
    frames(1);
    backend().touchMove(1, {150, 150});
    frames(1);
    EXPECT_EQ(layer->getFighter()->getPosition(), start);
    backend().touchUp(1, {150, 150});
    frames(1);
    // The first finger is still down, so lifting the second must not free steering; otherwise
    // another touch could take over in the middle of a drag.
    EXPECT_FALSE(layer->isTouchFree);
    dragTo({410, 500}, 1);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionX(), start.x + 10);
}

// A paused layer does not hear the finger lift, so isTouchFree stays false. ResumeGame has to
// reset it, or the next press would be taken for a second finger and the fighter could no longer
// be steered.
TEST_F(FightTest, after_a_resume_the_next_touch_steers_even_if_the_pause_swallowed_the_end) {
    buildLayer();
    quiet();
    press({400, 500});
    layer->PauseGame();
    release();
    EXPECT_FALSE(layer->isTouchFree);
    layer->ResumeGame();
    EXPECT_TRUE(layer->isTouchFree);
    const vf::Vec2 start = layer->getFighter()->getPosition();
    press({200, 300});
    dragTo({220, 300}, 1);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionX(), start.x + 20);
}

TEST_F(FightTest, a_crashed_fighter_claims_touches_but_does_not_move) {
    buildLayer();
    quiet();
    // A listener behind the fight layer sees every touch the layer does not claim.
    vf::Ref<vf::Node> behind = vf::Node::create();
    scene()->addChild(behind, 0);
    int touchesBehind = 0;
    auto listener = vf::TouchListener::create();
    // Counts the touch and then returns true through the comma operator, so this listener claims
    // whatever reaches it.
    listener->onTouchBegan = [&](const vf::Touch&) { return ++touchesBehind, true; };
    vf::Stage::instance().events().addTouchListener(listener, behind.get());

    layer->isFighterCrashed = true;
    const vf::Vec2 start = layer->getFighter()->getPosition();
    press({400, 500});
    dragTo({450, 550}, 2);
    backend().touchDown(1, {100, 100});
    frames(1);
    EXPECT_EQ(layer->getFighter()->getPosition(), start);
    // Zero means that the crashed layer claimed both the first finger and the second, so nothing
    // behind it reacts while the fighter is down.
    EXPECT_EQ(touchesBehind, 0);
}

// The finger that holds through a crash steers after the rebirth from where it is by then.
TEST_F(FightTest, after_a_rebirth_the_held_finger_steers_without_a_jump) {
    struct Case {
        const char* name;
        bool downBeforeCrash;
    };
    for (const Case& c :
         {Case{"held from before the crash", true}, Case{"put down during the crash", false}}) {
        SCOPED_TRACE(c.name);
        buildLayer();
        quiet();
        if (c.downBeforeCrash) press({400, 500});
        // The two cases differ only in whether the finger goes down before or after this crash.
        // Both must leave it as the steering finger, so touches have to be tracked while the
        // fighter cannot move.
        layer->OnFighterCrash();
        if (!c.downBeforeCrash) press({400, 500});
        dragTo({400, 650}, 3);
        layer->OnFighterRebirth(0);
        // Read after the rebirth, so the check does not depend on where the fighter is put. The
        // 150 units moved during the crash must be forgotten: the next 5 give +5, not +155.
        const vf::Vec2 reborn = layer->getFighter()->getPosition();
        dragTo({400, 655}, 1);
        EXPECT_FLOAT_EQ(layer->getFighter()->getPositionY(), reborn.y + 5);
        // Still the one steering finger: a second one cannot take over.
        backend().touchDown(1, {100, 100});
        frames(1);
        backend().touchMove(1, {100, 300});
        frames(1);
        EXPECT_FLOAT_EQ(layer->getFighter()->getPositionY(), reborn.y + 5);
        backend().touchUp(1, {100, 300});
        release();
        EXPECT_TRUE(layer->isTouchFree);
    }
}

// A second finger claimed while crashed neither steers after the rebirth nor frees steering.
TEST_F(FightTest, a_second_finger_put_down_during_a_crash_never_steers) {
    buildLayer();
    quiet();
    press({400, 500});
    layer->OnFighterCrash();
    backend().touchDown(1, {100, 100});
    frames(1);
    backend().touchMove(1, {100, 200});
    frames(1);
    layer->OnFighterRebirth(0);
    const vf::Vec2 reborn = layer->getFighter()->getPosition();
    backend().touchMove(1, {100, 300});
    frames(1);
    EXPECT_EQ(layer->getFighter()->getPosition(), reborn);
    backend().touchUp(1, {100, 300});
    frames(1);
    // The first finger has been held since before the crash and keeps its claim. The drag below
    // shows it still steers, with 400 to 410 giving +10.
    EXPECT_FALSE(layer->isTouchFree);
    dragTo({410, 500}, 1);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionX(), reborn.x + 10);
}

// ---- pause ----

TEST_F(FightTest, pause_and_resume_reach_three_levels_of_descendants_and_no_deeper) {
    // Builds a chain of four nodes under the layer to find how deep the pause goes. Anything
    // nested deeper than three levels keeps running during a pause, so nodes that must freeze have
    // to sit within that depth.
    buildLayer();
    quiet();
    vf::Ref<vf::Node> level1 = vf::Node::create(), level2 = vf::Node::create(),
                      level3 = vf::Node::create(), level4 = vf::Node::create();
    layer->addChild(level1);
    level1->addChild(level2);
    level2->addChild(level3);
    level3->addChild(level4);
    layer->PauseGame();
    EXPECT_TRUE(layer->isPaused);
    // The qualified call is needed because FightLayer has a data member of the same name that
    // hides the node's function. The flag and the node's own pause state are separate and must
    // change together.
    EXPECT_TRUE(layer->vf::Node::isPaused());
    EXPECT_TRUE(level1->isPaused());
    EXPECT_TRUE(level2->isPaused());
    EXPECT_TRUE(level3->isPaused());
    EXPECT_FALSE(level4->isPaused());
    layer->ResumeGame();
    EXPECT_FALSE(layer->isPaused);
    EXPECT_FALSE(layer->vf::Node::isPaused());
    EXPECT_FALSE(level1->isPaused());
    EXPECT_FALSE(level3->isPaused());
}

TEST_F(FightTest, a_paused_round_freezes_bullets_in_flight) {
    buildLayer();
    quiet();
    layer->CreateBullets(0);
    ASSERT_EQ(layer->flyingBullets.size(), 1u);
    Bullet* bullet = layer->flyingBullets[0].get();
    frames(3);
    layer->PauseGame();
    // The height is read after the pause and after three frames of flight, so the ten paused
    // frames are compared with a bullet that was really moving.
    const float y = bullet->getPositionY();
    frames(10);
    EXPECT_FLOAT_EQ(bullet->getPositionY(), y);
    layer->ResumeGame();
    frames(1);
    EXPECT_GT(bullet->getPositionY(), y);
}

// ---- a whole round ----

namespace {

// Pays for every rebirth at once, as a generous game scene would.
class RebirthHost : public fighttest::RecordingHost {
  public:
    void OnFighterCrash() override {
        RecordingHost::OnFighterCrash();
        // The rebirth is put on the layer's scheduler and not called here, so it runs in a later
        // frame instead of inside the crash report itself.
        layer->scheduleOnce(
            "rebirth", [this](float) { layer->OnFighterRebirth(0); }, 0.5f);
    }
    // Borrowed, and null until the test sets it. It must be set before the host is installed,
    // since a crash dereferences it.
    FightLayer* layer = nullptr;
};

class FightRoundTest : public FightTest {
  protected:
    FightRoundTest() { window = fighttest::kTallWindow; }
};

} // namespace

// A soak test: a moving fighter, crashes and rebirths run together for 90 turns, with the
// invariants checked after each turn so that a failure shows near its cause.
TEST_F(FightRoundTest, a_long_round_keeps_its_pools_and_lists_sound) {
    RebirthHost rebirths;
    buildLayer(5, 6);
    rebirths.layer = layer;
    layer->setGameScene(&rebirths);
    press(layer->getFighter()->getPosition());
    for (int second = 0; second < 90; ++second) {
        // Sweep left and right across the screen while the round runs.
        const float dx = (second % 2 ? 1 : -1) * V().width * 0.4f;
        dragTo(layer->getFighter()->getPosition() + vf::Vec2{dx, 0}, 30);
        frames(30);
        // A bullet is either ready or in flight, so the two sizes must add up to the pool size. A
        // smaller sum means a lost bullet, a larger one a bullet listed twice.
        ASSERT_EQ(layer->readyBullets.size() + layer->flyingBullets.size(), 20u);
        ASSERT_EQ(layer->readyCaptureBullets.size() + layer->flyingCaptureBullets.size(), 20u);
        // An object that is still listed must still be a child of the layer; an entry without that
        // parent would mean it was detached but not taken off its list.
        for (const auto& enemy : layer->enemies)
            ASSERT_EQ(enemy->getParent(), layer);
        for (const auto& bullet : layer->enemyBullets)
            ASSERT_EQ(bullet->getParent(), layer);
        for (const auto& prop : layer->dropOutProps)
            ASSERT_EQ(prop->getParent(), layer);
        const vf::Vec2 at = layer->getFighter()->getPosition();
        ASSERT_TRUE((vf::Rect{O(), V()}).containsPoint(at));
    }
    release();
    // Two pools of 20 make 40, so no bullet was created beyond the pools or lost from the scene
    // during the round.
    EXPECT_EQ(count("Bullet"), 40u);
    EXPECT_GT(layer->distance, 2000);
    EXPECT_GT(layer->turnMark, 0);
}
