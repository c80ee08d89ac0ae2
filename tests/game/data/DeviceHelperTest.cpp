/*
 * Checks that the game's platform calls arrive at the host bridge under the expected method name
 * and signature. One table of operations drives two tests: one with every method registered, one
 * where no look-up can succeed. Two further tests bind a fake host to the bridge and check which
 * service each call ends in, then what happens once that host is destroyed. All of them share the
 * single bridge instance, so its registrations and call log are reset around each test.
 */
#include "game/data/DeviceHelper.h"

#include "engine/services/HostServices.h"
#include "game/data/HostMethods.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class DeviceHelperTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Runs after a test as well as before it, because registered lambdas capture the test's locals
    // by reference and must not outlive them in the shared bridge.
    static void reset() {
        vf::HostBridge::instance().unregisterAll();
        vf::HostBridge::instance().clearCalls();
    }
    vf::HostBridge& host() { return vf::HostBridge::instance(); }
};

struct Operation {
    const char* what;
    std::function<void()> run;
    // When this is null the signature is null too, so a test must not compare either.
    const char* method; // nullptr: the host is not asked
    const char* signature;
};

// The table is built once, on the first call. Seven of its entries name a host method, a number
// the missing-method test relies on; adding such an entry means raising that count.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = {
        {"ShowFullScreenAd(true)", [] { DeviceHelper::ShowFullScreenAd(true); }, "JniShowChaPingAd",
         "()V"},
        {"ShowFullScreenAd(false)", [] { DeviceHelper::ShowFullScreenAd(false); },
         "JniShowChaPingAd", "()V"},
        {"ShowLeaderBoard", [] { DeviceHelper::ShowLeaderBoard(); }, "JniShowNotEnoughGold", "()V"},
        {"alertExit", [] { DeviceHelper::alertExit(); }, "JniAlertExit", "()V"},
        {"JniDoVibrate", [] { JniDoVibrate(0.25f); }, "JniDoVibrate", "(F)V"},
        {"JniShowMoreApp", [] { JniShowMoreApp(); }, "JniShowMoreApp", "()V"},
        {"DoVibrate", [] { DeviceHelper::DoVibrate(0.25f); }, "JniDoVibrate", "(F)V"},
        {"hintRateApp", [] { DeviceHelper::hintRateApp(); }, nullptr, nullptr},
        {"postHighScore", [] { DeviceHelper::postHighScore(10); }, nullptr, nullptr},
        {"postDistance", [] { DeviceHelper::postDistance(10); }, nullptr, nullptr},
        {"hintDailyReward", [] { DeviceHelper::hintDailyReward(2); }, nullptr, nullptr},
        {"doShare", [] { DeviceHelper::doShare(); }, nullptr, nullptr},
        {"showBannerAd", [] { DeviceHelper::showBannerAd(); }, nullptr, nullptr},
        {"hideBannerAd", [] { DeviceHelper::hideBannerAd(); }, nullptr, nullptr},
    };
    return table;
}

TEST_F(DeviceHelperTest, each_operation_calls_its_host_method_by_name_and_signature) {
    std::vector<std::string> reached;
    std::vector<double> vibrateArgs;
    // The lambda copies `name`, since the loop variable changes with each pass, but refers to
    // `reached`, which outlives the loop.
    for (const char* name :
         {"JniShowChaPingAd", "JniShowNotEnoughGold", "JniAlertExit", "JniShowMoreApp"})
        host().registerMethod(
            name, "()V", [&reached, name](const std::vector<double>&) { reached.push_back(name); });
    host().registerMethod("JniDoVibrate", "(F)V", [&](const std::vector<double>& args) {
        reached.push_back("JniDoVibrate");
        vibrateArgs = args;
    });

    for (const Operation& op : operations()) {
        reached.clear();
        host().clearCalls();
        op.run();
        // An operation without a method must leave the call log empty, so even a failed look-up
        // would count against it.
        if (!op.method) {
            EXPECT_TRUE(host().calls().empty()) << op.what;
            continue;
        }
        // Stops the test on a wrong count, so that the index below never reads an empty log.
        ASSERT_EQ(host().calls().size(), 1u) << op.what;
        EXPECT_EQ(host().calls()[0].signature, op.signature) << op.what;
        EXPECT_EQ(reached, std::vector<std::string>{op.method}) << op.what;
    }
    // Holds the arguments of the last vibration in the table. 0.25 is exact in binary, so widening
    // float to double allows an exact comparison.
    EXPECT_EQ(vibrateArgs, std::vector<double>{0.25}) << "the float is passed unchanged";
}

TEST_F(DeviceHelperTest, a_host_lacking_the_methods_leaves_every_operation_harmless) {
    // A method under another signature is a failed look-up too.
    bool reached = false;
    host().registerMethod("JniAlertExit", "(I)V",
                          [&](const std::vector<double>&) { reached = true; });
    for (const Operation& op : operations())
        op.run();
    EXPECT_FALSE(reached);
    for (const auto& call : host().calls())
        EXPECT_FALSE(call.found) << call.name;
    // Failed look-ups are logged too: one for each of the seven entries that name a method.
    EXPECT_EQ(host().calls().size(), 7u);
}

// A platform's host as the game sees it: every game call lands on the service it names.
class FakeHost : public vf::HostServices {
  public:
    void showFullScreenAd() override { reached.push_back("ad"); }
    void showRecords() override { reached.push_back("records"); }
    void alertExit() override { reached.push_back("exit"); }
    // `std::to_string` prints six decimals, so 0.5 is recorded as "vibrate 0.500000".
    void vibrate(double seconds) override { reached.push_back("vibrate " + std::to_string(seconds)); }
    void showMoreApps() override { reached.push_back("more apps"); }
    std::vector<std::string> reached;
};

TEST_F(DeviceHelperTest, each_game_call_reaches_the_named_service_of_the_host) {
    auto fake = std::make_shared<FakeHost>();
    vf::bindHostServices(host(), fake);
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { DeviceHelper::ShowFullScreenAd(true); }, "ad"},
        {[] { DeviceHelper::ShowLeaderBoard(); }, "records"},
        {[] { DeviceHelper::alertExit(); }, "exit"},
        {[] { DeviceHelper::DoVibrate(0.5f); }, "vibrate 0.500000"},
        {[] { JniShowMoreApp(); }, "more apps"},
    };
    for (const auto& [run, service] : cases) {
        fake->reached.clear();
        run();
        EXPECT_EQ(fake->reached, std::vector<std::string>{service}) << service;
    }
}

TEST_F(DeviceHelperTest, calls_after_the_host_is_gone_reach_nothing) {
    auto fake = std::make_shared<FakeHost>();
    vf::bindHostServices(host(), fake);
    // The weak pointer shows whether the bridge keeps the host alive: after the reset it can only
    // expire if the binding holds no owning reference.
    std::weak_ptr<FakeHost> gone = fake;
    fake.reset();
    DeviceHelper::ShowLeaderBoard();
    DeviceHelper::DoVibrate(1.0f);
    EXPECT_TRUE(gone.expired());
    // The methods stay registered after the host has gone, so the look-up still succeeds.
    EXPECT_TRUE(host().calls().back().found) << "the call is answered, by a log line";
}

} // namespace
