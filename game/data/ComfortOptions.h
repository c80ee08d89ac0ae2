#pragma once
// The comfort options as the drawing code needs them. They change only the picture: the same
// random numbers are drawn and the same objects move whatever they are set to.
#include <cstdint>

namespace comfort {

// How much of a shake's jump is shown: 1, a quarter, or none.
float shakeScale();
// Flashes stay at most three a second and at lower contrast.
bool reduceFlashes();
// The opacity (0 to 255) a flash of full opacity `full` is drawn at.
int flashOpacity(int full);
// Frames between the starts of two flashes with reduced flashes on (a third of a second).
inline constexpr uint64_t kFramesBetweenFlashes = 20;

} // namespace comfort
