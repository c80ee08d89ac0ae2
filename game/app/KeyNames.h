#pragma once
// The pictures that name a key or a controller button (the controls board's, in the options
// atlas), for every screen that tells the player which key to press.
#include "engine/core/Node.h"
#include "engine/input/Touch.h"

#include <vector>

// The picture naming `key`; null for one that cannot be bound.
const char* keyNameFrame(vf::KeyCode key);
// Loads the atlas that holds them, in the language shown.
void loadKeyNamePictures();
// The names of `keys` side by side, centred on the row's origin; null when one has no picture.
vf::Ref<vf::Node> keyNamesRow(const std::vector<vf::KeyCode>& keys);
