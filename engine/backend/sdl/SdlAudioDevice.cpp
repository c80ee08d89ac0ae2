#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/services/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace vf {

namespace {

constexpr int kChannels = 32;

int mixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarn("no sound device (%s); playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarn("no sound device (%s); playing silently", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::make_shared<SdlAudioDevice>(OpenedMixer{});
}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    // The mixer leaks a stream it was told to close when it cannot decode it: close it here.
    Mix_Chunk* c = nullptr;
    if (SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb")) {
        c = Mix_LoadWAV_RW(in, 0);
        SDL_RWclose(in);
    }
    if (!c) logWarn("cannot decode sound %s: %s", path.c_str(), Mix_GetError());
    chunks_.emplace(path, c);
    return c;
}

void SdlAudioDevice::preload(const std::string& path) {
    chunk(path);
}

void SdlAudioDevice::playMusic(const std::string& path, bool loop) {
    if (!music_ || musicPath_ != path) {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.c_str());
        musicPath_ = path;
        if (!music_) {
            if (logOnce("music:" + path))
                logWarn("cannot decode music %s: %s", path.c_str(), Mix_GetError());
            return;
        }
    }
    // The mixer counts plays, not repeats: 1 plays once, -1 forever.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        logWarn("cannot play music %s: %s", path.c_str(), Mix_GetError());
}

void SdlAudioDevice::stopMusic() {
    Mix_HaltMusic();
}

void SdlAudioDevice::releaseMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
}

bool SdlAudioDevice::isMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

void SdlAudioDevice::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixVolume(volume));
}

unsigned SdlAudioDevice::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                    float gain) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0; // every channel busy: the effect is dropped
    Mix_Volume(channel, mixVolume(effectsVolume_ * gain));
    // Constant loudness at the centre; full left or right at -1 / 1.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = uint8_t(std::lround(255 * std::min(1.0f, 1 - p)));
    const auto right = uint8_t(std::lround(255 * std::min(1.0f, 1 + p)));
    Mix_SetPanning(channel, left, right);
    return ++nextId_;
}

void SdlAudioDevice::stopAllEffects() {
    Mix_HaltChannel(-1);
}

void SdlAudioDevice::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    // Sounds already playing follow at once; new ones take it with their gain.
    Mix_Volume(-1, mixVolume(effectsVolume_));
}

} // namespace vf
