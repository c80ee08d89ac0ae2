/*
 * Checks which requests to the audio manager reach the audio device and which it swallows. The
 * manager remembers the name of the current track and compares each music request with it, while
 * the user's settings decide whether music and effects are played at all. The tests make requests,
 * then count the events a recording device has stored and read the volumes and the remembered
 * name. Since that name outlives a single call, the order of the requests within a test matters.
 */
#include "game/data/AudioManager.h"

#include "engine/assets/FileSystem.h"
#include "engine/services/Audio.h"
#include "engine/services/RecordingAudioDevice.h"
#include "tests/game/data/GameDataTest.h"

#include <filesystem>
#include <string>

namespace vf::test {
namespace {

using Kind = AudioEvent::Kind;

class AudioManagerTest : public GameDataTest {
  protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Drops whatever was recorded during the setup, so that the counts in a test cover its own
        // requests only.
        backend().audio().clear();
    }
    AudioManager* audio() const { return AudioManager::getInstance(); }
    size_t count(Kind kind) { return backend().audio().eventsOf(kind).size(); }
};

TEST_F(AudioManagerTest, the_playing_track_is_not_restarted_even_at_another_volume) {
    // The text "null" stands for no track; it is a real string, not a null pointer.
    EXPECT_STREQ(audio()->getCurPlayBackMusicName(), "null");
    audio()->playBackgroundMusic("Audio/game_bg_default.mp3", 1.0f);
    // A request for the current track is dropped as a whole: its 0.3 is not applied either, so the
    // volume stays at 1.0.
    audio()->playBackgroundMusic("Audio/game_bg_default.mp3", 0.3f);
    ASSERT_EQ(count(Kind::PlayMusic), 1u);
    auto play = backend().audio().eventsOf(Kind::PlayMusic)[0];
    EXPECT_EQ(play.name, "Audio/game_bg_default.mp3");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(Audio::instance().backgroundMusicVolume(), 1.0f) << "volume untouched";
    EXPECT_STREQ(audio()->getCurPlayBackMusicName(), "Audio/game_bg_default.mp3");

    // A different name starts a second track, and this time the requested volume is taken over.
    audio()->playBackgroundMusic("Audio/game_bg0.mp3", 0.5f);
    EXPECT_EQ(count(Kind::PlayMusic), 2u);
    EXPECT_FLOAT_EQ(Audio::instance().backgroundMusicVolume(), 0.5f);
    EXPECT_EQ(musicPlaying(), "Audio/game_bg0.mp3");
}

TEST_F(AudioManagerTest, stop_forgets_the_track_so_the_same_request_starts_it_again) {
    audio()->playBackgroundMusic("Audio/fighter.mp3", 1.0f);
    audio()->stopPlayBackgroundMusic();
    EXPECT_STREQ(audio()->getCurPlayBackMusicName(), "null");
    EXPECT_EQ(count(Kind::StopMusic), 1u);
    EXPECT_EQ(count(Kind::ReleaseMusic), 0u) << "the music's data is kept";
    EXPECT_EQ(musicPlaying(), "");
    // The name went back to "null" on the stop, so this request no longer matches the remembered
    // track and plays.
    audio()->playBackgroundMusic("Audio/fighter.mp3", 1.0f);
    EXPECT_EQ(count(Kind::PlayMusic), 2u);
}

TEST_F(AudioManagerTest, music_switched_off_plays_nothing_and_keeps_the_name) {
    audio()->playBackgroundMusic("Audio/game_bg_default.mp3", 1.0f);
    data()->setIsBackgroundMusicOn(false);
    // With music off the request must leave the name alone. Storing game_bg0 here would make the
    // manager believe in a track that never started.
    audio()->playBackgroundMusic("Audio/game_bg0.mp3", 1.0f);
    EXPECT_EQ(count(Kind::PlayMusic), 1u);
    EXPECT_STREQ(audio()->getCurPlayBackMusicName(), "Audio/game_bg_default.mp3");
    EXPECT_EQ(musicPlaying(), "Audio/game_bg_default.mp3") << "switching off stops nothing";

    // Switched on again without a stop, the remembered track counts as playing.
    data()->setIsBackgroundMusicOn(true);
    // The name still matches from the first request, so no second start is recorded.
    audio()->playBackgroundMusic("Audio/game_bg_default.mp3", 1.0f);
    EXPECT_EQ(count(Kind::PlayMusic), 1u);
}

TEST_F(AudioManagerTest, effects_play_once_unless_switched_off) {
    audio()->playEffect("Audio/click.mp3", 0.5f);
    ASSERT_EQ(count(Kind::PlayEffect), 1u);
    auto effect = backend().audio().eventsOf(Kind::PlayEffect)[0];
    EXPECT_EQ(effect.name, "Audio/click.mp3");
    EXPECT_FALSE(effect.loop);
    EXPECT_FLOAT_EQ(effect.pitch, 1.0f);
    EXPECT_FLOAT_EQ(effect.pan, 0.0f);
    // The requested 0.5 goes to the shared effects volume, while the effect's own gain stays at 1.
    EXPECT_FLOAT_EQ(effect.gain, 1.0f);
    EXPECT_FLOAT_EQ(Audio::instance().effectsVolume(), 0.5f);

    data()->setIsAudioEffectOn(false);
    audio()->playEffect("Audio/get_coin.mp3", 1.0f);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Audio/click.mp3"});
    // The refused effect asked for 1.0; the volume must keep the 0.5 of the last one played.
    EXPECT_FLOAT_EQ(Audio::instance().effectsVolume(), 0.5f);
}

// The remembered name has no length limit: names that share their first 40 characters are
// still told apart, and a long name is kept whole.
TEST_F(AudioManagerTest, long_track_names_are_kept_whole) {
    // The two names share 66 characters and differ only after that, so a comparison cut off at 40
    // would take the second for the first.
    const std::string stem = "Audio/" + std::string(60, 'x');
    const std::string first = stem + "_a.mp3", second = stem + "_b.mp3";
    std::filesystem::create_directories(dataDir() + "/Audio");
    for (const std::string& name : {first, second})
        std::filesystem::copy_file(VF_SOURCE_DIR "/assets/Audio/fighter.mp3",
                                   dataDir() + "/" + name);
    // The copies lie under the data directory, so their relative names can be found only once it
    // is a search path.
    FileSystem::instance().addSearchPath(dataDir());

    audio()->playBackgroundMusic(first.c_str(), 1.0f);
    EXPECT_EQ(audio()->getCurPlayBackMusicName(), first);
    audio()->playBackgroundMusic(first.c_str(), 1.0f);
    audio()->playBackgroundMusic(second.c_str(), 1.0f);
    EXPECT_EQ(audio()->getCurPlayBackMusicName(), second);
    // Three requests but two starts: the repeated first name is recognised, and the second counts
    // as a new track.
    EXPECT_EQ(count(Kind::PlayMusic), 2u);
}

} // namespace
} // namespace vf::test
