/*
 * Checks a meteorolite strike from the draw of its volley to its own removal. A strike seeds the
 * generator from the clock, so a test first sets the clock to a second found by clockFor and only
 * then calls startStrike. As frames run, rocks start one by one, each taking a lane out of the
 * strike's list; each lane is marked, then its rock falls and leaves the layer. When the last has
 * fallen, the strike empties its list and leaves its parent, which is why the fixture and several
 * tests hold counted references to what they still want to inspect.
 */
#include "game/enemies/MeteoroliteLayer.h"

#include "engine/core/Stage.h"
#include "engine/services/Random.h"
#include "game/enemies/Meteorolite.h"
#include "tests/game/combat/FightTestSupport.h"

#include <algorithm>
#include <set>
#include <string>

using fighttest::FightTest;

namespace {

// The first child of `parent` of that class, or showing that frame.
vf::Node* childOf(vf::Node* parent, const std::string& classOrFrame) {
    // Goes through direct children only, comparing the class name before the sprite frame, and
    // returns nullptr when neither matches.
    for (const auto& child : parent->getChildren()) {
        if (child->className() == classOrFrame) return child.get();
        auto* sprite = dynamic_cast<vf::Sprite*>(child.get());
        if (sprite && sprite->getFrameName() == classOrFrame) return child.get();
    }
    return nullptr;
}

class MeteoroliteLayerTest : public FightTest {
  protected:
    MeteoroliteLayerTest() { window = fighttest::kTallWindow; }

    // A clock second at which a strike at `distance` gets a volley of `n` started `interval`
    // seconds apart (the strike seeds the generator with the clock).
    double clockFor(long distance, int n, int interval) const {
        // Tries one second after another, repeating the strike's own draws in the same order,
        // until both results fit. For 4000 and three rocks the size is 2 + r % 3, so r % 3 must be
        // 1. The search has no end: asking for a size outside the band, such as three rocks at
        // 1000, or for four rocks with interval 0, would loop forever.
        for (long second = long(defaultClock());; ++second) {
            vf::randomSeed(second);
            const long r = vf::randomInt();
            int size = 0;
            if (distance <= 1499)
                size = int(1 + r % 2);
            else if (distance <= 2999)
                size = int(1 + r % 3);
            else if (distance <= 5999)
                size = int(2 + r % 3);
            else if (distance <= 9999)
                size = int(3 + r % 3);
            else
                size = int(3 + r % 4);
            // The second number is drawn only for three rocks or fewer. Drawing it regardless, or
            // before the size, would no longer follow the strike's sequence.
            const int gap = size > 3 ? 1 : int(vf::randomInt() & 1);
            if (size == n && gap == interval) return double(second);
        }
    }

    // A strike started in a scene of its own.
    MeteoroliteLayer* startStrike(long distance) {
        // The strike must be in the running scene before frames can move it. Each call replaces
        // the previous strike and scene, so a loop can start a fresh one every time round.
        vf::Ref<vf::Scene> scene = vf::Scene::create();
        strike = MeteoroliteLayer::create();
        scene->addChild(strike, 1, 9999);
        runScene(scene);
        strike->StartAndAutoCleanup(distance);
        return strike.get();
    }

    float top() const { return O().y + V().height; }

    // Keeps the strike alive after it has removed itself from the scene, so tests can still ask
    // for its parent and its list.
    vf::Ref<MeteoroliteLayer> strike;
};

// s = 1 and t = 0.768: the fall time depends on both.
class WideMeteoroliteLayerTest : public MeteoroliteLayerTest {
  protected:
    WideMeteoroliteLayerTest() { window = fighttest::kWideWindow; }
};

} // namespace

TEST_F(MeteoroliteLayerTest, six_lanes_on_the_inner_sevenths_of_the_visible_width) {
    vf::Ref<MeteoroliteLayer> fresh = MeteoroliteLayer::create();
    ASSERT_EQ(fresh->getLanes().size(), 6u);
    // Six lanes cut the width into seven equal parts, leaving a seventh free at either side: a
    // width of 700 gives 100, 200 and so on up to 600.
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(fresh->getLanes()[size_t(i)], O().x + float(i + 1) * V().width / 7);
}

TEST_F(MeteoroliteLayerTest, volley_sizes_grow_with_the_distance) {
    struct Row {
        long distance;
        int fewest, most;
    };
    // Each band at both of its ends.
    const Row rows[] = {{500, 1, 2},  {1499, 1, 2}, {1500, 1, 3}, {2999, 1, 3},  {3000, 2, 4},
                        {5999, 2, 4}, {6000, 3, 5}, {9999, 3, 5}, {10000, 3, 6}, {12000, 3, 6}};
    for (const Row& row : rows) {
        std::set<int> sizes;
        // Each second is another seed, and 80 of them are enough for every size of a band to turn
        // up. No frame runs, so the pending count is still the full volley.
        for (int second = 0; second < 80; ++second) {
            setClock(double(defaultClock() + second));
            vf::Ref<MeteoroliteLayer> volley = MeteoroliteLayer::create();
            volley->StartAndAutoCleanup(row.distance);
            sizes.insert(volley->getPendingCount());
        }
        EXPECT_EQ(*sizes.begin(), row.fewest) << row.distance;
        EXPECT_EQ(*sizes.rbegin(), row.most) << row.distance;
        // Together with the two ends this rules out gaps: from 2 to 4 there must be 4 - 2 + 1 = 3
        // different sizes.
        EXPECT_EQ(int(sizes.size()), row.most - row.fewest + 1) << row.distance;
    }
}

TEST_F(MeteoroliteLayerTest, a_quick_volley_of_three_starts_in_consecutive_frames_in_three_lanes) {
    setClock(clockFor(4000, 3, 0));
    startStrike(4000);
    ASSERT_EQ(strike->getPendingCount(), 3);
    std::set<float> lanes;
    for (size_t frame = 1; frame <= 3; ++frame) {
        // An interval of 0 still means one rock per frame, not all three in the same frame; the
        // newest is at the back of the list.
        frames(1);
        const MeteoroliteList& rocks = *strike->GetMeteorolitesVector();
        ASSERT_EQ(rocks.size(), frame);
        lanes.insert(rocks.back()->getPositionX());
    }
    EXPECT_EQ(lanes.size(), 3u);
    // The lanes used are gone from the strike's list, the others kept in order.
    EXPECT_EQ(strike->getLanes().size(), 3u);
    // Taking a lane must not reorder the remaining ones, which began in ascending order.
    EXPECT_TRUE(std::is_sorted(strike->getLanes().begin(), strike->getLanes().end()));
    for (float x : lanes)
        EXPECT_EQ(std::count(strike->getLanes().begin(), strike->getLanes().end(), x), 0);
}

TEST_F(MeteoroliteLayerTest, large_volleys_come_a_second_apart_in_lanes_never_reused) {
    setClock(clockFor(12000, 6, 1));
    startStrike(12000);
    std::set<float> lanes;
    for (size_t n = 1; n <= 6; ++n) {
        // The first rock also waits a full second, so after n seconds there are n rocks. Earlier
        // ones stay in the list even if they have landed, since the strike is still going.
        advance(1.0);
        const MeteoroliteList& rocks = *strike->GetMeteorolitesVector();
        ASSERT_EQ(rocks.size(), n);
        lanes.insert(rocks.back()->getPositionX());
    }
    EXPECT_EQ(lanes.size(), 6u);
    EXPECT_TRUE(strike->getLanes().empty());
}

// Four rocks or more always come a second apart; three or fewer either way.
TEST_F(MeteoroliteLayerTest, volleys_of_four_or_more_never_start_at_once) {
    // Collects whether the small volleys had started completely after half a second. Both answers
    // must occur, which shows that the interval really varies for them.
    std::set<bool> smallAtOnce;
    for (int second = 0; second < 40; ++second) {
        setClock(double(defaultClock() + second));
        startStrike(4000);
        const int n = strike->getPendingCount();
        // Half a second is 30 frames: plenty for a volley at interval 0, too short for the first
        // rock at interval 1.
        advance(0.5);
        const size_t started = strike->GetMeteorolitesVector()->size();
        if (n > 3)
            EXPECT_EQ(started, 0u) << "a volley of " << n << " at second " << second;
        else
            smallAtOnce.insert(started == size_t(n));
    }
    EXPECT_EQ(smallAtOnce, (std::set<bool>{false, true}));
}

TEST_F(MeteoroliteLayerTest, a_lane_is_marked_for_two_seconds_before_its_rock_falls) {
    setClock(clockFor(1000, 1, 0));
    startStrike(1000);
    frames(1);
    const MeteoroliteList& rocks = *strike->GetMeteorolitesVector();
    ASSERT_EQ(rocks.size(), 1u);
    // The list belongs to the strike and is emptied at its end, so the rock is held separately.
    vf::Ref<Meteorolite> rock = rocks[0];
    const float x = rock->getPositionX();
    EXPECT_EQ(rock->getLocalZOrder(), 4);
    EXPECT_FLOAT_EQ(rock->getScale(), s());
    EXPECT_FLOAT_EQ(rock->getPositionY(), top() + 120 * s());
    EXPECT_EQ(soundCount("Audio/alert_big.mp3"), 1u);

    // Held so that they can still be looked at once the strike lets them go.
    const vf::Ref<vf::Node> path = vf::share(childOf(strike.get(), "Scale9Sprite"));
    const vf::Ref<vf::Node> alert = vf::share(childOf(strike.get(), "meteorolite_alert_0.png"));
    const vf::Ref<vf::Node> flash = vf::share(childOf(strike.get(), "meteorolite_alert_1.png"));
    ASSERT_TRUE(path && alert && flash);
    EXPECT_FLOAT_EQ(path->getPositionX(), x);
    EXPECT_FLOAT_EQ(path->getPositionY(), 1136 * 0.5f);
    EXPECT_FLOAT_EQ(alert->getPositionY(), top() - 120 * s());
    EXPECT_FLOAT_EQ(flash->getScale(), 2 * s());

    // The flash stays invisible while the first alert blinks.
    for (int frame = 0; frame < 94; ++frame) {
        EXPECT_EQ(flash->getOpacity(), 0) << frame;
        frames(1);
    }
    // Nothing can hit before 2.1 s: the rock waits above the top edge.
    advance(2.05 - 95.0 / 60);
    // One frame ran before the checks and 94 in the loop, so 95 / 60 s had passed; the advance
    // brings the total to 2.05 s, just short of the fall.
    EXPECT_FLOAT_EQ(rock->getPositionY(), top() + 120 * s());
    EXPECT_GT(rock->getCollisionRect().getMinY(), top());
    EXPECT_EQ(soundCount("Audio/meteor_lanuch.mp3"), 0u);
    EXPECT_EQ(flash->getParent(), nullptr);
    EXPECT_EQ(path->getParent(), strike.get());

    // At 2.15 s the rock is on its way and the launch has sounded; the path and the alert outlast
    // that moment and are gone by 2.25 s.
    advance(0.1);
    EXPECT_LT(rock->getPositionY(), top() + 120 * s());
    EXPECT_EQ(soundCount("Audio/meteor_lanuch.mp3"), 1u);
    advance(0.1);
    EXPECT_EQ(path->getParent(), nullptr);
    EXPECT_EQ(alert->getParent(), nullptr);
}

TEST_F(WideMeteoroliteLayerTest, the_rock_falls_at_1200_t_and_the_strike_removes_itself_after_it) {
    setClock(clockFor(1000, 1, 0));
    startStrike(1000);
    frames(1);
    vf::Ref<Meteorolite> rock = (*strike->GetMeteorolitesVector())[0];
    // The way leads from 120 s above the top edge to 200 s below the bottom one, hence the height
    // plus 320 s. At t = 0.768 the speed is 921.6 units a second, so a height of 600 would take
    // 920 / 921.6, about one second.
    const float fall = (V().height + 320 * s()) / (1200 * t());
    const float endY = O().y - 200 * s();

    // The two checks lie 0.05 s either side of the expected landing, so a wrong speed or end point
    // fails one of them.
    advance(2.1 + fall - 0.05);
    EXPECT_GT(rock->getPositionY(), endY);
    EXPECT_EQ(rock->getParent(), strike.get());
    advance(0.1);
    // Off the layer at its end point, but still listed until the strike ends.
    EXPECT_FLOAT_EQ(rock->getPositionY(), endY);
    EXPECT_EQ(rock->getParent(), nullptr);
    EXPECT_EQ(strike->GetMeteorolitesVector()->size(), 1u);
    EXPECT_NE(strike->getParent(), nullptr);

    advance(0.1);
    EXPECT_EQ(strike->getParent(), nullptr);
    EXPECT_TRUE(strike->GetMeteorolitesVector()->empty());
    EXPECT_EQ(strike->getChildrenCount(), 0u);
}

TEST_F(MeteoroliteLayerTest, every_rock_plays_the_alarm_and_the_launch_once) {
    setClock(clockFor(8000, 5, 1));
    startStrike(8000);
    // The fifth rock starts after 5 s; 2.2 s cover its warning and 2 s its fall, so by then the
    // strike must have ended as well.
    advance(5.0 + 2.2 + 2.0);
    EXPECT_EQ(soundCount("Audio/alert_big.mp3"), 5u);
    EXPECT_EQ(soundCount("Audio/meteor_lanuch.mp3"), 5u);
    EXPECT_EQ(strike->getParent(), nullptr);
}

TEST_F(MeteoroliteLayerTest, the_rock_has_its_flame_and_wave_and_hits_with_its_middle_70_percent) {
    vf::Ref<Meteorolite> rock = Meteorolite::create();
    ASSERT_NE(rock, nullptr);
    EXPECT_FLOAT_EQ(rock->getScale(), s());
    const vf::Size size = rock->getContentSize();
    vf::Node* wave = childOf(rock.get(), "meteorolite_wave.png");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->getLocalZOrder(), 1);
    EXPECT_EQ(wave->getPosition(), vf::Vec2(size.width * 0.5f, -10));
    vf::Node* flame = rock->getChildren().front().get();
    EXPECT_EQ(flame->getLocalZOrder(), -1);
    EXPECT_EQ(flame->getPosition(), vf::Vec2(size.width * 0.5f, 25));
    EXPECT_EQ(flame->getNumberOfRunningActions(), 1u);

    rock->setPosition(300, 500);
    const vf::Rect rect = rock->getCollisionRect();
    // The rectangle is centred on the rock's position, so half of the 70 percent lies on each
    // side. A picture 100 wide at s = 0.666 would reach 23.3 to the left and be 46.6 wide in all.
    EXPECT_NEAR(rect.origin.x, 300 - size.width * 0.35f * s(), 1e-3);
    EXPECT_NEAR(rect.origin.y, 500 - size.height * 0.35f * s(), 1e-3);
    EXPECT_NEAR(rect.size.width, size.width * 0.7f * s(), 1e-3);
    EXPECT_NEAR(rect.size.height, size.height * 0.7f * s(), 1e-3);
}
