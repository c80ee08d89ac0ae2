#pragma once
// An RGBA8 picture in memory, first row at the top: what the software renderer draws into.
#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vf {

class Image {
  public:
    Image() = default;
    Image(int width, int height, Color4 fill = {0, 0, 0, 255});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Pixel (x, y) with y counted from the top; transparent black outside the picture.
    Color4 at(int x, int y) const;
    void set(int x, int y, Color4 c);
    void fill(Color4 c);
    uint8_t* data() { return pixels_.data(); }
    const uint8_t* data() const { return pixels_.data(); }

    // False (and one log line naming the file) when the file cannot be written.
    bool writePng(const std::string& path) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace vf
