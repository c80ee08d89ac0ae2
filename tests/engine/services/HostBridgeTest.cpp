/*
 * Checks that the host bridge finds a method by name and signature together, and records calls
 * whether or not they were found. The bridge is one shared instance, so both tests first clear its
 * methods and its record.
 */
#include "engine/services/HostBridge.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

TEST(HostBridgeTest, missing_method_is_a_failed_look_up_with_no_effect) {
    HostBridge& bridge = HostBridge::instance();
    bridge.unregisterAll();
    bridge.clearCalls();
    std::vector<double> received;
    bridge.registerMethod("vibrate", "(I)V",
                          [&](const std::vector<double>& args) { received = args; });
    EXPECT_TRUE(bridge.has("vibrate", "(I)V"));
    EXPECT_FALSE(bridge.has("vibrate", "()V"));
    EXPECT_FALSE(bridge.call("vibrate", "()V"));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(bridge.call("vibrate", "(I)V", {200}));
    EXPECT_EQ(received, std::vector<double>{200});
    ASSERT_EQ(bridge.calls().size(), 2u);
    EXPECT_FALSE(bridge.calls()[0].found);
    EXPECT_TRUE(bridge.calls()[1].found);
    // The lambda refers to the local variable received, so it must not stay registered after this
    // test returns.
    bridge.unregisterAll();
    EXPECT_FALSE(bridge.call("vibrate", "(I)V", {1}));
    bridge.clearCalls();
}

TEST(HostBridgeTest, the_record_keeps_only_the_latest_calls) {
    HostBridge& bridge = HostBridge::instance();
    bridge.unregisterAll();
    bridge.clearCalls();
    for (int i = 0; i < int(HostBridge::kKeptCalls) * 3; ++i) bridge.call("vibrate", "(I)V", {double(i)});
    ASSERT_EQ(bridge.calls().size(), HostBridge::kKeptCalls);
    // Three times the limit is called with i as the argument, so the last third remains: 2 *
    // kKeptCalls up to 3 * kKeptCalls - 1.
    EXPECT_EQ(bridge.calls().back().args, std::vector<double>{double(HostBridge::kKeptCalls * 3 - 1)});
    EXPECT_EQ(bridge.calls().front().args, std::vector<double>{double(HostBridge::kKeptCalls * 2)});
    bridge.clearCalls();
}

} // namespace
} // namespace vf
