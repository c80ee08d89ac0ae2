#pragma once
#include "engine/assets/Texture.h"
#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vf {

class PlistValue;

// A named rectangle of a texture, as an atlas packer writes it.
class SpriteFrame : public RefCounted {
public:
    static Ref<SpriteFrame> create(const std::string& name, const Ref<Texture>& tex, Rect rectInPixels,
                                   bool rotated = false, Vec2 offset = {}, Size originalSize = {});
    const std::string& getName() const { return name_; }
    Texture* getTexture() const { return texture_.get(); }
    // In texture pixels, origin at the top-left (as stored in atlases), unrotated size.
    Rect getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // Offset of the trimmed rectangle's centre from the original's centre (y up).
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    std::string name_;
    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();
    // Loads every frame of an atlas (.plist). Loading one already loaded reads nothing again but
    // puts its frames back in effect where another atlas of the same frame names (the other
    // language's) replaced them since. A missing or malformed file gives one log line naming it
    // and false.
    bool addSpriteFramesWithFile(const std::string& plistName);
    // The texture an atlas names, beside it; "<atlas>.png" when it names none.
    static std::string atlasTextureName(const std::string& plistName, const PlistValue& root);
    // The picture an atlas's frames are cut from, read from its property list without loading
    // the atlas; empty when the list cannot be read.
    static std::string atlasPictureOf(const std::string& plistName);
    // The rectangle of one entry of an atlas's "frames" (its "frame" or "textureRect"), in
    // texture pixels, and whether it is stored rotated; nothing when it has none.
    static std::optional<Rect> atlasFrameRect(const PlistValue& entry, bool& rotated);
    // Whether such a rectangle lies wholly inside a picture of width x height pixels.
    static bool frameFits(Rect rect, bool rotated, int width, int height);
    bool isAtlasLoaded(const std::string& plistName) const { return atlases_.count(plistName) != 0; }
    void addSpriteFrame(const Ref<SpriteFrame>& frame);
    // Null when absent; `reportMissing` logs it once and notes it as a missing asset.
    SpriteFrame* getSpriteFrameByName(const std::string& name, bool reportMissing = true);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t size() const { return frames_.size(); }
    void clear();

private:
    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
    // Each loaded atlas's frames, so that loading it again brings them back.
    std::unordered_map<std::string, std::vector<Ref<SpriteFrame>>> atlases_;
};

} // namespace vf
