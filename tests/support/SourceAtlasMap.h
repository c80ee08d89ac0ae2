#pragma once
// The atlas map of the source tree's assets, for tests that look at the asset tree without
// the game's file system.
#include "engine/assets/AtlasMap.h"

const vf::AtlasMap& sourceAtlasMap();
