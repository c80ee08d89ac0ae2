#include "engine/services/Audio.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace vf {

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

Audio::Audio() : device_(std::make_shared<SilentAudioDevice>()) {}

void Audio::setDevice(std::shared_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
    device_->setMusicVolume(musicVolume_);
    device_->setEffectsVolume(effectsVolume_);
}

void Audio::reset() {
    musicVolume_ = 1;
    effectsVolume_ = 1;
    device_ = std::make_shared<SilentAudioDevice>();
}

std::string Audio::resolve(const std::string& name) const {
    std::string path = FileSystem::instance().fullPath(name);
    if (path.empty()) {
        noteMissingAsset(name);
        if (logOnce("audio-missing:" + name)) logWarn("audio file not found: %s", name.c_str());
    }
    return path;
}

void Audio::preloadEffect(const std::string& name) {
    std::string path = resolve(name);
    if (!path.empty()) device_->preload(path);
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    std::string path = resolve(name);
    if (!path.empty()) device_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic(bool releaseData) {
    device_->stopMusic();
    if (releaseData) device_->releaseMusic();
}

bool Audio::isMusicPlaying() const {
    return device_->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    std::string path = resolve(name);
    if (path.empty()) return 0;
    return device_->playEffect(path, loop, pitch, pan, gain);
}

void Audio::stopAllEffects() {
    device_->stopAllEffects();
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setEffectsVolume(effectsVolume_);
}

} // namespace vf
