/*
 * Decodes a picture file to pixels and hands them out only if they have the size the header
 * claimed. The header is checked first, so an oversized claim returns before the decoder runs.
 */
#include "engine/assets/PictureDecode.h"

#include <stb_image.h>

namespace vf {

std::optional<PictureSize> decodePictureFile(const std::string& path, std::vector<uint8_t>* rgba,
                                             std::string& problem) {
    std::string bytes;
    const std::optional<PictureSize> claimed = readPictureFile(path, bytes, problem);
    if (!claimed) return std::nullopt;
    int w = 0, h = 0, components = 0;
    // The final 4 asks for four channels whatever the file holds. The length fits an int because
    // readPictureFile() has already refused files above kMaxPictureFileBytes.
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
    // Reached on a size mismatch too, so the decoder's buffer is freed either way.
    stbi_image_free(data);
    return size;
}

} // namespace vf
