#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/backend/sdl/SdlMediaLibraries.h"
#include "engine/assets/SoundDecode.h"
#include "engine/services/FileOps.h"
#include "engine/services/Log.h"

#include <algorithm>
#include <cmath>

namespace vf {

namespace {

constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128, clamping first: 0.5 becomes 64 and 1.7 becomes 128.
int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    const MixerLibrary* mixer = mixerLibrary();
    if (!mixer) {
        logWarn("no sound mixer; playing silently");
        return nullptr;
    }
    const MixerLibrary& mix = *mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn("no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    mix.init(MIX_INIT_MP3);
    // 1024 sample frames at 44100 Hz make a buffer of about 23 ms, which adds to the delay before
    // an effect is heard. On failure the steps already taken are undone, as the destructor will
    // not run.
    if (mix.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarn("no sound device (%s); playing silently", SDL_GetError());
        mix.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix.allocateChannels(kChannels);
    return std::make_shared<SdlAudioDevice>(OpenedMixer{mixer});
}

SdlAudioDevice::~SdlAudioDevice() {
    // Everything is stopped before its data is freed, and the mixer is closed before the SDL audio
    // it runs on.
    mix_.haltChannel(-1);
    mix_.haltMusic();
    for (auto& [path, c] : chunks_)
        if (c) mix_.freeChunk(c);
    if (music_) mix_.freeMusic(music_);
    mix_.closeAudio();
    mix_.quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // The mixer leaks a stream it was told to close when it cannot decode it: close it here.
    // Through the bounded reader: a pipe or a device in a sound's place holds nothing up.
    Mix_Chunk* c = nullptr;
    std::string bytes;
    if (int error = readRegularFile(path, kMaxSoundFileBytes, bytes)) {
        logWarn("cannot read sound %s: %s", path.c_str(), fileErrorText(error).c_str());
    } else {
        // The chunk holds the decoded sound, so the file's bytes may go after it.
        if (SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), int(bytes.size()))) {
            c = mix_.loadWavRw(in, 0);
            SDL_RWclose(in);
        }
        if (!c) logWarn("cannot decode sound %s: %s", path.c_str(), SDL_GetError());
    }
    chunks_.emplace(path, c);
    return c;
}

void SdlAudioDevice::preload(const std::string& path) {
    chunk(path);
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!music_ || musicPath_ != path) {
        mix_.haltMusic();
        if (music_) mix_.freeMusic(music_);
        music_ = nullptr;
        musicPath_ = path;
        // Music streams from its file as it plays: the bytes stay until the music is freed.
        if (int error = readRegularFile(path, kMaxSoundFileBytes, musicBytes_)) {
            if (logOnce("music:" + path))
                logWarn("cannot read music %s: %s", path.c_str(), fileErrorText(error).c_str());
            return;
        }
        if (SDL_RWops* in = SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size())))
            music_ = mix_.loadMusRw(in, 1);
        if (!music_) {
            if (logOnce("music:" + path))
                logWarn("cannot decode music %s: %s", path.c_str(), SDL_GetError());
            return;
        }
    }
    // The mixer counts plays, not repeats: 1 plays once, -1 forever.
    if (mix_.playMusic(music_, loop ? -1 : 1) != 0)
        logWarn("cannot play music %s: %s", path.c_str(), SDL_GetError());
}

void SdlAudioDevice::stopMusic() {
    // The piece stays loaded, so playing the same path again needs no file access.
    mix_.haltMusic();
}

void SdlAudioDevice::releaseMusic() {
    mix_.haltMusic();
    if (music_) mix_.freeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
    musicPath_.clear();
}

bool SdlAudioDevice::isMusicPlaying() const {
    return mix_.playingMusic() != 0;
}

void SdlAudioDevice::setMusicVolume(float volume) {
    mix_.volumeMusic(mixVolume(volume));
}

unsigned SdlAudioDevice::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Here the count is of repeats, unlike for music: 0 plays once. The first -1 picks a free
    // channel, the last sets no time limit.
    const int channel = mix_.playChannelTimed(-1, c, loop ? -1 : 0, -1);
    if (channel < 0) return 0; // every channel busy: the effect is dropped
    // A channel keeps the volume of its previous sound, so it is set for each effect. Effects
    // volume 0.5 with gain 0.5 gives 32 of 128.
    mix_.volume(channel, mixVolume(effectsVolume_ * gain));
    // Constant loudness at the centre; full left or right at -1 / 1.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the sound is lowered: pan 0.5 gives left 128 and right 255.
    const auto left = uint8_t(std::lround(255 * std::min(1.0f, 1 - p)));
    const auto right = uint8_t(std::lround(255 * std::min(1.0f, 1 + p)));
    mix_.setPanning(channel, left, right);
    return ++nextId_;
}

void SdlAudioDevice::stopAllEffects() {
    // Channel -1 means all channels; music is not on one and plays on.
    mix_.haltChannel(-1);
}

void SdlAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Sounds already playing follow at once; new ones take it with their gain.
    mix_.volume(-1, mixVolume(effectsVolume_));
}

} // namespace vf
