/*
 * Turns a packed atlas's property list into named frames that share one texture, and keeps them in
 * a process-wide table looked up by name. Loading reads the text, parses it, finds the picture,
 * then checks every entry's rectangle against the picture's real size before the frame enters the
 * table. Two maps hold references to the same frames: one by frame name, where the latest atlas
 * loaded wins, and one by atlas name, from which a repeated load restores its own. The static
 * helpers read the same format without touching either map.
 */
#include "engine/assets/SpriteFrame.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Plist.h"
#include "engine/services/Log.h"
#include "engine/services/ProcessReset.h"

namespace vf {

Ref<SpriteFrame> SpriteFrame::create(const std::string& name, const Ref<Texture>& tex, Rect rect, bool rotated,
                                     Vec2 offset, Size originalSize) {
    auto f = make<SpriteFrame>();
    f->name_ = name;
    f->texture_ = tex;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    // Only the width decides: when it is zero or less, the rectangle's own size stands in for the
    // untrimmed one.
    f->originalSize_ = originalSize.width > 0 ? originalSize : rect.size;
    return f;
}

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

std::string SpriteFrameCache::atlasTextureName(const std::string& plistName, const PlistValue& root) {
    std::string textureName;
    if (const PlistValue* meta = root.get("metadata")) {
        if (const PlistValue* t = meta->get("textureFileName")) textureName = t->asString();
    }
    // "ui/menu.plist" gives "ui/menu.png". A name without a dot is kept whole, since rfind then
    // returns npos, and ".png" is added to it.
    if (textureName.empty()) return plistName.substr(0, plistName.rfind('.')) + ".png";
    return FileSystem::siblingName(plistName, textureName);
}

std::optional<Rect> SpriteFrameCache::atlasFrameRect(const PlistValue& entry, bool& rotated) {
    const PlistValue* text = entry.get("frame");
    // The second key is tried only when the first is absent; a "frame" that does not parse gives
    // no rectangle even if "textureRect" is good.
    if (!text) text = entry.get("textureRect");
    const auto rect = text ? parsePlistRect(text->asString()) : std::nullopt;
    if (!rect) return std::nullopt;
    // Written only once the rectangle has parsed, so after an empty result the caller's flag still
    // holds its earlier value.
    rotated = false;
    if (const PlistValue* r = entry.get("rotated")) rotated = r->asBool(false);
    else if (const PlistValue* r2 = entry.get("textureRotated")) rotated = r2->asBool(false);
    return Rect{float(rect->x), float(rect->y), float(rect->w), float(rect->h)};
}

bool SpriteFrameCache::frameFits(Rect rect, bool rotated, int width, int height) {
    // A rotated frame is stored turned a quarter, its width running down the picture.
    const float w = rotated ? rect.size.height : rect.size.width;
    const float h = rotated ? rect.size.width : rect.size.height;
    // Touching the far edge is allowed. A 100x40 frame at x 980 of a 1024 wide picture fits when
    // rotated (980 + 40 = 1020) but not upright (1080).
    return rect.origin.x >= 0 && rect.origin.y >= 0 && w > 0 && h > 0 && rect.origin.x + w <= float(width) &&
           rect.origin.y + h <= float(height);
}

std::string SpriteFrameCache::atlasPictureOf(const std::string& plistName) {
    auto text = FileSystem::instance().readText(plistName, kPlistMaxBytes);
    if (!text) return {};
    const auto root = parsePlist(*text);
    // A list that parses but has no "frames" also gives an empty name, so other property lists are
    // not taken for atlases.
    return root && root->get("frames") ? atlasTextureName(plistName, *root) : std::string();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // Puts back the very objects made by the first load, so pointers handed out earlier for this
    // atlas stay good while it is recorded here.
    if (auto loaded = atlases_.find(plistName); loaded != atlases_.end()) {
        for (const Ref<SpriteFrame>& frame : loaded->second)
            frames_[frame->getName()] = frame;
        return true;
    }
    std::string problem;
    auto text = FileSystem::instance().readText(plistName, kPlistMaxBytes, &problem);
    if (!text) {
        if (logOnce("atlas:" + plistName))
            logError("cannot read atlas \"%s\": %s", plistName.c_str(), problem.c_str());
        noteMissingAsset(plistName);
        return false;
    }
    std::string error;
    auto root = parsePlist(*text, &error);
    // Points into `root`, which therefore has to stay alive until the loop below is done.
    const PlistValue* frames = root ? root->get("frames") : nullptr;
    if (!root || !frames || !frames->isDict()) {
        if (logOnce("atlas:" + plistName))
            logError("malformed atlas \"%s\": %s", plistName.c_str(), error.empty() ? "no frames" : error.c_str());
        return false;
    }
    Ref<Texture> tex = TextureCache::instance().get(atlasTextureName(plistName, *root));
    // The atlas is not recorded on this path, so a later call starts again from reading the list.
    if (!tex) return false;
    std::vector<Ref<SpriteFrame>> own;
    for (const auto& [name, f] : frames->asDict()) {
        bool rotated = false;
        const std::optional<Rect> r = atlasFrameRect(f, rotated);
        if (!r) {
            logWarn("atlas \"%s\": frame \"%s\" has no rectangle", plistName.c_str(), name.c_str());
            continue;
        }
        // Drawing it would sample beyond the picture: an invisible or smeared sprite. Left out,
        // it is a missing frame, named when asked for.
        if (!frameFits(*r, rotated, tex->width(), tex->height())) {
            logWarn("atlas \"%s\": frame \"%s\" lies outside its %dx%d picture", plistName.c_str(), name.c_str(),
                    tex->width(), tex->height());
            continue;
        }
        Vec2 offset;
        if (const PlistValue* o = f.get("offset")) {
            if (auto p = parsePlistPoint(o->asString())) offset = {float(p->x), float(p->y)};
        }
        Size original;
        if (const PlistValue* s = f.get("sourceSize")) {
            if (auto sz = parsePlistSize(s->asString())) original = {float(sz->w), float(sz->h)};
        }
        own.push_back(SpriteFrame::create(name, tex, *r, rotated, offset, original));
        frames_[name] = own.back();
    }
    // Recorded even when some entries were skipped: a repeated load takes the short path above and
    // does not warn about them again.
    atlases_[plistName] = std::move(own);
    return true;
}

// Enters the name table only. No atlas owns the frame, so once an atlas load replaces it under the
// same name, loading again will not bring it back.
void SpriteFrameCache::addSpriteFrame(const Ref<SpriteFrame>& frame) {
    if (frame) frames_[frame->getName()] = frame;
}

// The pointer is borrowed from the table. A caller that keeps it past clear(), or past a
// replacement under the same name, needs its own Ref.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name, bool reportMissing) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    if (reportMissing) {
        if (logOnce("frame:" + name)) logError("sprite frame \"%s\" is not in any loaded atlas", name.c_str());
        noteMissingAsset(name);
    }
    return nullptr;
}

void SpriteFrameCache::clear() {
    frames_.clear();
    atlases_.clear();
}

namespace {
// The cache is looked up when the reset runs, not when this object is built at start-up.
const ResetRegistration kReset{"sprite frames", ResetStep::Assets, [] {
    SpriteFrameCache::instance().clear();
}};
} // namespace

} // namespace vf
