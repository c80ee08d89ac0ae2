#pragma once
// Decoding a whole sound file (WAV, MP3, ...) to check that every sample of it plays.
#include <cstddef>
#include <string>

namespace vf {

// Our longest music loop is about a megabyte.
inline constexpr size_t kMaxSoundFileBytes = 64u << 20;

// True when the file is a regular one under the limit and decodes to its end, at least one
// sample frame, without an error; otherwise false and a one-line `problem`. Logs nothing. An
// MP3 is decoded by the window mixer's decoder and must last as long as its header claims; a
// WAV's data chunk must fit in the file.
bool decodeSoundFile(const std::string& path, std::string& problem);

} // namespace vf
