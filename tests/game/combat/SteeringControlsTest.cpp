#include "game/combat/SteeringControls.h"

#include "engine/input/EventDispatcher.h"
#include "tests/game/combat/FightTestSupport.h"

#include <cmath>
#include <vector>

using fighttest::FightTest;
using K = vf::KeyCode;

namespace {

// The wide window: V = 768 x 872, so the visible width is not the design height's share.
class SteeringTest : public FightTest {
  protected:
    SteeringTest() { window = fighttest::kWideWindow; }

    // The order matters: quiet() goes through the timers of the layer that buildLayer has just
    // made, and the start position is read from that layer's fighter.
    void SetUp() override {
        FightTest::SetUp();
        buildLayer();
        quiet();
        start = layer->getFighter()->getPosition();
    }
    void hold(const std::vector<K>& keys, int frameCount) {
        for (K k : keys)
            backend().keyPress(k);
        frames(frameCount);
        for (K k : keys)
            backend().keyRelease(k);
        // One more frame with the keys up lets the release take effect before the next case. The
        // expected distances count only the held frames, so the fighter must not move in this one.
        frames(1);
    }
    vf::Vec2 moved() const { return layer->getFighter()->getPosition() - start; }
    // Points per frame at full speed: the visible width in one second.
    float perFrame() const { return V().width / 60; }

    vf::Vec2 start;
};

TEST_F(SteeringTest, keys_steer_at_a_steady_speed_diagonals_normalised_shift_halves) {
    const float d = std::sqrt(0.5f);
    // With a visible width of 768 a frame is worth 12.8 points. Up and Right for 12 frames give
    // about 108.6 on each axis, where a single key gives 153.6.
    const struct {
        std::vector<K> keys;
        vf::Vec2 direction; // times the full speed
    } cases[] = {
        {{K::Right}, {1, 0}},
        {{K::A}, {-1, 0}},
        {{K::W}, {0, 1}},
        {{K::GamepadDown}, {0, -1}},
        {{K::Up, K::Right}, {d, d}},
        {{K::S, K::D}, {d, -d}},
        {{K::Shift, K::Left}, {-0.5f, 0}},
        {{K::Left, K::Right}, {0, 0}},
        {{K::Shift}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.keys.front()));
        layer->getFighter()->setPosition(start);
        hold(c.keys, 12);
        EXPECT_NEAR(moved().x, c.direction.x * perFrame() * 12, 0.01f);
        EXPECT_NEAR(moved().y, c.direction.y * perFrame() * 12, 0.01f);
    }
}

TEST_F(SteeringTest, the_stick_steers_by_its_tilt_beyond_the_dead_zone) {
    // A tilt of 0.6 gives half speed, not 0.6, so the speed is not simply the tilt. The diagonal
    // (0.8, 0.6) has length 1 and therefore gets exactly full speed.
    const struct {
        float x, y;
        float speed; // of the full speed, along the stick
    } cases[] = {
        {0.15f, 0.1f, 0}, // resting
        {1, 0, 1},
        {0, -0.6f, 0.5f},
        {0.8f, 0.6f, 1},  // tilted fully on a diagonal: no faster than straight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        layer->getFighter()->setPosition(start);
        backend().stick(vf::GamepadAxis::LeftX, c.x);
        backend().stick(vf::GamepadAxis::LeftY, c.y);
        frames(10);
        // The stick is centred again so that the next case does not start with this tilt.
        backend().stick(vf::GamepadAxis::LeftX, 0);
        backend().stick(vf::GamepadAxis::LeftY, 0);
        frames(1);
        // Dividing by the tilt leaves the direction alone, which the expected speed then scales.
        // No case has a tilt of zero, not even the resting one.
        const float tilt = std::hypot(c.x, c.y);
        EXPECT_NEAR(moved().x, c.x / tilt * c.speed * perFrame() * 10, 0.01f);
        EXPECT_NEAR(moved().y, c.y / tilt * c.speed * perFrame() * 10, 0.01f);
    }
}

TEST_F(SteeringTest, keys_cross_the_screen_in_about_a_second_and_slide_along_the_edge) {
    // Starting on the left edge, 60 frames of 12.8 points cover exactly the 768 of the visible
    // width.
    layer->getFighter()->setPosition(O().x, start.y);
    hold({K::Right}, 60);
    EXPECT_NEAR(layer->getFighter()->getPositionX(), O().x + V().width, 0.05f);
    // Pushing into the edge and up: the fighter stays on the edge and still climbs.
    hold({K::Right, K::Up}, 30);
    EXPECT_FLOAT_EQ(layer->getFighter()->getPositionX(), O().x + V().width);
    // The climb stays at the diagonal's share, about 271.5 points in 30 frames: the blocked
    // sideways part is not turned into extra height.
    EXPECT_NEAR(moved().y, std::sqrt(0.5f) * perFrame() * 30, 0.05f);
}

TEST_F(SteeringTest, no_steering_while_crashed_or_paused) {
    layer->isFighterCrashed = true;
    hold({K::Right}, 10);
    EXPECT_EQ(moved(), vf::Vec2{});
    layer->isFighterCrashed = false;
    layer->PauseGame();
    hold({K::Right}, 10);
    EXPECT_EQ(moved(), vf::Vec2{});
    layer->ResumeGame();
    // The same input as in the two blocked phases now moves the fighter 128 points, so it was the
    // states that held it and not the keys.
    hold({K::Right}, 10);
    EXPECT_NEAR(moved().x, perFrame() * 10, 0.01f);
}

// The steering speed the options board sets scales the keys and the stick alike; level 5 is
// the usual speed.
TEST_F(SteeringTest, the_steering_speed_scales_the_keys_and_the_stick_alike) {
    for (const int level : {UserDataManager::kSlowestSteering, 5, UserDataManager::kFastestSteering}) {
        UserDataManager::getInstance()->setSteeringSpeed(level);
        buildLayer();
        quiet();
        const float factor = float(level + 5) / 10;
        SCOPED_TRACE(level);
        layer->getFighter()->setPosition(start);
        hold({K::Left}, 12);
        EXPECT_NEAR(moved().x, -factor * perFrame() * 12, 0.01f) << "keys";
        layer->getFighter()->setPosition(start);
        backend().stick(vf::GamepadAxis::LeftY, 1);
        frames(10);
        backend().stick(vf::GamepadAxis::LeftY, 0);
        frames(1);
        EXPECT_NEAR(moved().y, factor * perFrame() * 10, 0.01f) << "stick";
    }
}

// Each direction key alone, and with Shift at half speed: the arrows, WASD and the d-pad.
TEST_F(SteeringTest, every_direction_key_steers_its_way_and_shift_halves_each) {
    const struct {
        K key;
        vf::Vec2 direction;
    } cases[] = {
        {K::Right, {1, 0}}, {K::Left, {-1, 0}}, {K::Up, {0, 1}}, {K::Down, {0, -1}},
        {K::D, {1, 0}}, {K::A, {-1, 0}}, {K::W, {0, 1}}, {K::S, {0, -1}},
        {K::GamepadRight, {1, 0}}, {K::GamepadLeft, {-1, 0}}, {K::GamepadUp, {0, 1}}, {K::GamepadDown, {0, -1}},
    };
    for (const auto& c : cases) {
        for (const float speed : {1.0f, 0.5f}) {
            SCOPED_TRACE(std::to_string(int(c.key)) + (speed < 1 ? " with shift" : ""));
            layer->getFighter()->setPosition(start);
            if (speed < 1) hold({K::Shift, c.key}, 12);
            else hold({c.key}, 12);
            EXPECT_NEAR(moved().x, c.direction.x * speed * perFrame() * 12, 0.01f);
            EXPECT_NEAR(moved().y, c.direction.y * speed * perFrame() * 12, 0.01f);
        }
    }
}

// A tilt at the dead zone moves nothing; a little past it moves a little, as far past it as
// it is; Shift halves the stick too.
TEST_F(SteeringTest, a_small_tilt_just_past_the_dead_zone_moves_a_little) {
    const struct {
        float y;
        bool shift;
        float speed;
    } cases[] = {
        {steering::kDeadZone, false, 0},
        {0.3f, false, (0.3f - steering::kDeadZone) / (1 - steering::kDeadZone)},
        {-0.3f, false, (0.3f - steering::kDeadZone) / (1 - steering::kDeadZone)},
        {1, true, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        layer->getFighter()->setPosition(start);
        if (c.shift) backend().keyPress(K::Shift);
        backend().stick(vf::GamepadAxis::LeftY, c.y);
        frames(10);
        backend().stick(vf::GamepadAxis::LeftY, 0);
        if (c.shift) backend().keyRelease(K::Shift);
        frames(1);
        EXPECT_NEAR(moved().x, 0, 0.01f);
        EXPECT_NEAR(moved().y, (c.y < 0 ? -1 : 1) * c.speed * perFrame() * 10, 0.01f);
    }
}

} // namespace
