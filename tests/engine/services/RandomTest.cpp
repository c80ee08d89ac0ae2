#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vf {
namespace {

TEST(RandomTest, helpers_share_the_one_seeded_generator) {
    randomSeed(7);
    long a = randomInt();
    float f = randomFraction();
    long b = randomInt();
    // The same sequence straight from the C library: the fraction used the shared state.
    srand48(7);
    EXPECT_EQ(lrand48(), a);
    EXPECT_FLOAT_EQ(static_cast<float>(drand48()), f);
    EXPECT_EQ(lrand48(), b);
    randomSeed(99);
    for (int i = 0; i < 10000; ++i) {
        float fraction = randomFraction();
        float signedValue = randomMinus1To1();
        ASSERT_GE(fraction, 0.0f);
        ASSERT_LT(fraction, 1.0f);
        ASSERT_GE(signedValue, -1.0f);
        ASSERT_LT(signedValue, 1.0f);
    }
}

} // namespace
} // namespace vf
