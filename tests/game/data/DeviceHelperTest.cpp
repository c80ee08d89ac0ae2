/*
 * Checks which host method each device operation reaches and under which signature, and that every
 * operation can also run when the host offers none of them. One table pairs each operation with
 * the method it should reach, and both tests walk that table and then read the calls the shared
 * HostBridge recorded. The bridge is a single instance, so registrations and recorded calls would
 * carry over from one test to the next if the fixture did not empty it.
 */
#include "game/data/DeviceHelper.h"

#include "engine/services/HostBridge.h"
#include "game/data/HostMethods.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class DeviceHelperTest : public ::testing::Test {
  protected:
    // Clearing before the test drops whatever ran earlier; clearing after it matters as well,
    // because the registered lambdas hold references to locals of the test body, which are gone by
    // then.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        vf::HostBridge::instance().unregisterAll();
        vf::HostBridge::instance().clearCalls();
    }
    vf::HostBridge& host() { return vf::HostBridge::instance(); }
};

struct Operation {
    const char* what;
    std::function<void()> run;
    const char* method; // nullptr: the host is not asked
    const char* signature;
};

// Built on the first call and shared by both tests. Six entries name a host method and eight do
// not; the second test counts on that six.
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
        {"DoVibrate", [] { DeviceHelper::DoVibrate(0.5f); }, nullptr, nullptr},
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
    // The lambda copies the name pointer because the loop variable is gone when the host calls it;
    // the literal it points to stays.
    for (const char* name :
         {"JniShowChaPingAd", "JniShowNotEnoughGold", "JniAlertExit", "JniShowMoreApp"})
        host().registerMethod(
            name, "()V", [&reached, name](const std::vector<double>&) { reached.push_back(name); });
    host().registerMethod("JniDoVibrate", "(F)V", [&](const std::vector<double>& args) {
        reached.push_back("JniDoVibrate");
        vibrateArgs = args;
    });

    for (const Operation& op : operations()) {
        // Emptied for each operation, so the single call expected below can only be its own.
        reached.clear();
        host().clearCalls();
        op.run();
        if (!op.method) {
            EXPECT_TRUE(host().calls().empty()) << op.what;
            continue;
        }
        // Stops the test here on a wrong count, since the next line indexes the first call.
        ASSERT_EQ(host().calls().size(), 1u) << op.what;
        EXPECT_EQ(host().calls()[0].signature, op.signature) << op.what;
        EXPECT_EQ(reached, std::vector<std::string>{op.method}) << op.what;
    }
    // 0.25 has an exact binary form, so the widening from float to double can be compared for
    // equality.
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
    // A failed look-up is still recorded, one call for each of the six entries that name a method.
    EXPECT_EQ(host().calls().size(), 6u);
}

} // namespace
