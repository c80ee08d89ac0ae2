#pragma once

#include "game/ui/NumberFonts.h"

namespace vf {
class AtlasMap;
}

#include <string>
#include <vector>

// Every asset name the game asks for, so that a tool or a test can check the asset tree without
// running any screen. Names are relative to the asset root, exactly as the game opens them.
namespace AssetManifest {

struct AtlasFrame {
    std::string frame;
    // The atlas map's screen whose atlases hold it: the asking screen's, or those of the one it
    // is shown over when it loads none of its own.
    std::string screen;
    // The frame must be in one of these atlases: the ones the asking screen has loaded by then,
    // with the language already applied.
    std::vector<std::string> atlases;
};

// Every picture, font, property list and sound the game opens by name, the atlas map and every
// atlas it names for the language; %d ranges expanded.
std::vector<std::string> files(const vf::AtlasMap& map, bool chinese);

// Every sprite-frame name the game asks for, each with the atlases it may come from by the
// atlas map. A frame used by several screens appears once per screen.
std::vector<AtlasFrame> frames(const vf::AtlasMap& map, bool chinese);

// The digit fonts (each also among files()), for the checks of their pictures' kind and size.
std::vector<NumberFont> numberFonts();

} // namespace AssetManifest
