/*
 * Checks the desktop host's answers to the methods that the game calls by name and signature
 * through the host bridge. The fixture installs a host whose two callbacks merely count, then the
 * tests call through the bridge or on the host directly and look at the counters, the captured log
 * and whether the stage is ending. Bridge and stage are singletons, so both are cleared around
 * each test. The code is built only where SDL is available.
 */
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/DesktopHost.h"

#include "engine/core/Stage.h"
#include "engine/services/HostBridge.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

// Dialogs off: nothing here may open a window or block.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        HostBridge::instance().unregisterAll();
        Stage::instance().reset();
        makeHost(false);
    }
    // Can be called again to swap the host: the assignment releases the old one before the new one
    // installs its methods.
    void makeHost(bool dialogs) {
        host = std::make_shared<DesktopHost>([this] { ++leaderboardsShown; },
                                             [this] { ++questionsAsked; }, dialogs);
        host->install();
    }
    void TearDown() override {
        host.reset();
        HostBridge::instance().unregisterAll();
        HostBridge::instance().clearCalls();
        Stage::instance().reset();
    }
    // The methods installed in the bridge must not keep the host alive: a test resets this pointer
    // and expects them to find the host closed.
    std::shared_ptr<DesktopHost> host;
    int leaderboardsShown = 0;
    int questionsAsked = 0;
};

TEST_F(DesktopHostTest, provides_the_games_host_methods_by_name_and_signature) {
    const HostBridge& bridge = HostBridge::instance();
    for (const char* name :
         {"JniShowChaPingAd", "JniShowNotEnoughGold", "JniAlertExit", "JniShowMoreApp"})
        EXPECT_TRUE(bridge.has(name, "()V")) << name;
    EXPECT_TRUE(bridge.has("JniDoVibrate", "(F)V"));
    // The signature counts as well as the name: (F)V takes a float, ()V takes nothing.
    EXPECT_FALSE(bridge.has("JniDoVibrate", "()V"));
}

TEST_F(DesktopHostTest, exit_dialog_without_dialogs_stays_in_the_game) {
    LogCapture log;
    EXPECT_TRUE(HostBridge::instance().call("JniAlertExit", "()V"));
    host->alertExit(); // Ctrl+Q
    EXPECT_EQ(questionsAsked, 0) << "the default answer is Stay, given at once";
    EXPECT_FALSE(Stage::instance().isEnding());
    EXPECT_TRUE(log.contains("staying"));
}

// No operating-system box: the game asks in its own window, and the loop never blocks.
TEST_F(DesktopHostTest, exit_dialog_with_dialogs_is_the_games_own_question) {
    makeHost(true);
    EXPECT_TRUE(HostBridge::instance().call("JniAlertExit", "()V"));
    host->alertExit();
    // One question comes through the bridge and one from the direct call.
    EXPECT_EQ(questionsAsked, 2);
    EXPECT_FALSE(Stage::instance().isEnding()) << "only the game's Leave ends the stage";
}

TEST_F(DesktopHostTest, the_leaderboard_is_answered_by_the_game_and_the_advertisement_logged) {
    LogCapture log;
    HostBridge::instance().call("JniShowNotEnoughGold", "()V");
    HostBridge::instance().call("JniShowChaPingAd", "()V");
    EXPECT_EQ(leaderboardsShown, 1);
    EXPECT_TRUE(log.contains("advertisement"));
}

TEST_F(DesktopHostTest, vibration_without_a_controller_and_odd_durations_do_nothing) {
    // An ordinary length, a negative one, a huge one and NaN, then a call without its argument:
    // the bridge reports success for each.
    for (double seconds : {0.5, -1.0, 1e9, std::nan("")})
        EXPECT_TRUE(HostBridge::instance().call("JniDoVibrate", "(F)V", {seconds}));
    EXPECT_TRUE(HostBridge::instance().call("JniDoVibrate", "(F)V", {}));
    EXPECT_EQ(host->controllerCount(), 0u);
}

TEST_F(DesktopHostTest, methods_outliving_the_host_only_log) {
    host.reset();
    LogCapture log;
    EXPECT_TRUE(HostBridge::instance().call("JniAlertExit", "()V"));
    EXPECT_TRUE(log.contains("has closed"));
    EXPECT_FALSE(Stage::instance().isEnding());
}

TEST(DesktopHostEnvironmentTest, no_dialogs_variable) {
    const char* old = std::getenv("VANTAFLUX_NO_DIALOGS");
    // Copied before the loop, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    for (auto [value, off] : {std::pair{"1", true}, {"yes", true}, {"0", false}, {"", false}}) {
        ::setenv("VANTAFLUX_NO_DIALOGS", value, 1);
        EXPECT_EQ(DesktopHost::dialogsDisabledByEnvironment(), off) << value;
    }
    // A variable that was set but empty is set to empty again, not removed, since the pointer and
    // not the text decides.
    if (old)
        ::setenv("VANTAFLUX_NO_DIALOGS", saved.c_str(), 1);
    else
        ::unsetenv("VANTAFLUX_NO_DIALOGS");
}

} // namespace
} // namespace vf
#endif
