#pragma once

#include "engine/services/AudioDevice.h"
#include "engine/services/RecordingAudioDevice.h"
#include "engine/services/SilentAudioDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vf {

// The game's sound facade. Names are asset names resolved through FileSystem; a missing file is
// logged once, recorded in MissingAssets, and the call does nothing else.
class Audio {
  public:
    static Audio& instance();

    // nullptr restores the silent device. Volumes, the effects preloaded so far and looping
    // music that was asked for are handed to the new device, so a device that opens late
    // (after the first frame) hears everything the game set up before.
    void setDevice(std::shared_ptr<AudioDevice> device);
    AudioDevice& device() const { return *device_; }

    void preloadEffect(const std::string& name);
    void playBackgroundMusic(const std::string& name, bool loop);
    // Keeps the decoded music unless releaseData.
    void stopBackgroundMusic(bool releaseData = false);
    bool isMusicPlaying() const;
    // Volumes are clamped to [0, 1]; both start at 1.
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }
    // Returns the sound's id, 0 when nothing plays.
    unsigned playEffect(std::string_view name, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // Silent device, volumes 1.
    void reset();

  private:
    Audio();
    // The file of a sound, empty when there is none. Found files are kept, so that playing a
    // sound again allocates nothing.
    const std::string& resolve(std::string_view name) const;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> paths_;
    mutable uint64_t pathsGeneration_ = 0;

    std::shared_ptr<AudioDevice> device_;
    std::vector<std::string> preloaded_; // files, each once
    std::string loopingMusic_;           // file of the looping music asked for, if any
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace vf
