/*
 * Verifies that one call to resetProcess runs the registered resets in step order and returns the
 * engine's singletons to their starting state. The first test registers its own resets and looks
 * at the order they ran in. The second dirties several services, resets, and asks each of them
 * whether the change is gone.
 */
#include "engine/assets/MissingAssets.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/Audio.h"
#include "engine/services/HostBridge.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/ProcessReset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vf {
namespace {

// A function-local static gives the captureless reset lambdas a list that outlives the test which
// registered them.
std::vector<std::string>& order() {
    static std::vector<std::string> ran;
    return ran;
}

TEST(ProcessResetTest, resets_run_step_by_step_whatever_order_they_registered_in) {
    // Names no singleton uses; registered again below as no-ops, so later resets stay quiet.
    const char* names[] = {"test: game", "test: services", "test: scenes", "test: assets"};
    // Registration goes Game, Services, Scenes, Assets, while the expected run order is Scenes,
    // Assets, Services, Game, so the step decides and not the time of registration.
    registerReset(names[0], ResetStep::Game, [] { order().push_back("game"); });
    registerReset(names[1], ResetStep::Services, [] { order().push_back("services"); });
    registerReset(names[2], ResetStep::Scenes, [] { order().push_back("scenes"); });
    registerReset(names[3], ResetStep::Assets, [] { order().push_back("assets"); });
    // The same name again replaces the first registration.
    registerReset(names[1], ResetStep::Services, [] { order().push_back("services, replaced"); });
    order().clear();
    resetProcess();
    EXPECT_EQ(order(), (std::vector<std::string>{"scenes", "assets", "services, replaced", "game"}));
    const ResetStep steps[] = {ResetStep::Game, ResetStep::Services, ResetStep::Scenes, ResetStep::Assets};
    // Entries in steps must stay in the same order as those in names, since each no-op replaces
    // the reset registered under that name.
    for (int i = 0; i < 4; ++i) registerReset(names[i], steps[i], [] {});
}

TEST(ProcessResetTest, one_call_leaves_every_engine_singleton_as_a_fresh_process_has_it) {
    const int target = 0;
    Stage::instance().runWithScene(Scene::create());
    Stage::instance().frame(1.0f / 60);
    ASSERT_NE(Stage::instance().getRunningScene(), nullptr);
    NotificationCenter::instance().addObserver(&target, "reset-test", [] {});
    HostBridge::instance().registerMethod("ResetTest", "()V", [](const std::vector<double>&) {});
    HostBridge::instance().call("ResetTest", "()V");
    noteMissingAsset("reset-test.png");
    logOnce("reset-test");
    KeyValueStore::shared().setInt("reset_test", 7);
    Audio::instance().setEffectsVolume(0.25f);

    resetProcess();

    EXPECT_EQ(Stage::instance().getRunningScene(), nullptr);
    EXPECT_FALSE(NotificationCenter::instance().hasObserver(&target, "reset-test"));
    EXPECT_FALSE(HostBridge::instance().has("ResetTest", "()V"));
    EXPECT_TRUE(HostBridge::instance().calls().empty());
    EXPECT_TRUE(missingAssets().empty());
    EXPECT_TRUE(logOnce("reset-test"));
    // The default of -1 differs from the stored 7, so getting it back shows that the key is gone.
    EXPECT_EQ(KeyValueStore::shared().getInt("reset_test", -1), -1);
    EXPECT_EQ(Audio::instance().effectsVolume(), 1.0f);
    // The logOnce check above marked its key again; a second reset clears that.
    resetProcess();
}

} // namespace
} // namespace vf
