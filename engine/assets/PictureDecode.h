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

// True unless `bytes` are a PNG with a critical chunk whose checksum does not match, or cut off
// before its end chunk: what the window's decoder refuses and the pixel decoder alone would
// pass. Anything that is not a PNG is true. Otherwise a one-line `problem`.
bool pngChunksIntact(const std::string& bytes, std::string& problem);

} // namespace vf
