#include "engine/services/Random.h"

#include "engine/services/Clock.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace vf {

void randomSeed(long seed) {
    srand48(seed);
}

void randomSeedFromClock() {
    const double micros = Clock::now() * 1e6;
    // Any finite clock gives a seed; a clock past the range of long is folded into it. The
    // generator keeps only a seed's low 32 bits, which are taken here before the conversion: a
    // 32-bit long (the browser build) could not hold the microseconds themselves.
    const uint64_t whole = micros >= 0 && micros < 9e18 ? uint64_t(micros) : uint64_t(Clock::nowSeconds());
    randomSeed(long(uint32_t(whole)));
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

uint64_t randomState() {
    // seed48 hands back the state it replaces; putting it straight back changes nothing (it also
    // restores the default multiplier and addend, which nothing here changes).
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* old = seed48(probe);
    unsigned short state[3] = {old[0], old[1], old[2]};
    seed48(state);
    return uint64_t(state[0]) | uint64_t(state[1]) << 16 | uint64_t(state[2]) << 32;
}

void randomRestore(uint64_t state) {
    unsigned short words[3] = {static_cast<unsigned short>(state & 0xffff),
                               static_cast<unsigned short>((state >> 16) & 0xffff),
                               static_cast<unsigned short>((state >> 32) & 0xffff)};
    seed48(words);
}

} // namespace vf
