#pragma once
// A picture file, known by its asset name. Its size is read at load; pixels are decoded only
// when a software renderer asks. Backends keep their own copy behind `backendHandle`.
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vf {

class Texture : public RefCounted {
public:
    ~Texture() override;
    // Null (and one log line, and the name noted as missing) when absent or undecodable.
    static Ref<Texture> load(const std::string& name);
    static Ref<Texture> fromPixels(const std::string& name, int w, int h, std::vector<uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    // The file it was read from; empty for a texture made from pixels.
    const std::string& path() const { return path_; }
    // RGBA8, first row at the top; empty if the file cannot be decoded.
    const std::vector<uint8_t>& pixels() const;
    // Whether every pixel decodes (a header can be whole while the rest is cut off); asking
    // does not keep the pixels. A failure is logged once and noted as a missing asset.
    bool decodes() const;

    // Set by the backend that draws this texture; released with the texture.
    mutable void* backendHandle = nullptr;
    static inline void (*releaseBackendHandle)(void*) = nullptr;

private:
    std::string name_;
    std::string path_;
    int width_ = 0, height_ = 0;
    // Decodes the file into `into`; on failure leaves it empty, logs and notes the name.
    void decode(std::vector<uint8_t>* into) const;

    mutable bool decoded_ = false;
    mutable std::optional<bool> verdict_; // whether the file decodes, once known
    mutable std::vector<uint8_t> pixels_;
};

class TextureCache {
public:
    static TextureCache& instance();
    // The cached texture of an asset name, loading it on first use.
    Ref<Texture> get(const std::string& name);
    void clear() { textures_.clear(); }
    // Decodes every cached picture from its file (see Texture::decodes); how many failed.
    size_t checkDecodes() const;
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
};

} // namespace vf
