#include "engine/services/Clock.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

TEST(ClockTest, VirtualTimeStandsStillUntilAdvanced) {
    Clock::useVirtual(86400.0 * 365 + 0.75);
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_DOUBLE_EQ(Clock::now(), 86400.0 * 365 + 0.75);
    EXPECT_DOUBLE_EQ(Clock::now(), 86400.0 * 365 + 0.75);
    Clock::advance(1.5);
    EXPECT_EQ(Clock::nowSeconds(), 86400 * 365 + 2);
    std::time_t seconds = Clock::nowSeconds();
    std::tm expected{};
    localtime_r(&seconds, &expected);
    EXPECT_EQ(Clock::localTime().tm_yday, expected.tm_yday);
    Clock::useReal();
    EXPECT_FALSE(Clock::isVirtual());
    Clock::advance(1e9); // ignored on the real clock
    EXPECT_LT(Clock::now(), 4102444800.0);
}

} // namespace
} // namespace vf
