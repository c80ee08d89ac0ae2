/*
 * Reads and parses the atlas map from the source tree on the first call, then returns that same
 * cached object.
 */
#include "tests/support/SourceAtlasMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

const vf::AtlasMap& sourceAtlasMap() {
    static const vf::AtlasMap map = [] {
        std::ifstream in(std::string(VF_SOURCE_DIR "/assets/") + vf::kAtlasMapFile, std::ios::binary);
        // A file that cannot be opened yields empty text, which still goes to the parser.
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::string error;
        std::optional<vf::AtlasMap> parsed = vf::AtlasMap::parse(text, &error);
        // Non-fatal and reported only during the first call; later callers silently get the
        // default-constructed map.
        if (!parsed) ADD_FAILURE() << "the source tree's atlas map: " << error;
        return parsed ? *parsed : vf::AtlasMap();
    }();
    return map;
}
