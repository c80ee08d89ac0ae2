/*
 * Loads pictures in two stages: the header gives the size at load, and the file is decoded later,
 * either to keep its pixels or only to check them. Both uses go through decode(), which records
 * its outcome in verdict_ so that a file known to fail is not decoded again. The cache holds one
 * texture per asset name until it is cleared.
 */
#include "engine/assets/Texture.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/PictureDecode.h"
#include "engine/services/Log.h"
#include "engine/services/ProcessReset.h"

#include <algorithm>

namespace vf {

Texture::~Texture() {
    if (backendHandle && releaseBackendHandle) releaseBackendHandle(backendHandle);
}

Ref<Texture> Texture::load(const std::string& name) {
    const std::string path = FileSystem::instance().fullPath(name);
    // Only the header is read here; the pixels are decoded when something asks for them.
    std::string problem = "not found";
    std::optional<PictureSize> size;
    if (!path.empty()) size = pictureFileHeader(path, problem);
    if (!size) {
        if (logOnce("texture:" + name)) logError("cannot load picture \"%s\": %s", name.c_str(), problem.c_str());
        noteMissingAsset(name);
        return nullptr;
    }
    auto t = make<Texture>();
    t->name_ = name;
    t->path_ = path;
    t->width_ = size->width;
    t->height_ = size->height;
    return t;
}

Ref<Texture> Texture::fromPixels(const std::string& name, int w, int h, std::vector<uint8_t> rgba) {
    auto t = make<Texture>();
    t->name_ = name;
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = std::move(rgba);
    // Keeps pixels() from calling decode(), which would have no file to read.
    t->decoded_ = true;
    return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!decoded_) {
        // Set before the outcome is known, so a failure is final too: later calls return the empty
        // vector without another attempt.
        decoded_ = true;
        decode(&pixels_);
    }
    return pixels_;
}

// Reuses the verdict if pixels() or an earlier check has already decoded the file. After a
// successful check, the first pixels() call still decodes again, because the scratch copy is gone.
bool Texture::decodes() const {
    if (path_.empty()) return true; // made from pixels
    if (!verdict_) {
        // Checked without keeping the pixels: a report that asks must not grow the run.
        std::vector<uint8_t> scratch;
        decode(&scratch);
    }
    return *verdict_;
}

void Texture::decode(std::vector<uint8_t>* into) const {
    into->clear();
    if (verdict_ && !*verdict_) return; // known to fail, and already said so
    std::string problem;
    const std::optional<PictureSize> size = decodePictureFile(path_, into, problem);
    // The size must match the header read at load. A file that was 64x64 then and decodes as
    // 128x128 now counts as failed, since its pixels would not agree with width() and height().
    verdict_ = size && size->width == width_ && size->height == height_;
    if (*verdict_) return;
    if (size) problem = "it changed since it was loaded";
    into->clear();
    if (logOnce("texture-decode:" + name_))
        logError("cannot decode picture \"%s\": %s", name_.c_str(), problem.c_str());
    noteMissingAsset(name_);
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

size_t TextureCache::checkDecodes() const {
    // In name order, so that the failures are noted in the same order every run.
    std::vector<const Texture*> all;
    for (const auto& [name, texture] : textures_) all.push_back(texture.get());
    std::sort(all.begin(), all.end(), [](const Texture* a, const Texture* b) { return a->name() < b->name(); });
    size_t failed = 0;
    // Each failure adds 1, as the negated bool converts to an integer.
    for (const Texture* t : all) failed += !t->decodes();
    return failed;
}

Ref<Texture> TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Ref<Texture> t = Texture::load(name);
    // A failed load is not cached, so the next request for that name tries the file again.
    if (t) textures_[name] = t;
    return t;
}

namespace {
const ResetRegistration kReset{"textures", ResetStep::Assets, [] {
    TextureCache::instance().clear();
}};
} // namespace

} // namespace vf
