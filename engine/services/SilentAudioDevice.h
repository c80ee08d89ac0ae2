/*
 * Accepts audio calls without making a sound, keeping just the state a caller can read back:
 * whether music was started and not stopped since, and a running effect id.
 */
#pragma once

#include "engine/services/AudioDevice.h"

namespace vf {

// Plays nothing; the default device.
class SilentAudioDevice : public AudioDevice {
  public:
    void preload(const std::string&) override {}
    void playMusic(const std::string&, bool) override { playing_ = true; }
    void stopMusic() override { playing_ = false; }
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float) override {}
    // Ids count up from 1, so successive effects get different ones.
    unsigned playEffect(const std::string&, bool, float, float, float) override { return ++next_; }
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}

  private:
    bool playing_ = false;
    unsigned next_ = 0;
};

} // namespace vf
