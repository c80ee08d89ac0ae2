#include "engine/assets/Texture.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/PictureHeader.h"
#include "engine/services/Log.h"

#include <stb_image.h>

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
    t->decoded_ = true;
    return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (decoded_) return pixels_;
    decoded_ = true;
    std::string bytes, problem;
    int w = 0, h = 0, comp = 0;
    unsigned char* data = nullptr;
    if (readPictureFile(path_, bytes, problem)) {
        data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                                     &comp, 4);
        if (!data) problem = stbi_failure_reason() ? stbi_failure_reason() : "cannot decode it";
    }
    if (!data) {
        if (logOnce("texture-decode:" + name_))
            logError("cannot decode picture \"%s\": %s", name_.c_str(), problem.c_str());
        noteMissingAsset(name_);
        return pixels_;
    }
    if (w == width_ && h == height_) pixels_.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return pixels_;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Ref<Texture> TextureCache::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    Ref<Texture> t = Texture::load(name);
    if (t) textures_[name] = t;
    return t;
}

} // namespace vf
