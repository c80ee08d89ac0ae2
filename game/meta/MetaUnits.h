#pragma once
// The shop, the slot machine and the welcome panels are laid out in the shared screen units.
#include "game/app/ScreenUnits.h"

namespace meta {
using namespace screen;
}
