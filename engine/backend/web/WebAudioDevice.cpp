/*
 * Forwards each audio call to a function with C linkage and keeps no state of its own. Paths cross
 * as C strings borrowed from the caller's std::string, and flags cross as 0 or 1.
 */
#include "engine/backend/web/WebAudioDevice.h"

extern "C" {
void vf_audio_preload(const char* path);
void vf_audio_play_music(const char* path, int loop);
void vf_audio_stop_music();
int vf_audio_music_playing();
void vf_audio_music_volume(float volume);
unsigned vf_audio_play_effect(const char* path, int loop, float pitch, float pan, float gain);
void vf_audio_stop_effects();
void vf_audio_effects_volume(float volume);
}

namespace vf {

void WebAudioDevice::preload(const std::string& path) { vf_audio_preload(path.c_str()); }

void WebAudioDevice::playMusic(const std::string& path, bool loop) {
    vf_audio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudioDevice::stopMusic() { vf_audio_stop_music(); }

// Asks anew on each call, and any non-zero answer counts as playing.
bool WebAudioDevice::isMusicPlaying() const { return vf_audio_music_playing() != 0; }

void WebAudioDevice::setMusicVolume(float volume) { vf_audio_music_volume(volume); }

// Pitch, pan and gain pass through unclamped, and the number that comes back is returned
// unchanged.
unsigned WebAudioDevice::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    return vf_audio_play_effect(path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

void WebAudioDevice::stopAllEffects() { vf_audio_stop_effects(); }

void WebAudioDevice::setEffectsVolume(float volume) { vf_audio_effects_volume(volume); }

} // namespace vf
