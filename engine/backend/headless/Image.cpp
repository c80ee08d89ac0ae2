/*
 * Keeps an RGBA8 picture as one packed byte array, four bytes a pixel and rows from the top, and
 * encodes it to PNG. Access to single pixels is bounds-checked, so a caller may pass coordinates
 * that fall outside.
 */
#include "engine/backend/headless/Image.h"

#include "engine/services/FileOps.h"
#include "engine/services/Log.h"

#include <stb_image_write.h>

namespace vf {

Image::Image(int width, int height, Color4 fill) {
    // A side of zero or less leaves both sides at 0 and no pixels, so empty() tells a caller that
    // nothing was made.
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(size_t(width) * size_t(height) * 4);
    this->fill(fill);
}

Color4 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Color4 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(Color4 c) {
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

bool Image::writePng(const std::string& path) const {
    std::string png;
    auto append = [](void* to, void* data, int size) { static_cast<std::string*>(to)->append(static_cast<char*>(data), size_t(size)); };
    // Encoding goes to memory first, so the file is only touched once a complete PNG exists.
    if (empty() || !stbi_write_png_to_func(append, &png, width_, height_, 4, pixels_.data(), width_ * 4)) {
        logError("cannot write picture \"%s\": nothing to encode", path.c_str());
        return false;
    }
    if (int error = writeWholeFile(path, png)) {
        logError("cannot write picture \"%s\": %s", path.c_str(), fileErrorText(error).c_str());
        return false;
    }
    return true;
}

} // namespace vf
