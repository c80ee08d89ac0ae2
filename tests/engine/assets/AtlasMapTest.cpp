/*
 * Exercises the text that lists the atlases to load for a screen in a language, and the frames of
 * an atlas. The first two tests give strings straight to AtlasMap::parse. The fixture's tests go
 * through AtlasMap::shared and loadAtlasesFor, which find the map by the search paths, so a test
 * sets those paths before it asks for the map. Paths, caches and language override belong to the
 * whole process, and the fixture resets them around its tests.
 */
#include "engine/assets/AtlasMap.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture.h"
#include "engine/services/Language.h"
#include "engine/services/Log.h"
#include "engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vf {
namespace {

using Names = std::vector<std::string>;

// Packet has an en line with no files after it: the line has to be there, because a screen with
// only one language's line is refused, and it gives an empty list. The plists named on screen
// lines each have an atlas line as well, which parse also demands.
const char* const kSmallMap = "# a comment, then a blank line\n"
                              "\n"
                              "screen Home en a.plist ui_en.plist\n"
                              "screen Home zh a.plist ui_cn.plist\n"
                              "screen Packet en\n"
                              "screen Packet zh packet.plist\n"
                              "atlas a.plist dot.png\n"
                              "atlas ui_en.plist start.png logo.png\n"
                              "atlas ui_cn.plist start.png logo.png\n"
                              "atlas packet.plist packet.png\n";

TEST(AtlasMapTest, a_screen_gets_its_atlases_in_order_for_each_language) {
    std::string error;
    const std::optional<AtlasMap> map = AtlasMap::parse(kSmallMap, &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->atlasesFor("Home", false), (Names{"a.plist", "ui_en.plist"}));
    EXPECT_EQ(map->atlasesFor("Home", true), (Names{"a.plist", "ui_cn.plist"}));
    // an atlas in one language only leaves the other's list empty
    EXPECT_EQ(map->atlasesFor("Packet", false), Names{});
    EXPECT_EQ(map->atlasesFor("Packet", true), Names{"packet.plist"});
    EXPECT_EQ(map->screens(), (Names{"Home", "Packet"}));
    EXPECT_EQ(map->framesOf("ui_en.plist"), (Names{"start.png", "logo.png"}));
    EXPECT_EQ(map->atlases().size(), 4u);
    // what the map does not name
    EXPECT_FALSE(map->hasScreen("Shop"));
    EXPECT_EQ(map->atlasesFor("Shop", false), Names{});
    EXPECT_EQ(map->framesOf("shop.plist"), Names{});
}

TEST(AtlasMapTest, text_that_is_no_map_is_refused_with_its_line) {
    const std::string good = "screen Home en a.plist\nscreen Home zh a.plist\natlas a.plist dot.png\n";
    const struct {
        std::string text;
        std::string reason;
    } cases[] = {
        {good + "frame a.plist\n", "line 4: unknown line \"frame\""},
        {good + "screen Shop fr a.plist\n", "line 4: language \"fr\" is neither en nor zh"},
        {good + "screen Shop\n", "line 4: a screen line needs an id and a language"},
        {good + "screen Home en a.plist\n", "line 4: screen Home is named twice in en"},
        {good + "atlas a.plist\n", "line 4: atlas a.plist is named twice"},
        {good + "atlas\n", "line 4: an atlas line needs a file"},
        {good + "screen Shop en a.plist\n", "screen Shop lacks its zh line"},
        {good + "screen Shop en b.plist\nscreen Shop zh a.plist\n",
         "screen Shop loads b.plist, which has no atlas line"},
    };
    // If this text did not parse alone, the refusals below would prove nothing about the lines
    // added to it.
    ASSERT_TRUE(AtlasMap::parse(good));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(AtlasMap::parse(c.text, &error));
        EXPECT_EQ(error, c.reason);
    }
}

class SharedAtlasMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearMissingAssets();
        resetLogOnce();
        SpriteFrameCache::instance().clear();
    }
    void TearDown() override {
        setLanguageOverride(std::nullopt);
        SpriteFrameCache::instance().clear();
        TextureCache::instance().clear();
        FileSystem::instance().setSearchPaths({});
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    // An asset root holding only an atlas map with this text.
    std::string rootWithMap(const std::string& text) {
        // Only the latest folder is remembered for TearDown, so a test that calls this twice has
        // to remove the earlier one itself.
        folder_ = makeTemporaryFolder("vf-atlas-map");
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before the root is handed over.
        std::ofstream(folder_ + "/" + kAtlasMapFile) << text;
        return folder_;
    }

    std::string folder_;
};

TEST_F(SharedAtlasMapTest, a_screen_loads_the_atlases_of_the_device_language) {
    FileSystem::instance().setSearchPaths({std::string(VF_SOURCE_DIR) + "/assets"});
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese);
        // Without this the second pass would still count the English atlas as loaded and fail the
        // !chinese check.
        SpriteFrameCache::instance().clear();
        setLanguageOverride(chinese);
        loadAtlasesFor("LeaveLayer");
        EXPECT_EQ(SpriteFrameCache::instance().isAtlasLoaded("Images/Leave/leave_cn.plist"), chinese);
        EXPECT_EQ(SpriteFrameCache::instance().isAtlasLoaded("Images/Leave/leave_en.plist"), !chinese);
        EXPECT_TRUE(SpriteFrameCache::instance().hasSpriteFrame("btn_leave.png"));
    }
    // a screen the map does not name loads nothing
    SpriteFrameCache::instance().clear();
    loadAtlasesFor("NoSuchScreen");
    EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(SharedAtlasMapTest, a_missing_or_damaged_map_is_a_missing_asset_and_an_empty_map) {
    // The null pointer stands for no map file. The other text is refused because Home lacks its zh
    // line. The cast gives both entries one type, which the loop needs to deduce its list.
    for (const char* text : {static_cast<const char*>(nullptr), "screen Home en\n"}) {
        SCOPED_TRACE(text ? text : "no file");
        clearMissingAssets();
        const std::string root = rootWithMap(text ? text : "");
        if (!text) std::filesystem::remove(root + "/" + kAtlasMapFile);
        FileSystem::instance().setSearchPaths({root});
        EXPECT_TRUE(AtlasMap::shared().screens().empty());
        EXPECT_EQ(missingAssets(), Names{kAtlasMapFile});
        std::filesystem::remove_all(root);
        folder_.clear();
    }
}

TEST_F(SharedAtlasMapTest, the_map_is_read_again_when_the_search_paths_change) {
    FileSystem::instance().setSearchPaths({rootWithMap(kSmallMap)});
    EXPECT_EQ(AtlasMap::shared().screens(), (Names{"Home", "Packet"}));
    FileSystem::instance().setSearchPaths({std::string(VF_SOURCE_DIR) + "/assets"});
    EXPECT_TRUE(AtlasMap::shared().hasScreen("HomeScene"));
    // Home came from the small map, so its absence shows the old map was replaced and not added
    // to.
    EXPECT_FALSE(AtlasMap::shared().hasScreen("Home"));
}

} // namespace
} // namespace vf
