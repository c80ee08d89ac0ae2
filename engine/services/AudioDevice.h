#pragma once

#include <string>

namespace vf {

// What a sound backend does. Paths are full paths, already resolved and known to exist.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    virtual void preload(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    // Drops the decoded music after stopMusic().
    virtual void releaseMusic() {}
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    // Returns an id for the playing sound, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace vf
