#pragma once

#include "engine/services/AudioDevice.h"
#include "engine/services/RecordingAudioDevice.h"
#include "engine/services/SilentAudioDevice.h"

#include <memory>
#include <string>

namespace vf {

// The game's sound facade. Names are asset names resolved through FileSystem; a missing file is
// logged once, recorded in MissingAssets, and the call does nothing else.
class Audio {
  public:
    static Audio& instance();

    // nullptr restores the silent device. Volumes are handed to the new device.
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
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0,
                        float gain = 1);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }

    // Silent device, volumes 1.
    void reset();

  private:
    Audio();
    std::string resolve(const std::string& name) const;

    std::shared_ptr<AudioDevice> device_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
};

} // namespace vf
