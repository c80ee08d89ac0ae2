/*
 * Finds the size a picture's header claims, from memory or from a file, and accepts it only if
 * both sides are between 1 and the current limit. stb_image is asked first; its answer and the
 * first bytes then go to checked(), which reads a PNG header itself when stb_image gave none. The
 * renderer's limit sits in one atomic, so it can change while another thread checks pictures.
 */
#include "engine/assets/PictureHeader.h"

#include "engine/services/FileOps.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace vf {

namespace {

std::atomic<int> rendererSide{0};

// Sixteen fixed bytes at the start, then four each for width and height.
constexpr size_t kPngHeaderBytes = 24;

// The size a PNG's header chunk claims, read directly: the decoder itself refuses some large
// claims without saying what they were.
bool pngClaim(const uint8_t* first, size_t size, int& w, int& h) {
    static const uint8_t kStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (size < kPngHeaderBytes || !std::equal(kStart, kStart + 16, first)) return false;
    auto word = [&](size_t at) {
        // Most significant byte first: 0, 0, 0x20, 0 is 8192. Each byte is widened before the
        // shift because a high byte moved 24 places would not fit an int.
        return (uint32_t(first[at]) << 24) | (uint32_t(first[at + 1]) << 16) | (uint32_t(first[at + 2]) << 8) |
               uint32_t(first[at + 3]);
    };
    const uint32_t width = word(16), height = word(20);
    // Capped because a larger value could turn negative as an int and be taken for no size at all.
    w = int(std::min<uint32_t>(width, INT_MAX));
    h = int(std::min<uint32_t>(height, INT_MAX));
    return true;
}

std::optional<PictureSize> checked(bool known, int w, int h, const uint8_t* first, size_t size,
                                   std::string& problem) {
    const bool png = !known && pngClaim(first, size, w, h) && w > 0 && h > 0;
    // A claim above the limit is treated as known, so the message further down can name it:
    // 30000x30000 against a limit of 8192. A PNG claim within the limit that stb_image still
    // refused is reported as damaged.
    if (png) known = w > maxPictureSide() || h > maxPictureSide();
    if (!known || w <= 0 || h <= 0) {
        problem = png ? "cannot decode it (a damaged PNG)" : "not a picture this game reads";
        return std::nullopt;
    }
    const int side = maxPictureSide();
    if (w > side || h > side) {
        problem = std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " + std::to_string(side) +
                  " on a side";
        return std::nullopt;
    }
    return PictureSize{w, h};
}

} // namespace

int maxPictureSide() {
    const int renderer = rendererSide.load(std::memory_order_relaxed);
    // A renderer can lower the limit but not raise it: 4096 gives 4096, 16384 still gives 8192.
    return renderer > 0 ? std::min(renderer, kMaxPictureSide) : kMaxPictureSide;
}

void limitPictureSide(int side) {
    rendererSide.store(side > 0 ? side : 0, std::memory_order_relaxed);
}

std::optional<PictureSize> pictureHeader(const uint8_t* bytes, size_t size, std::string& problem) {
    int w = 0, h = 0, components = 0;
    const bool known = size <= kMaxPictureFileBytes &&
                       stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &components) != 0;
    return checked(known, w, h, bytes, size, problem);
}

std::optional<PictureSize> pictureFileHeader(const std::string& path, std::string& problem) {
    int fd = -1;
    if (int error = openRegularFile(path, kMaxPictureFileBytes, fd)) {
        problem = fileErrorText(error);
        return std::nullopt;
    }
    uint8_t first[kPngHeaderBytes];
    // pread() leaves the descriptor's position alone, so the stream opened on it below still
    // starts at the first byte.
    const ssize_t got = ::pread(fd, first, sizeof first, 0);
    FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        problem = "cannot be read";
        return std::nullopt;
    }
    int w = 0, h = 0, components = 0;
    const bool known = stbi_info_from_file(file, &w, &h, &components) != 0;
    // Closes fd as well, which the stream has owned since fdopen() succeeded.
    std::fclose(file);
    return checked(known, w, h, first, got > 0 ? size_t(got) : 0, problem);
}

std::optional<PictureSize> readPictureFile(const std::string& path, std::string& bytes, std::string& problem) {
    if (int error = readRegularFile(path, kMaxPictureFileBytes, bytes)) {
        problem = fileErrorText(error);
        return std::nullopt;
    }
    auto size = pictureHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), problem);
    if (!size) bytes.clear();
    return size;
}

} // namespace vf
