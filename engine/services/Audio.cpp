/*
 * Plays music and effects by asset name through a replaceable sound device. A name is first
 * resolved to a file path, and only a found path reaches the device. Volumes, preloaded files and
 * the current looping track are also remembered here, so setDevice can replay them on a new
 * device.
 */
#include "engine/services/Audio.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/services/Log.h"
#include "engine/services/ProcessReset.h"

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
    for (const std::string& path : preloaded_)
        device_->preload(path);
    // Only looping music is restarted; a track asked for once is not remembered.
    if (!loopingMusic_.empty()) device_->playMusic(loopingMusic_, true);
}

void Audio::reset() {
    musicVolume_ = 1;
    effectsVolume_ = 1;
    device_ = std::make_shared<SilentAudioDevice>();
    paths_.clear();
    preloaded_.clear();
    loopingMusic_.clear();
}

const std::string& Audio::resolve(std::string_view name) const {
    static const std::string none;
    const FileSystem& files = FileSystem::instance();
    // A changed generation means that kept paths may be stale, so they are all dropped. Returned
    // references last until such a clear, as adding entries to an unordered_map does not move
    // existing ones.
    if (pathsGeneration_ != files.generation()) {
        paths_.clear();
        pathsGeneration_ = files.generation();
    }
    if (auto kept = paths_.find(name); kept != paths_.end()) return kept->second;
    const std::string asked(name);
    std::string path = files.fullPath(asked);
    // Misses are not kept, so the next call looks the file up again, but the warning is logged
    // once.
    if (path.empty()) {
        noteMissingAsset(asked);
        if (logOnce("audio-missing:" + asked)) logWarn("audio file not found: %s", asked.c_str());
        return none;
    }
    return paths_.emplace(asked, std::move(path)).first->second;
}

void Audio::preloadEffect(const std::string& name) {
    const std::string& path = resolve(name);
    if (path.empty()) return;
    // A repeated preload still reaches the device, but the path is listed once for a later device.
    if (std::find(preloaded_.begin(), preloaded_.end(), path) == preloaded_.end())
        preloaded_.push_back(path);
    device_->preload(path);
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
    const std::string& path = resolve(name);
    if (path.empty()) return;
    // Playing a track once forgets the earlier loop, which a new device would otherwise bring
    // back.
    if (loop) loopingMusic_ = path;
    else loopingMusic_.clear();
    device_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic(bool releaseData) {
    loopingMusic_.clear();
    device_->stopMusic();
    if (releaseData) device_->releaseMusic();
}

bool Audio::isMusicPlaying() const {
    return device_->isMusicPlaying();
}

void Audio::setBackgroundMusicVolume(float volume) {
    // The clamped value is stored, so 1.5 is kept as 1 and a later device receives 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    device_->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(std::string_view name, bool loop, float pitch, float pan, float gain) {
    const std::string& path = resolve(name);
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

namespace {
const ResetRegistration kReset{"audio", ResetStep::Services, [] {
    Audio::instance().reset();
}};
} // namespace

} // namespace vf
