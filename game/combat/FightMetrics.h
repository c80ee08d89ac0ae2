#pragma once
// The fight is laid out in the shared screen units (D, O, V, s, t).
#include "game/app/ScreenUnits.h"

namespace fight {
using namespace screen;
}
