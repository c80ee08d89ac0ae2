#pragma once

#include <cstdint>

namespace vf {

// The one generator is the C library's 48-bit one; every helper draws from its shared state,
// so one seed and the input reproduce a round.
void randomSeed(long seed);
// Seeds from the engine clock to the microsecond: for a program whose draws must differ from
// one run (and one day) to the next.
void randomSeedFromClock();
// [0, 2^31).
long randomInt();
// [0, 1).
float randomFraction();
// [-1, 1).
float randomMinus1To1();
// The generator's 48-bit state, read without changing it (replays check it).
uint64_t randomState();
// Puts back a state randomState() read (its low 48 bits): a replay that starts in the middle
// of a run goes on drawing what the run drew.
void randomRestore(uint64_t state);

} // namespace vf
