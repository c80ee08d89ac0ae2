#pragma once
// Decoding a whole sound file (WAV, MP3, ...) to check that every sample of it plays.
#include <cstddef>
#include <string>

namespace vf {

// Our longest music loop is about a megabyte.
inline constexpr size_t kMaxSoundFileBytes = 64u << 20;

// True when the file is a regular one under the limit and decodes to at least one sample
// frame without an error; otherwise false and a one-line `problem`. Logs nothing.
bool decodeSoundFile(const std::string& path, std::string& problem);

} // namespace vf
