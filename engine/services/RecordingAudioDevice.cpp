/*
 * Turns audio calls into a log of events instead of sound. Each call goes through one helper that
 * appends an event and hands it back for the caller to fill in. The music flag and the effect id
 * counter live outside the log, so they go on changing while recording is off.
 */
#include "engine/services/RecordingAudioDevice.h"

#include "engine/assets/FileSystem.h"

namespace vf {

AudioEvent& RecordingAudioDevice::record(AudioEvent::Kind kind, const std::string& path) {
    // With recording off the caller still gets an event to write to, but it is reused by the next
    // call and never joins the list.
    if (!recording_) {
        scratch_.kind = kind;
        return scratch_;
    }
    // The reference points into the vector, so it holds only until another event is appended or
    // the list is cleared.
    AudioEvent& event = events_.emplace_back();
    event.kind = kind;
    event.path = path;
    if (!path.empty()) event.name = FileSystem::instance().assetName(path);
    return event;
}

void RecordingAudioDevice::preload(const std::string& path) {
    record(AudioEvent::Kind::Preload, path);
}

void RecordingAudioDevice::playMusic(const std::string& path, bool loop) {
    record(AudioEvent::Kind::PlayMusic, path).loop = loop;
    playing_ = true;
}

void RecordingAudioDevice::stopMusic() {
    record(AudioEvent::Kind::StopMusic, {});
    playing_ = false;
}

void RecordingAudioDevice::releaseMusic() {
    record(AudioEvent::Kind::ReleaseMusic, {});
}

void RecordingAudioDevice::setMusicVolume(float volume) {
    record(AudioEvent::Kind::MusicVolume, {}).volume = volume;
}

unsigned RecordingAudioDevice::playEffect(const std::string& path, bool loop, float pitch,
                                          float pan, float gain) {
    AudioEvent& event = record(AudioEvent::Kind::PlayEffect, path);
    event.loop = loop;
    event.pitch = pitch;
    event.pan = pan;
    event.gain = gain;
    // Counted even while recording is off, and clear() does not reset it: the first effect gets 1,
    // the next 2.
    event.id = ++next_;
    return event.id;
}

void RecordingAudioDevice::stopAllEffects() {
    record(AudioEvent::Kind::StopAllEffects, {});
}

void RecordingAudioDevice::setEffectsVolume(float volume) {
    record(AudioEvent::Kind::EffectsVolume, {}).volume = volume;
}

std::vector<AudioEvent> RecordingAudioDevice::eventsOf(AudioEvent::Kind kind) const {
    std::vector<AudioEvent> result;
    for (const AudioEvent& event : events_) {
        if (event.kind == kind) result.push_back(event);
    }
    return result;
}

std::vector<std::string> RecordingAudioDevice::effectNames() const {
    std::vector<std::string> names;
    for (const AudioEvent& event : events_) {
        if (event.kind == AudioEvent::Kind::PlayEffect) names.push_back(event.name);
    }
    return names;
}

} // namespace vf
