/*
 * Plays one looping music track and short effects through vf::Audio, each behind its own switch
 * and scaled by its own level from UserDataManager. The track's name and requested volume are kept
 * between calls, to skip needless restarts and to follow level changes. The single instance is
 * created on first use and destroyed by the registered reset, which forgets both.
 */
#include "game/data/AudioManager.h"

#include "engine/services/Audio.h"
#include "engine/services/ProcessReset.h"
#include "game/data/UserDataManager.h"

std::unique_ptr<AudioManager> AudioManager::singleInstance;

AudioManager* AudioManager::getInstance() {
    if (!singleInstance) singleInstance = std::make_unique<AudioManager>(Key{});
    return singleInstance.get();
}

void AudioManager::destroyInstance() {
    singleInstance.reset();
}

void AudioManager::preloadAudioEffects() {
    static const char* const effects[] = {
        "Audio/enemy_bomb.mp3",       "Audio/get_coin.mp3",
        "Audio/get_gem.mp3",          "Audio/get_tool.mp3",
        "Audio/invincible_ready.mp3", "Audio/alert_big.mp3",
        "Audio/meteor_lanuch.mp3",    "Audio/click.mp3",
        "Audio/capture.mp3",          "Audio/big_bang.mp3",
        "Audio/new_record.mp3",       "Audio/open_redpacket.mp3",
    };
    for (const char* effect : effects)
        vf::Audio::instance().preloadEffect(effect);
}

void AudioManager::playBackgroundMusic(const char* name, float volume) {
    if (!UserDataManager::getInstance()->isBackgroundMusicOn) return;
    // This returns before the volume is touched, so asking for the same track at another volume
    // changes nothing.
    if (curPlayBackMusicName == name) return;
    vf::Audio& audio = vf::Audio::instance();
    audio.playBackgroundMusic(name, true);
    // Kept without the gain so that applyMusicVolume can start afresh: 0.5 at level 4 gives 0.2,
    // whatever the level was before.
    musicVolume_ = volume;
    audio.setBackgroundMusicVolume(volume * musicGain());
    curPlayBackMusicName = name;
}

void AudioManager::applyMusicVolume() {
    vf::Audio::instance().setBackgroundMusicVolume(musicVolume_ * musicGain());
}

float AudioManager::effectsGain() {
    // The cast comes before the division, so level 7 gives 0.7 and is not cut to 0.
    return float(UserDataManager::getInstance()->getEffectsVolume()) / UserDataManager::kTopVolume;
}

float AudioManager::musicGain() {
    return float(UserDataManager::getInstance()->getMusicVolume()) / UserDataManager::kTopVolume;
}

void AudioManager::stopPlayBackgroundMusic() {
    vf::Audio::instance().stopBackgroundMusic(false);
    // Without this, asking for the stopped track again would be taken as already playing and stay
    // silent.
    curPlayBackMusicName = "null";
}

void AudioManager::playEffect(const char* name, float volume) {
    if (!UserDataManager::getInstance()->isAudioEffectOn) return;
    const float gain = effectsGain();
    if (gain <= 0) return; // level 0: as quiet as the switch
    vf::Audio& audio = vf::Audio::instance();
    audio.playEffect(name, false, 1.0f, 0.0f, gain);
    audio.setEffectsVolume(volume);
}

namespace {
const vf::ResetRegistration kReset{"game audio", vf::ResetStep::Game,
                                   [] { AudioManager::destroyInstance(); }};
} // namespace
