#include "engine/assets/SoundDecode.h"

#include "engine/services/FileOps.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/types.h>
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

bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", value);
    return text;
}

// mpg123 reads the file from memory, seeking as the window's mixer lets it seek a file.
ssize_t mp3Read(void* user, void* out, size_t count) {
    return ssize_t(memoryRead(out, sf_count_t(count), user));
}

off_t mp3Seek(void* user, off_t offset, int whence) {
    return off_t(memorySeek(sf_count_t(offset), whence, user));
}

// An MP3 decoded to its end by the decoder the window's mixer plays it with; a file that ends
// before the length its header (the encoder's Info or Xing frame) claims is cut.
bool decodeMp3(const std::string& bytes, std::string& problem) {
    int error = MPG123_OK;
    mpg123_handle* mp3 = mpg123_new(nullptr, &error);
    if (!mp3) {
        problem = std::string("cannot decode it (") + mpg123_plain_strerror(error) + ")";
        return false;
    }
    mpg123_param(mp3, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    Memory memory{bytes};
    bool ok = mpg123_replace_reader_handle(mp3, mp3Read, mp3Seek, nullptr) == MPG123_OK &&
              mpg123_open_handle(mp3, &memory) == MPG123_OK;
    long rate = 0;
    int channels = 0, encoding = 0;
    off_t frames = 0;
    // Asked before decoding: once at the end, the decoder answers with what it found.
    const off_t claimed = ok ? mpg123_length(mp3) : 0;
    if (ok) {
        std::vector<unsigned char> block(1 << 16);
        for (;;) {
            size_t done = 0;
            const int result = mpg123_read(mp3, block.data(), block.size(), &done);
            if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && channels == 0))
                mpg123_getformat(mp3, &rate, &channels, &encoding);
            if (channels > 0) frames += off_t(done / (size_t(channels) * size_t(mpg123_encsize(encoding))));
            if (result == MPG123_DONE) break;
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
                ok = false;
                break;
            }
        }
    }
    if (!ok) {
        problem = std::string("cannot decode it (") + mpg123_strerror(mp3) + ")";
    } else if (frames == 0 || rate <= 0) {
        ok = false;
        problem = "cannot decode it (no MP3 frame in it)";
    } else {
        // The claimed length comes from the header's frame count when it has one; a frame's
        // worth of slack for the encoder's padding.
        if (claimed > 0 && frames + 1152 < claimed) {
            ok = false;
            problem = "cut off: it plays " + seconds(double(frames) / double(rate)) + " of the " +
                      seconds(double(claimed) / double(rate)) + " its header claims";
        }
    }
    mpg123_close(mp3);
    mpg123_delete(mp3);
    return ok;
}

uint32_t littleEndian(const std::string& bytes, size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data()) + at;
    return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

// A RIFF WAV's data chunk must hold what its size claims: a cut file (or a size written as
// "unknown", 0xffffffff) would have a reader trust a length the file does not have.
bool wavDataFits(const std::string& bytes, std::string& problem) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return true;
    for (size_t at = 12; bytes.size() - at >= 8;) {
        const uint32_t size = littleEndian(bytes, at + 4);
        const size_t room = bytes.size() - at - 8;
        if (bytes.compare(at, 4, "data") == 0) {
            if (size <= room) return true;
            problem = "cut off: its data chunk claims " + std::to_string(size) + " bytes, the file holds " +
                      std::to_string(room);
            return false;
        }
        if (size > room) break;
        at += 8 + size_t(size) + (size & 1); // chunks are padded to an even length
    }
    problem = "holds no sound (a WAV without its data chunk)";
    return false;
}

} // namespace

bool decodeSoundFile(const std::string& path, std::string& problem) {
    std::string bytes;
    if (int error = readRegularFile(path, kMaxSoundFileBytes, bytes)) {
        problem = fileErrorText(error);
        return false;
    }
    if (endsWith(path, ".mp3")) return decodeMp3(bytes, problem);
    if (endsWith(path, ".wav") && !wavDataFits(bytes, problem)) return false;
    Memory memory{bytes};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!sound) {
        problem = std::string("cannot decode it (") + sf_strerror(nullptr) + ")";
        return false;
    }
    bool ok = info.channels > 0 && info.samplerate > 0;
    sf_count_t frames = 0;
    if (ok) {
        std::vector<float> block(size_t(4096) * size_t(info.channels));
        for (sf_count_t got; (got = sf_readf_float(sound, block.data(), 4096)) > 0;) frames += got;
        ok = frames > 0 && sf_error(sound) == SF_ERR_NO_ERROR;
    }
    if (!ok) problem = frames > 0 ? std::string("cannot decode it (") + sf_strerror(sound) + ")" : "holds no sound";
    sf_close(sound);
    return ok;
}

} // namespace vf
