#pragma once
// What every picture reader checks before it makes a buffer: the file is a regular one of a
// sane size, and its header names a size the renderer can hold. A header that claims
// 30000x30000 pixels is refused from its first bytes, not after gigabytes are allocated.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vf {

inline constexpr int kMaxPictureSide = 8192;
// The largest picture file the game takes; ours are under a megabyte.
inline constexpr size_t kMaxPictureFileBytes = 64u << 20;

// The largest side of a picture the pictures' renderer holds: kMaxPictureSide until a renderer
// reports less through limitPictureSide (side <= 0 lifts the renderer's limit). Safe to call
// from the start-up loader's worker.
int maxPictureSide();
void limitPictureSide(int side);

struct PictureSize {
    int width = 0, height = 0;
};

// The size in a picture's header, or nothing and a one-line `problem`.
std::optional<PictureSize> pictureHeader(const uint8_t* bytes, size_t size, std::string& problem);
// The same from a file, reading only as much of it as the header takes.
std::optional<PictureSize> pictureFileHeader(const std::string& path, std::string& problem);
// The whole file and its header's size, for a decoder; nothing and a `problem` when refused.
std::optional<PictureSize> readPictureFile(const std::string& path, std::string& bytes, std::string& problem);

} // namespace vf
