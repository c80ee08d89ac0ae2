/*
 * Decodes a picture file to RGBA pixels and turns down one that is damaged or belies its header.
 * decodePictureFile takes the size from readPictureFile, has pngChunksIntact walk the chunks,
 * decodes with stb_image and compares the sizes; the first step to fail ends it with a reason in
 * problem.
 */
#include "engine/assets/PictureDecode.h"

#include "engine/core/Crc32.h"

#include <stb_image.h>

#include <cstring>

namespace vf {

namespace {

// The caller makes sure that four bytes exist at the offset. Bytes 0, 0, 1, 2 give 258.
uint32_t bigEndian(const std::string& bytes, size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

} // namespace

bool pngChunksIntact(const std::string& bytes, std::string& problem) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return true; // not a PNG
    for (size_t at = 8;;) {
        // A chunk takes at least 12 bytes: length, type and checksum, 4 each. The offset never
        // passes the end, so the subtraction cannot wrap.
        if (bytes.size() - at < 12) {
            problem = "cannot decode it (a PNG cut off before its end chunk)";
            return false;
        }
        const uint32_t length = bigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        // Compared by subtraction because adding a huge length to the offset could overflow.
        if (length > bytes.size() - at - 12) {
            problem = "cannot decode it (a PNG cut off in its " + type + " chunk)";
            return false;
        }
        // The window's decoder refuses a damaged critical chunk (an upper-case first letter) and
        // passes over a damaged ancillary one.
        const bool critical = type[0] >= 'A' && type[0] <= 'Z';
        // The checksum covers type and data, not the length. For a chunk at 33 with 10 data bytes
        // that is bytes 37 to 50, with the stored checksum at 51.
        if (critical && crc32(std::string_view(bytes).substr(at + 4, 4 + size_t(length))) !=
                            bigEndian(bytes, at + 8 + length)) {
            problem = "cannot decode it (the checksum of its " + type + " chunk at byte " + std::to_string(at) +
                      " does not match: a damaged PNG)";
            return false;
        }
        if (type == "IEND") return true;
        at += 12 + size_t(length);
    }
}

std::optional<PictureSize> decodePictureFile(const std::string& path, std::vector<uint8_t>* rgba,
                                             std::string& problem) {
    std::string bytes;
    const std::optional<PictureSize> claimed = readPictureFile(path, bytes, problem);
    if (!claimed || !pngChunksIntact(bytes, problem)) return std::nullopt;
    int w = 0, h = 0, components = 0;
    // The final 4 asks for four channels whatever the file holds, which the copy below relies on.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                int(bytes.size()), &w, &h, &components, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        problem = why ? std::string("cannot decode it (") + why + ")" : "cannot decode it";
        return std::nullopt;
    }
    std::optional<PictureSize> size;
    if (w != claimed->width || h != claimed->height) {
        problem = "decodes to " + std::to_string(w) + "x" + std::to_string(h) + " pixels, not the " +
                  std::to_string(claimed->width) + "x" + std::to_string(claimed->height) + " of its header";
    } else {
        size = claimed;
        if (rgba) rgba->assign(data, data + size_t(w) * size_t(h) * 4);
    }
    // Reached on a size mismatch too, so the pixels are freed either way.
    stbi_image_free(data);
    return size;
}

} // namespace vf
