/*
 * Drives the process-wide clock through its virtual and real modes and checks its readings, its
 * local time and the limits on what it accepts. The mode is static state shared by every test in
 * the process, so both tests switch back to the real clock before they return.
 */
#include "engine/services/Clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace vf {
namespace {

TEST(ClockTest, virtual_time_stands_still_until_advanced) {
    Clock::useVirtual(86400.0 * 365 + 0.75);
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_DOUBLE_EQ(Clock::now(), 86400.0 * 365 + 0.75);
    EXPECT_DOUBLE_EQ(Clock::now(), 86400.0 * 365 + 0.75);
    Clock::advance(1.5);
    // The start ends in .75 and .75 + 1.5 = 2.25, so whole seconds round down to 2.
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

TEST(ClockTest, virtual_time_stays_in_range_whatever_it_is_given) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        // A start that is too large is clamped to kLatestVirtualStart; negative, minus infinite
        // and NaN starts become 0.
        double start;
        std::time_t seconds;
    } cases[] = {{1e300, kLatestVirtualStart}, {inf, kLatestVirtualStart}, {-inf, 0}, {nan, 0}, {-5, 0}};
    for (const Case& c : cases) {
        Clock::useVirtual(c.start);
        EXPECT_EQ(Clock::nowSeconds(), c.seconds) << c.start;
    }
    Clock::useVirtual(100);
    for (double step : {nan, inf, -inf, -1.0, 0.0}) Clock::advance(step);
    EXPECT_DOUBLE_EQ(Clock::now(), 100) << "only a finite step forward moves the clock";
    Clock::useReal();
}

} // namespace
} // namespace vf
