#pragma once
// The CRC-32 of zlib, PNG and the saved values' end line (polynomial 0xEDB88320).
#include <array>
#include <cstdint>
#include <string_view>

namespace vf {

namespace crc32_detail {
constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
inline constexpr auto kTable = makeTable();
} // namespace crc32_detail

inline uint32_t crc32(std::string_view data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data) c = crc32_detail::kTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace vf
