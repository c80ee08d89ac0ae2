/*
 * Reads a sound file wholly into memory and has libsndfile decode it from there through virtual
 * I/O callbacks. The samples are thrown away; only the verdict and a one-line reason remain. The
 * callbacks share one Memory, whose read position stays between 0 and the byte count because
 * seeking and reading both clamp.
 */
#include "engine/assets/SoundDecode.h"

#include "engine/services/FileOps.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vf {

namespace {

// The file's bytes, read through the bounded reader, served to the decoder from memory.
struct Memory {
    // A reference, so the string must outlive the open decoder that reads through it.
    const std::string& bytes;
    sf_count_t at = 0;
};

sf_count_t memoryLength(void* user) {
    return sf_count_t(static_cast<Memory*>(user)->bytes.size());
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    const sf_count_t size = sf_count_t(m->bytes.size());
    const sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
    // With 100 bytes, SEEK_END and an offset of 10 lands on 100, not 110. memoryRead relies on
    // this: its upper bound, size minus position, must not go below zero.
    m->at = std::clamp<sf_count_t>(base + offset, 0, size);
    return m->at;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(m->bytes.size()) - m->at);
    std::memcpy(out, m->bytes.data() + m->at, size_t(n));
    m->at += n;
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memoryTell(void* user) {
    return static_cast<Memory*>(user)->at;
}

} // namespace

bool decodeSoundFile(const std::string& path, std::string& problem) {
    std::string bytes;
    if (int error = readRegularFile(path, kMaxSoundFileBytes, bytes)) {
        problem = fileErrorText(error);
        return false;
    }
    Memory memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sound) {
        // A failed open leaves no handle to ask, so the reason comes from the library's global
        // error.
        problem = std::string("cannot decode it (") + sf_strerror(nullptr) + ")";
        return false;
    }
    bool ok = info.channels > 0 && info.samplerate > 0;
    sf_count_t frames = 0;
    if (ok) {
        std::vector<float> block(size_t(4096) * size_t(info.channels));
        for (sf_count_t got; (got = sf_readf_float(sound, block.data(), 4096)) > 0;) frames += got;
        // The loop ends alike at the end of the sound and on a decoding error; only sf_error tells
        // them apart.
        ok = frames > 0 && sf_error(sound) == SF_ERR_NO_ERROR;
    }
    // The reason is fetched before sf_close, which invalidates the handle.
    if (!ok) problem = frames > 0 ? std::string("cannot decode it (") + sf_strerror(sound) + ")" : "holds no sound";
    sf_close(sound);
    return ok;
}

} // namespace vf
