#pragma once
// Decoding a whole picture file: the header checks first (PictureHeader), then the pixels.
#include "engine/assets/PictureHeader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vf {

// The picture's size when every pixel decodes to the size its header claims, its pixels in
// `rgba` (RGBA8, first row at the top) when given; otherwise nothing and a one-line `problem`.
// Logs nothing: the caller says what the picture was for.
std::optional<PictureSize> decodePictureFile(const std::string& path, std::vector<uint8_t>* rgba,
                                             std::string& problem);

} // namespace vf
