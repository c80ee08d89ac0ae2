#pragma once
// Background music and sound effects under the player's two switches, as cached by
// UserDataManager, and at the player's two levels (0 to 10, a gain of level / 10 on the volume
// asked for). Remembers the track that is playing so that asking for it again does not
// restart it.
#include <memory>
#include <string>

class AudioManager {
  public:
    static AudioManager* getInstance();
    static void destroyInstance();

    // The twelve frequent effects, decoded ahead so the first explosion or click does not wait.
    void preloadAudioEffects();
    // Loops the track unless music is switched off or this very track is already playing.
    void playBackgroundMusic(const char* name, float volume);
    void stopPlayBackgroundMusic();
    // Plays once unless effects are switched off.
    void playEffect(const char* name, float volume);
    // The music level changed: the track playing takes it at once.
    void applyMusicVolume();
    // The gain of a saved level, 0 to 1.
    static float effectsGain();
    static float musicGain();
    // "null" when no track is playing.
    const char* getCurPlayBackMusicName() const { return curPlayBackMusicName.c_str(); }

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    explicit AudioManager(Key) {}
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

  private:
    static std::unique_ptr<AudioManager> singleInstance;
    // Any length: the name is copied whole.
    std::string curPlayBackMusicName = "null";
    // The volume the playing track was asked for, before the level's gain.
    float musicVolume_ = 1.0f;
};
