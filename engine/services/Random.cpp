#include "engine/services/Random.h"

#include <cmath>
#include <cstdlib>

namespace vf {

void randomSeed(long seed) {
    srand48(seed);
}

long randomInt() {
    return lrand48();
}

float randomFraction() {
    // drand48 shares lrand48's state; rounding to float may reach 1, which is out of range.
    float value = static_cast<float>(drand48());
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

float randomMinus1To1() {
    return randomFraction() * 2.0f - 1.0f;
}

} // namespace vf
