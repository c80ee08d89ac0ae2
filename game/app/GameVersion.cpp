/*
 * Returns VF_VERSION, a macro the build has to supply as a string.
 */
#include "game/app/GameVersion.h"

const char* gameVersion() { return VF_VERSION; }
