#pragma once

#include "game/ui/NumberFonts.h"

#include <string>
#include <vector>

// Every asset name the game asks for, so that a tool or a test can check the asset tree without
// running any screen. Names are relative to the asset root, exactly as the game opens them.
namespace AssetManifest {

struct AtlasFrame {
    std::string frame;
    // The frame must be in one of these atlases: the ones the asking screen has loaded by then,
    // with the language already applied.
    std::vector<std::string> atlases;
};

// Every picture, font, property list and sound the game opens by name; %d ranges expanded.
std::vector<std::string> files(bool chinese);

// Every sprite-frame name the game asks for, each with the atlases it may come from. A frame
// used by several screens appears once per screen.
std::vector<AtlasFrame> frames(bool chinese);

// The digit fonts (each also among files()), for the checks of their pictures' kind and size.
std::vector<NumberFont> numberFonts();

} // namespace AssetManifest
