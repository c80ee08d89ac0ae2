#pragma once
// The atlas path on any bytes: the bytes are an atlas file that the real sprite-frame cache
// loads (through the file system, the texture cache and the frame geometry), then every frame
// it kept is drawn by a sprite. Properties: no crash; a loaded atlas keeps every frame whose
// rectangle reads and lies inside its picture, and no other; frames give sprites that draw.
//
// The file is "fuzz.plist" in a folder of its own; its default texture "fuzz.png" is a copy of
// a small game picture, and the game's picture folders are searched too, so the real atlases
// used as seeds find their textures.
#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/core/DrawList.h"
#include "engine/core/Sprite.h"
#include "engine/services/TempFolder.h"
#include "fuzz/FuzzTarget.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vf::fuzz {

class AtlasHarness {
  public:
    // `assets` is the game's asset root.
    explicit AtlasHarness(const std::string& assets) : previousPaths_(FileSystem::instance().searchPaths()) {
        namespace fs = std::filesystem;
        // The singletons this harness uses must outlive a harness kept in a static.
        (void)SpriteFrameCache::instance();
        (void)TextureCache::instance();
        std::error_code ec;
        root_ = makeTemporaryFolder("vfatlas");
        if (root_.empty()) return;
        fs::copy_file(assets + "/Images/GameScene/bullets.png", root_ + "/fuzz.png", ec);
        std::vector<std::string> paths{root_};
        for (const auto& entry : fs::directory_iterator(assets + "/Images", ec))
            if (entry.is_directory()) paths.push_back(entry.path().string());
        FileSystem::instance().setSearchPaths(paths);
    }
    ~AtlasHarness() {
        SpriteFrameCache::instance().clear();
        FileSystem::instance().setSearchPaths(previousPaths_);
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    AtlasHarness(const AtlasHarness&) = delete;
    AtlasHarness& operator=(const AtlasHarness&) = delete;

    bool ready() const { return !root_.empty(); }

    Problem run(const uint8_t* data, size_t size) {
        {
            std::ofstream out(root_ + "/fuzz.plist", std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
            if (!out) return "cannot write the atlas file";
        }
        SpriteFrameCache& cache = SpriteFrameCache::instance();
        cache.clear();
        // Every unknown texture name would be remembered for the whole run otherwise.
        clearMissingAssets();
        resetLogOnce();
        const bool loaded = cache.addSpriteFramesWithFile("fuzz.plist");
        if (loaded != cache.isAtlasLoaded("fuzz.plist")) return "the cache's loaded flag disagrees";
        if (!loaded) return {};
        // A loaded atlas parsed, so its frames can be listed again here.
        std::optional<PlistValue> root = parsePlist(asText(data, size));
        const PlistValue* frames = root ? root->get("frames") : nullptr;
        if (!frames) return "an atlas loaded without a frames dictionary";
        const Ref<Texture> picture = TextureCache::instance().get(SpriteFrameCache::atlasTextureName("fuzz.plist", *root));
        if (!picture) return "an atlas loaded without its picture";
        DrawList list;
        for (const auto& [name, frame] : frames->asDict()) {
            bool rotated = false;
            const std::optional<Rect> rect = SpriteFrameCache::atlasFrameRect(frame, rotated);
            const bool fits =
                rect && SpriteFrameCache::frameFits(*rect, rotated, picture->width(), picture->height());
            SpriteFrame* kept = cache.getSpriteFrameByName(name, false);
            if (fits && !kept) return "a frame with a readable rectangle inside its picture was dropped";
            if (kept && !fits) return "a frame outside its picture was kept";
            if (!kept) continue;
            Ref<Sprite> sprite = Sprite::createWithSpriteFrame(kept);
            if (!sprite) return "a kept frame gives no sprite";
            sprite->setFlippedX(name.size() % 2 == 1);
            list.clear();
            sprite->visit(list, Affine{}, 255);
        }
        return {};
    }

  private:
    std::vector<std::string> previousPaths_;
    std::string root_;
};

} // namespace vf::fuzz
