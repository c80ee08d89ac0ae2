/*
 * Tests what sets single enemy kinds apart: the routes and counter-attack timers of the special
 * planes, and the leader that takes its followers down with it. For the timers a plane is wrapped
 * in `Counting`, started by `launch`, and its noted times are made relative to `started`. For the
 * routes, planes come from the factory and their fall over a known number of frames gives the
 * speed. Speeds are written over t(), so the same figures hold whatever the window. The last tests
 * hit or crash a leader and look at its followers, the score, the sounds and the layer's position.
 */
#include "game/enemies/EnemyKinds.h"

#include "engine/core/Stage.h"
#include "game/enemies/Shake.h"
#include "tests/game/combat/FightTestSupport.h"

#include <string>
#include <vector>

using fighttest::FightTest;

namespace {

// A special plane that notes when its counter-attack runs.
template <class Kind> class Counting : public Kind {
  public:
    // Overrides the method the timer calls, notes the stage time and then passes the call on, so
    // the plane still fires as usual.
    void CounterAttack(float dt) override {
        at.push_back(vf::Stage::instance().getTotalTime());
        Kind::CounterAttack(dt);
    }
    std::vector<double> at;
};

class EnemyKindsTest : public FightTest {
  protected:
    EnemyKindsTest() { window = fighttest::kWideWindow; }

    void SetUp() override {
        FightTest::SetUp();
        buildLayer();
        quiet();
    }

    // A special plane of that kind just above the visible top, added like the spawn schedule
    // adds one, its path started in normal flight.
    template <class Kind> Counting<Kind>* launch(EnemyType type, const char* frame) {
        const std::string base = frame;
        // Built through createKind and not through the factory, which would return the plain class
        // without the notes.
        vf::Ref<Counting<Kind>> plane =
            Enemy::createKind<Counting<Kind>>(base + ".png", base + "_shadow.png", type);
        plane->setPosition(400, layer->visibleTop + plane->getContentSize().height * s());
        layer->addChild(plane, 3);
        // The layer's list and the removal container are filled in by hand, because addChild alone
        // is not enough for the layer to treat the plane as one of its enemies.
        layer->enemies.push_back(plane);
        plane->SetContainer(&layer->removedEnemies);
        // Tests read `at` after the plane has left the layer, so it is also put into `kept`.
        kept.push_back(plane);
        // Taken before Go starts the timers, so that time 0 is the start of the path. Another
        // launch overwrites it.
        started = vf::Stage::instance().getTotalTime();
        plane->Go(EnemyStateNormal, 0);
        return plane.get();
    }

    // Seconds since the launch of each counter-attack.
    std::vector<double> shotsOf(const std::vector<double>& at) const {
        // Uses `started` of the latest launch, so it suits tests with a single plane.
        std::vector<double> out;
        for (double time : at)
            out.push_back(time - started);
        return out;
    }

    double started = 0;
    static constexpr double kFrame = 1.0 / 60 + 1e-6;
};

} // namespace

TEST_F(EnemyKindsTest, the_second_special_plane_hovers_exactly_two_seconds_and_fires_once) {
    auto* plane = launch<EnemySpecialLevel2>(EnemyTypeSpecialLevel2, "enemy_special_level2");
    // The hover line lies half the plane's scaled height below the visible top.
    const float hover = O().y + V().height - plane->getContentSize().height * 0.5f * s();
    // The approach runs at a quarter of 450 t, that is 112.5 t a second, over the distance from
    // the launch height to the line.
    const double arrival = (plane->getPositionY() - hover) / (450 * t() * 0.25);
    int hoverFrames = 0, frame = 0;
    double firstAtHover = -1;
    // The limit of 3600 frames, one minute, ends the test if the plane does not leave.
    while (!plane->hasLeft() && frame < 3600) {
        frames(1);
        ++frame;
        // Exact comparison is meant: while it hovers the plane rests on the line itself, and a
        // frame of falling does not count.
        if (plane->getPositionY() == hover) {
            if (firstAtHover < 0) firstAtHover = frame / 60.0;
            ++hoverFrames;
        }
    }
    EXPECT_NEAR(firstAtHover, arrival, kFrame);
    // Two seconds at the line: 120 frames, give or take the frame the legs change in.
    EXPECT_NEAR(hoverFrames, 120, 1);
    const std::vector<double> shots = shotsOf(plane->at);
    ASSERT_EQ(shots.size(), 1u);
    // One second after arrival is the middle of the two-second hover.
    EXPECT_NEAR(shots[0], arrival + 1.0, kFrame);
}

TEST_F(EnemyKindsTest, the_third_special_plane_fires_after_four_and_seven_seconds) {
    auto* plane = launch<EnemySpecialLevel3>(EnemyTypeSpecialLevel3, "enemy_special_level3");
    // Runs one second past the second shot, so an additional one in that time would be counted
    // too.
    advance(8.0);
    const std::vector<double> shots = shotsOf(plane->at);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_NEAR(shots[0], 4.0, kFrame);
    EXPECT_NEAR(shots[1], 7.0, kFrame);
}

TEST_F(EnemyKindsTest, a_plane_shot_down_before_its_second_shot_does_not_fire_it) {
    auto* plane = launch<EnemySpecialLevel3>(EnemyTypeSpecialLevel3, "enemy_special_level3");
    advance(5.0);
    // At 5 s, between the shots due at 4 and 7. The 3 s that follow reach 8, past the moment of
    // the cancelled one.
    plane->OnCrash();
    advance(3.0);
    EXPECT_EQ(plane->at.size(), 1u);
    EXPECT_EQ(plane->getParent(), nullptr);
}

TEST_F(EnemyKindsTest, counter_attack_timers_of_the_other_special_planes) {
    auto* first = launch<EnemySpecialLevel1>(EnemyTypeSpecialLevel1, "enemy_special_level1");
    // Copied at once, because the next launch sets `started` anew; the other planes below get the
    // same treatment.
    const double firstStart = started;
    auto* fourth = launch<EnemySpecialLevel4>(EnemyTypeSpecialLevel4, "enemy_special_level4");
    const double fourthStart = started;
    const float hover = O().y + V().height - fourth->getContentSize().height * 0.5f * s();
    const double arrival = (fourth->getPositionY() - hover) / (450 * t() * 0.25);
    auto* fifth = launch<EnemySpecialLevel5>(EnemyTypeSpecialLevel5, "enemy_special_level5");
    const double fifthStart = started;
    auto* sixth = launch<EnemySpecialLevel6>(EnemyTypeSpecialLevel6, "enemy_special_level5");
    // The sixth kind flies without a counter-attack, so even in normal flight no timer may be set.
    EXPECT_FALSE(sixth->isTimerScheduled<&SpecialEnemy::CounterAttack>());
    // Long enough for the latest shot expected, the fourth plane's at arrival + 3, and for the
    // first plane's at 4.
    advance(arrival + 4.0);

    // The sizes are asserted before the elements are read, since indexing a shorter vector would
    // be undefined.
    ASSERT_EQ(first->at.size(), 1u);
    EXPECT_NEAR(first->at[0] - firstStart, 4.0, kFrame);
    ASSERT_EQ(fourth->at.size(), 2u);
    EXPECT_NEAR(fourth->at[0] - fourthStart, arrival + 1.0, kFrame);
    EXPECT_NEAR(fourth->at[1] - fourthStart, arrival + 3.0, kFrame);
    ASSERT_EQ(fifth->at.size(), 1u);
    EXPECT_NEAR(fifth->at[0] - fifthStart, 3.0, kFrame);
    EXPECT_TRUE(sixth->at.empty());
}

TEST_F(EnemyKindsTest, special_routes_fly_their_legs_at_their_speeds) {
    struct Row {
        EnemyType type;
        const char* frame;
        float firstLegSpeed; // over t, down to the middle line (or the exit for the sixth)
    };
    // Against the base speed of 450, the first and fifth planes fly at a quarter, the third at a
    // fifth and the sixth at half.
    const Row rows[] = {{EnemyTypeSpecialLevel1, "enemy_special_level1", 112.5f},
                        {EnemyTypeSpecialLevel3, "enemy_special_level3", 90.0f},
                        {EnemyTypeSpecialLevel5, "enemy_special_level5", 112.5f},
                        {EnemyTypeSpecialLevel6, "enemy_special_level5", 225.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        vf::Ref<Enemy> plane = EnemyFactory::creatEnemyWithType(row.type);
        plane->setPosition(400, 1000);
        layer->addChild(plane, 3);
        plane->Go(EnemyStateNormal, 0);
        // Go sets the target at once: one scaled height below the visible bottom, whatever legs
        // the route has in between.
        EXPECT_FLOAT_EQ(plane->getTargetY(), O().y - plane->getContentSize().height * s());
        // 60 frames are one second, so the distance fallen equals the speed. Starting at 1000
        // leaves 432 points to the middle line at 568, where the speed may change.
        frames(60);
        EXPECT_NEAR(1000 - plane->getPositionY(), row.firstLegSpeed * t(), 0.05f);
        EXPECT_FLOAT_EQ(plane->getPositionX(), 400);
        plane->removeFromParent(true);
    }
}

// The legs after the first: from the middle line down (1, 3, 5), or after the two-second hover
// at the top (2, 4), each at its own speed over t.
TEST_F(EnemyKindsTest, special_routes_fly_their_later_legs_at_their_speeds) {
    struct Row {
        EnemyType type;
        bool hovers;
        float laterLegSpeed;
    };
    // The first and third planes double their speed past the middle line, 112.5 to 225 and 90 to
    // 180, while the fifth keeps its own.
    const Row rows[] = {{EnemyTypeSpecialLevel1, false, 225.0f},
                        {EnemyTypeSpecialLevel2, true, 150.0f},
                        {EnemyTypeSpecialLevel3, false, 180.0f},
                        {EnemyTypeSpecialLevel4, true, 150.0f},
                        {EnemyTypeSpecialLevel5, false, 112.5f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        vf::Ref<Enemy> plane = EnemyFactory::creatEnemyWithType(row.type);
        ASSERT_TRUE(plane);
        // Where the first leg ends, so that the route starts with the later ones.
        const float startY = row.hovers
                                 ? O().y + V().height - plane->getContentSize().height * 0.5f * s()
                                 : 1136 * 0.5f;
        // With the start on the end of the first leg, that leg has no length and the route goes
        // straight on to the hover or the second leg.
        plane->setPosition(400, startY);
        layer->addChild(plane, 3);
        plane->Go(EnemyStateNormal, 0);
        if (row.hovers) {
            // 1.9 s is still within the hover; the 0.1 s after the check completes the two
            // seconds.
            advance(1.9);
            EXPECT_FLOAT_EQ(plane->getPositionY(), startY) << "it hovers for two seconds";
            advance(0.1);
        }
        // Half a second into the leg, then one second of it.
        advance(0.5);
        // Measured from here and not from startY, so a frame lost at the change of legs does not
        // enter the result.
        const float from = plane->getPositionY();
        advance(1.0);
        EXPECT_NEAR(from - plane->getPositionY(), row.laterLegSpeed * t(), 0.5f);
        EXPECT_FLOAT_EQ(plane->getPositionX(), 400);
        plane->removeFromParent(true);
    }
}

TEST_F(EnemyKindsTest, rushing_special_planes_leave_at_1800_t_without_a_timer) {
    for (EnemyType type : {EnemyTypeSpecialLevel2, EnemyTypeSpecialLevel6}) {
        SCOPED_TRACE(type);
        vf::Ref<Enemy> plane = EnemyFactory::creatEnemyWithType(type);
        plane->setPosition(400, 1000);
        layer->addChild(plane, 3);
        plane->Go(EnemyStateRush, 0);
        EXPECT_FALSE(plane->isTimerScheduled<&SpecialEnemy::CounterAttack>());
        // A tenth of a second: 180 t of fall for the second plane, 90 t for the sixth.
        frames(6);
        // The sixth plane rushes at half the speed of the other, just as the table above gives it
        // twice the usual 112.5 in normal flight. In a rush it is four times as fast, 900 against
        // 225.
        const float speed = type == EnemyTypeSpecialLevel6 ? 900 : 1800;
        EXPECT_NEAR(1000 - plane->getPositionY(), speed * t() * 0.1f, 0.05f);
        plane->removeFromParent(true);
    }
}

// ---- the force leader ----

TEST_F(EnemyKindsTest, a_shot_down_leader_takes_its_flying_followers_and_shakes_the_layer) {
    // Five followers cover the cases: two in flight, one already shot down, one gone from the
    // layer and one that has left but is still attached.
    auto* leader = addEnemy<EnemyLevelForce>(EnemyTypeForce, {400, 900});
    Enemy* flying1 = addEnemy(EnemyTypeLevel1, {100, 900});
    Enemy* flying2 = addEnemy(EnemyTypeLevel2, {250, 900});
    Enemy* shotDown = addEnemy(EnemyTypeLevel1, {550, 900});
    Enemy* gone = addEnemy(EnemyTypeLevel1, {700, O().y + 10});
    Enemy* leaving = addEnemy(EnemyTypeLevel1, {650, O().y + 10});
    for (Enemy* follower : {flying1, flying2, shotDown, gone, leaving})
        leader->addFollower(follower);
    // 1000 is more than the 350 hit points of this type, so one hit is enough.
    shotDown->OnCollision(1000);
    // One follower left the screen and was detached; another has just left and is still
    // waiting for the next frame's removal.
    gone->OnOutOfScreenCallBack();
    // Long enough for the removal of `gone` and for the explosion of `shotDown`, which lasts 0.5
    // s, to end, so the count of explosions starts from 0.
    advance(0.6);
    ASSERT_EQ(gone->getParent(), nullptr);
    leaving->OnOutOfScreenCallBack();
    // Sound and score are compared as differences, because `shotDown` has already added its own to
    // both.
    const size_t soundsBefore = soundCount("Audio/enemy_bomb.mp3");
    const int pointsBefore = layer->turnMark;
    ASSERT_EQ(count("EnemyBomb"), 0u);

    // The leader has exactly 1000 hit points, and a hit equal to what is left destroys it.
    leader->OnCollision(1000);

    EXPECT_TRUE(leader->GetIsCrashed());
    EXPECT_TRUE(flying1->GetIsCrashed());
    EXPECT_TRUE(flying2->GetIsCrashed());
    EXPECT_FALSE(gone->GetIsCrashed());
    EXPECT_FALSE(leaving->GetIsCrashed());
    // One explosion for the leader and one for each follower still flying; the other three add
    // none.
    EXPECT_EQ(count("EnemyBomb"), 3u);
    EXPECT_EQ(soundCount("Audio/enemy_bomb.mp3") - soundsBefore, 3u);
    // One report each: the leader's 400 points and its two flying followers' 50 and 70.
    EXPECT_EQ(layer->turnMark - pointsBefore, 400 + 50 + 70);
    // The followers' explosions are those of a forced crash.
    std::vector<vf::Node*> bombs = findAllByClass("EnemyBomb");
    // A forced crash enlarges the explosion by 1.2: 1.2 * 2.1 = 2.52 for type 1 and 1.2 * 2.2 =
    // 2.64 for type 2. The leader's own stays at the plain size for type 0, 2.0, and is not
    // counted.
    int forced = 0;
    for (vf::Node* bomb : bombs)
        if (std::abs(bomb->getScale() - float(1.2 * (0.1 * 1 + 2.0))) < 1e-5 ||
            std::abs(bomb->getScale() - float(1.2 * (0.1 * 2 + 2.0))) < 1e-5)
            ++forced;
    EXPECT_EQ(forced, 2);

    // The layer jitters for 0.2 s within 7 s, then sits at (0, 0) again.
    frames(1);
    EXPECT_LE(std::abs(layer->getPositionX()), 7 * s());
    EXPECT_NE(layer->getPosition(), (vf::Vec2{0, 0}));
    // Together with the frame before, this goes past the 0.2 s of the shake.
    advance(0.25);
    EXPECT_EQ(layer->getPosition(), (vf::Vec2{0, 0}));
}

TEST_F(EnemyKindsTest, a_leader_destroyed_by_force_leaves_its_followers_and_the_layer_alone) {
    auto* leader = addEnemy<EnemyLevelForce>(EnemyTypeForce, {400, 900});
    Enemy* follower = addEnemy(EnemyTypeLevel1, {100, 900});
    leader->addFollower(follower);
    // ForceCrash does not go through the leader's shot-down path, which is what reaches the
    // followers and shakes the layer.
    leader->ForceCrash(false);
    EXPECT_TRUE(leader->GetIsCrashed());
    EXPECT_FALSE(follower->GetIsCrashed());
    // The shake would be an action running on the layer, so none may be there.
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    // A second hit on the fallen leader does nothing more.
    leader->OnCrash();
    EXPECT_FALSE(follower->GetIsCrashed());
    EXPECT_EQ(count("EnemyBomb"), 1u);
}
