/*
 * Walks the files and atlas frames the manifest names for one language, writes a line for each
 * problem found and turns the count into an exit code. runAssetCheck drives one AssetChecker:
 * files go first, each through the tests its name calls for, then frames, each looked up in the
 * atlases that may hold it. Pictures and frame lists are cached by name inside the checker, so a
 * picture met both as a file and as an atlas texture decodes once. Helpers hand back a problem
 * string, and fail() alone writes lines and counts them.
 */
#include "game/harness/AssetCheck.h"

#include "engine/assets/AtlasMap.h"
#include "engine/assets/FileSystem.h"
#include "engine/assets/PictureDecode.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SoundDecode.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/services/FileOps.h"
#include "engine/ui/ParticleSystem.h"
#include "game/app/AssetManifest.h"

#include <unistd.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the subtraction would wrap round on a string shorter than
    // the tail. The comparison is exact, so a name ending in .PNG is no picture here.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isPicture(const std::string& name) {
    return endsWith(name, ".png") || endsWith(name, ".jpg");
}

bool isSound(const std::string& name) {
    return endsWith(name, ".mp3") || endsWith(name, ".wav") || endsWith(name, ".ogg");
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " or ") + n;
    return out.empty() ? "an atlas" : out;
}

std::string whole(float v) {
    return std::to_string(std::lround(v));
}

// The first bytes of a file (fewer when it is shorter), through the bounded reader's checks.
std::string headOf(const std::string& path) {
    int fd = -1;
    if (vf::openRegularFile(path, vf::kMaxPictureFileBytes, fd)) return {};
    char bytes[32];
    const ssize_t got = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    return got > 0 ? std::string(bytes, size_t(got)) : std::string();
}

// What kind of picture the bytes are, by their signature.
std::string kindOf(const std::string& head) {
    // compare stops at the end of a shorter head and finds it unequal, so an empty or cut-off file
    // falls through to the last line instead of throwing.
    if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return "PNG";
    if (head.compare(0, 3, "\xff\xd8\xff") == 0) return "JPEG";
    if (head.compare(0, 4, "GIF8") == 0) return "GIF";
    if (head.compare(0, 2, "BM") == 0) return "BMP";
    return "picture of another kind";
}

// A PNG's bits per channel, from its header chunk.
int pngBitDepth(const std::string& head) {
    // Eight signature bytes, the chunk's length and type at four each, then width and height at
    // four each put the depth at index 24, so the head must hold at least 25 bytes. A shorter one
    // gives 0, which fails the test for 8.
    return head.size() > 24 ? int(static_cast<unsigned char>(head[24])) : 0;
}

// One pass over the asset tree: every failure is one line on `out`.
class AssetChecker {
  public:
    explicit AssetChecker(std::ostream& out) : out_(out) {}

    int failures() const { return failures_; }

    // The early returns keep a file to one line: a picture that does not decode is not also tested
    // for its kind. checkPlist is the exception and may write several.
    void checkFile(const std::string& name) {
        if (!fs_.exists(name)) return fail(name);
        std::string problem;
        if (isPicture(name) && !picture(name, problem)) return fail(name + " (" + problem + ")");
        if (isPicture(name) && !pictureAsExpected(name, problem)) return fail(name + " (" + problem + ")");
        if (isSound(name) && !vf::decodeSoundFile(fs_.fullPath(name), problem))
            return fail(name + " (" + problem + ")");
        if (endsWith(name, ".plist")) checkPlist(name);
        if (name == vf::kAtlasMapFile && !vf::AtlasMap::read(&problem)) fail(name + " (" + problem + ")");
    }

    void checkFrame(const AssetManifest::AtlasFrame& f) {
        // One atlas holding the frame is enough. An empty list skips the loop and fails as
        // "expected in an atlas".
        for (const std::string& atlas : f.atlases)
            if (framesOf(atlas).count(f.frame)) return;
        fail(f.frame + " (expected in " + joined(f.atlases) + ")");
    }

  private:
    // The kind its name says (a GIF under a PNG's name decodes, but is not what the game ships)
    // and, for a digit font, the 8-bit PNG of ten cells its labels cut it into.
    bool pictureAsExpected(const std::string& name, std::string& problem) {
        // Call this after picture() has succeeded for the same name, since the size is
        // dereferenced below without a test. Both callers do: checkFile returns first on a failed
        // decode, and checkPlist tests size to the left of the ||.
        const std::string head = headOf(fs_.fullPath(name));
        // Anything not ending in .png is expected to be a JPEG, which also covers a texture name
        // from a plist with some other ending.
        const std::string kind = kindOf(head), expected = endsWith(name, ".png") ? "PNG" : "JPEG";
        if (kind != expected) {
            problem = "a " + kind + ", not the " + expected + " its name says";
            return false;
        }
        for (const NumberFont& font : AssetManifest::numberFonts()) {
            if (name != font.file) continue;
            if (pngBitDepth(head) != 8) {
                problem = "a digit font of " + std::to_string(pngBitDepth(head)) + " bits per channel, not 8";
                return false;
            }
            // The cells sit side by side in one row: ten cells of 30x40 need a picture of exactly
            // 300x40.
            const int width = NumberFont::kCells * font.cellWidth, height = font.cellHeight;
            const vf::PictureSize size = *picture(name, problem);
            if (size.width != width || size.height != height) {
                problem = "a digit font of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                          " pixels, not the " + std::to_string(width) + "x" + std::to_string(height) + " of " +
                          std::to_string(NumberFont::kCells) + " cells of " + std::to_string(font.cellWidth) + "x" +
                          std::to_string(font.cellHeight);
                return false;
            }
        }
        return true;
    }

    void fail(const std::string& line) {
        out_ << line << "\n";
        ++failures_;
    }

    // The size of a picture whose every pixel decodes; decoded once however often asked.
    std::optional<vf::PictureSize> picture(const std::string& name, std::string& problem) {
        // A failed decode is cached too, with its reason, so asking again gives the same answer
        // and text without touching the file.
        auto it = pictures_.find(name);
        if (it == pictures_.end()) {
            Decoded d;
            const std::string path = fs_.fullPath(name);
            if (path.empty()) d.problem = "not found";
            else d.size = vf::decodePictureFile(path, nullptr, d.problem);
            it = pictures_.emplace(name, d).first;
        }
        problem = it->second.problem;
        return it->second.size;
    }

    std::optional<vf::PlistValue> readPlist(const std::string& name, std::string& problem) const {
        auto text = fs_.readText(name, vf::kPlistMaxBytes, &problem);
        if (!text) return std::nullopt;
        auto root = vf::parsePlist(*text, &problem);
        // A list or a string at the root may parse well but has no keys to look up, so it is
        // turned into a failure with its own reason.
        if (root && !root->isDict()) problem = "not a dictionary";
        return root && root->isDict() ? root : std::nullopt;
    }

    // An atlas or a particle file: it parses, its picture decodes, every frame lies inside it.
    void checkPlist(const std::string& name) {
        std::string problem;
        const std::optional<vf::PlistValue> root = readPlist(name, problem);
        if (!root) return fail(name + " (" + problem + ")");
        const vf::PlistValue* frames = root->get("frames");
        std::string texture;
        // The frames key decides: with it the file is an atlas, without it a particle file.
        // Particle problems do not end the check, so the picture is still looked at after them.
        if (frames) {
            texture = vf::SpriteFrameCache::atlasTextureName(name, *root);
        } else {
            // A particle file: what the engine's particle checks would refuse or change.
            for (const std::string& particleProblem : vf::ParticleSystem::problemsOf(*root))
                fail(name + " (" + particleProblem + ")");
            if (const vf::PlistValue* t = root->get("textureFileName"); t && !t->asString().empty())
                texture = vf::FileSystem::siblingName(name, t->asString());
        }
        if (texture.empty()) return;
        if (!fs_.exists(texture)) return fail(texture + " (the picture of " + name + ")");
        const std::optional<vf::PictureSize> size = picture(texture, problem);
        if (!size || !pictureAsExpected(texture, problem))
            return fail(texture + " (the picture of " + name + ": " + problem + ")");
        if (!frames) return;
        if (!frames->isDict()) return fail(name + " (its frames are not a dictionary)");
        for (const auto& [frame, entry] : frames->asDict()) {
            // atlasFrameRect reports the rotation beside the rectangle, and frameFits needs both.
            // A bad frame is one line and the loop goes on, so one atlas can give many.
            bool rotated = false;
            const std::optional<vf::Rect> r = vf::SpriteFrameCache::atlasFrameRect(entry, rotated);
            if (!r) {
                fail(frame + " (in " + name + ": no rectangle)");
            } else if (!vf::SpriteFrameCache::frameFits(*r, rotated, size->width, size->height)) {
                fail(frame + " (in " + name + ": " + whole(r->origin.x) + "," + whole(r->origin.y) + " " +
                     whole(r->size.width) + "x" + whole(r->size.height) + (rotated ? " rotated" : "") +
                     " lies outside the " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                     " picture)");
            }
        }
    }

    // Frame names of one atlas; empty when it is missing or unreadable (its own check says so).
    const std::set<std::string>& framesOf(const std::string& atlas) {
        auto it = atlasFrames_.find(atlas);
        if (it != atlasFrames_.end()) return it->second;
        // The empty entry goes in before the file is read, so an atlas that cannot be read is not
        // tried again. References into a std::map survive later insertions, which lets callers
        // keep what is returned.
        std::set<std::string>& names = atlasFrames_[atlas];
        std::string problem;
        const std::optional<vf::PlistValue> root = readPlist(atlas, problem);
        const vf::PlistValue* frames = root ? root->get("frames") : nullptr;
        if (frames)
            for (const auto& [name, value] : frames->asDict()) names.insert(name);
        return names;
    }

    struct Decoded {
        std::optional<vf::PictureSize> size;
        std::string problem;
    };

    std::ostream& out_;
    const vf::FileSystem& fs_ = vf::FileSystem::instance();
    int failures_ = 0;
    std::map<std::string, Decoded> pictures_;
    std::map<std::string, std::set<std::string>> atlasFrames_;
};

} // namespace

int runAssetCheck(bool chinese, std::ostream& out) {
    AssetChecker check(out);
    // a missing or damaged map is one line of the file checks; the frames then have no atlases
    const vf::AtlasMap map = vf::AtlasMap::read().value_or(vf::AtlasMap());
    for (const std::string& name : AssetManifest::files(map, chinese)) check.checkFile(name);
    for (const AssetManifest::AtlasFrame& f : AssetManifest::frames(map, chinese)) check.checkFrame(f);
    out.flush();
    return check.failures() == 0 ? 0 : 1;
}
