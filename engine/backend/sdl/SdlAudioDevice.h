#pragma once
// Sound through SDL2_mixer: effects decoded once and kept as chunks, one looping music
// stream, separate music and effect volumes. Pitch is not supported by the mixer and is
// ignored; pan goes through the mixer's panning.
#include "engine/services/AudioDevice.h"

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace vf {

struct MixerLibrary;

class SdlAudioDevice : public AudioDevice {
  public:
    // Opens the default output. Null, with one log line, when there is no usable device.
    static std::shared_ptr<SdlAudioDevice> open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    void preload(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void releaseMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    size_t preloadedCount() const { return chunks_.size(); }

  private:
    struct OpenedMixer {
        const MixerLibrary* mixer;
    };

  public:
    explicit SdlAudioDevice(OpenedMixer opened) : mix_(*opened.mixer) {}

  private:
    Mix_Chunk* chunk(const std::string& path);

    const MixerLibrary& mix_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_; // null: undecodable, not retried
    Mix_Music* music_ = nullptr;
    std::string musicBytes_; // the file music_ streams from, for as long as it lives
    std::string musicPath_;
    float effectsVolume_ = 1;
    unsigned nextId_ = 0;
};

} // namespace vf
