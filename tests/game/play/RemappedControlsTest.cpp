// A round played with keys the player changed.
#include "engine/input/EventDispatcher.h"
#include "game/combat/Fighter.h"
#include "game/data/ControlBindings.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFactory.h"
#include "tests/game/play/PlayTestSupport.h"

namespace playtest {
namespace {

using K = vf::KeyCode;
using controls::Action;
using controls::Device;

// Fixture for rounds played under changed bindings: the tests bind first, then start the round. It
// adds a held key to the single presses of key(), because steering shows as distance covered and
// not as one event.
class RemappedControlsTest : public PlayTest {
  protected:
    // Holds a key for ten frames; how far the fighter moved.
    vf::Vec2 hold(K k) {
        // The start position is copied before the press, so the result is the net displacement
        // over the ten held frames plus the one after the release. A positive y means upwards.
        const vf::Vec2 from = fight()->getFighter()->getPosition();
        backend().keyPress(k);
        frames(10);
        backend().keyRelease(k);
        frames(1);
        return fight()->getFighter()->getPosition() - from;
    }
};

TEST_F(RemappedControlsTest, swapped_bomb_and_invincibility_keys_use_each_others_prop) {
    // Bomb starts on X and Invincible on C. Giving C to Bomb must hand X to Invincible, since
    // otherwise Invincible would be left without a key.
    ASSERT_TRUE(controls::bind(Action::Bomb, Device::Keyboard, K::C));
    EXPECT_EQ(controls::boundKey(Action::Invincible, Device::Keyboard), K::X) << "swapped, not lost";
    ASSERT_TRUE(controls::bind(Action::Bomb, Device::Controller, K::GamepadB));
    EXPECT_EQ(controls::boundKey(Action::Invincible, Device::Controller), K::GamepadA);

    const struct {
        K key;
        // A pointer to the getter lets each row name the stock that has to shrink.
        int (UserDataManager::*spent)();
    } cases[] = {
        {K::C, &UserDataManager::getBombCount},
        {K::X, &UserDataManager::getInvincibleCount},
        {K::GamepadB, &UserDataManager::getBombCount},
        {K::GamepadA, &UserDataManager::getInvincibleCount},
        {K::Num2, &UserDataManager::getBombCount}, // the second keys stay as they were
    };
    // The bindings made above last through all five rounds, while both stocks are refilled to 6 on
    // each pass. A 5 therefore means exactly one prop used in this round.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key));
        data()->setBombCount(6);
        data()->setInvincibleCount(6);
        ASSERT_TRUE(startRound());
        // startRound() has unscheduled the waves, so the test puts its own enemy on the field
        // before the prop is used.
        addEnemy({384, 800});
        key(c.key);
        // The outer parentheses are required, because a call binds tighter than ->*.
        EXPECT_EQ((data()->*c.spent)(), 5);
    }
}

TEST_F(RemappedControlsTest, a_steering_key_bound_to_a_prop_no_longer_steers_and_the_new_one_does) {
    ASSERT_TRUE(controls::bind(Action::Up, Device::Keyboard, K::Enter));
    // W is the second key for steering up, so this binding has to take it away from Up as well as
    // give it to Capture.
    ASSERT_TRUE(controls::bind(Action::Capture, Device::Keyboard, K::W));
    ASSERT_TRUE(startRound());
    EXPECT_GT(hold(K::Enter).y, 10.0f) << "the new key steers up";
    EXPECT_EQ(hold(K::Up).y, 0.0f) << "the old one is nobody's now";
    data()->setCaptureCount(6);
    addEnemy({384, 800});
    EXPECT_EQ(hold(K::W).y, 0.0f) << "W is the capture's key, not a second up";
    // W was held for ten frames, yet the stock goes from 6 to 5: a held prop key counts as one
    // use, not one per frame.
    EXPECT_EQ(data()->getCaptureCount(), 5);
    EXPECT_LT(hold(K::S).y, -10.0f) << "the other second keys steer as before";
}

TEST_F(RemappedControlsTest, a_rebound_pause_key_pauses_and_resumes_and_reset_brings_the_defaults_back) {
    ASSERT_TRUE(controls::bind(Action::Pause, Device::Keyboard, K::Tab));
    ASSERT_TRUE(startRound());
    key(K::P);
    EXPECT_FALSE(fight()->isPaused) << "P is nobody's now";
    key(K::Tab);
    EXPECT_TRUE(fight()->isPaused);
    key(K::Tab);
    EXPECT_FALSE(fight()->isPaused);

    // The reset happens in the middle of the running round, and P must pause that same round below
    // without a restart.
    controls::resetToDefaults();
    // Looks at the store itself for each action on both devices: a reset has to remove the
    // entries, not write the default keys into them.
    for (int a = 0; a < controls::kActionCount; ++a)
        for (Device device : {Device::Keyboard, Device::Controller})
            EXPECT_FALSE(vf::KeyValueStore::shared().contains(controls::savedKeyOf(Action(a), device)))
                << "a reset save is a fresh one";
    key(K::P);
    EXPECT_TRUE(fight()->isPaused);
}

// A second key (1 2 3, W A S D, Space) bound to another action means that action alone, on the
// press as on the hold; free again after a reset, it is the second key it was.
TEST_F(RemappedControlsTest, a_second_key_bound_to_another_action_no_longer_means_its_own) {
    const struct {
        K key;
        Action own, bound;
    } cases[] = {{K::Num2, Action::Bomb, Action::Capture}, {K::W, Action::Up, Action::Pause},
                 {K::Space, Action::Pause, Action::Invincible}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key));
        // Checks the starting point, so that the later loss of the own action is known to come
        // from the binding. For 2 the path is Bomb, then Capture, then Bomb again after the reset.
        ASSERT_TRUE(controls::means(c.key, c.own));
        ASSERT_TRUE(controls::bind(c.bound, Device::Keyboard, c.key));
        EXPECT_TRUE(controls::means(c.key, c.bound));
        EXPECT_FALSE(controls::means(c.key, c.own));
        controls::resetToDefaults();
        EXPECT_TRUE(controls::means(c.key, c.own));
        EXPECT_FALSE(controls::means(c.key, c.bound));
    }
}

TEST_F(RemappedControlsTest, keys_that_mean_back_or_belong_to_the_other_device_cannot_be_bound) {
    // GamepadA is here as the other device's key and Unknown as no key at all. In the next loop X
    // plays the part of the foreign key.
    for (K k : {K::Back, K::Backspace, K::Shift, K::F11, K::F12, K::GamepadA, K::Unknown})
        EXPECT_FALSE(controls::bind(Action::Bomb, Device::Keyboard, k)) << int(k);
    for (K k : {K::GamepadBack, K::X, K::Back})
        EXPECT_FALSE(controls::bind(Action::Bomb, Device::Controller, k)) << int(k);
    // None of the refused calls may have changed anything, so Bomb still has its default X.
    EXPECT_EQ(controls::boundKey(Action::Bomb, Device::Keyboard), K::X);
    // A hand-edited number that is no key, or one that cannot be bound, reads as the default.
    vf::KeyValueStore::shared().setInt("key_bomb", 999);
    // The number went into the store without passing through bind(), so boundKey() has to check
    // what it reads.
    EXPECT_EQ(controls::boundKey(Action::Bomb, Device::Keyboard), K::X);
    vf::KeyValueStore::shared().setInt("key_bomb", int(K::Back));
    EXPECT_EQ(controls::boundKey(Action::Bomb, Device::Keyboard), K::X);
}

} // namespace
} // namespace playtest
