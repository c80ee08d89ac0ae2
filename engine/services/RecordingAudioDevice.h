#pragma once

#include "engine/services/AudioDevice.h"

#include <string>
#include <vector>

namespace vf {

struct AudioEvent {
    enum class Kind {
        Preload,
        PlayMusic,
        StopMusic,
        ReleaseMusic,
        MusicVolume,
        PlayEffect,
        StopAllEffects,
        EffectsVolume
    };
    Kind kind;
    std::string path; // as the device received it
    std::string name; // the asset name relative to its search root (path when outside them)
    bool loop = false;
    float volume = 0; // MusicVolume, EffectsVolume
    float pitch = 1;
    float pan = 0;
    float gain = 1;
    unsigned id = 0; // PlayEffect
};

// The headless and test device: records every call in order.
class RecordingAudioDevice : public AudioDevice {
  public:
    void preload(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void releaseMusic() override;
    bool isMusicPlaying() const override { return playing_; }
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // On by default. Off, the device keeps only its state (music playing, effect ids): a long
    // headless run plays without end.
    void setRecording(bool on) { recording_ = on; }
    const std::vector<AudioEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Events of one kind, in order.
    std::vector<AudioEvent> eventsOf(AudioEvent::Kind kind) const;
    // Asset names of the played effects, in order.
    std::vector<std::string> effectNames() const;

  private:
    AudioEvent& record(AudioEvent::Kind kind, const std::string& path);

    std::vector<AudioEvent> events_;
    AudioEvent scratch_{};
    bool recording_ = true;
    bool playing_ = false;
    unsigned next_ = 0;
};

} // namespace vf
