#pragma once
// The round screens are laid out in the shared screen units.
#include "game/app/ScreenUnits.h"

namespace play {
using namespace screen;
}
