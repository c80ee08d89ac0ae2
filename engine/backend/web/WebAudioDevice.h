#pragma once
// Sound through the browser's Web Audio: files are decoded by the browser from the asset
// folder, music loops on one gain, effects on another. Browsers start audio only after a
// gesture: the page resumes the audio context at the first pointer press or key, and until
// then requested music waits and effects are skipped.
#include "engine/services/AudioDevice.h"

namespace vf {

class WebAudioDevice : public AudioDevice {
  public:
    void preload(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
};

} // namespace vf
